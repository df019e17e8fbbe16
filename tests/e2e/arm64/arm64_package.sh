#!/usr/bin/env bash
# The arm64 Debian package, checked as the amd64 one is (package_deb.sh), its programs run
# under qemu-user.
exec bash "$1/tests/e2e/window/package_deb.sh" "$1" "$2" arm64

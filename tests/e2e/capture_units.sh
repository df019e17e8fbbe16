#!/usr/bin/env bash
# The unit tests of lumivane-capture's parts: key names, the command line, the GIF's pace and
# the sharp 4:3 scaling.
set -u
exec "$2/capture-checks/lumivane-capture-tests"

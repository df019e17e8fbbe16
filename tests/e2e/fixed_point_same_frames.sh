#!/bin/bash
# The DOS build's fixed-point turn and projection, linked into the core on the headless machine,
# show the same whole run as the Real ones, without DOSBox: one CRC-32 over the pixels and DAC
# of the fly-in and 3200 main-loop frames, lumivane-frame-hash-fixed's equal to
# lumivane-frame-hash's.
set -u
build=$2
real=$(cd "$build" && ./bench/lumivane-frame-hash) || { echo "lumivane-frame-hash failed: $real"; exit 1; }
fixed=$(cd "$build" && ./bench/lumivane-frame-hash-fixed) ||
  { echo "lumivane-frame-hash-fixed failed: $fixed"; exit 1; }
[ "$real" = "$fixed" ] || { echo "Real arithmetic: $real; fixed point: $fixed"; exit 1; }
echo "both: $real"

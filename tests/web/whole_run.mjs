// The page's lumivane.wasm run in node through the fly-in and main-loop frames, suspended and
// resumed at every shown frame as the page does it, printing one CRC-32 over every shown frame's
// pixels and DAC in the form of lumivane-frame-hash, so that the two can be compared.
// Usage: node whole_run.mjs WASM PICTURE [main-loop frames, default 3200]
import { readFileSync } from 'node:fs';
import { startProgram } from '../lib/wasm_program.mjs';

const [wasmFile, pictureFile, framesArgument] = process.argv.slice(2);
const mainLoopFrames = Number(framesArgument || 3200);
const FlyInFrames = 38;

let table = null;
function crc32(crc, bytes) {
  if (!table) {
    table = new Int32Array(256);
    for (let n = 0; n < 256; ++n) {
      let c = n;
      for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c;
    }
  }
  crc = ~crc;
  for (let i = 0; i < bytes.length; ++i) crc = table[(crc ^ bytes[i]) & 255] ^ (crc >>> 8);
  return ~crc >>> 0;
}

const program = await startProgram(await WebAssembly.compile(readFileSync(wasmFile)), readFileSync(pictureFile));
let crc = 0, frames = 0;
while (program.step() === 'frame') {
  ++frames;
  crc = crc32(crc32(crc, program.video()), program.dac());
  // Typed now, the Esc is taken by the next main-loop frame.
  if (frames === FlyInFrames + mainLoopFrames - 1) program.exports.TypeKey(27);
}
console.log(`${frames} frames crc32 ${crc.toString(16).padStart(8, '0')}`);
process.exit(program.exitCode === 0 && frames === FlyInFrames + mainLoopFrames ? 0 : 1);

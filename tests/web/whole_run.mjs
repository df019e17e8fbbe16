// The page's lumivane.wasm run in node through the fly-in and main-loop frames, suspended and
// resumed at every shown frame as the page does it, printing one CRC-32 over every shown frame's
// pixels and DAC in the form of lumivane-frame-hash, so that the two can be compared.
// Usage: node whole_run.mjs WASM PICTURE [main-loop frames, default 3200]
import { readFileSync } from 'node:fs';

const [wasmFile, pictureFile, framesArgument] = process.argv.slice(2);
const mainLoopFrames = Number(framesArgument || 3200);
const FlyInFrames = 38, Rewinding = 2;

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

const picture = readFileSync(pictureFile);
let exports, area, pause, exitCode, read = 0;
const rewound = () => exports.asyncify_get_state() === Rewinding && (exports.asyncify_stop_rewind(), true);
const suspend = why => { pause = why; exports.asyncify_start_unwind(area); };
const imports = { lumivane: {
  FrameShown() { if (!rewound()) suspend('frame'); },
  ProgramEnded(code) { exitCode = code; suspend('end'); },
  OpenFile(name, handle) {
    new Int32Array(exports.memory.buffer, handle, 1)[0] = 1;
    return 0;
  },
  ReadFile(handle, buffer, count) {
    const got = picture.subarray(read, read + count);
    new Uint8Array(exports.memory.buffer).set(got, buffer);
    read += got.length;
    return got.length;
  },
  CloseFile() {}, GraphicsMode() {}, TextMode() {}, WriteText() {}, CallerPlace: () => 0,
} };
exports = (await WebAssembly.instantiate(readFileSync(wasmFile), imports)).instance.exports;
area = exports.SuspendAddress();
new Uint32Array(exports.memory.buffer, area, 2).set([area + 8, area + exports.SuspendBytes()]);
let crc = 0, frames = 0, suspended = false;
for (;;) {
  if (suspended) exports.asyncify_start_rewind(area);
  exports.Start();
  exports.asyncify_stop_unwind();
  suspended = true;
  if (pause !== 'frame') break;
  ++frames;
  crc = crc32(crc32(crc, new Uint8Array(exports.memory.buffer, exports.VideoAddress(), 64000)),
    new Uint8Array(exports.memory.buffer, exports.DacAddress(), 768));
  // Typed now, the Esc is taken by the next main-loop frame.
  if (frames === FlyInFrames + mainLoopFrames - 1) exports.TypeKey(27);
}
console.log(`${frames} frames crc32 ${crc.toString(16).padStart(8, '0')}`);
process.exit(exitCode === 0 && frames === FlyInFrames + mainLoopFrames ? 0 : 1);

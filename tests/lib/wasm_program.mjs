// The page's lumivane.wasm in node, for the tests and the benchmarks: the machine the page
// gives it, less the display (nothing is painted) and the network (the picture is handed over).
// step() runs the program until it next suspends, as the page does at every shown frame.
const Rewinding = 2;  // asyncify's state while it rewinds

// module: a compiled WebAssembly.Module; picture: the bytes of lumivane.dat.
export async function startProgram(module, picture) {
  let exports, area, suspended = false, read = 0;
  const program = { pause: null, exitCode: null };
  const rewound = () => exports.asyncify_get_state() === Rewinding && (exports.asyncify_stop_rewind(), true);
  const suspend = why => {
    program.pause = why;
    exports.asyncify_start_unwind(area);
  };
  const imports = { lumivane: {
    FrameShown() { if (!rewound()) suspend('frame'); },
    ProgramEnded(code) {
      program.exitCode = code;
      suspend('end');
    },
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
  exports = (await WebAssembly.instantiate(module, imports)).exports;
  area = exports.SuspendAddress();
  new Uint32Array(exports.memory.buffer, area, 2).set([area + 8, area + exports.SuspendBytes()]);
  program.exports = exports;
  program.step = () => {
    if (suspended) exports.asyncify_start_rewind(area);
    exports.Start();
    exports.asyncify_stop_unwind();
    suspended = true;
    return program.pause;
  };
  // The shown frame's 64000 palette indices and its 768 six-bit DAC bytes.
  program.video = () => new Uint8Array(exports.memory.buffer, exports.VideoAddress(), 64000);
  program.dac = () => new Uint8Array(exports.memory.buffer, exports.DacAddress(), 768);
  return program;
}

// The page's side of the machine: loads the module, runs the program a frame at a time at 70
// frames a second, paints each frame at the 4:3 shape of a VGA monitor, types the keys as a
// PC BIOS delivers them, and shows the text screen the program ends on.
//
// The program never returns: the module is built with binaryen's asyncify, so at a shown frame,
// at the end and while a file is fetched, the import it calls unwinds the stack into a saved
// area and Start returns here. Calling Start again, rewinding, carries on where it stopped.
'use strict';
(() => {
  const FrameWidth = 320, FrameHeight = 200, FrameBytes = FrameWidth * FrameHeight;
  const FrameMilliseconds = 1000 / 70;
  // After a slow moment, a hidden tab or a stop in the debugger, the intro carries on from
  // where it was instead of racing through the frames it missed: at most this many a paint.
  const MostFramesPerPaint = 4;
  const TextColumns = 80, TextRows = 25;
  const Rewinding = 2;  // asyncify's state while it rewinds
  const FileNotFound = 2, AccessDenied = 5;

  const $ = id => document.getElementById(id);
  const picture = $('picture'), text = $('text'), loading = $('loading'), ended = $('ended');
  const display = picture.getContext('2d', { alpha: false });
  // The frame at 320 x 200, and enlarged by whole factors with sharp pixels; the enlarged one is
  // then smoothed once to the display's size, so that no row of pixels is thicker than another.
  const frame = document.createElement('canvas');
  frame.width = FrameWidth;
  frame.height = FrameHeight;
  const enlarged = document.createElement('canvas');

  // For tests and the curious: how the page stands. A function window.lumivaneWatch is called
  // with every shown frame's palette indices and six-bit DAC.
  const status = window.lumivane = { state: 'loading', framesShown: 0, exitCode: null };
  let module = null;        // compiled once, instantiated anew for every play
  let run = null;           // the program playing now
  const earlyKeys = [];     // keys typed before the program's keyboard exists
  let leftFullScreen = -1e9; // when full screen last ended (an Esc that ends it is not typed)

  // The text screen: 25 rows of 80 characters and a cursor.
  const rows = [];
  let row = 0, column = 0;
  function blankText() {
    rows.length = 0;
    for (let i = 0; i < TextRows; ++i) rows.push(' '.repeat(TextColumns));
    row = column = 0;
    text.textContent = rows.join('\n');
  }
  function writeText(bytes) {
    for (const byte of bytes) {
      if (byte === 13) {
        column = 0;
      } else if (byte === 10) {
        ++row;
      } else {
        if (column < TextColumns) {
          const c = byte >= 32 && byte < 127 ? String.fromCharCode(byte) : '\u00b7';
          rows[row] = rows[row].slice(0, column) + c + rows[row].slice(column + 1);
        }
        ++column;
      }
      if (row === TextRows) {
        rows.shift();
        rows.push(' '.repeat(TextColumns));
        row = TextRows - 1;
      }
    }
    text.textContent = rows.join('\n');
  }

  // The largest 4:3 area that fits the window, in whole device pixels, centred by the page.
  function layout() {
    const ratio = window.devicePixelRatio || 1;
    let width = window.innerWidth, height = width * 3 / 4;
    if (height > window.innerHeight) {
      height = window.innerHeight;
      width = height * 4 / 3;
    }
    const deviceWidth = Math.max(1, Math.round(width * ratio));
    const deviceHeight = Math.max(1, Math.round(height * ratio));
    picture.style.width = deviceWidth / ratio + 'px';
    picture.style.height = deviceHeight / ratio + 'px';
    if (picture.width !== deviceWidth || picture.height !== deviceHeight) {
      picture.width = deviceWidth;
      picture.height = deviceHeight;
      enlarged.width = FrameWidth * Math.ceil(deviceWidth / FrameWidth);
      enlarged.height = FrameHeight * Math.ceil(deviceHeight / FrameHeight);
      draw();
    }
    if (!text.hidden)
      text.style.transform = `scale(${width / text.offsetWidth}, ${height / text.offsetHeight})`;
  }

  function draw() {
    const sharp = enlarged.getContext('2d');
    sharp.imageSmoothingEnabled = false;
    sharp.drawImage(frame, 0, 0, enlarged.width, enlarged.height);
    display.imageSmoothingEnabled = true;
    display.imageSmoothingQuality = 'high';
    display.drawImage(enlarged, 0, 0, picture.width, picture.height);
  }

  function paint(r) {
    const pixels = new Uint8ClampedArray(r.memory.buffer, r.exports.PaintFrame(), 4 * FrameBytes);
    frame.getContext('2d').putImageData(new ImageData(pixels, FrameWidth, FrameHeight), 0, 0);
    draw();
  }

  function show(element) {
    for (const e of [picture, text, loading]) e.hidden = e !== element;
    layout();
  }

  function fail(sentence) {
    status.state = 'failed';
    run = null;
    ended.hidden = true;
    loading.textContent = sentence;
    loading.style.animation = 'none';
    loading.style.opacity = 1;
    show(loading);
  }

  function finish(r) {
    run = null;
    status.state = 'ended';
    status.exitCode = r.exitCode;
    show(text);
    $('exit-code').textContent = `Exit code ${r.exitCode}`;
    ended.hidden = false;
    $('again').focus();
  }

  // Where the function that asked was called from: the second frame of the module's code in
  // the stack trace, as an offset into the module, which browsers give as "wasm-function[n]:0x..".
  function callerPlace() {
    const limit = Error.stackTraceLimit;
    Error.stackTraceLimit = 50;
    const stack = String(new Error().stack);
    Error.stackTraceLimit = limit;
    const places = stack.split('\n').map(line => /wasm-function\[\d+\]:0x([0-9a-f]+)/i.exec(line))
      .filter(Boolean);
    return places.length > 1 ? parseInt(places[1][1], 16) : 0;
  }

  // The file name from beside the page: [DOS error number, handle].
  async function fetchFile(r, name) {
    let response;
    try {
      response = await fetch(new URL(name, document.baseURI), { cache: 'no-cache' });
    } catch {
      return [AccessDenied, -1];
    }
    if (!response.ok) return [response.status === 404 || response.status === 410 ? FileNotFound : AccessDenied, -1];
    let bytes;
    try {
      bytes = new Uint8Array(await response.arrayBuffer());
    } catch {
      bytes = new Uint8Array(0);  // cut off on the way: a file that came short
    }
    r.files.set(r.nextHandle, { bytes, at: 0 });
    return [0, r.nextHandle++];
  }

  function makeImports(r) {
    const bytes = (address, length) => new Uint8Array(r.memory.buffer, address, length);
    const rewound = () => {
      if (r.exports.asyncify_get_state() !== Rewinding) return false;
      r.exports.asyncify_stop_rewind();
      return true;
    };
    const suspend = why => {
      r.pause = why;
      r.exports.asyncify_start_unwind(r.suspend);
    };
    return {
      lumivane: {
        FrameShown() {
          if (!rewound()) suspend('frame');
        },
        ProgramEnded(code) {
          r.exitCode = code;
          suspend('end');
        },
        OpenFile(name, handleAddress) {
          if (rewound()) {
            new Int32Array(r.memory.buffer, handleAddress, 1)[0] = r.opened[1];
            return r.opened[0];
          }
          const memory = bytes(name, r.memory.buffer.byteLength - name);
          const fileName = String.fromCharCode(...memory.subarray(0, memory.indexOf(0)));
          r.fetching = fetchFile(r, fileName).then(result => { r.opened = result; });
          suspend('file');
          return 0;
        },
        ReadFile(handle, buffer, count) {
          const file = r.files.get(handle);
          const got = file.bytes.subarray(file.at, file.at + count);
          bytes(buffer, got.length).set(got);
          file.at += got.length;
          return got.length;
        },
        CloseFile(handle) {
          r.files.delete(handle);
        },
        GraphicsMode() {
          frame.getContext('2d').clearRect(0, 0, FrameWidth, FrameHeight);
          display.fillRect(0, 0, picture.width, picture.height);
          show(picture);
        },
        TextMode() {
          blankText();
          show(text);
        },
        WriteText(address, length) {
          writeText(bytes(address, length));
        },
        CallerPlace: callerPlace,
      },
    };
  }

  // Runs the program until it next suspends, and takes note of why.
  function step(r) {
    r.pause = null;
    try {
      if (r.suspended) r.exports.asyncify_start_rewind(r.suspend);
      r.exports.Start();
      r.exports.asyncify_stop_unwind();
      r.suspended = true;
    } catch (error) {
      fail(`The intro stopped unexpectedly: ${error.message}`);
      return;
    }
    if (r.pause === 'frame') {
      ++r.shown;
      status.framesShown = r.shown;
      if (typeof window.lumivaneWatch === 'function')
        window.lumivaneWatch(view(r, r.exports.VideoAddress(), FrameBytes), view(r, r.exports.DacAddress(), 768));
    } else if (r.pause === 'file') {
      r.fetching.then(() => {
        if (run === r) step(r);
      });
    } else if (r.pause === 'end') {
      finish(r);
    }
  }

  function view(r, address, length) {
    return new Uint8Array(r.memory.buffer, address, length);
  }

  // The frames due by now, painted once: frame k is due (k - 1) seventieths of a second after
  // the first.
  function tick(now) {
    requestAnimationFrame(tick);
    const r = run;
    if (!r || r.pause !== 'frame') return;
    if (r.shown === 1 && !r.started) {
      r.started = now;
      paint(r);
      return;
    }
    let due = Math.floor((now - r.started) / FrameMilliseconds) + 1 - r.shown;
    if (due > MostFramesPerPaint) {
      r.started = now - r.shown * FrameMilliseconds;
      due = 1;
    }
    let shown = false;
    for (; due > 0 && run === r && r.pause === 'frame'; --due) {
      step(r);
      shown = shown || r.pause === 'frame';
    }
    if (shown && run === r) paint(r);
  }

  async function start() {
    status.state = 'loading';
    status.framesShown = 0;
    status.exitCode = null;
    ended.hidden = true;
    blankText();
    const r = { files: new Map(), nextHandle: 1, shown: 0, suspended: false };
    let instance;
    try {
      instance = await WebAssembly.instantiate(module, makeImports(r));
    } catch (error) {
      fail(`The intro could not be started: ${error.message}`);
      return;
    }
    r.exports = instance.exports;
    r.memory = instance.exports.memory;
    r.suspend = r.exports.SuspendAddress();
    new Uint32Array(r.memory.buffer, r.suspend, 2).set([r.suspend + 8, r.suspend + r.exports.SuspendBytes()]);
    run = r;
    for (const codes of earlyKeys.splice(0)) type(codes);
    status.state = 'playing';
    step(r);
  }

  async function load() {
    if (location.protocol === 'file:')
      return fail('This page needs a web server: a browser does not let a page opened as a file load its ' +
        'WebAssembly. Run ./play.sh --web and open the address it prints.');
    if (typeof WebAssembly !== 'object')
      return fail('This browser cannot run WebAssembly, which the intro needs.');
    show(loading);
    try {
      // Asked afresh each time (a quick 304 when unchanged): a module kept from an older build
      // would not fit this script.
      const response = await fetch('lumivane.wasm', { cache: 'no-cache' });
      if (!response.ok) return fail(`The intro could not be loaded: lumivane.wasm answered HTTP ${response.status}.`);
      module = await WebAssembly.compile(await response.arrayBuffer());
    } catch (error) {
      return fail(error instanceof WebAssembly.CompileError
        ? 'This browser\'s WebAssembly lacks what the intro needs (bulk memory, saturating conversions, SIMD).'
        : `The intro could not be loaded: ${error.message}.`);
    }
    start();
  }

  // PC scan codes of the letters, for Alt+letter, and of the extended keys.
  const LetterScanCodes = [
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
  ];
  const ExtendedScanCodes = {
    F1: 0x3B, F2: 0x3C, F3: 0x3D, F4: 0x3E, F5: 0x3F, F6: 0x40, F7: 0x41, F8: 0x42, F9: 0x43,
    F10: 0x44, F12: 0x86, ArrowUp: 0x48, ArrowDown: 0x50, ArrowLeft: 0x4B, ArrowRight: 0x4D,
    Home: 0x47, End: 0x4F, PageUp: 0x49, PageDown: 0x51, Insert: 0x52, Delete: 0x53,
  };
  const ControlCodes = { Enter: 13, Backspace: 8, Tab: 9, Escape: 27 };

  // What a BIOS would deliver for the key: a list of characters, 'break', or null for nothing.
  function biosCodes(event) {
    if (event.ctrlKey && (event.code === 'Pause' || event.key === 'Pause' || event.key === 'Cancel')) return 'break';
    const letter = /^Key[A-Z]$/.test(event.code) ? event.code.charCodeAt(3) - 65 : -1;
    if (letter >= 0 && event.altKey) return [0, LetterScanCodes[letter]];
    if (letter >= 0 && event.ctrlKey) return [1 + letter];
    if (event.key in ControlCodes) return [ControlCodes[event.key]];
    if (event.key in ExtendedScanCodes) return [0, ExtendedScanCodes[event.key]];
    const c = event.key.length === 1 ? event.key.charCodeAt(0) : 0;
    if (c >= 32 && c < 127 && !event.ctrlKey && !event.altKey && !event.metaKey) return [c];
    return null;
  }

  function type(codes) {
    const keyboard = run && run.exports;
    if (!keyboard) {
      if (earlyKeys.length < 64) earlyKeys.push(codes);
    } else if (codes === 'break') {
      keyboard.TypeBreak();
    } else if (codes.length === 2) {
      keyboard.TypeExtendedKey(codes[1]);
    } else {
      keyboard.TypeKey(codes[0]);
    }
  }

  function toggleFullScreen() {
    const done = document.fullscreenElement ? document.exitFullscreen()
      : document.documentElement.requestFullscreen && document.documentElement.requestFullscreen();
    if (done) done.catch(() => {});  // refused: the page stays as it is
  }

  addEventListener('keydown', event => {
    if (event.key === 'F11' || (event.altKey && event.key === 'Enter')) {
      event.preventDefault();
      if (!event.repeat) toggleFullScreen();
      return;
    }
    // The Esc that ends full screen is the browser's, not the intro's.
    if (event.key === 'Escape' && (document.fullscreenElement || event.timeStamp - leftFullScreen < 500)) return;
    if (status.state === 'ended' || status.state === 'failed') return;
    const codes = biosCodes(event);
    if (codes === null) return;
    if (!event.ctrlKey && !event.metaKey && event.key !== 'F5' && event.key !== 'F12') event.preventDefault();
    type(codes);
  });
  addEventListener('dblclick', toggleFullScreen);
  document.addEventListener('fullscreenchange', event => {
    if (!document.fullscreenElement) leftFullScreen = event.timeStamp;
  });
  addEventListener('resize', layout);
  $('again').addEventListener('click', () => { if (module && !run) start(); });
  requestAnimationFrame(tick);
  load();
})();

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
  const FileNotFound = 2, AccessDenied = 5, ReadPastEnd = 100;
  const PictureBytes = 57600;
  // A download that brings no byte for this long has stalled, and is given up.
  const StallMilliseconds = 20000;
  // An Esc typed while a file is still coming waits for it, as a BIOS keeps a key while DOS
  // reads; a download that has not come this long after the Esc is given up.
  const EscWaitMilliseconds = 1000;
  // How long the controls stay after the start or a touch, when nothing else happens.
  const ControlsAtStartMilliseconds = 4000, ControlsAfterTouchMilliseconds = 3000;
  const ControlsFadeMilliseconds = 800;  // as the page's style fades them
  // A module that uses the features the intro is built with; a browser that cannot compile it
  // lacks them, one that can has been handed a damaged lumivane.wasm.
  const FeatureProbe = Uint8Array.of(0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0,
    5, 3, 1, 0, 1, 10, 41, 1, 39, 0,
    65, 0, 65, 0, 65, 0, 252, 11, 0,  // memory.fill: bulk memory
    67, 0, 0, 0, 0, 252, 0, 192, 26,  // i32.trunc_sat_f32_s, i32.extend8_s: saturating, sign extension
    253, 12, ...new Array(16).fill(0), 26, 11);  // v128.const: SIMD
  const WasmHeader = FeatureProbe.subarray(0, 8);

  const $ = id => document.getElementById(id);
  const picture = $('picture'), text = $('text'), loading = $('loading'), ended = $('ended');
  const controls = $('controls'), again = $('again');
  const display = picture.getContext('2d', { alpha: false });
  // The frame at 320 x 200, and enlarged with sharp pixels: its columns straight to the canvas's
  // width in device pixels (none blended: each is a whole number of pixels wide, at most one
  // wider than another), its rows by a whole factor; the enlarged one's rows are then smoothed
  // once to the canvas's height, which the 4:3 shape needs (each row spread over 1.2), so that
  // no row is thicker than another.
  const frame = document.createElement('canvas');
  frame.width = FrameWidth;
  frame.height = FrameHeight;
  const enlarged = document.createElement('canvas');

  // For tests and the curious: how the page stands. A function window.lumivaneWatch is called
  // with every shown frame's palette indices and six-bit DAC.
  const status = window.lumivane = { state: 'loading', framesShown: 0, exitCode: null };
  const over = () => status.state !== 'loading' && status.state !== 'playing';
  let module = null;        // compiled once, instantiated anew for every play
  let run = null;           // the program playing now
  const earlyKeys = [];     // keys typed before the program's keyboard exists
  let leftFullScreen = -1e9; // when full screen last ended (an Esc that ends it is not typed)
  let downloading = null;   // the file coming now, if one is: { name, stop(sentence) }
  let wayOutAt = null;      // when an Esc or Ctrl-Break was typed that no run has yet ended on
  let controlsUntil = 0;    // when the controls go
  let controlsTimer = 0;
  let controlsCover = true; // whether the controls, where they stand, cover the picture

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

  // The device pixel ratio as a fraction p / q with a small q (1.25 is 5 / 4): q CSS pixels are
  // then exactly p device pixels, a step at which the picture lies at whole device pixels and
  // CSS's own units (1/64 pixel) hold its place and size exactly. A ratio that is no such
  // fraction (a zoom of 110% may give 1.100000023) keeps whole CSS pixels.
  function ratioSteps(ratio) {
    for (let q = 1; q <= 8; ++q) {
      const p = Math.round(ratio * q);
      if (p > 0 && Math.abs(p / q - ratio) < 1e-6) return { device: p, css: q };
    }
    return { device: ratio, css: 1 };
  }

  // The largest 4:3 area that fits the window, placed and sized in whole device pixels (in
  // steps of ratioSteps), centred; the canvas's pixels are the display's, so the compositor
  // scales nothing. The text screen is scaled onto the same area, and the controls go where
  // they cover it least.
  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const step = ratioSteps(ratio);
    const viewWidth = window.innerWidth / step.css, viewHeight = window.innerHeight / step.css;
    let across = viewWidth, down = across * 3 / 4;
    if (down > viewHeight) {
      down = viewHeight;
      across = down * 4 / 3;
    }
    // In steps: whole ones, at least one.
    across = Math.max(1, Math.floor(across));
    down = Math.max(1, Math.floor(down));
    const deviceWidth = Math.max(1, Math.round(across * step.device));
    const deviceHeight = Math.max(1, Math.round(down * step.device));
    const width = across * step.css, height = down * step.css;
    picture.style.width = width + 'px';
    picture.style.height = height + 'px';
    if (picture.width !== deviceWidth || picture.height !== deviceHeight) {
      picture.width = deviceWidth;
      picture.height = deviceHeight;
      enlarged.width = deviceWidth;
      enlarged.height = FrameHeight * Math.ceil(deviceHeight / FrameHeight);
      draw();
    }
    const left = Math.round((viewWidth - across) / 2) * step.css;
    const top = Math.round((viewHeight - down) / 2) * step.css;
    picture.style.left = left + 'px';
    picture.style.top = top + 'px';
    if (!text.hidden) {
      text.style.transform = 'none';
      const box = text.getBoundingClientRect();
      text.style.transform = `translate(${left}px, ${top}px) scale(${width / box.width}, ${height / box.height})`;
    }
    // Below the picture if there is room, else beside it at the bottom right.
    const gone = controls.hidden;
    controls.hidden = false;
    controls.dataset.place = 'below';
    controlsCover = controls.getBoundingClientRect().top < top + height;
    if (controlsCover) {
      controls.dataset.place = 'beside';
      controlsCover = controls.getBoundingClientRect().left < left + width;
      if (controlsCover) controls.dataset.place = 'below';
    }
    controls.hidden = gone;
  }

  // Shows the controls for at least ms from now while the intro plays or loads; hides them
  // when that time is up or the intro is over.
  function showControls(ms) {
    const now = performance.now();
    controlsUntil = over() ? 0 : Math.max(controlsUntil, now + ms);
    const left = controlsUntil - now;
    controls.classList.toggle('shown', left > 0);
    clearTimeout(controlsTimer);
    // Faded out, they leave the page, which then holds the picture alone as before; at the end
    // they go at once, for the end's own line stands where they were.
    if (over()) controls.hidden = true;
    else if (left <= 0) controlsTimer = setTimeout(() => { controls.hidden = true; }, ControlsFadeMilliseconds);
    else {
      controls.hidden = false;
      controlsTimer = setTimeout(() => showControls(0), left);
    }
  }

  function draw() {
    const sharp = enlarged.getContext('2d');
    sharp.imageSmoothingEnabled = false;
    sharp.drawImage(frame, 0, 0, enlarged.width, enlarged.height);
    display.imageSmoothingEnabled = true;
    // Linear: across, pixel for pixel, it leaves the columns as they are.
    display.imageSmoothingQuality = 'low';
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

  // The line in the middle of the page: "Loading…" a moment after a download begins (a quick one
  // shows nothing), or at once a sentence why the intro does not play.
  function say(sentence, delayed) {
    loading.textContent = sentence;
    loading.style.animation = 'none';
    if (delayed) {
      void loading.offsetWidth;  // the delay starts anew
      loading.style.animation = '';
    }
  }

  // The page's own end, when the program cannot run or was stopped before it did: the sentence,
  // and Play again when playing again can succeed.
  function giveUp(state, sentence, canPlayAgain) {
    status.state = state;
    run = null;
    wayOutAt = null;
    earlyKeys.length = 0;
    say(sentence, false);
    show(loading);
    $('exit-code').textContent = '';
    $('why').textContent = '';
    again.hidden = !canPlayAgain;
    ended.hidden = !canPlayAgain;
    showControls(0);
    if (canPlayAgain) again.focus();
  }
  const fail = (sentence, canPlayAgain = false) => giveUp('failed', sentence, canPlayAgain);

  function finish(r) {
    run = null;
    wayOutAt = null;
    status.state = 'ended';
    status.exitCode = r.exitCode;
    show(text);
    $('exit-code').textContent = `Exit code ${r.exitCode}`;
    // A file the program could not read is the cause the page can name; playing again is
    // offered unless it would meet the same file again.
    const trouble = r.exitCode === FileNotFound || r.exitCode === AccessDenied || r.exitCode === ReadPastEnd
      ? r.fileTrouble : null;
    $('why').textContent = trouble ? `: ${trouble.sentence}` : '';
    again.hidden = !!trouble && !trouble.canPlayAgain;
    ended.hidden = false;
    showControls(0);
    if (!again.hidden) again.focus();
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

  // Whether a server's answer may be different next time.
  const transient = httpStatus => httpStatus >= 500 || httpStatus === 408 || httpStatus === 429;

  // The file name from beside the page, read to its end: { response, bytes }, or { failed } with
  // a sentence why it did not come and whether asking again may help, or { stopped } when the
  // viewer stopped it. A download that brings nothing for StallMilliseconds is given up.
  async function download(name) {
    const controller = new AbortController();
    let why = null, timer = 0;
    const wake = () => {
      clearTimeout(timer);
      timer = setTimeout(() => {
        why = { failed: `${name} stopped coming: nothing arrived for ${StallMilliseconds / 1000} s`, transient: true };
        controller.abort();
      }, StallMilliseconds);
    };
    const me = downloading = { name, stop: sentence => { why = { stopped: sentence }; controller.abort(); } };
    stopSoon();
    let response = null, length = 0;
    try {
      wake();
      response = await fetch(new URL(name, document.baseURI), { cache: 'no-cache', signal: controller.signal });
      if (!response.ok) {
        response.body?.cancel().catch(() => {});
        return { response, bytes: null };
      }
      const chunks = [], reader = response.body.getReader();
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        chunks.push(value);
        length += value.length;
        wake();
      }
      const bytes = new Uint8Array(length);
      let at = 0;
      for (const chunk of chunks) {
        bytes.set(chunk, at);
        at += chunk.length;
      }
      return { response, bytes };
    } catch (error) {
      if (why) return why;
      const expected = Number(response?.headers.get('Content-Length')) || 0;
      return { failed: response
        ? `${name} was cut off on the way (${length}${expected ? ` of ${expected}` : ''} bytes came)`
        : `${name} could not be fetched (${error.message})`, transient: true };
    } finally {
      clearTimeout(timer);
      if (downloading === me) downloading = null;
    }
  }

  // Whether the server sent a web page, an error page say, where a file was asked for.
  const webPage = response => /^text\/html\b/i.test(response.headers.get('Content-Type') || '');

  // The file name from beside the page: [DOS error number, handle]. What went wrong with it is
  // kept for the end, where the page names the cause beside the program's report.
  async function fetchFile(r, name) {
    loading.hidden = false;
    say('Loading\u2026', true);
    const got = await download(name);
    loading.hidden = true;
    if (got.stopped) {
      r.stopped = got.stopped;
      return [AccessDenied, -1];
    }
    if (got.failed) {
      r.fileTrouble = { sentence: `${got.failed}.`, canPlayAgain: got.transient };
      return [AccessDenied, -1];
    }
    const { response, bytes } = got;
    if (!bytes) {
      const missing = response.status === 404 || response.status === 410;
      r.fileTrouble = { sentence: missing ? `${name} is missing beside this page (HTTP ${response.status}).`
        : `the server refused ${name} (HTTP ${response.status}).`, canPlayAgain: transient(response.status) };
      return [missing ? FileNotFound : AccessDenied, -1];
    }
    if (name === 'lumivane.dat' && bytes.length < PictureBytes)
      r.fileTrouble = { canPlayAgain: false, sentence: webPage(response)
        ? `the server sent a web page (${bytes.length} bytes) in place of ${name}.`
        : `${name} beside this page is ${bytes.length} bytes long, shorter than the ${PictureBytes} of a picture.` };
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
        if (run !== r) return;
        if (r.stopped) giveUp('stopped', r.stopped, true);
        else step(r);
      });
    } else if (r.pause === 'end') {
      finish(r);
    }
  }

  function view(r, address, length) {
    return new Uint8Array(r.memory.buffer, address, length);
  }

  // The display's pace where it is smooth, the rule the windows follow (RefreshesPerFrame in
  // platform/native/pacing.cpp): at hz refreshes a second, one frame every n refreshes, n the
  // whole number that brings hz / n nearest 70 (the smaller on a tie), provided hz / n lies
  // within 58 to 86; 0 where it does not, for 70 a second by the clock.
  function refreshesPerFrame(hz) {
    if (!(hz > 0)) return 0;
    let n = Math.max(1, Math.floor(hz / 70));
    if (Math.abs(hz / (n + 1) - 70) < Math.abs(hz / n - 70)) ++n;
    return hz / n >= 58 && hz / n <= 86 ? n : 0;
  }
  status.refreshesPerFrame = refreshesPerFrame;

  // The display's rate, measured from the animation frames' times over the last
  // MeasuredIntervals of them, never one alone: steady when every interval is a whole number of
  // refreshes (a display frame the browser passed over is two) to within a tenth of one, and
  // most are one. While they are not (a throttled or background tab, a busy machine, a browser
  // without a frame-rate limit), the page goes by the clock.
  const MeasuredIntervals = 30, MostRefreshesAnInterval = 4;
  // Display frames closer than this are a browser's that waits for no display (Chromium's
  // --disable-frame-rate-limit), not a display's: the fastest screens refresh 360 times a second.
  const ShortestRefreshMilliseconds = 1000 / 360 - 0.1;
  const intervals = [];
  let lastPaint = null;
  const pace = status.pace = { refreshMilliseconds: 0, refreshesPerFrame: 0 };
  function measure(now) {
    if (lastPaint !== null) intervals.push(now - lastPaint);
    lastPaint = now;
    if (intervals.length > MeasuredIntervals) intervals.shift();
    if (intervals.length < MeasuredIntervals) return 0;
    const median = [...intervals].sort((a, b) => a - b)[MeasuredIntervals >> 1];
    let refreshes = 0, ones = 0;
    for (const interval of intervals) {
      const k = Math.round(interval / median);
      if (k < 1 || k > MostRefreshesAnInterval || Math.abs(interval - k * median) > 0.1 * median) return 0;
      refreshes += k;
      ones += k === 1;
    }
    const refresh = intervals.reduce((a, b) => a + b) / refreshes;
    return ones * 2 > MeasuredIntervals && refresh >= ShortestRefreshMilliseconds ? refresh : 0;
  }

  // The frames due at this display frame, painted once. Locked to the display, one frame every
  // n refreshes, each refresh counted (a passed-over one too); by the clock, frame k is due
  // (k - 1) seventieths of a second after the first. A change of pace carries on from the frame
  // shown, without a jump.
  function tick(now) {
    requestAnimationFrame(tick);
    const refresh = measure(now);
    const n = refreshesPerFrame(refresh ? 1000 / refresh : 0);
    const r = run;
    if (n !== pace.refreshesPerFrame && r) {
      r.refreshesOwed = 0;
      r.started = null;
    }
    pace.refreshMilliseconds = refresh;
    pace.refreshesPerFrame = n;
    if (!r || r.pause !== 'frame') return;
    if (r.shown === 1 && !r.painted) {
      r.painted = true;
      r.started = now;
      r.lastTick = now;
      paint(r);
      return;
    }
    let due;
    if (n) {
      r.refreshesOwed = (r.refreshesOwed || 0) + Math.max(1, Math.round((now - r.lastTick) / refresh));
      due = Math.floor(r.refreshesOwed / n);
      r.refreshesOwed -= due * n;
    } else {
      // Afresh from the frame shown: the next one now, one a seventieth of a second after it.
      if (r.started === null) {
        r.started = now - r.shown * FrameMilliseconds;
        due = 1;
      } else {
        due = Math.floor((now - r.started) / FrameMilliseconds) + 1 - r.shown;
      }
    }
    r.lastTick = now;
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
    try {
      const instance = await WebAssembly.instantiate(module, makeImports(r));
      r.exports = instance.exports;
      r.memory = instance.exports.memory;
      r.suspend = r.exports.SuspendAddress();
      new Uint32Array(r.memory.buffer, r.suspend, 2).set([r.suspend + 8, r.suspend + r.exports.SuspendBytes()]);
    } catch (error) {
      // A whole module that this script cannot drive comes from another build than the script.
      return fail(`The intro could not be started: lumivane.wasm does not fit this lumivane.js (${error.message}); ` +
        'both come from one build.');
    }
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
    status.state = 'loading';
    show(loading);
    say('Loading\u2026', true);
    ended.hidden = true;
    // Asked afresh each time (a quick 304 when unchanged): a module kept from an older build
    // would not fit this script.
    const got = await download('lumivane.wasm');
    if (got.stopped) return giveUp('stopped', got.stopped, true);
    if (got.failed) return fail(`The intro could not be loaded: ${got.failed}.`, got.transient);
    const { response, bytes } = got;
    if (!bytes)
      return fail(`The intro could not be loaded: lumivane.wasm answered HTTP ${response.status}.`, transient(response.status));
    // A module begins with "\0asm" and version 1; anything else is not one, whatever the browser.
    if (!WasmHeader.every((byte, i) => bytes[i] === byte))
      return fail(webPage(response) || /^\s*</.test(String.fromCharCode(...bytes.subarray(0, 64)))
        ? 'The intro could not be loaded: the server sent a web page in place of lumivane.wasm.'
        : 'The intro could not be loaded: lumivane.wasm is damaged: it does not begin as a WebAssembly module does.');
    try {
      module = await WebAssembly.compile(bytes);
    } catch (error) {
      return fail(WebAssembly.validate(FeatureProbe)
        ? `The intro could not be loaded: lumivane.wasm is damaged or cut short (${bytes.length} bytes; ${error.message}).`
        : 'This browser\'s WebAssembly lacks what the intro needs (bulk memory, saturating conversions, SIMD).');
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

  // Esc or Ctrl-Break, from the keyboard or the End button. Typed like any key, it ends the
  // intro at the program's next key read; while a file is still coming, the program reads no
  // key, so the download is given up if it has not come soon after.
  function typeWayOut(codes) {
    type(codes);
    if (wayOutAt === null) wayOutAt = performance.now();
    stopSoon();
  }
  // The program reads no key before its picture has come, so a way out typed while the module
  // came still waits during the picture's download.
  function stopSoon() {
    const coming = downloading;
    if (coming && wayOutAt !== null)
      setTimeout(() => { if (downloading === coming) coming.stop(`Stopped before ${coming.name} had come.`); },
        Math.max(0, wayOutAt + EscWaitMilliseconds - performance.now()));
  }

  addEventListener('keydown', event => {
    if (event.key === 'F11' || (event.altKey && event.key === 'Enter')) {
      event.preventDefault();
      if (!event.repeat) toggleFullScreen();
      return;
    }
    // The Esc that ends full screen is the browser's, not the intro's.
    if (event.key === 'Escape' && (document.fullscreenElement || event.timeStamp - leftFullScreen < 500)) return;
    if (over()) return;
    const codes = biosCodes(event);
    if (codes === null) return;
    if (!event.ctrlKey && !event.metaKey && event.key !== 'F5' && event.key !== 'F12') event.preventDefault();
    if (codes === 'break' || (codes.length === 1 && codes[0] === ControlCodes.Escape)) typeWayOut(codes);
    else type(codes);
  });
  addEventListener('dblclick', event => {
    if (!event.target.closest('button')) toggleFullScreen();
  });
  // A touch, a click or a moving mouse brings the controls back for a while.
  addEventListener('pointerdown', () => showControls(ControlsAfterTouchMilliseconds));
  addEventListener('pointermove', event => {
    if (event.pointerType === 'mouse') showControls(ControlsAfterTouchMilliseconds);
  });
  $('end').addEventListener('click', () => { if (!over()) typeWayOut([ControlCodes.Escape]); });
  $('full').addEventListener('click', toggleFullScreen);
  document.addEventListener('fullscreenchange', event => {
    if (!document.fullscreenElement) leftFullScreen = event.timeStamp;
    $('full').firstChild.textContent = document.fullscreenElement ? 'Leave full screen ' : 'Full screen ';
    layout();
  });
  addEventListener('resize', layout);
  again.addEventListener('click', () => {
    if (run || !over()) return;
    if (module) start();
    else load();
  });
  requestAnimationFrame(tick);
  layout();
  // The controls say at the start what there is, where they cover nothing.
  if (!controlsCover) showControls(ControlsAtStartMilliseconds);
  load();
})();

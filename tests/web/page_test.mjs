// The web page in headless Chromium as a person meets it, against lumivane-capture's record of
// the same keys: every shown frame's palette indices and DAC, the canvas as drawn and as seen
// in a screenshot, the 4:3 letterbox at a wide and a tall window, the pace, the text screen
// after Esc and playing again, Ctrl+Pause, full screen, the reports of a missing and a short
// picture, and a browser without WebAssembly; on a phone and at three widths, the controls that
// say how to end and go full screen and the end screen's fit; a damaged, cut or replaced module
// and a stalled download named as such; the page's own script missing, damaged or stalled; the
// page's tags and icon. Never an uncaught exception.
// Usage: node page_test.mjs BUILD MODULES (MODULES holds node_modules with playwright-core).
import test from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { spawnSync } from 'node:child_process';
import { accessSync, constants, copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join, resolve } from 'node:path';
import { serve } from './server.mjs';

const [build, modules] = process.argv.slice(2).map(path => resolve(path));
const { chromium } = createRequire(join(modules, 'package.json'))('playwright-core');

const RecordBytes = 64768, PixelBytes = 64000, FlyInFrames = 38;
const Width = 320, Height = 200;
// The most frames the page runs for one paint after a pause (lumivane.js).
const MostFramesPerPaint = 4;
// Typed while the picture is on its way, so all of them wait for the first main-loop frame:
// printable keys, the control keys, Ctrl and Alt letters, F-keys and cursor keys (0, scan code).
const AheadKeys = ['a', 'Shift+KeyZ', '7', 'Space', 'Enter', 'Tab', 'Backspace', 'Control+a', 'F1',
  'ArrowUp', 'Home', 'Delete', 'F12', 'Alt+x'];
const AheadCodes = [97, 90, 55, 32, 13, 9, 8, 1, 0, 59, 0, 72, 0, 71, 0, 83, 0, 134, 0, 45];

// The same CRC-32 in node and in the page, for comparing frames without moving them.
function crc32(bytes) {
  let table = crc32.table;
  if (!table) {
    table = crc32.table = new Int32Array(256);
    for (let n = 0; n < 256; ++n) {
      let c = n;
      for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c;
    }
  }
  let crc = -1;
  for (let i = 0; i < bytes.length; ++i) crc = table[(crc ^ bytes[i]) & 255] ^ (crc >>> 8);
  return (crc ^ -1) >>> 0;
}

// In the page before its script: keeps a copy of every shown frame, and lets the test hold the
// page's animation frames, so that what is on the canvas stays put while it is looked at.
function watchPage(crcSource) {
  window.crc32 = eval(`(${crcSource})`);
  window.shownFrames = [];
  window.lumivaneWatch = (indices, dac) => {
    const record = new Uint8Array(indices.length + dac.length);
    record.set(indices);
    record.set(dac, indices.length);
    window.shownFrames.push(record);
  };
  window.holdFrames = false;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = callback =>
    request(time => (window.holdFrames ? window.requestAnimationFrame(callback) : callback(time)));
}

const eightBit = v => (v << 2) | (v >> 4);

// The 0xRRGGBB colour of each pixel of a capture record, and whether its 3 x 3 neighbourhood
// is one colour (there a smoothed picture must show exactly that colour at the pixel's centre).
function expectedColours(record) {
  const colours = new Int32Array(PixelBytes), uniform = new Uint8Array(PixelBytes);
  for (let i = 0; i < PixelBytes; ++i) {
    const d = 64000 + 3 * record[i];
    colours[i] = (eightBit(record[d]) << 16) | (eightBit(record[d + 1]) << 8) | eightBit(record[d + 2]);
  }
  for (let y = 1; y < Height - 1; ++y)
    for (let x = 1; x < Width - 1; ++x) {
      let same = true;
      for (let dy = -1; dy <= 1; ++dy)
        for (let dx = -1; dx <= 1; ++dx) same = same && colours[(y + dy) * Width + x + dx] === colours[y * Width + x];
      uniform[y * Width + x] = same;
    }
  return { colours, uniform };
}

// Compares colours sampled at the 64000 pixel centres with a record; returns a reason or ''.
function compareColours(samples, record, what) {
  const { colours, uniform } = expectedColours(record);
  let checked = 0, wrong = 0, first = '';
  for (let i = 0; i < PixelBytes; ++i) {
    if (!uniform[i]) continue;
    ++checked;
    if (samples[i] !== colours[i]) {
      if (!wrong) first = ` (first at ${i % Width},${Math.floor(i / Width)}: ` +
        `#${samples[i].toString(16).padStart(6, '0')}, want #${colours[i].toString(16).padStart(6, '0')})`;
      ++wrong;
    }
  }
  if (checked < 4000) return `${what}: only ${checked} pixels in one-colour surroundings to check`;
  return wrong ? `${what}: ${wrong} of ${checked} pixel centres differ${first}` : '';
}

function findChromium() {
  if (process.env.LUMIVANE_CHROMIUM) return process.env.LUMIVANE_CHROMIUM;
  for (const folder of (process.env.PATH || '').split(delimiter))
    for (const name of ['chromium', 'chromium-browser']) {
      try {
        accessSync(join(folder, name), constants.X_OK);
        return join(folder, name);
      } catch {}
    }
  return null;
}

const work = mkdtempSync(join(tmpdir(), 'lumivane-web-'));
copyFileSync(join(build, 'lumivane.dat'), join(work, 'lumivane.dat'));

// lumivane-capture's .raw of a run: { code, raw, lines } (lines: the text screen, trimmed).
function capture(...args) {
  const out = join(work, 'run.raw');
  const result = spawnSync(join(build, 'lumivane-capture'), [...args, out], { cwd: work });
  return { code: result.status, raw: readFileSync(out),
    lines: result.stderr.toString().split('\n').map(line => line.trimEnd()).filter(Boolean) };
}

const executablePath = findChromium();
if (!executablePath) {
  console.error('No chromium on PATH (Debian: chromium); set LUMIVANE_CHROMIUM to use another.');
  process.exit(1);
}
const server = await serve(join(build, 'web'));
const BrowserArguments = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];
const browser = await chromium.launch({
  executablePath,
  // Chromium's sandbox cannot start as root; everyone else keeps it.
  chromiumSandbox: process.getuid?.() !== 0,
  args: BrowserArguments,
});
const uncaught = [];
test.after(async () => {
  await browser.close();
  await server.close();
  rmSync(work, { recursive: true, force: true });
});

// Opens the page at path (under the server's root). hold keeps the picture back until release()
// is called, so that keys typed before it wait for the first main-loop frame.
// touch makes it a phone: a touch screen and no mouse.
async function openPage(path, { viewport = { width: 960, height: 720 }, scale = 1, hold = false, init, touch = false } = {}) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: scale, hasTouch: touch, isMobile: touch });
  const page = await context.newPage();
  page.on('pageerror', error => uncaught.push(`${path || '/'}: ${error.message}`));
  page.on('console', message => {
    if (message.type() === 'error' && !/Failed to load resource/.test(message.text()))
      uncaught.push(`${path || '/'}: console: ${message.text()}`);
  });
  await page.addInitScript(watchPage, crc32.toString());
  if (init) await page.addInitScript(...[].concat(init));
  let release = () => {};
  if (hold) {
    const held = new Promise(resolve => { release = resolve; });
    await page.route('**/lumivane.dat', async route => {
      await held;
      await route.continue();
    });
  }
  await page.goto(server.url + path);
  return { page, context, release };
}

const status = page => page.evaluate(() => ({ ...window.lumivane }));
const waitFor = (page, test, arg, timeout = 60000) =>
  page.waitForFunction(test, arg, { timeout, polling: 50 });
const waitState = (page, state) => waitFor(page, s => window.lumivane.state === s, state);
const waitFrames = (page, n) => waitFor(page, k => window.lumivane.framesShown >= k, n);
const textRows = page => page.evaluate(() => document.getElementById('text').textContent.split('\n'));
// The End and Full screen controls: shown, or gone (faded out, nothing there to touch).
const controlsShown = page => page.evaluate(() => getComputedStyle(document.getElementById('controls')).visibility === 'visible');
const waitControlsGone = async page => {
  await waitFor(page, () => {
    const style = getComputedStyle(document.getElementById('controls'));
    return style.visibility !== 'visible' && style.opacity === '0';
  }, undefined, 10000);
  // and painted so
  await page.evaluate(() => new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve))));
};

// Every frame the page showed against the capture's records: a reason, or '' when all agree.
// The first frame that differs is written out as a one-record .raw beside the capture's.
async function compareFrames(page, raw) {
  const crcs = await page.evaluate(() => window.shownFrames.map(frame => window.crc32(frame)));
  const records = raw.length / RecordBytes;
  if (crcs.length !== records) return `the page showed ${crcs.length} frames, the capture ${records}`;
  const differing = [];
  crcs.forEach((crc, i) => { if (crc !== crc32(raw.subarray(i * RecordBytes, (i + 1) * RecordBytes))) differing.push(i); });
  if (!differing.length) return '';
  const first = differing[0];
  const frame = await page.evaluate(i => Array.from(window.shownFrames[i]), first);
  const kept = join(tmpdir(), `lumivane-web-frame-${first + 1}`);
  writeFileSync(`${kept}-page.raw`, Uint8Array.from(frame));
  writeFileSync(`${kept}-capture.raw`, raw.subarray(first * RecordBytes, (first + 1) * RecordBytes));
  return `${differing.length} of ${records} frames differ, first frame ${first + 1}: see ${kept}-*.raw`;
}

// In the page, at its next animation frame (after the page has painted): the canvas read back
// at the centre of each of the 64000 pixels, and which shown frame it holds.
function readCanvas() {
  return new Promise(resolve => requestAnimationFrame(() => {
    const canvas = document.getElementById('picture');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const samples = [];
    for (let y = 0; y < 200; ++y)
      for (let x = 0; x < 320; ++x) {
        const at = 4 * (Math.floor((y + 0.5) * canvas.height / 200) * canvas.width + Math.floor((x + 0.5) * canvas.width / 320));
        samples.push((data[at] << 16) | (data[at + 1] << 8) | data[at + 2]);
      }
    resolve({ frame: window.lumivane.framesShown, samples });
  }));
}

test('the page shows the capture\'s frames for keys typed ahead, 610 main-loop frames and the Esc', async () => {
  const { page, context, release } = await openPage('', { hold: true });
  for (const key of AheadKeys) await page.keyboard.press(key);
  release();
  await waitFrames(page, 150);
  const drawn = await page.evaluate(readCanvas);
  await waitFrames(page, FlyInFrames + 610);
  await page.keyboard.press('Escape');
  await waitState(page, 'ended');
  const end = await status(page);
  const expected = capture('--type', AheadCodes.join(','), '--esc-after', String(end.framesShown - FlyInFrames));
  assert.equal(expected.code, 0);
  assert.equal(await compareFrames(page, expected.raw), '');
  assert.equal(end.exitCode, 0);
  assert.deepEqual((await textRows(page)).slice(0, 3).map(row => row.trimEnd()), expected.lines);
  const record = expected.raw.subarray((drawn.frame - 1) * RecordBytes, drawn.frame * RecordBytes);
  assert.equal(compareColours(drawn.samples, record, `canvas at frame ${drawn.frame}`), '');
  await context.close();
});

test('keys typed while the page loads are taken one a frame; an Esc among them ends it after the fly-in', async () => {
  const { page, context, release } = await openPage('', { hold: true });
  for (const key of ['a', 'F1', 'ArrowUp', 'Control+a', 'Escape']) await page.keyboard.press(key);
  release();
  await waitState(page, 'ended');
  const expected = capture('--type', '97,0,59,0,72,1,esc', '--esc-after', '100');
  assert.equal(expected.raw.length / RecordBytes, FlyInFrames + 7);
  assert.equal(await compareFrames(page, expected.raw), '');

  // The text screen: 80 x 25, grey on black, monospace, the sign-off lines on its first rows.
  const rows = await textRows(page);
  assert.equal(rows.length, 25);
  assert.ok(rows.every(row => row.length === 80));
  assert.deepEqual(rows.slice(0, 3).map(row => row.trimEnd()), expected.lines);
  const look = await page.evaluate(() => {
    const style = getComputedStyle(document.getElementById('text'));
    return { colour: style.color, font: style.fontFamily, background: getComputedStyle(document.body).backgroundColor,
      picture: document.getElementById('picture').hidden, ended: document.getElementById('ended').textContent };
  });
  assert.equal(look.colour, 'rgb(170, 170, 170)');
  assert.equal(look.background, 'rgb(0, 0, 0)');
  assert.match(look.font, /monospace/);
  assert.equal(look.picture, true, 'the canvas still shows after Esc');
  assert.match(look.ended, /^Exit code 0Play again$/);

  // Play again: a new run from the first frame, which Esc ends as before.
  await page.click('#again');
  await waitState(page, 'playing');
  await waitFrames(page, FlyInFrames + 5);
  assert.equal(await page.evaluate(() => document.getElementById('picture').hidden), false);
  await page.keyboard.press('Escape');
  await waitState(page, 'ended');
  assert.equal((await status(page)).exitCode, 0);
  await context.close();
});

test('Ctrl+Pause is Ctrl-Break: ^C and exit code 255 at the first key read', async () => {
  const { page, context, release } = await openPage('', { hold: true });
  await page.keyboard.press('Control+Pause');
  release();
  await waitState(page, 'ended');
  const expected = capture('--type', 'break');
  assert.equal(expected.code, 255);
  assert.equal(await compareFrames(page, expected.raw), '');
  assert.equal((await status(page)).exitCode, 255);
  assert.equal((await textRows(page))[0].trimEnd(), '^C');
  await context.close();
});

// Takes a screenshot and, in a blank page, measures it: the 64000 pixel centres of the area
// given in device pixels, and how many pixels outside it are not black.
async function viewScreenshot(context, page, area) {
  const png = (await page.screenshot()).toString('base64');
  const viewer = await context.newPage();
  const seen = await viewer.evaluate(async ({ png, area }) => {
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const data = g.getImageData(0, 0, image.width, image.height).data;
    // Runs of one colour along rows inside the picture shorter than its narrowest column, which
    // a column blended at its edge makes; the first and the last run are cut by the edges.
    let shortRuns = 0;
    const narrowest = Math.floor(area.width / 320);
    for (let y = area.top + 2; y < area.top + area.height - 2; y += 7)
      for (let x = area.left + 1, run = 1; x < area.left + area.width; ++x) {
        const at = 4 * (y * image.width + x);
        if (data[at] === data[at - 4] && data[at + 1] === data[at - 3] && data[at + 2] === data[at - 2]) ++run;
        else {
          if (run < narrowest && x - run > area.left) ++shortRuns;
          run = 1;
        }
      }
    let lit = 0;
    for (let y = 0; y < image.height; ++y)
      for (let x = 0; x < image.width; ++x) {
        const inside = x >= area.left && x < area.left + area.width && y >= area.top && y < area.top + area.height;
        const at = 4 * (y * image.width + x);
        if (!inside && (data[at] | data[at + 1] | data[at + 2])) ++lit;
      }
    const samples = [];
    for (let y = 0; y < 200; ++y)
      for (let x = 0; x < 320; ++x) {
        const at = 4 * ((area.top + Math.floor((y + 0.5) * area.height / 200)) * image.width +
          area.left + Math.floor((x + 0.5) * area.width / 320));
        samples.push((data[at] << 16) | (data[at + 1] << 8) | data[at + 2]);
      }
    return { width: image.width, height: image.height, lit, samples, shortRuns };
  }, { png, area });
  await viewer.close();
  return seen;
}

// Most laptops' ratios, 1.25 and 1.5, at their common 1366 x 768: the picture must stand at
// whole device pixels, or the compositor blends every column into the next.
for (const [name, viewport, scale] of [['wide', { width: 1280, height: 540 }, 1], ['tall', { width: 540, height: 900 }, 2],
  ['laptop', { width: 1366, height: 768 }, 1.25], ['laptop', { width: 1366, height: 768 }, 1.5]]) {
  test(`a ${name} window at device pixel ratio ${scale}: the picture letterboxed at 4:3 at whole device pixels, sharp, as captured`, async () => {
    const { page, context } = await openPage('', { viewport, scale });
    await waitFrames(page, 60);
    // A storm of sizes, then the one to look at.
    for (let i = 0; i < 20; ++i) await page.setViewportSize({ width: 300 + 97 * i, height: 1000 - 41 * i });
    await page.setViewportSize(viewport);
    await waitFrames(page, 120);
    await waitControlsGone(page);
    await page.evaluate(() => new Promise(resolve => requestAnimationFrame(() => { window.holdFrames = true; resolve(); })));
    const box = await page.evaluate(() => {
      const canvas = document.getElementById('picture'), rect = canvas.getBoundingClientRect();
      return { left: rect.left, top: rect.top, width: rect.width, height: rect.height,
        backing: [canvas.width, canvas.height], frame: window.lumivane.framesShown };
    });
    const area = { left: box.left * scale, top: box.top * scale, width: box.backing[0], height: box.backing[1] };
    // At whole device pixels, one canvas pixel for each device pixel; 4:3, as large as fits
    // (to within a step of whole device pixels: 4 CSS pixels at 1.25), centred.
    assert.ok(Number.isInteger(area.left) && Number.isInteger(area.top), `picture at ${area.left}, ${area.top} device pixels`);
    assert.ok(box.width * scale === area.width && box.height * scale === area.height,
      `canvas ${box.backing} for ${box.width} x ${box.height} at ${scale}`);
    assert.ok(Math.abs(area.width * 3 - area.height * 4) <= 4 * Math.ceil(scale), `picture ${area.width} x ${area.height} is not 4:3`);
    const fits = viewport.width * 3 > viewport.height * 4 ? [box.height, viewport.height] : [box.width, viewport.width];
    assert.ok(Math.abs(fits[0] - fits[1]) <= 4, `picture ${box.width} x ${box.height} in ${viewport.width} x ${viewport.height}`);
    assert.ok(Math.abs(2 * box.left + box.width - viewport.width) <= 4 && Math.abs(2 * box.top + box.height - viewport.height) <= 4,
      'picture not centred');
    const seen = await viewScreenshot(context, page, area);
    assert.deepEqual([seen.width, seen.height], [Math.ceil(viewport.width * scale), Math.ceil(viewport.height * scale)]);
    assert.equal(seen.lit, 0, 'the bars around the picture are not black');
    assert.equal(seen.shortRuns, 0, 'columns blended at their edges');
    const expected = capture('--esc-after', String(box.frame - FlyInFrames));
    const record = expected.raw.subarray((box.frame - 1) * RecordBytes, box.frame * RecordBytes);
    assert.equal(compareColours(seen.samples, record, `screenshot at frame ${box.frame}`), '');

    // Held for a second, as a hidden tab is, the intro goes on from where it was.
    await page.waitForTimeout(1000);
    await page.evaluate(() => { window.holdFrames = false; });
    await page.evaluate(() => new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const after = (await status(page)).framesShown;
    assert.ok(after - box.frame <= 2 * MostFramesPerPaint, `${after - box.frame} frames in the two paints after a pause`);

    // A reload mid-run starts the intro afresh.
    await page.reload();
    await waitState(page, 'playing');
    await waitFrames(page, 1);
    assert.ok((await status(page)).framesShown < 60);
    await context.close();
  });
}

// In the page before its script: a display of the given refresh rate on a clock of its own,
// which moves on by one refresh at every animation frame however long the machine takes, so
// that the page's pace can be counted exactly. window.advances gets, for every refresh, the
// frames the page moved on by at it. setHertz(hz) changes the display's rate; skipTime(ms)
// makes the next refresh come ms late, as the first one does after a tab was hidden, and
// resolves to the frames it showed.
function virtualDisplay(hertz) {
  window.displayTime = 0;
  window.advances = [];
  window.setHertz = hz => { hertz = hz; };
  let skip = null;
  window.skipTime = ms => new Promise(resolve => { skip = { ms, resolve }; });
  window.requestAnimationFrame = callback => setTimeout(() => {
    const late = skip;
    skip = null;
    const before = window.lumivane.framesShown;
    window.displayTime += 1000 / hertz + (late ? late.ms : 0);
    callback(window.displayTime);
    window.advances.push(window.lumivane.framesShown - before);
    if (late) late.resolve(window.lumivane.framesShown - before);
  }, 0);
}

// The other common ratios, by the canvas's place and size alone.
test('at device pixel ratios 1.75 and 3 the picture stands at whole device pixels, one canvas pixel each', async () => {
  for (const scale of [1.75, 3]) {
    const { page, context } = await openPage('', { viewport: { width: 1093, height: 614 }, scale });
    await waitFrames(page, 2);
    const box = await page.evaluate(() => {
      const canvas = document.getElementById('picture'), rect = canvas.getBoundingClientRect();
      return [rect.left, rect.top, rect.width, rect.height, canvas.width, canvas.height];
    });
    const [left, top, width, height] = box.slice(0, 4).map(v => v * scale);
    assert.ok([left, top].every(Number.isInteger), `${scale}: picture at ${left}, ${top} device pixels`);
    assert.deepEqual([width, height], box.slice(4), `${scale}: canvas ${box.slice(4)} for ${width} x ${height} device pixels`);
    await context.close();
  }
});

// The page's copy of the windows' rule (window_pacing_test.cpp has the same table).
test('the page locks to a display where its rate over n lies near 70, as the windows do', async () => {
  const { page, context } = await openPage('');
  const got = await page.evaluate(rates => rates.map(hz => window.lumivane.refreshesPerFrame(hz)),
    [59.94, 60, 72, 75, 85, 120, 144, 165, 240, 50, 90, 100, 0, 57.99, 58, 86, 86.01, 168, 169, 360]);
  assert.deepEqual(got, [1, 1, 1, 1, 1, 2, 2, 2, 3, 0, 0, 0, 0, 0, 1, 1, 0, 2, 0, 5]);
  await context.close();
});

// HERTZ, refreshes a frame (0: 70 a second by the clock).
for (const [hertz, n] of [[60, 1], [75, 1], [120, 2], [144, 2], [50, 0], [30, 0]]) {
  test(`on a ${hertz} Hz display ${n ? `every ${n === 1 ? '' : `${n}nd `}refresh shows the next frame` : 'the intro plays 70 frames a second by the clock'}, and after a hidden while no more than a few at once`, async () => {
    const { page, context } = await openPage('', { init: [virtualDisplay, hertz] });
    await waitFrames(page, 60);
    const at = () => page.evaluate(() => [window.displayTime, window.lumivane.framesShown, window.advances.length]);
    const [t0, f0, a0] = await at();
    await waitFor(page, t => window.displayTime >= t + 3000, t0);
    const [t1, f1, a1] = await at();
    const advances = (await page.evaluate(() => window.advances)).slice(a0, a1);
    const rate = (f1 - f0) * 1000 / (t1 - t0);
    const pace = (await status(page)).pace;
    if (n) {
      assert.equal(pace.refreshesPerFrame, n);
      // One frame at every refresh, or at every second one.
      assert.ok(advances.every((a, i) => n === 1 ? a === 1 : (a === 0 || a === 1) && (i === 0 || a + advances[i - 1] === 1)),
        `advances at each refresh ${advances.slice(0, 30)}...`);
      assert.ok(Math.abs(rate - hertz / n) < 1, `${rate.toFixed(2)} frames a second`);
    } else {
      assert.equal(pace.refreshesPerFrame, 0);
      assert.ok(Math.abs(rate - 70) < 1, `${rate.toFixed(2)} frames a second`);
    }
    const atOnce = await page.evaluate(() => window.skipTime(60000));
    assert.ok(atOnce >= 1 && atOnce <= MostFramesPerPaint, `${atOnce} frames at once after a minute away`);
    await context.close();
  });
}

test('a display that changes its rate: within a second the page follows it, never a jump', async () => {
  const { page, context } = await openPage('', { init: [virtualDisplay, 60] });
  await waitFrames(page, 60);
  for (const [hertz, n] of [[144, 2], [75, 1], [100, 0], [60, 1]]) {
    const [t0, a0] = await page.evaluate(hz => { window.setHertz(hz); return [window.displayTime, window.advances.length]; }, hertz);
    await waitFor(page, t => window.displayTime >= t + 1500, t0);
    const [advances, times] = await page.evaluate(a => [window.advances.slice(a), window.displayTime], a0);
    // No display frame moves on by more than the clock's pace gives it, whatever the switch.
    const most = Math.ceil(70 / hertz);
    assert.ok(advances.every(a => a <= most), `${hertz} Hz: ${Math.max(...advances)} frames at one refresh`);
    // After the first second, the rate's own pace.
    const later = advances.slice(hertz);
    const locked = (await status(page)).pace.refreshesPerFrame;
    assert.equal(locked, n, `${hertz} Hz: ${locked} refreshes a frame`);
    if (n) assert.ok(later.every((a, i) => n === 1 ? a === 1 : i === 0 || a + later[i - 1] === 1),
      `${hertz} Hz: ${later.slice(0, 20)}`);
  }
  await context.close();
});

// In the page before its script: notes at every animation frame its time, the frames shown by
// then and the refreshes a frame the page goes by.
function logPaints() {
  window.paints = [];
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = callback => request(time => {
    callback(time);
    window.paints.push([time, window.lumivane.framesShown, window.lumivane.pace.refreshesPerFrame,
      window.lumivane.pace.refreshMilliseconds]);
  });
}

// Judged by the page's own animation frames and frame count, so that a busy machine, which can
// only make the display frames come late or unevenly, cannot fail it.
test('at Chromium\'s 60 display frames a second every display frame moves the intro on by one frame', async () => {
  const { page, context } = await openPage('', { init: logPaints });
  // Until 120 display frames in a row have gone by locked to the display.
  await waitFor(page, () => {
    let run = 0;
    for (const paint of window.paints) run = paint[2] ? run + 1 : 0;
    return run >= 120;
  });
  const paints = await page.evaluate(() => window.paints);
  let end = paints.length;
  while (!paints[end - 1][2]) --end;
  let start = end - 1;
  while (start > 0 && paints[start - 1][2]) --start;
  let passedOver = 0;
  for (let i = start + 1; i < end; ++i) {
    const [time, frames, n, refresh] = paints[i];
    const hz = 1000 / refresh;
    assert.ok(n === 1 && hz > 59 && hz < 61, `locked at ${hz.toFixed(2)} Hz, ${n} refreshes a frame`);
    // A display frame the browser passed over still counts as a refresh.
    const refreshes = Math.round((time - paints[i - 1][0]) / refresh);
    passedOver += refreshes - 1;
    assert.equal(frames - paints[i - 1][1], refreshes, `display frame ${i}: ${frames - paints[i - 1][1]} frames for ${refreshes} refreshes`);
  }
  console.log(`# ${end - start} display frames locked at ${(1000 / paints[end - 1][3]).toFixed(2)} Hz, ${passedOver} passed over`);
  await context.close();
});

test('without a frame-rate limit the display frames are uneven, and the intro plays by the clock', async () => {
  const unlimited = await chromium.launch({ executablePath, chromiumSandbox: process.getuid?.() !== 0,
    args: [...BrowserArguments, '--disable-frame-rate-limit'] });
  const context = await unlimited.newContext({ viewport: { width: 960, height: 720 } });
  const page = await context.newPage();
  await page.addInitScript(logPaints);
  await page.goto(server.url);
  await waitFrames(page, 150);
  const paints = await page.evaluate(() => window.paints);
  assert.ok(paints.every(paint => paint[2] === 0), 'locked to display frames that do not wait for a display');
  // Never ahead of 70 a second (a busy machine only makes it later).
  let least = Infinity;
  for (const [time, frames] of paints.filter(paint => paint[1] > 1)) {
    const ahead = frames - time * 70 / 1000;
    assert.ok(ahead <= least + 1.01, `frame ${frames} at ${time.toFixed(1)} ms runs ahead of 70 a second`);
    least = Math.min(least, ahead);
  }
  await unlimited.close();
});

test('full screen by double-click, F11 and Alt+Enter; an Esc or leaving it does not end the intro', async () => {
  const { page, context } = await openPage('');
  await waitFrames(page, 10);
  await page.dblclick('body');
  await waitFor(page, () => document.fullscreenElement !== null, undefined, 5000);
  await page.keyboard.press('Escape');
  await page.evaluate(() => document.fullscreenElement && document.exitFullscreen());
  await waitFor(page, () => document.fullscreenElement === null, undefined, 5000);
  await page.keyboard.press('F11');
  await waitFor(page, () => document.fullscreenElement !== null, undefined, 5000);
  await page.keyboard.press('F11');
  await waitFor(page, () => document.fullscreenElement === null, undefined, 5000);
  await page.keyboard.press('Alt+Enter');
  await waitFor(page, () => document.fullscreenElement !== null, undefined, 5000);
  await page.keyboard.press('Alt+Enter');
  await waitFor(page, () => document.fullscreenElement === null, undefined, 5000);
  const before = (await status(page)).framesShown;
  await waitFrames(page, before + 20);
  assert.equal((await status(page)).state, 'playing');
  await context.close();
});

test('a second tab plays on its own, and an Esc in one leaves the other playing', async () => {
  const first = await openPage('');
  const second = await openPage('');
  await waitFrames(first.page, 50);
  await waitFrames(second.page, 50);
  await second.page.keyboard.press('Escape');
  await waitState(second.page, 'ended');
  const before = (await status(first.page)).framesShown;
  await waitFrames(first.page, before + 10);
  assert.equal((await status(first.page)).state, 'playing');
  await first.context.close();
  await second.context.close();
});

test('a missing and a short picture: the run-time error on the text screen, its exit code, the same place each time', async () => {
  const places = {};
  for (const [path, number] of [['missing/', 2], ['short/', 100], ['missing/', 2]]) {
    const { page, context } = await openPage(path);
    await waitState(page, 'ended');
    const rows = await textRows(page);
    const report = new RegExp(`^Runtime error ${String(number).padStart(3, '0')} at ([0-9A-F]{4}:[0-9A-F]{4})\\.$`);
    const found = report.exec(rows[0].trimEnd());
    assert.ok(found, `${path}: the text screen begins '${rows[0].trimEnd()}'`);
    assert.equal((await status(page)).exitCode, number);
    assert.equal(await page.textContent('#exit-code'), `Exit code ${number}`);
    if (places[number]) assert.equal(found[1], places[number], `${path}: the place moved`);
    places[number] = found[1];
    await context.close();
  }
  assert.notEqual(places[2], places[100], 'the open and the read are reported at one place');
});

test('a browser without WebAssembly gets one clear sentence', async () => {
  const { page, context } = await openPage('', { init: () => { delete window.WebAssembly; } });
  await waitState(page, 'failed');
  assert.match(await page.textContent('#loading'), /^This browser cannot run WebAssembly, which the intro needs\.$/);
  assert.equal(await page.isVisible('#loading'), true);
  await context.close();
});

// In the page: the canvas's box, and whether anything but the canvas is uppermost at any of a
// 9 x 9 grid of its points (a hidden or faded control is not).
function pictureCovered() {
  const canvas = document.getElementById('picture'), box = canvas.getBoundingClientRect();
  const covering = [];
  for (let i = 0; i < 9; ++i)
    for (let j = 0; j < 9; ++j) {
      const x = box.left + (i + 0.5) * box.width / 9, y = box.top + (j + 0.5) * box.height / 9;
      const top = document.elementFromPoint(x, y);
      if (top !== canvas) covering.push(`${top ? top.id || top.tagName : 'nothing'} at ${Math.round(x)},${Math.round(y)}`);
    }
  return { box: box.toJSON(), covering };
}

// A finger's target: every one of the buttons at least 44 CSS pixels each way.
async function assertTouchTargets(page, selectors) {
  for (const selector of selectors) {
    const box = await page.locator(selector).boundingBox();
    assert.ok(box && box.width >= 44 && box.height >= 44, `${selector} is ${box ? `${box.width} x ${box.height}` : 'not shown'}`);
  }
}

// How the page says what there is: the controls' words, on a phone without the keys.
const PageSizes = [
  ['a phone', { width: 390, height: 844 }, true, /^End Full screen ?$/],
  ['a narrow window', { width: 700, height: 900 }, false, /^End \(Esc\) Full screen \(F11\)$/],
  ['a desktop', { width: 1280, height: 720 }, false, /^End \(Esc\) Full screen \(F11\)$/],
];
for (const [name, viewport, touch, words] of PageSizes) {
  test(`on ${name} (${viewport.width} x ${viewport.height}) the page says how to end and go full screen without covering the picture, and the end screen fits, centred`, async () => {
    const { page, context } = await openPage('', { viewport, touch });
    await waitFrames(page, 10);
    assert.equal(await controlsShown(page), true, 'no word at the start of how to end or go full screen');
    const said = await page.evaluate(() => Array.from(document.querySelectorAll('#controls button'),
      b => b.innerText.replace(/\s+/g, ' ')).join(' '));
    assert.match(said, words);
    if (touch) await assertTouchTargets(page, ['#end', '#full']);
    assert.deepEqual((await page.evaluate(pictureCovered)).covering, [], 'the controls cover the picture at the start');
    await waitControlsGone(page);
    assert.deepEqual((await page.evaluate(pictureCovered)).covering, [], 'something covers the picture');
    await page.keyboard.press('Escape');
    await waitState(page, 'ended');
    // The text screen on the picture's 4:3 area, its first line whole.
    const seen = await page.evaluate(() => {
      const text = document.getElementById('text'), range = document.createRange();
      range.setStart(text.firstChild, 0);
      range.setEnd(text.firstChild, text.textContent.indexOf('\n'));
      return { screen: text.getBoundingClientRect().toJSON(), line: range.getBoundingClientRect().toJSON(),
        ended: document.getElementById('ended').getBoundingClientRect().toJSON() };
    });
    const { screen, line } = seen;
    const width = Math.min(viewport.width, viewport.height * 4 / 3);
    assert.ok(Math.abs(screen.width - width) <= 1 && Math.abs(screen.height * 4 - screen.width * 3) <= 4,
      `the text screen is ${screen.width} x ${screen.height}`);
    assert.ok(Math.abs(screen.left + screen.right - viewport.width) <= 1 && Math.abs(screen.top + screen.bottom - viewport.height) <= 1,
      `the text screen at ${screen.left},${screen.top} to ${screen.right},${screen.bottom} is not centred`);
    assert.ok(line.left >= screen.left - 0.5 && line.right <= screen.right + 0.5, `the first line runs from x=${line.left} to ${line.right}`);
    assert.ok(seen.ended.bottom <= viewport.height && seen.ended.left >= 0 && seen.ended.right <= viewport.width, 'the exit code line is cut');
    assert.equal(await controlsShown(page), false, 'the controls stay at the end');
    if (touch) await assertTouchTargets(page, ['#again']);
    await context.close();
  });
}

test('in full screen at 1280 x 720 a moving mouse brings the wider controls beside the picture, covering none of it', async () => {
  const viewport = { width: 1280, height: 720 };
  const { page, context } = await openPage('', { viewport });
  await waitFrames(page, 10);
  await page.keyboard.press('F11');
  await waitFor(page, () => document.fullscreenElement !== null, undefined, 5000);
  await page.mouse.move(600, 300);
  await page.mouse.move(640, 360);
  await waitFor(page, () => getComputedStyle(document.getElementById('controls')).visibility === 'visible', undefined, 5000);
  assert.match(await page.innerText('#full'), /^Leave full screen\s+\(F11\)$/);
  const { box, covering } = await page.evaluate(pictureCovered);
  assert.deepEqual([box.width, box.height], [960, 720]);
  assert.deepEqual(covering, [], 'the controls cover the picture');
  const controls = await page.locator('#controls').boundingBox();
  assert.ok(controls.x >= box.right || controls.x + controls.width <= box.left,
    `the controls at x ${controls.x} to ${controls.x + controls.width} overlap the picture's ${box.left} to ${box.right}`);
  assert.ok(controls.x + controls.width <= viewport.width && controls.y + controls.height <= viewport.height, 'the controls are cut');
  await context.close();
});

test('on a touch screen a tap brings the controls, which end the intro and switch to full screen, and then go', async () => {
  const { page, context } = await openPage('', { viewport: { width: 390, height: 844 }, touch: true });
  await waitFrames(page, 10);
  await waitControlsGone(page);
  const { box } = await page.evaluate(pictureCovered);
  await page.touchscreen.tap(box.left + box.width / 2, box.top + box.height / 2);
  await waitFor(page, () => getComputedStyle(document.getElementById('controls')).visibility === 'visible', undefined, 5000);
  await page.tap('#full');
  await waitFor(page, () => document.fullscreenElement !== null, undefined, 5000);
  await page.evaluate(() => document.exitFullscreen());
  await waitFor(page, () => document.fullscreenElement === null, undefined, 5000);
  assert.equal((await status(page)).state, 'playing');
  // Untouched, they go again.
  await waitControlsGone(page);
  await page.touchscreen.tap(box.left + 10, box.top + 10);
  await page.tap('#end');
  await waitState(page, 'ended');
  assert.equal((await status(page)).exitCode, 0);
  assert.equal((await textRows(page))[0].trimEnd(), 'Lumivane intro by the Lumivane team, 11-12/2026');
  await page.tap('#again');
  await waitState(page, 'playing');
  await waitFrames(page, FlyInFrames + 5);
  await context.close();
});

// A missing or damaged module and the sentence that names it; never the browser's fault.
const ModuleFaults = [
  ['missing', 'nowasm/', /^The intro could not be loaded: lumivane\.wasm answered HTTP 404\.$/],
  ['damaged in the middle', 'damagedwasm/', /^The intro could not be loaded: lumivane\.wasm is damaged or cut short \(\d+ bytes; .+\)\.$/],
  ['cut short', 'cutwasm/', /^The intro could not be loaded: lumivane\.wasm is damaged or cut short \(\d+ bytes; .+\)\.$/],
  ['an error page with status 200', 'htmlwasm/', /^The intro could not be loaded: the server sent a web page in place of lumivane\.wasm\.$/],
];
test('a missing, damaged or cut-short module, or an error page in its place, is named as the cause', async () => {
  for (const [what, path, sentence] of ModuleFaults) {
    const { page, context } = await openPage(path);
    await waitState(page, 'failed');
    assert.match(await page.textContent('#loading'), sentence, what);
    assert.equal(await page.isVisible('#loading'), true, what);
    await context.close();
  }
});

// The page's own script missing, cut short, garbled or stalled: named within the 20 s the other
// files are given, and the sentence still stands after them.
const ScriptFaults = [
  ['missing', 'nojs/', /^The intro could not be loaded: lumivane\.js is missing beside this page\.$/],
  ['cut short', 'cutjs/', /^The intro could not be loaded: lumivane\.js is damaged or cut short \(SyntaxError: .+\)\.$/],
  ['garbled', 'garbledjs/', /^The intro could not be loaded: lumivane\.js is damaged or cut short \(SyntaxError: .+\)\.$/],
  ['stalled', 'stalledjs/', /^The intro could not be loaded: lumivane\.js did not come within 20 s; reload the page to try again\.$/],
];
test('a missing, cut-short, garbled or stalled lumivane.js is named as the cause within 20 s', async () => {
  for (const [what, path, sentence] of ScriptFaults) {
    // Its own context: the script's syntax error is what this test wants, not an uncaught one.
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.clock.install();
    // A stalled script holds the page's load event back.
    await page.goto(server.url + path, { waitUntil: 'commit' });
    await waitFor(page, () => document.getElementById('loading') !== null, undefined, 5000);
    await page.waitForTimeout(500);
    await page.clock.runFor(20500);
    await waitState(page, 'failed');
    await page.clock.runFor(30000);
    assert.match(await page.textContent('#loading'), sentence, what);
    assert.equal(await page.isVisible('#loading'), true, what);
    await context.close();
  }
});

test('a browser that cannot compile what the intro uses is told so, and only then', async () => {
  const { page, context } = await openPage('', { init: () => {
    WebAssembly.validate = () => false;
    WebAssembly.compile = async () => { throw new WebAssembly.CompileError('SIMD unsupported'); };
  } });
  await waitState(page, 'failed');
  assert.match(await page.textContent('#loading'), /^This browser's WebAssembly lacks what the intro needs/);
  await context.close();
});

test('a missing or short picture: the page names the file beside the report and offers no replay that must fail', async () => {
  for (const [path, why] of [['missing/', /^: lumivane\.dat is missing beside this page \(HTTP 404\)\.$/],
    ['short/', /^: lumivane\.dat beside this page is 1000 bytes long, shorter than the 57600 of a picture\.$/]]) {
    const { page, context } = await openPage(path);
    await waitState(page, 'ended');
    assert.match(await page.textContent('#why'), why, path);
    assert.equal(await page.isVisible('#again'), false, `${path}: Play again is offered`);
    await context.close();
  }
});

test('while the module or the picture is still coming the page says Loading, and an Esc stops a download that does not come', async () => {
  for (const [path, name, touch] of [['stalledwasm/', 'lumivane.wasm', false], ['stalled/', 'lumivane.dat', true]]) {
    const { page, context } = await openPage(path, { touch, viewport: touch ? { width: 390, height: 844 } : undefined });
    await waitFor(page, () => getComputedStyle(document.getElementById('loading')).opacity === '1' &&
      !document.getElementById('loading').hidden, undefined, 5000);
    assert.equal(await page.textContent('#loading'), 'Loading\u2026');
    if (touch) await page.tap('#end');
    else await page.keyboard.press('Escape');
    await waitFor(page, () => window.lumivane.state === 'stopped', undefined, 5000);
    assert.equal(await page.textContent('#loading'), `Stopped before ${name} had come.`);
    assert.equal(await page.isVisible('#again'), true, `${path}: no Play again after a stop`);
    await context.close();
  }
  // An Esc typed while the module came still stops the picture's download that follows.
  const { page, context } = await openPage('stalled/');
  await page.route('**/lumivane.wasm', async route => {
    await page.waitForFunction(() => window.escTyped, undefined, { polling: 50 }).catch(() => {});
    await route.continue();
  });
  await page.reload();
  await page.keyboard.press('Escape');
  await page.evaluate(() => { window.escTyped = true; });
  await waitFor(page, () => window.lumivane.state === 'stopped', undefined, 10000);
  assert.equal(await page.textContent('#loading'), 'Stopped before lumivane.dat had come.');
  await context.close();
});

test('a download that stalls is given up on its own, with the file named and a replay offered', async () => {
  for (const [path, state, where, sentence] of [
    ['stalledwasm/', 'failed', '#loading', /^The intro could not be loaded: lumivane\.wasm stopped coming: nothing arrived for 20 s\.$/],
    ['stalled/', 'ended', '#why', /^: lumivane\.dat stopped coming: nothing arrived for 20 s\.$/]]) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.clock.install();
    await page.goto(server.url + path);
    await waitFor(page, () => !document.getElementById('loading').hidden, undefined, 5000);
    await page.waitForTimeout(500);
    await page.clock.runFor(21000);
    await waitState(page, state);
    assert.match(await page.textContent(where), sentence, path);
    assert.equal(await page.isVisible('#again'), true, `${path}: no Play again`);
    await context.close();
  }
});

test('the page\'s description, link preview and icon come with it, and the canvas has a name', async () => {
  const { page, context } = await openPage('');
  const asked = [];
  page.on('request', request => asked.push(request.url()));
  await waitFrames(page, 5);
  const head = await page.evaluate(() => {
    const content = selector => document.querySelector(selector)?.getAttribute('content') ?? '';
    return { description: content('meta[name=description]'), title: content('meta[property="og:title"]'),
      image: content('meta[property="og:image"]'), card: content('meta[name="twitter:card"]'),
      icon: document.querySelector('link[rel=icon]')?.getAttribute('href') ?? '',
      label: document.getElementById('picture').getAttribute('aria-label') ?? '' };
  });
  assert.ok(head.description.length > 40, `description '${head.description}'`);
  assert.equal(head.title, 'Lumivane');
  assert.equal(head.card, 'summary_large_image');
  assert.match(head.label, /intro/);
  for (const [file, size] of [[head.image, [640, 480]], [head.icon, null]]) {
    const response = await page.request.get(new URL(file, server.url).href);
    assert.equal(response.status(), 200, file);
    const png = await response.body();
    assert.equal(png.subarray(1, 4).toString(), 'PNG', file);
    const width = png.readUInt32BE(16), height = png.readUInt32BE(20);
    if (size) assert.deepEqual([width, height], size, file);
    else assert.equal(width, height, `${file} is not square`);
  }
  // The preview is a frame of the intro, as the recorder writes it.
  const frame = join(work, 'frame.png');
  const recorded = spawnSync(join(build, 'lumivane-capture'), ['--esc-after', '30', '--frame', '60', '--scale', '2', frame], { cwd: work });
  assert.equal(recorded.status, 0);
  assert.ok(readFileSync(join(build, 'web', head.image)).equals(readFileSync(frame)), 'the preview is not frame 60');
  await page.reload();
  await waitFrames(page, 5);
  assert.deepEqual(asked.filter(url => !url.startsWith(server.url)), [], 'a request beyond the page\'s own server');
  await context.close();
});

test('no uncaught exception on any page', () => {
  assert.deepEqual(uncaught, []);
});

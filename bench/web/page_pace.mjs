// The page's pace in headless Chromium, whose display frames come 60 times a second (and with
// --disable-frame-rate-limit as fast as it can, with no display to wait for): the display's
// rate the page measured, the refreshes a frame it chose, and the frames it showed a second
// over the run and in its slowest second, with how many display frames moved on by 0, 1, 2...
// frames. Needs playwright-core in BUILD/web-tests (the web_page test installs it) and chromium.
// Usage: node page_pace.mjs BUILD [SECONDS] [CHROMIUM FLAGS...]
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { serve } from '../../tests/web/server.mjs';

const build = resolve(process.argv[2] || 'build');
const seconds = Number(process.argv[3] || 10);
const flags = process.argv.slice(4);
const { chromium } = createRequire(join(build, 'web-tests', 'package.json'))('playwright-core');
const server = await serve(join(build, 'web'));
const browser = await chromium.launch({ executablePath: process.env.LUMIVANE_CHROMIUM || '/usr/bin/chromium',
  chromiumSandbox: process.getuid?.() !== 0, args: ['--disable-gpu', ...flags] });
const page = await (await browser.newContext({ viewport: { width: 960, height: 720 } })).newPage();
await page.addInitScript(() => {
  window.paints = [];
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = callback => request(time => {
    callback(time);
    window.paints.push([time, window.lumivane.framesShown]);
  });
});
await page.goto(server.url);
// Past the start and the measuring of the display.
await page.waitForFunction(() => window.lumivane.framesShown > 60);
const from = await page.evaluate(() => window.paints.length);
await page.waitForTimeout(seconds * 1000);
const { paints, pace } = await page.evaluate(() => ({ paints: window.paints, pace: window.lumivane.pace }));
await browser.close();
await server.close();

const run = paints.slice(from);
const [t0, f0] = run[0], [t1, f1] = run[run.length - 1];
let slowest = Infinity;
// The frames from a display frame to the one a second later.
for (let i = 0, j = 0; i < run.length && run[i][0] + 1000 <= t1; ++i) {
  while (run[j][0] < run[i][0] + 1000 - 1) ++j;
  slowest = Math.min(slowest, run[j][1] - run[i][1]);
}
const steps = {};
for (let i = 1; i < run.length; ++i) steps[run[i][1] - run[i - 1][1]] = (steps[run[i][1] - run[i - 1][1]] || 0) + 1;
console.log(`page in headless Chromium${flags.length ? ` ${flags.join(' ')}` : ''}, ${seconds} s`);
console.log(`display ${pace.refreshMilliseconds ? `${(1000 / pace.refreshMilliseconds).toFixed(2)} Hz, ${pace.refreshesPerFrame} refreshes a frame` : 'uneven: by the clock'}`);
console.log(`${((f1 - f0) * 1000 / (t1 - t0)).toFixed(1)} frames a second, slowest second ${slowest === Infinity ? '-' : slowest}`);
console.log(`frames a display frame moved on by: ${Object.entries(steps).map(([k, n]) => `${k}: ${n}`).join(', ')}`);

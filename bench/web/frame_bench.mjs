// The web page's costs: the wasm main-loop frame against the native one in the same run, and
// the page's download without the picture. node runs the very lumivane.wasm the page loads,
// suspended and resumed at every shown frame as the page does it, with nothing painted.
// Usage: node frame_bench.mjs BUILD (the build folder, with bench/lumivane-bench and web/).
import { spawnSync } from 'node:child_process';
import { readFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { performance } from 'node:perf_hooks';
import { gzipSync } from 'node:zlib';
import { startProgram } from '../../tests/lib/wasm_program.mjs';

const build = resolve(process.argv[2] || 'build');
const web = join(build, 'web');
const FlyInFrames = 38;
// Whole periods of the rotation (72 frames) and of the bounce (99), as the native figure.
const FramesPerRound = 792, Rounds = 4, Repetitions = 5;

// One run of the module: the fly-in, then Rounds x 792 main-loop frames timed, then the Esc.
// Returns nanoseconds per main-loop frame and per conversion of a frame for the canvas.
async function wasmRun(module, picture) {
  const program = await startProgram(module, picture);
  for (let i = 0; i < FlyInFrames; ++i) program.step();
  const frames = Rounds * FramesPerRound;
  const start = performance.now();
  for (let i = 0; i < frames; ++i) program.step();
  const frameNs = (performance.now() - start) * 1e6 / frames;
  const paintStart = performance.now();
  for (let i = 0; i < 1000; ++i) program.exports.PaintFrame();
  const paintNs = (performance.now() - paintStart) * 1e6 / 1000;
  // The frame that takes the Esc is shown, and then the program ends.
  program.exports.TypeKey(27);
  program.step();
  if (program.step() !== 'end' || program.exitCode !== 0)
    throw new Error(`the program did not end after Esc (${program.pause}, ${program.exitCode})`);
  return { frameNs, paintNs };
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[sorted.length >> 1];
}

// lumivane-bench's main-loop frame and floor, medians of five repetitions, in nanoseconds a frame.
function nativeRun() {
  const out = join(mkdtempSync(join(tmpdir(), 'lumivane-bench-')), 'native.json');
  const result = spawnSync(join(build, 'bench', 'lumivane-bench'), ['--benchmark_filter=^(MainLoop/Frame|Floor/TwoScreenCopies)$',
    '--benchmark_repetitions=5', '--benchmark_report_aggregates_only=true', `--benchmark_out=${out}`,
    '--benchmark_out_format=json'], { cwd: build, encoding: 'utf8' });
  if (result.status !== 0) throw new Error(`lumivane-bench failed: ${result.stderr}`);
  const report = JSON.parse(readFileSync(out, 'utf8'));
  rmSync(join(out, '..'), { recursive: true, force: true });
  const perFrame = name => {
    const run = report.benchmarks.find(b => b.run_name === name && b.aggregate_name === 'median');
    const scale = { ns: 1, us: 1e3, ms: 1e6 }[run.time_unit];
    return run.real_time * scale / run.frames;
  };
  return { frameNs: perFrame('MainLoop/Frame'), floorNs: perFrame('Floor/TwoScreenCopies') };
}

const module = await WebAssembly.compile(readFileSync(join(web, 'lumivane.wasm')));
const picture = readFileSync(join(web, 'lumivane.dat'));
// V8 first runs a module's code from its baseline compiler and puts optimised code in its place
// from background threads as functions grow hot, later on a busy machine. The module's code is
// shared by its instances: warm it until two runs agree, as a page does after its first seconds.
let last = Infinity;
for (let i = 0; i < 12; ++i) {
  const { frameNs } = await wasmRun(module, picture);
  if (Math.abs(frameNs - last) < 0.03 * last) break;
  last = frameNs;
  await new Promise(resolve => setTimeout(resolve, 200));
}
// Native, wasm, native, wasm, ...: the two take turns so that a change in the machine's load
// touches both, and the ratio is taken within each turn.
const native = [], wasm = [], ratios = [];
for (let turn = 0; turn < 3; ++turn) {
  const n = nativeRun();
  const w = [];
  for (let i = 0; i < Repetitions; ++i) w.push(await wasmRun(module, picture));
  native.push(n);
  wasm.push(...w);
  ratios.push(median(w.map(r => r.frameNs)) / n.frameNs);
}
const nativeFrame = median(native.map(n => n.frameNs)), floor = median(native.map(n => n.floorNs));
const wasmFrame = median(wasm.map(w => w.frameNs)), paint = median(wasm.map(w => w.paintNs));
const us = ns => `${(ns / 1000).toFixed(2)} us`.padStart(10);
console.log('web, per main-loop frame                      time  x native');
console.log(`native main-loop frame (g++, headless)  ${us(nativeFrame)}      1.00   (floor ${us(floor).trim()})`);
console.log(`wasm main-loop frame (node, asyncify)   ${us(wasmFrame)}  ${median(ratios).toFixed(2).padStart(8)}` +
  `   (turns: ${ratios.map(r => r.toFixed(2)).join(', ')})`);
console.log(`wasm PaintFrame: 64000 indices to RGBA  ${us(paint)}`);

// What a browser downloads before the picture, each file gzip-compressed as a server sends it.
const sizes = ['lumivane.wasm', 'lumivane.js', 'index.html'].map(name =>
  [name, gzipSync(readFileSync(join(web, name)), { level: 9 }).length]);
const total = sizes.reduce((sum, [, size]) => sum + size, 0);
console.log(`download without the picture, gzip -9: ${sizes.map(([n, s]) => `${n} ${s} B`).join(', ')}; ` +
  `${total} B = ${(total / 1024).toFixed(1)} KB`);

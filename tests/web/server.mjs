// A static file server on the loopback for the page's tests: build/web as it is at /, and the
// same folder with one file missing, damaged or stalled under the variants' folders below.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { join, extname } from 'node:path';

const Types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.dat': 'application/octet-stream', '.png': 'image/png',
};
export const ShortPictureBytes = 1000;
// What a stalled download brings before it stops.
const StalledBytes = 1000;
const ErrorPage = '<!doctype html><title>Not here</title><p>The page you asked for is not here.</p>\n';

// Each variant: the file it changes, and what it serves in its place: { status, type, body }
// (body null: nothing more after StalledBytes, the answer never ends).
const Variants = {
  'missing/': ['lumivane.dat', () => ({ status: 404 })],
  'short/': ['lumivane.dat', body => ({ body: body.subarray(0, ShortPictureBytes) })],
  'stalled/': ['lumivane.dat', body => ({ body, stall: true })],
  'nowasm/': ['lumivane.wasm', () => ({ status: 404 })],
  // The middle of the module overwritten, as a bad copy or a failing disk leaves it.
  'damagedwasm/': ['lumivane.wasm', body => ({ body: Buffer.from(body).fill(0xff, body.length >> 1, (body.length >> 1) + 256) })],
  'cutwasm/': ['lumivane.wasm', body => ({ body: body.subarray(0, body.length >> 1) })],
  // A server's error page with status 200 where the module was asked for.
  'htmlwasm/': ['lumivane.wasm', () => ({ type: Types['.html'], body: Buffer.from(ErrorPage) })],
  'stalledwasm/': ['lumivane.wasm', body => ({ body, stall: true })],
  // The page's own script: missing, cut short, garbled in the middle, stalled.
  'nojs/': ['lumivane.js', () => ({ status: 404 })],
  'cutjs/': ['lumivane.js', body => ({ body: body.subarray(0, body.length >> 1) })],
  // Lines of bytes that are no text, so that a comment cannot hide them all.
  'garbledjs/': ['lumivane.js', body => ({ body: Buffer.from(body).fill(Buffer.of(10, 0xff, 0xfe), body.length >> 1, (body.length >> 1) + 256) })],
  'stalledjs/': ['lumivane.js', body => ({ body, stall: true })],
};

// Resolves to { url, close }, url ending in '/'.
export function serve(folder) {
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    const [, variant, rest] = /^\/([a-z]+\/)?(.*)$/.exec(path);
    const name = rest === '' ? 'index.html' : rest;
    if (name.includes('..') || name.includes('/') || (variant && !Variants[variant])) {
      response.writeHead(404).end();
      return;
    }
    let body;
    try {
      body = await readFile(join(folder, name));
    } catch {
      response.writeHead(404).end();
      return;
    }
    let answer = { body };
    if (variant && Variants[variant][0] === name) answer = Variants[variant][1](body);
    const { status = 200, type = Types[extname(name)] || 'application/octet-stream' } = answer;
    if (!answer.body) {
      response.writeHead(status).end();
      return;
    }
    response.writeHead(status, { 'Content-Type': type, 'Cache-Control': 'no-store',
      'Content-Length': answer.body.length });
    if (answer.stall) response.write(answer.body.subarray(0, StalledBytes));
    else response.end(answer.body);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise(done => {
      server.closeAllConnections();
      server.close(done);
    }),
  })));
}

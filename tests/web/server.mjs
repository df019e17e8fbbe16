// A static file server on the loopback for the page's tests: build/web as it is at /, and the
// same folder with its picture missing at /missing/ and cut short at /short/.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { join, extname } from 'node:path';

const Types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.dat': 'application/octet-stream',
};
export const ShortPictureBytes = 1000;

// Resolves to { url, close }, url ending in '/'.
export function serve(folder) {
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    const [, variant, rest] = /^\/(missing\/|short\/)?(.*)$/.exec(path);
    const name = rest === '' ? 'index.html' : rest;
    if (name.includes('..') || name.includes('/') || (variant === 'missing/' && name === 'lumivane.dat')) {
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
    if (variant === 'short/' && name === 'lumivane.dat') body = body.subarray(0, ShortPictureBytes);
    response.writeHead(200, { 'Content-Type': Types[extname(name)] || 'application/octet-stream',
      'Cache-Control': 'no-store' });
    response.end(body);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise(done => server.close(done)),
  })));
}

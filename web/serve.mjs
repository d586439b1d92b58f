// A static server for the page's folder, on 127.0.0.1 only: node serve.mjs DIR PORT
// (PORT 0: any free port; the line "http://127.0.0.1:N/" tells which).
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.json': 'application/json',
  '.svg': 'image/svg+xml', '.DED': 'application/octet-stream', '.MAT': 'application/octet-stream',
};

export function serve(dir, port) {
  const root = resolve(dir);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(root)) { response.writeHead(403).end(); return; }
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream', 'Cache-Control': 'no-cache' });
      response.end(body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('nicht gefunden');
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => {
      server.off('error', fail);
      done(server);
    });
  });
}

if (process.argv[1] && import.meta.url.endsWith(process.argv[1].split('/').pop())) {
  const [dir, port] = process.argv.slice(2);
  try {
    const server = await serve(dir, Number(port ?? 8437));
    console.log(`http://127.0.0.1:${server.address().port}/`);
  } catch (error) {
    // A port taken by another server is the usual case: one line, not a stack.
    const reason = error.code === 'EADDRINUSE' ? `port ${port ?? 8437} is in use (another port: PORT=9000 bash tools/web.sh)` : error.message;
    console.error(`serve.mjs: ${reason}`);
    process.exit(1);
  }
}

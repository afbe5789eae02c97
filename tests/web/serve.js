// A static file server for the browser page (build-web/), with the types a
// browser needs (application/wasm streams the program in) and gzip for those
// that ask, as a real host would send it.
//
//   node tests/web/serve.js DIR [PORT] [ADDRESS]     (default 8080, 127.0.0.1)
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};
const SERVED = new Set(Object.keys(TYPES));

// Resolves with the listening server; `port` 0 picks a free one.
function serve(dir, port = 0, address = '127.0.0.1') {
  const root = path.resolve(dir);
  const gzipped = new Map();  // file -> compressed bytes, made once
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    const type = TYPES[path.extname(file)];
    if (!file.startsWith(root + path.sep) || !SERVED.has(path.extname(file)) || !fs.existsSync(file)) {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found\n');
      return;
    }
    const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache' };
    let body = fs.readFileSync(file);
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      const key = file + ':' + fs.statSync(file).mtimeMs;
      if (!gzipped.has(key)) gzipped.set(key, zlib.gzipSync(body, { level: 9 }));
      body = gzipped.get(key);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, address, () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const [dir, port = '8080', address = '127.0.0.1'] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node serve.js DIR [PORT] [ADDRESS]');
    process.exit(2);
  }
  serve(dir, Number(port), address).then((server) => {
    const { port: actual } = server.address();
    console.log(`Leapfin is served at http://${address}:${actual}/ (Ctrl+C stops it)`);
  });
}

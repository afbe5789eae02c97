// A static file server for the browser page (build-web/), as a real host
// serves it: the types a browser needs (application/wasm streams the program
// in), a validator on every file (ETag, answered with 304 Not Modified when
// the browser's copy is current), and compressed bodies for browsers that ask
// (the .br or .gz file tools/web-build.sh wrote beside each one, else gzip
// made here once).
//
//   node tests/web/serve.js DIR [PORT] [ADDRESS]     (default 8080, 127.0.0.1)
'use strict';
const crypto = require('crypto');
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
  '.webmanifest': 'application/manifest+json',
};
// Pre-compressed siblings, best first, by the token a browser sends.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

function accepts(req, token) {
  return new RegExp(`(^|[\\s,])${token}($|[\\s,;])`).test(req.headers['accept-encoding'] || '');
}

// Resolves with the listening server; `port` 0 picks a free one.
function serve(dir, port = 0, address = '127.0.0.1') {
  const root = path.resolve(dir);
  const made = new Map();  // file:mtime:encoding -> { body, etag }, made once
  function variant(file, req) {
    const stat = fs.statSync(file);
    for (const [encoding, suffix] of ENCODINGS) {
      const sibling = file + suffix;
      if (accepts(req, encoding) && fs.existsSync(sibling) && fs.statSync(sibling).mtimeMs >= stat.mtimeMs)
        return { file: sibling, encoding, key: `${sibling}:${fs.statSync(sibling).mtimeMs}` };
    }
    return { file, encoding: accepts(req, 'gzip') ? 'gzip' : null, key: `${file}:${stat.mtimeMs}` };
  }
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    const type = TYPES[path.extname(file)];
    if (!file.startsWith(root + path.sep) || !type || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found\n');
      return;
    }
    const v = variant(file, req);
    const key = `${v.key}:${v.encoding}`;
    if (!made.has(key)) {
      let body = fs.readFileSync(v.file);
      const onTheFly = v.file === file && v.encoding === 'gzip';
      if (onTheFly) body = zlib.gzipSync(body, { level: 9 });
      // The validator names the bytes sent: one per file and encoding.
      const etag = `"${crypto.createHash('sha256').update(body).digest('base64url').slice(0, 22)}"`;
      made.set(key, { body, etag });
    }
    const { body, etag } = made.get(key);
    // Every visit asks whether its copy is current; an unchanged file costs a
    // 304 of a few hundred bytes.
    const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache', ETag: etag, Vary: 'Accept-Encoding' };
    if (v.encoding) headers['Content-Encoding'] = v.encoding;
    const known = (req.headers['if-none-match'] || '').split(',').map((t) => t.trim().replace(/^W\//, ''));
    if (known.includes(etag) || known.includes('*')) {
      res.writeHead(304, headers);
      res.end();
      return;
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });
  // Bytes sent on every connection, headers included: what visits cost.
  const sockets = new Set();
  let closedBytes = 0;
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => {
      closedBytes += socket.bytesWritten;
      sockets.delete(socket);
    });
  });
  server.bytesSent = () => [...sockets].reduce((sum, s) => sum + s.bytesWritten, closedBytes);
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

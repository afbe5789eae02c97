// The last step of tools/web-build.sh: names the build after its files and
// makes it ready for any static host.
//   - sw.js, the service worker, from platform/web/sw.js with the build's
//     name (the first 16 hex digits of a SHA-256 over the page's files) and
//     the list of files it keeps for offline play;
//   - beside every file a browser fetches, its brotli (.br) and gzip (.gz)
//     copy, for hosts that serve pre-compressed files (tests/web/serve.js
//     does).
//
//   node tools/web-pack.js BUILD_DIR SW_TEMPLATE
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

// What the page is made of; index.html first (the page itself).
const PAGE = ['index.html', 'page.js', 'leapfin.js', 'leapfin.wasm', 'leapfin.data', 'manifest.webmanifest',
              'icon-192.png', 'icon-512.png', 'icon-maskable-512.png', 'apple-touch-icon.png'];
// PNG is compressed already.
const COMPRESSED = new Set(['.png']);

function main(dir, template) {
  const missing = PAGE.filter((f) => !fs.existsSync(path.join(dir, f)));
  if (missing.length) throw new Error(`${dir}: the build has no ${missing.join(', ')}`);
  const hash = crypto.createHash('sha256');
  for (const file of PAGE) {
    hash.update(file + '\0');
    hash.update(fs.readFileSync(path.join(dir, file)));
  }
  const build = hash.digest('hex').slice(0, 16);
  const worker = fs.readFileSync(template, 'utf8')
    .replace("'@BUILD@'", JSON.stringify(build))
    .replace('@FILES@', JSON.stringify(PAGE));
  fs.writeFileSync(path.join(dir, 'sw.js'), worker);

  for (const file of [...PAGE, 'sw.js']) {
    if (COMPRESSED.has(path.extname(file))) continue;
    const from = path.join(dir, file);
    const bytes = fs.readFileSync(from);
    const made = [
      [from + '.br', () => zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
        [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } })],
      [from + '.gz', () => zlib.gzipSync(bytes, { level: 9 })],
    ];
    for (const [to, compress] of made) {
      // Made again only when the file changed: brotli 11 takes seconds on the data.
      if (fs.existsSync(to) && fs.statSync(to).mtimeMs >= fs.statSync(from).mtimeMs) continue;
      fs.writeFileSync(to, compress());
    }
  }
  let compressed = 0;
  for (const file of PAGE) {
    const br = path.join(dir, file + '.br');
    compressed += fs.existsSync(br) ? fs.statSync(br).size : fs.statSync(path.join(dir, file)).size;
  }
  console.log(`web-build: build ${build}, ${(compressed / 1024).toFixed(0)} KB to download (brotli)`);
}

const [dir, template] = process.argv.slice(2);
if (!dir || !template) {
  console.error('usage: node tools/web-pack.js BUILD_DIR SW_TEMPLATE');
  process.exit(2);
}
try {
  main(dir, template);
} catch (e) {
  console.error('web-pack: ' + e.message);
  process.exit(1);
}

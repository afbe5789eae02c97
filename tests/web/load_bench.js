// What loading the page costs a phone (a benchmark, not a test): the bytes a
// first visit and a revisit download as served (compressed, with the
// service worker), and page load to the first frame on 127.0.0.1 and on a 4G
// profile (9 Mbit/s down, 60 ms), each from a fresh browser profile.
//
//   node tests/web/load_bench.js PAGE_DIR NODE_MODULES_DIR    (tools/web-test.sh --load)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const web = require('./browser.js');

const [pageDir, modules] = process.argv.slice(2);
const LOADS = 5;
const NETWORKS = {
  '127.0.0.1': null,
  '4G (9 Mbit/s, 60 ms)': { offline: false, latency: 60, downloadThroughput: (9e6 / 8), uploadThroughput: (3e6 / 8) },
};
const FILES = ['index.html', 'page.js', 'leapfin.js', 'leapfin.wasm', 'leapfin.data', 'sw.js', 'manifest.webmanifest',
               'icon-192.png', 'icon-512.png', 'icon-maskable-512.png', 'apple-touch-icon.png'];

function kb(bytes) {
  return (bytes / 1024).toFixed(0) + ' KB';
}
function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

function sizes() {
  console.log('| file | as built | gzip -9 | brotli 11 |\n|---|---|---|---|');
  const all = [0, 0, 0];
  for (const name of FILES.filter((f) => fs.existsSync(path.join(pageDir, f)))) {
    const bytes = fs.readFileSync(path.join(pageDir, name));
    const packed = /\.png$/.test(name) ? [bytes.length, bytes.length]
      : [zlib.gzipSync(bytes, { level: 9 }).length,
         zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length];
    const row = [bytes.length, ...packed];
    row.forEach((v, i) => { all[i] += v; });
    console.log(`| ${name} | ${row.map(kb).join(' | ')} |`);
  }
  console.log(`| all | ${all.map(kb).join(' | ')} |`);
}

// One visit in a fresh profile: the first frame (performance.now() counts
// from the navigation) and the bytes the server sent; then a revisit.
async function visit(modules, network) {
  const session = await web.open(pageDir, modules, { persistent: true });
  if (session.skipped) throw new Error('the browser cannot start here: ' + session.skipped);
  try {
    const cdp = await session.context.newCDPSession(session.page);
    if (network) {
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', network);
    }
    const before = session.server.bytesSent();
    await session.page.goto(session.url);
    await web.waitForFrames(session.page, 1, 60000);
    const first = await session.page.evaluate(() => leapfin.firstFrameAt);
    // A build from before the service worker has none to wait for.
    if (fs.existsSync(path.join(pageDir, 'sw.js'))) await session.page.evaluate(() => navigator.serviceWorker.ready);
    const firstBytes = session.server.bytesSent() - before;
    const again = session.server.bytesSent();
    await session.page.goto(session.url);
    await web.waitForFrames(session.page, 1, 60000);
    const revisit = await session.page.evaluate(() => leapfin.firstFrameAt);
    return { first, revisit, firstBytes, revisitBytes: session.server.bytesSent() - again };
  } finally {
    await session.close();
  }
}

async function main() {
  console.log('Download (what a phone fetches):');
  sizes();
  for (const [name, network] of Object.entries(NETWORKS)) {
    const runs = [];
    for (let i = 0; i < LOADS; ++i) runs.push(await visit(modules, network));
    const m = (k) => median(runs.map((r) => r[k]));
    console.log(`\n${name}, ${LOADS} fresh profiles: first visit to the first frame ${m('first').toFixed(0)} ms ` +
                `(${runs.map((r) => r.first.toFixed(0)).join(', ')}), ${kb(m('firstBytes'))} sent; ` +
                `revisit ${m('revisit').toFixed(0)} ms, ${m('revisitBytes')} bytes sent`);
  }
  return 0;
}

main().then((code) => process.exit(code), (e) => {
  console.log('web-load: ' + (e.stack || e));
  process.exit(1);
});

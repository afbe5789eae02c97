// The browser page's figures (a benchmark, not a test): download size,
// page load to first frame, frames per second and main-thread time per frame
// on level 1 in headless Chromium with a phone's screen.
//
//   node tests/web/bench.js PAGE_DIR NODE_MODULES_DIR      (tools/web-test.sh --bench)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const web = require('./browser.js');

const [pageDir, modules] = process.argv.slice(2);
const LOADS = 5;
const SECONDS = 10;

function kb(bytes) {
  return (bytes / 1024).toFixed(0) + ' KB';
}
function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

function sizes() {
  const rows = [];
  let raw = 0, gzip = 0, brotli = 0;
  for (const name of ['index.html', 'leapfin.js', 'leapfin.wasm', 'leapfin.data']) {
    const bytes = fs.readFileSync(path.join(pageDir, name));
    const g = zlib.gzipSync(bytes, { level: 9 }).length;
    const b = zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    rows.push(`| ${name} | ${kb(bytes.length)} | ${kb(g)} | ${kb(b)} |`);
    raw += bytes.length, gzip += g, brotli += b;
  }
  rows.push(`| all | ${kb(raw)} | ${kb(gzip)} | ${kb(brotli)} |`);
  return rows;
}

async function firstFrame(session) {
  const times = [];
  for (let i = 0; i < LOADS; ++i) {
    const context = await session.browser.newContext({
      viewport: { width: web.PHONE.width, height: web.PHONE.height },
      deviceScaleFactor: web.PHONE.deviceScaleFactor, isMobile: true, hasTouch: true,
    });
    const page = await context.newPage();
    await page.goto(session.url);
    await web.waitForFrames(page, 1);
    // performance.now() counts from the start of the navigation.
    times.push(await page.evaluate(() => Module.leapfin.firstFrameAt));
    await context.close();
  }
  return times;
}

// Frames and main-thread time over SECONDS of level 1, with the fish jumping
// to and fro on the first two jumpers (left, right, ...) part of the time.
async function frames(session) {
  const { page, context } = session;
  await page.goto(session.url);
  await web.waitForPlay(page);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const metric = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
  };
  const before = await metric();
  const framesBefore = await page.evaluate(() => Module.leapfin.frames);
  const started = Date.now();
  const box = await web.canvasBox(page);
  const from = web.at(box, 0.5, 0.69);
  await web.swipe(cdp, from, { x: from.x + 0.27 * box.width, y: from.y });
  while (Date.now() - started < SECONDS * 1000) await page.waitForTimeout(100);
  const after = await metric();
  const elapsed = (Date.now() - started) / 1000;
  const count = (await page.evaluate(() => Module.leapfin.frames)) - framesBefore;
  return {
    fps: count / elapsed,
    mainMs: ((after.TaskDuration - before.TaskDuration) * 1000) / count,
    scriptMs: ((after.ScriptDuration - before.ScriptDuration) * 1000) / count,
    count, elapsed,
  };
}

async function main() {
  console.log('Download (what a phone fetches):\n| file | as built | gzip -9 | brotli 11 |\n|---|---|---|---|');
  for (const row of sizes()) console.log(row);
  const session = await web.open(pageDir, modules);
  if (session.skipped) {
    console.log(`web-bench: the browser cannot start here: ${session.skipped}`);
    return 1;
  }
  const loads = await firstFrame(session);
  console.log(`\nPage load to first frame (${LOADS} fresh loads from 127.0.0.1): median ${median(loads).toFixed(0)} ms ` +
              `(${loads.map((t) => t.toFixed(0)).join(', ')})`);
  const f = await frames(session);
  console.log(`Level 1, ${f.elapsed.toFixed(1)} s: ${f.fps.toFixed(1)} frames per second; main thread ` +
              `${f.mainMs.toFixed(2)} ms a frame (of which script and WebAssembly ${f.scriptMs.toFixed(2)} ms)`);
  await session.close();
  return 0;
}

main().then((code) => process.exit(code), (e) => {
  console.log('web-bench: ' + (e.stack || e));
  process.exit(1);
});

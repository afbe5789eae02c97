// The browser page's figures (a benchmark, not a test): download size,
// page load to first frame, frames per second and main-thread time per frame
// on level 1 in headless Chromium with a phone's screen; the same with the
// CPU slowed 4 times (a mid-range phone) on level 1 and on a boss level, and
// for scale a bare page that only clears its canvas, slowed as much, on the
// main thread and from a worker; and
// the page's memory (WebAssembly and JavaScript heap) over ten minutes of
// random touches. Main-thread time is wall time, which other jobs on the
// machine stretch; the main thread's own CPU time a frame (its thread time in
// Chromium's trace, over 3 s of level 1 not slowed) moves less with them.
//
//   node tests/web/bench.js PAGE_DIR NODE_MODULES_DIR      (tools/web-test.sh --bench)
//
// LEAPFIN_BENCH_MEMORY_SECONDS (default 600; 0 leaves it out) sets how long
// memory is watched; LEAPFIN_BENCH_PROFILE=FILE.cpuprofile keeps Chromium's
// CPU profile of the throttled level 1 run (open it in Chromium's DevTools),
// and prints the functions that took the most of it; LEAPFIN_BENCH_SCALE=1
// draws the pages at 1 device pixel a CSS pixel instead of 3 (a ninth of the
// pixels: what the frame owes to drawing them).
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const web = require('./browser.js');

const [pageDir, modules] = process.argv.slice(2);
const LOADS = 5;
const SECONDS = 10;
const THROTTLE = 4;
const BOSS_LEVEL = 15;  // the electric eel, the first boss
const MEMORY_SECONDS = Number(process.env.LEAPFIN_BENCH_MEMORY_SECONDS ?? 600);
const PROFILE = process.env.LEAPFIN_BENCH_PROFILE || '';
// Every page here is made with web.PHONE's screen.
if (process.env.LEAPFIN_BENCH_SCALE) web.PHONE.deviceScaleFactor = Number(process.env.LEAPFIN_BENCH_SCALE);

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
  for (const name of ['index.html', 'page.js', 'leapfin.js', 'leapfin.wasm', 'leapfin.data']) {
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
    times.push(await page.evaluate(() => leapfin.firstFrameAt));
    await context.close();
  }
  return times;
}

// Main-thread time is the difference of Chromium's TaskDuration (all the
// page's tasks) and ScriptDuration (script and WebAssembly) over a span.
async function metrics(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
}

// Frames and main-thread time over SECONDS of play, with the fish jumping to
// and fro on the first two jumpers (left, right, ...) part of the time.
// `throttle`: how many times slower the CPU is made. `page` must be playing.
async function frames(session, page, throttle = 1, profile = '') {
  const cdp = await page.context().newCDPSession(page);
  if (throttle > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  // Steady play: past the level's first tips, whose glyphs are rasterised
  // as they appear (at a few frames a second, that is most of the span).
  await page.waitForFunction(async () => leapfin.game && (await leapfin.ask('frames')) >= 150, null, { timeout: 60000, polling: 200 }).catch(() => {});
  await cdp.send('Performance.enable');
  if (profile) {
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.start');
  }
  const before = await metrics(cdp);
  const framesBefore = await page.evaluate(() => leapfin.ask('frames'));
  const started = Date.now();
  const box = await web.canvasBox(page);
  const from = web.at(box, 0.5, 0.69);
  for (let jump = 0; Date.now() - started < SECONDS * 1000; ++jump) {
    if (jump % 20 === 0 && jump < 60) {
      const dx = (jump / 20) % 2 ? -0.27 : 0.27;
      await web.swipe(cdp, from, { x: from.x + dx * box.width, y: from.y });
    }
    await page.waitForTimeout(100);
  }
  const after = await metrics(cdp);
  const elapsed = (Date.now() - started) / 1000;
  const count = (await page.evaluate(() => leapfin.ask('frames'))) - framesBefore;
  if (profile) {
    const { profile: p } = await cdp.send('Profiler.stop');
    fs.writeFileSync(profile, JSON.stringify(p));
    printProfile(p);
  }
  if (throttle > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await cdp.detach();
  return {
    fps: count / elapsed,
    mainMs: ((after.TaskDuration - before.TaskDuration) * 1000) / count,
    scriptMs: ((after.ScriptDuration - before.ScriptDuration) * 1000) / count,
    count, elapsed,
  };
}

// The page's main thread over 3 s of `page` playing, from Chromium's trace:
// its CPU time a frame (thread time of its tasks), the animation frames'
// share (the game's frame) and the sound's (the device's pulls).
function threadTime(session, page) {
  return web.traceMainThread(session, page, () => page.waitForTimeout(3000));
}

// The functions with the most self time in a CPU profile.
function printProfile(p) {
  const self = new Map();
  const byId = new Map(p.nodes.map((n) => [n.id, n]));
  const dt = p.timeDeltas;
  for (let i = 0; i < p.samples.length; ++i) {
    const n = byId.get(p.samples[i]);
    const name = `${n.callFrame.functionName || '(anonymous)'} ${n.callFrame.url ? path.basename(n.callFrame.url) : ''}`;
    self.set(name, (self.get(name) || 0) + (dt[i] || 0));
  }
  const total = [...self.values()].reduce((a, b) => a + b, 0);
  console.log('Most self time in the profile:');
  for (const [name, us] of [...self.entries()].sort((a, b) => b[1] - a[1]).slice(0, 25))
    console.log(`  ${((100 * us) / total).toFixed(1).padStart(5)} %  ${name}`);
}

// The browser's own cost of a frame, for scale: a bare page of the same
// size whose animation frames only clear its WebGL canvas, measured as the
// game's page is (`throttle` times slower). The machine's speed moves both.
const BARE_PAGE = `<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1">
<style>html, body { margin: 0; height: 100%; overflow: hidden } canvas { display: block; width: 100vw; height: 100vh }</style>
<canvas></canvas><script>
const canvas = document.querySelector('canvas');
canvas.width = innerWidth * devicePixelRatio; canvas.height = innerHeight * devicePixelRatio;
const gl = canvas.getContext('webgl', { antialias: false, alpha: false });
window.frames = 0;
requestAnimationFrame(function frame(t) {
  gl.clearColor((t % 1000) / 1000, 0.3, 0.5, 1); gl.clear(gl.COLOR_BUFFER_BIT); ++window.frames;
  requestAnimationFrame(frame);
});
</script>`;

// The same page drawing from a worker, into its canvas handed over as an
// OffscreenCanvas: what is left on the main thread when a page's frames are
// drawn off it.
const BARE_WORKER_PAGE = `<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1">
<style>html, body { margin: 0; height: 100%; overflow: hidden } canvas { display: block; width: 100vw; height: 100vh }</style>
<canvas></canvas><script>
const canvas = document.querySelector('canvas');
canvas.width = innerWidth * devicePixelRatio; canvas.height = innerHeight * devicePixelRatio;
const offscreen = canvas.transferControlToOffscreen();
const worker = new Worker(URL.createObjectURL(new Blob([\`
  let frames = 0;
  onmessage = (e) => {
    const gl = e.data.getContext('webgl', { antialias: false, alpha: false });
    requestAnimationFrame(function frame(t) {
      gl.clearColor((t % 1000) / 1000, 0.3, 0.5, 1); gl.clear(gl.COLOR_BUFFER_BIT);
      if (++frames % 10 === 0) postMessage(frames);
      requestAnimationFrame(frame);
    });
  };\`], { type: 'text/javascript' })));
window.frames = 0;
worker.onmessage = (e) => { window.frames = e.data; };
worker.postMessage(offscreen, [offscreen]);
</script>`;

async function barePage(session, throttle, html = BARE_PAGE) {
  const context = await session.browser.newContext({
    viewport: { width: web.PHONE.width, height: web.PHONE.height },
    deviceScaleFactor: web.PHONE.deviceScaleFactor, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  await page.setContent(html);
  const cdp = await context.newCDPSession(page);
  if (throttle > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  await page.waitForTimeout(1000);
  await cdp.send('Performance.enable');
  const before = await metrics(cdp), framesBefore = await page.evaluate(() => window.frames);
  await page.waitForTimeout(SECONDS * 1000);
  const after = await metrics(cdp), count = (await page.evaluate(() => window.frames)) - framesBefore;
  await context.close();
  return {
    mainMs: ((after.TaskDuration - before.TaskDuration) * 1000) / count,
    scriptMs: ((after.ScriptDuration - before.ScriptDuration) * 1000) / count,
  };
}

// A fresh phone-sized page playing `level` (from 1); `thread`: 'page' runs
// the game on the page's own thread instead of its worker.
async function playing(session, level, thread = 'worker') {
  const context = await session.browser.newContext({
    viewport: { width: web.PHONE.width, height: web.PHONE.height },
    deviceScaleFactor: web.PHONE.deviceScaleFactor, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  const query = [level > 1 ? `level=${level}` : '', thread === 'page' ? 'thread=page' : ''].filter((q) => q).join('&');
  await page.goto(session.url + (query ? '?' + query : ''));
  await web.waitForPlay(page);
  return { context, page };
}

// The page's memory over MEMORY_SECONDS of random touches (taps and swipes
// anywhere, which die, win, pause and press the panels' buttons): the
// WebAssembly memory and Chromium's JavaScript heap, every 10 s.
async function memory(session) {
  const { context, page } = await playing(session, 1);
  const cdp = await context.newCDPSession(page);
  const box = await web.canvasBox(page);
  let seed = 12345;
  const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
  const sample = async () => ({
    wasm: await page.evaluate(() => leapfin.ask('memory')),
    js: (await cdp.send('Runtime.getHeapUsage')).usedSize,
  });
  const samples = [await sample()];
  const started = Date.now();
  let next = started + 10000;
  while (Date.now() - started < MEMORY_SECONDS * 1000) {
    const from = web.at(box, 0.1 + 0.8 * random(), 0.1 + 0.8 * random());
    if (random() < 0.5) {
      await web.swipe(cdp, from, { x: from.x + (random() - 0.5) * 0.6 * box.width, y: from.y });
    } else {
      await web.swipe(cdp, from, from, 0);
    }
    await page.waitForTimeout(300 + 900 * random());
    if (Date.now() >= next) {
      samples.push(await sample());
      next += 10000;
    }
  }
  samples.push(await sample());
  const frames = await page.evaluate(() => leapfin.ask('frames'));
  await context.close();
  const mb = (b) => (b / 1048576).toFixed(1) + ' MB';
  const peak = (k) => Math.max(...samples.map((s) => s[k]));
  const at = (i, k) => samples[i][k];
  return {
    frames, seconds: MEMORY_SECONDS,
    wasm: `${mb(at(0, 'wasm'))} at the start, ${mb(peak('wasm'))} at most, ${mb(at(samples.length - 1, 'wasm'))} at the end`,
    js: `${mb(at(0, 'js'))} at the start, ${mb(peak('js'))} at most, ${mb(at(samples.length - 1, 'js'))} at the end`,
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
  await session.page.goto(session.url);
  await web.waitForPlay(session.page);
  const f = await frames(session, session.page);
  console.log(`Level 1, ${f.elapsed.toFixed(1)} s: ${f.fps.toFixed(1)} frames per second; main thread ` +
              `${f.mainMs.toFixed(2)} ms a frame (of which script and WebAssembly ${f.scriptMs.toFixed(2)} ms)`);
  const cpu = await threadTime(session, session.page);
  console.log(`Level 1, 3 s, the main thread's CPU time (trace): ${cpu.all.toFixed(2)} ms a frame over ${cpu.frames} ` +
              `frames, of which the animation frames ${cpu.game.toFixed(2)} ms and the sound ${cpu.sound.toFixed(2)} ms; ` +
              `the game's worker ${cpu.worker.toFixed(2)} ms a frame`);
  // That page stops playing first: a second game drawing meanwhile would
  // share the GPU process (and its cores) with the one measured.
  await session.page.goto('about:blank');
  // Chromium slows only a page's main thread ("only supported for pages, not
  // workers"): slowed, the game's worker runs at full speed. So each level
  // is measured three ways: the page's main thread slowed with the game in
  // its worker (what the page's thread does on a phone); the worker's own
  // CPU time a frame at full speed, times the slowdown (what the phone's
  // second core would take); and the game on the page's thread, slowed
  // with it (everything on one slow core: the frame rate's bound from below).
  for (const level of [1, BOSS_LEVEL]) {
    const { context, page } = await playing(session, level);
    const t = await frames(session, page, THROTTLE);
    const own = await threadTime(session, page);
    await context.close();
    console.log(`CPU ${THROTTLE}x slower, level ${level}, the game in its worker, ${t.elapsed.toFixed(1)} s: ` +
                `${t.fps.toFixed(1)} frames per second; main thread ${t.mainMs.toFixed(2)} ms a frame (script ` +
                `${t.scriptMs.toFixed(2)} ms); the worker ${own.worker.toFixed(2)} ms a frame at full speed, ` +
                `${(own.worker * THROTTLE).toFixed(1)} ms slowed`);
    const onPage = await playing(session, level, 'page');
    const p = await frames(session, onPage.page, THROTTLE, level === 1 ? PROFILE : '');
    await onPage.context.close();
    console.log(`CPU ${THROTTLE}x slower, level ${level}, the game on the page's thread, ${p.elapsed.toFixed(1)} s: ` +
                `${p.fps.toFixed(1)} frames per second; main thread ${p.mainMs.toFixed(2)} ms a frame (script and ` +
                `WebAssembly ${p.scriptMs.toFixed(2)} ms)`);
  }
  const bare = await barePage(session, THROTTLE);
  console.log(`CPU ${THROTTLE}x slower, a bare page that only clears its WebGL canvas (the browser's own cost of a ` +
              `frame): main thread ${bare.mainMs.toFixed(2)} ms a frame (script ${bare.scriptMs.toFixed(2)} ms)`);
  const worker = await barePage(session, THROTTLE, BARE_WORKER_PAGE);
  console.log(`CPU ${THROTTLE}x slower, the same page clearing its canvas from a worker: main thread ` +
              `${worker.mainMs.toFixed(2)} ms a frame (script ${worker.scriptMs.toFixed(2)} ms)`);
  if (MEMORY_SECONDS > 0) {
    const m = await memory(session);
    console.log(`Memory over ${m.seconds} s of random touches (${m.frames} frames): WebAssembly ${m.wasm}; ` +
                `JavaScript heap ${m.js}`);
  }
  await session.close();
  return 0;
}

main().then((code) => process.exit(code), (e) => {
  console.log('web-bench: ' + (e.stack || e));
  process.exit(1);
});

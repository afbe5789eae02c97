// Two or more builds of the page side by side (a benchmark, not a test):
// each round plays level 1 in every build in turn, on a fresh phone-sized
// page with the fish jumping every 2 s, and measures
//   - the main thread's CPU time a frame over 4 s, from Chromium's trace
//     (thread time of its tasks; the animation frames' share apart), and
//   - with the CPU slowed 4 times, the wall time of its tasks a frame over
//     8 s (what tests/web/bench.js reports as main-thread time).
// The machine's speed drifts by a quarter over minutes here, more than most
// changes move these figures; taking the builds in turn, round after round,
// and comparing medians is what tells them apart.
//
//   node tests/web/compare.js ROUNDS NODE_MODULES_DIR PAGE_DIR PAGE_DIR...
//
// A PAGE_DIR is a build-web/ as tools/web-build.sh leaves it (or a copy of
// its page files).
'use strict';
const web = require('./browser.js');

const [roundsArg, modules, ...dirs] = process.argv.slice(2);
const ROUNDS = Number(roundsArg);

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

// Swipes the fish to and fro on level 1's first two jumpers for `ms`.
async function play(page, cdp, ms) {
  const box = await web.canvasBox(page);
  const from = web.at(box, 0.5, 0.69);
  const started = Date.now();
  for (let i = 0; Date.now() - started < ms; ++i) {
    if (i % 20 === 0) await web.swipe(cdp, from, { x: from.x + ((i / 20) % 2 ? -0.27 : 0.27) * box.width, y: from.y });
    await page.waitForTimeout(100);
  }
}

async function measure(dir) {
  const session = await web.open(dir, modules);
  if (session.skipped) throw new Error(`the browser cannot start here: ${session.skipped}`);
  try {
    const context = await session.browser.newContext({
      viewport: { width: web.PHONE.width, height: web.PHONE.height },
      deviceScaleFactor: web.PHONE.deviceScaleFactor, isMobile: true, hasTouch: true,
    });
    const page = await context.newPage();
    await page.goto(session.url);
    await web.waitForPlay(page);
    const cdp = await context.newCDPSession(page);
    // Past the level's first tips, whose glyphs are rasterised as they appear.
    await page.waitForFunction(async () => leapfin.game && (await leapfin.ask('frames')) >= 150, null, { timeout: 60000, polling: 200 });
    const traced = await web.traceMainThread(session, page, () => play(page, cdp, 4000));

    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await page.waitForTimeout(1000);
    await cdp.send('Performance.enable');
    const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
    const before = await metrics();
    const framesBefore = await page.evaluate(() => leapfin.ask('frames'));
    await play(page, cdp, 8000);
    const after = await metrics();
    const frames = (await page.evaluate(() => leapfin.ask('frames'))) - framesBefore;
    return { cpu: traced.all, game: traced.game, slowed: ((after.TaskDuration - before.TaskDuration) * 1000) / frames };
  } finally {
    await session.close();
  }
}

async function main() {
  if (!(ROUNDS > 0) || dirs.length === 0) {
    console.log('usage: node tests/web/compare.js ROUNDS NODE_MODULES_DIR PAGE_DIR PAGE_DIR...');
    return 2;
  }
  const results = new Map(dirs.map((d) => [d, []]));
  for (let round = 1; round <= ROUNDS; ++round) {
    for (const dir of dirs) {
      const r = await measure(dir);
      results.get(dir).push(r);
      console.log(`round ${round}, ${dir}: CPU ${r.cpu.toFixed(2)} ms a frame (animation frame ${r.game.toFixed(2)}); ` +
                  `4x slower ${r.slowed.toFixed(2)} ms`);
    }
  }
  console.log(`\nMedians of ${ROUNDS} rounds, a frame:\n| page | main thread CPU | its animation frame | 4x slower, wall |\n|---|---|---|---|`);
  for (const [dir, rs] of results) {
    const m = (k) => median(rs.map((r) => r[k])).toFixed(2);
    console.log(`| ${dir} | ${m('cpu')} ms | ${m('game')} ms | ${m('slowed')} ms |`);
  }
  return 0;
}

main().then((code) => process.exit(code), (e) => {
  console.log('web-compare: ' + (e.stack || e));
  process.exit(1);
});

// What the browser test and the benchmarks share: the page served from
// 127.0.0.1, Debian's Chromium with a phone's touch screen, the game's state
// read from the page, and the page's main thread read from Chromium's trace.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve } = require('./serve.js');

// A phone in portrait: 390 x 844 CSS pixels at 3 device pixels each.
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3 };
const CHROMIUM = process.env.LEAPFIN_CHROMIUM || '/usr/bin/chromium';

function loadPlaywright(modules) {
  return require(require.resolve('playwright-core', { paths: [modules] }));
}

// Starts the server and the browser. Resolves with null and a reason when the
// browser cannot start here (no binary, no sandbox, no display libraries).
// `persistent`: a browser profile of its own (in a fresh temporary folder)
// instead of a private window, as a phone's browser has: only there does
// Chromium consider installing the page; `browser` is then null.
async function open(pageDir, modules, { persistent = false } = {}) {
  const server = await serve(pageDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const launch = {
    executablePath: CHROMIUM,
    // Root has no user namespaces for Chromium's sandbox; WebGL is drawn by
    // SwiftShader on a machine without a GPU.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
  };
  const phone = {
    viewport: { width: PHONE.width, height: PHONE.height },
    deviceScaleFactor: PHONE.deviceScaleFactor,
    isMobile: true,
    hasTouch: true,
  };
  let browser = null, context, profile = null;
  try {
    const { chromium } = loadPlaywright(modules);
    if (persistent) {
      profile = fs.mkdtempSync(path.join(os.tmpdir(), 'leapfin-profile-'));
      context = await chromium.launchPersistentContext(profile, { ...launch, ...phone });
    } else {
      browser = await chromium.launch(launch);
    }
  } catch (e) {
    server.close();
    if (profile) fs.rmSync(profile, { recursive: true, force: true });
    return { skipped: String(e.message || e).split('\n')[0] };
  }
  if (!context) context = await browser.newContext(phone);
  const page = context.pages()[0] || (await context.newPage());
  const problems = [];
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push('console: ' + m.text());
  });
  return {
    url, server, browser, context, page, problems,
    async close() {
      await (browser || context).close();
      server.close();
      if (profile) fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Waits for the game's frames: `count` more than now (or the first ones).
// The game runs in a worker: its frame count is asked for, as the page's
// scripts ask it.
async function waitForFrames(page, count = 3, timeout = 20000) {
  const frames = () => page.evaluate(() => {
    const l = window.leapfin;
    if (l && l.failed) throw new Error(document.getElementById('error').textContent);
    if (!l || !l.game || l.firstFrameAt === null) return null;
    return l.ask('frames');
  });
  const until = Date.now() + timeout;
  let from = null;
  while (Date.now() < until) {
    const now = await frames();
    if (now !== null && from === null) from = now;
    if (now !== null && now - from >= count) return;
    await page.waitForTimeout(10);
  }
  throw new Error(`waited ${timeout} ms for ${count} frames of the game`);
}

// Waits for `count` of the page's own animation frames.
function waitForPageFrames(page, count) {
  return page.evaluate((n) => new Promise((done) => {
    const next = () => (--n <= 0 ? done() : requestAnimationFrame(next));
    requestAnimationFrame(next);
  }), count);
}

function state(page) {
  return page.evaluate(() => window.leapfinState());
}

// Polls the state until `test(state)` holds; returns that state.
async function waitForState(page, what, test, timeout = 10000) {
  const until = Date.now() + timeout;
  let last;
  while (Date.now() < until) {
    last = await state(page);
    if (test(last)) return last;
    await page.waitForTimeout(15);
  }
  throw new Error(`waited ${timeout} ms for ${what}; the state is ${JSON.stringify(last)}`);
}

// Waits for play: the first frames drawn and the level's cover (shown for
// 0.3 s after a level is set up, which a slow page may reach late) gone, and
// a frame drawn since.
async function waitForPlay(page) {
  await waitForFrames(page);
  const s = await waitForState(page, 'play to begin', (t) => t.time > 0.5 && t.panels.cover === false);
  await waitForFrames(page, 2);
  return s;
}

// The canvas's place on the page, in CSS pixels.
function canvasBox(page) {
  return page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
}

// A point given as fractions of the play area (y down from its top edge).
function at(box, fx, fy) {
  return { x: box.x + fx * box.width, y: box.y + fy * box.height };
}

// A real finger: touchStart, touchMoves, touchEnd. A swipe is quick (a
// finger held for 0.2 s is a hold), so they are sent together, in order,
// without waiting for each to be handled; the game's touch tracker still
// sees one phase a frame, as on a phone. One move by default: the swipe then
// spans two frames, which stays under 0.2 s even when a busy machine draws
// only ten frames a second.
async function swipe(cdp, from, to, moves = 1) {
  const point = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  const sent = [cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) })];
  for (let i = 1; i <= moves; ++i) {
    const p = { x: from.x + ((to.x - from.x) * i) / moves, y: from.y + ((to.y - from.y) * i) / moves };
    sent.push(cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(p) }));
  }
  sent.push(cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }));
  await Promise.all(sent);
}

// The same stroke with a laptop's mouse: pressed, dragged, released, sent
// together for the same reason.
async function mouseSwipe(cdp, from, to) {
  const mouse = (type, p, buttons) =>
    cdp.send('Input.dispatchMouseEvent', { type, x: p.x, y: p.y, button: type === 'mouseMoved' && !buttons ? 'none' : 'left', buttons, clickCount: 1 });
  await mouse('mouseMoved', from, 0);
  await Promise.all([mouse('mousePressed', from, 1), mouse('mouseMoved', to, 1), mouse('mouseReleased', to, 0)]);
}

// Runs the checks in order on an open session: each passes when it throws
// nothing and the page reported no problem meanwhile; after the first
// failure the rest are not run, and a screenshot of that moment is saved as
// `failureShot`. Prints a line a check; returns how many passed and failed.
async function runChecks(checks, session, failureShot) {
  let passed = 0, failed = 0;
  for (const c of checks) {
    const started = Date.now();
    try {
      if (failed) throw new Error('not run: an earlier check failed');
      await c.fn();
      if (session.problems.length) throw new Error(session.problems.join('\n'));
      ++passed;
      console.log(`ok - ${c.name} (${Date.now() - started} ms)`);
    } catch (e) {
      ++failed;
      console.log(`FAILED - ${c.name}\n  ${String(e.message || e).replace(/\n/g, '\n  ')}`);
      if (failed === 1) await session.page.screenshot({ path: failureShot }).catch(() => {});
    }
  }
  return { passed, failed };
}

// Chromium's trace of `page` while `during()` runs, read for the page's main
// thread (the busiest renderer main thread): the game's frames, and a frame's CPU
// time (thread time) of all its tasks, of its animation frames (the game's
// frame, where it runs on the page) and of the sound device's pulls; and the
// CPU time a frame of the game's worker, where it runs in one.
async function traceMainThread(session, page, during) {
  const file = path.join(os.tmpdir(), `leapfin-trace-${process.pid}.json`);
  // Frames are the game's own: with the game in its worker the page's
  // main thread has no frames of its own.
  const gameFrames = () => page.evaluate(() => leapfin.ask('frames'));
  await session.browser.startTracing(page, { path: file, categories: ['devtools.timeline', 'toplevel', 'v8', 'cc', 'blink'] });
  let frames;
  try {
    const before = await gameFrames();
    await during();
    frames = (await gameFrames()) - before;
  } finally {
    await session.browser.stopTracing();
  }
  const trace = JSON.parse(fs.readFileSync(file, 'utf8'));
  fs.unlinkSync(file);
  const events = trace.traceEvents || trace;
  const counts = new Map();
  const workers = new Set();  // the game's worker, where it runs in one
  for (const e of events) {
    if (e.ph === 'M' && e.name === 'thread_name' && e.args.name === 'CrRendererMain') counts.set(`${e.pid}:${e.tid}`, 0);
    if (e.ph === 'M' && e.name === 'thread_name' && e.args.name === 'DedicatedWorker thread') workers.add(`${e.pid}:${e.tid}`);
  }
  for (const e of events) {
    const key = `${e.pid}:${e.tid}`;
    if (counts.has(key)) counts.set(key, counts.get(key) + 1);
  }
  const main = [...counts.entries()].sort((a, b) => b[1] - a[1])[0][0];
  let all = 0, game = 0, sound = 0, worker = 0;
  for (const e of events) {
    const thread = `${e.pid}:${e.tid}`;
    if (workers.has(thread) && e.ph === 'X' && e.name === 'ThreadControllerImpl::RunTask') worker += (e.tdur || 0) / 1000;
    if (thread !== main || e.ph !== 'X') continue;
    const cpu = (e.tdur || 0) / 1000;
    if (e.name === 'ThreadControllerImpl::RunTask') all += cpu;
    else if (e.name === 'FireAnimationFrame') game += cpu;
    else if (e.name === 'FunctionCall' && /onaudioprocess/.test(((e.args || {}).data || {}).functionName || '')) sound += cpu;
  }
  if (!frames) throw new Error('the game drew no frame while traced');
  return { frames, all: all / frames, game: game / frames, sound: sound / frames, worker: worker / frames };
}

module.exports = {
  waitForPageFrames,
  PHONE, open, runChecks, waitForFrames, waitForPlay, state, waitForState, canvasBox, at, swipe, mouseSwipe,
  traceMainThread,
};

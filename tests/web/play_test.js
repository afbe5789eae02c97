// The game in headless Chromium, as a phone player meets it: the page fills
// the screen, real touch swipes play level 1 to its win panel, the progress
// survives a reload, a damaged save is kept aside, a hidden page pauses and
// is silent, and a screenshot shows the fish, the HUD and no blank canvas,
// and errors are shown on the page.
//
//   node tests/web/play_test.js PAGE_DIR NODE_MODULES_DIR
// Exit 0 when every check passed (or the browser cannot start here: then it
// says so and skips), 1 when one failed.
'use strict';
const fs = require('fs');
const path = require('path');
const web = require('./browser.js');

const [pageDir, modules] = process.argv.slice(2);
const checks = [];
function check(name, fn) {
  checks.push({ name, fn });
}
function expect(condition, message) {
  if (!condition) throw new Error(message);
}

let session;
let cdp;
let progress;  // the saved progress after the win
const page = () => session.page;

check('the page fills a phone screen in portrait, 9:16, at the device pixel ratio', async () => {
  await page().goto(session.url);
  await web.waitForPlay(page());
  const facts = await page().evaluate(() => {
    const canvas = document.getElementById('canvas');
    const style = getComputedStyle(canvas);
    const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    canvas.dispatchEvent(menu);
    return {
      css: [canvas.clientWidth, canvas.clientHeight],
      pixels: [canvas.width, canvas.height],
      scrolls: document.scrollingElement.scrollHeight > innerHeight || document.scrollingElement.scrollWidth > innerWidth,
      touchAction: style.touchAction,
      userSelect: getComputedStyle(document.body).userSelect,
      contextMenuBlocked: menu.defaultPrevented,
      loadingShown: !document.getElementById('loading').hidden,
      progress: document.getElementById('progress').style.width,
      viewport: document.querySelector('meta[name=viewport]').content,
    };
  });
  const [w, h] = facts.css;
  expect(w === web.PHONE.width, `the canvas is ${w} CSS pixels wide, not the screen's ${web.PHONE.width}`);
  expect(Math.abs(h - (w * 16) / 9) <= 1, `the canvas is ${w} x ${h}, not 9:16`);
  expect(facts.pixels[0] === w * web.PHONE.deviceScaleFactor, `the canvas has ${facts.pixels} pixels for ${facts.css} CSS pixels`);
  expect(!facts.scrolls, 'the page scrolls');
  expect(facts.touchAction === 'none', `touch-action is ${facts.touchAction}`);
  expect(facts.userSelect === 'none', `user-select is ${facts.userSelect}`);
  expect(facts.contextMenuBlocked, 'a long press would open the context menu');
  expect(/user-scalable=no/.test(facts.viewport), 'a double tap may zoom');
  expect(!facts.loadingShown, 'the loading bar is still shown');
  expect(facts.progress === '100%', `the loading bar stopped at ${facts.progress}`);
});

// A phone with a notch and a home indicator: the page reaches under them
// (viewport-fit=cover) and the play area, still 9:16, keeps clear of them.
// Headless Chromium has no insets, so the page's inset properties, which
// env(safe-area-inset-*) fill on a phone, are set by hand.
check('the play area keeps inside the safe area of a notched phone', async () => {
  const viewport = await page().evaluate(() => document.querySelector('meta[name=viewport]').content);
  expect(/viewport-fit=cover/.test(viewport), `the viewport is ${viewport}`);
  const insets = { top: 59, right: 12, bottom: 34, left: 12 };
  const r = await page().evaluate((insets) => {
    const root = document.documentElement.style;
    for (const side of Object.keys(insets)) root.setProperty('--safe-' + side, insets[side] + 'px');
    const b = document.getElementById('canvas').getBoundingClientRect();
    const box = { left: b.left, top: b.top, right: b.right, bottom: b.bottom, screen: [innerWidth, innerHeight] };
    for (const side of Object.keys(insets)) root.removeProperty('--safe-' + side);
    return box;
  }, insets);
  const [sw, sh] = r.screen;
  const w = r.right - r.left, h = r.bottom - r.top;
  expect(r.top >= insets.top - 0.5 && r.bottom <= sh - insets.bottom + 0.5, `the canvas spans ${r.top}..${r.bottom} of ${sh}`);
  expect(r.left >= insets.left - 0.5 && r.right <= sw - insets.right + 0.5, `the canvas spans ${r.left}..${r.right} of ${sw}`);
  expect(Math.abs(h - (w * 16) / 9) <= 1, `the canvas is ${w} x ${h}, not 9:16`);
  expect(Math.abs(w - (sw - insets.left - insets.right)) <= 0.5, `the canvas is ${w} wide, not the safe area's width`);
});

// A screenshot of the canvas (kept as build-web/e2e/NAME.png) and facts
// about its pixels, read back in the browser itself: no image library needed.
async function picture(name) {
  const box = await web.canvasBox(page());
  const png = await page().screenshot({ clip: box });
  fs.writeFileSync(path.join(modules, '..', name + '.png'), png);
  return page().evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const { data, width, height } = g.getImageData(0, 0, c.width, c.height);
    let fish = 0, hudWhite = 0;
    const colours = new Set();
    for (let y = 0; y < height; y += 2) {
      for (let x = 0; x < width; x += 2) {
        const i = (y * width + x) * 4;
        const r = data[i], gr = data[i + 1], b = data[i + 2];
        colours.add((r >> 4) * 256 + (gr >> 4) * 16 + (b >> 4));
        // The fish's strong orange where it waits on the first jumper: the
        // middle of the screen, in its lower part.
        const fx = x / width, fy = y / height;
        if (fx > 0.35 && fx < 0.65 && fy > 0.6 && fy < 0.9 && r > 220 && gr > 90 && gr < 170 && b < 90) ++fish;
        // The HUD's pause button: white bars in the top right corner.
        if (fx > 0.8 && fy < 0.1 && r > 235 && gr > 235 && b > 235) ++hudWhite;
      }
    }
    return { fish, hudWhite, colours: colours.size };
  }, png.toString('base64'));
}

check('a screenshot shows the fish where it stands on a drawn canvas', async () => {
  const facts = await picture('start');
  expect(facts.colours > 20, `the canvas shows only ${facts.colours} colours: blank`);
  expect(facts.fish > 200, `too few fish-orange pixels where the fish stands (${facts.fish})`);
});

// Level 1: right, left, right, as in the headless flow scripts.
async function jump(direction, withMouse = false) {
  const box = await web.canvasBox(page());
  const before = await web.state(page());
  const from = web.at(box, 0.5, 0.69);
  const to = { x: from.x + direction * 0.27 * box.width, y: from.y };
  if (withMouse) {
    await web.mouseSwipe(cdp, from, to);
  } else {
    await web.swipe(cdp, from, to);
  }
  const flying = await web.waitForState(page(), 'the fish to leave its jumper',
    (s) => s.player.isFlying || s.player.current !== before.player.current, 3000);
  expect(flying.player.isFlying || flying.player.current !== before.player.current, 'the fish did not take off');
  return web.waitForState(page(), 'the fish to land',
    (s) => !s.player.isFlying && s.player.current !== before.player.current, 5000);
}

check('real touch swipes play level 1 to the win panel', async () => {
  let s = await web.state(page());
  // Level 1 opens with its tutorial; the first swipe ends it and jumps.
  expect(['TUTORIAL', 'GAMEPLAY'].includes(s.state) && s.currentLevelIndex === 0,
    `the game starts in ${s.state}, level ${s.currentLevelIndex}`);
  const first = s.player.current;
  const saves = await page().evaluate(() => Module.leapfin.saves);
  s = await jump(+1);
  expect(s.player.current !== first && s.player.isAlive, `after the first swipe the fish is on ${s.player.current}`);
  expect(s.state === 'GAMEPLAY' && s.panels.hud, `after the first swipe the game is in ${s.state}`);
  const hud = await picture('play');
  expect(hud.hudWhite > 50, `no HUD pause button in the top right corner (${hud.hudWhite} white pixels)`);
  await jump(-1);
  await jump(+1);
  s = await web.waitForState(page(), 'the win panel', (t) => t.state === 'WIN_SCREEN' && t.panels.win, 6000);
  const box = await web.canvasBox(page());
  await page().touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  s = await web.waitForState(page(), 'level 2', (t) => t.state === 'GAMEPLAY' && t.currentLevelIndex === 1, 5000);
  // The win paid the level's worms; the stored level is the one just won
  // (a new visit replays it).
  expect(s.prefs.WORMS_AMOUNT > 0 && s.prefs.CURRENT_LEVEL_V2 === 0, `the progress on level 2 is ${JSON.stringify(s.prefs)}`);
  progress = s.prefs;
  // The win's progress has reached the browser's storage.
  await page().waitForFunction((n) => Module.leapfin.saves > n && !Module.leapfin.saving, saves, { timeout: 5000 });
});

check('a reload keeps the progress', async () => {
  await page().reload();
  await web.waitForPlay(page());
  const s = await web.state(page());
  expect(JSON.stringify(s.prefs) === JSON.stringify(progress),
    `the progress read back is ${JSON.stringify(s.prefs)}, not ${JSON.stringify(progress)}`);
  expect(s.wormsCount === progress.WORMS_AMOUNT, `the HUD shows ${s.wormsCount} worms`);
});

check("a laptop's mouse plays as a finger", async () => {
  const s = await jump(+1, true);
  expect(s.player.isAlive, 'the fish did not survive a jump made with the mouse');
});

check('sound is on and (re)starts with a touch, as browsers ask', async () => {
  // Headless Chromium lets sound start at once; a phone waits for a touch.
  // Suspended here, the game's audio must come back with the next touch.
  const before = await page().evaluate(async () => {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return 'none';
    await context.suspend();
    return context.state;
  });
  expect(before === 'suspended', `the game's audio is ${before}`);
  await page().touchscreen.tap(5, 5);
  await page().waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 3000 });
});

check('a hidden page pauses the game', async () => {
  await page().evaluate(() => {
    for (const [name, value] of [['hidden', true], ['visibilityState', 'hidden']])
      Object.defineProperty(document, name, { value, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await web.waitForFrames(page(), 2);
  const s = await web.waitForState(page(), 'the pause panel', (t) => t.state === 'PAUSE_SCREEN', 3000);
  expect(s.timeScale === 0, `the time scale is ${s.timeScale} while paused`);
});

check('a hidden page is silent and its sound comes back with it', async () => {
  const show = (hidden) => page().evaluate((hidden) => {
    for (const [name, value] of [['hidden', hidden], ['visibilityState', hidden ? 'hidden' : 'visible']])
      Object.defineProperty(document, name, { value, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  expect(await page().evaluate(() => !!(Module.SDL2 && Module.SDL2.audioContext)), 'the game has no audio');
  await show(true);
  await page().waitForFunction(() => Module.SDL2.audioContext.state === 'suspended', null, { timeout: 3000 });
  await show(false);
  // Headless Chromium lets it resume at once; a phone waits for the touch.
  await page().touchscreen.tap(5, 5);
  await page().waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 3000 });
});

check('a damaged save is kept aside and play starts afresh', async () => {
  await page().evaluate(() => {
    Module.FS.writeFile('/data/prefs.json', '{"WORMS_AMOUNT": 50,');
    Module.leapfin.saveStorage();
  });
  await page().waitForFunction(() => !Module.leapfin.saving, null, { timeout: 5000 });
  await page().reload();
  await web.waitForPlay(page());
  const s = await web.state(page());
  expect(s.wormsCount === 0 && JSON.stringify(s.prefs) === '{}', `with a damaged save the game starts with ${JSON.stringify(s.prefs)}`);
  const files = await page().evaluate(() => Module.FS.readdir('/data'));
  expect(files.some((f) => /^prefs\.json\.damaged/.test(f)), `the data folder holds ${files.join(', ')}`);
});

check('a data error or a usage error shows its message on the page', async () => {
  const cases = [
    { query: '?scene=Missing', message: 'scenes/Missing.json' },
    { query: '?frobnicate', message: "unknown option '--frobnicate'" },
  ];
  for (const c of cases) {
    await page().goto(session.url + c.query);
    await page().waitForFunction(() => !document.getElementById('error').hidden, null, { timeout: 10000 });
    const shown = await page().evaluate(() => ({
      text: document.getElementById('error').textContent,
      canvas: !document.getElementById('canvas').hidden,
    }));
    expect(shown.text.includes(c.message), `${c.query}: the page says '${shown.text}'`);
    expect(!shown.canvas, `${c.query}: the canvas is still shown`);
  }
  // The messages went to the console as errors too, as they should.
  session.problems.length = 0;
});

async function main() {
  session = await web.open(pageDir, modules);
  if (session.skipped) {
    console.log(`web-test: SKIPPED, the browser cannot start here: ${session.skipped}`);
    return 0;
  }
  cdp = await session.context.newCDPSession(session.page);
  let passed = 0, failed = 0;
  for (const c of checks) {
    const started = Date.now();
    try {
      if (failed) throw new Error('not run: an earlier check failed');
      await c.fn();
      expect(session.problems.length === 0, session.problems.join('\n'));
      ++passed;
      console.log(`ok - ${c.name} (${Date.now() - started} ms)`);
    } catch (e) {
      ++failed;
      console.log(`FAILED - ${c.name}\n  ${String(e.message || e).replace(/\n/g, '\n  ')}`);
      if (failed === 1) await page().screenshot({ path: path.join(modules, '..', 'failure.png') }).catch(() => {});
    }
  }
  await session.close();
  console.log(`web-test: ${passed} passed, ${failed} failed`);
  return failed ? 1 : 0;
}

main().then((code) => process.exit(code), (e) => {
  console.log('web-test: ' + (e.stack || e));
  process.exit(1);
});

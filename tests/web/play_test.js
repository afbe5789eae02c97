// The game in headless Chromium, as a phone player meets it: the page fills
// the screen and installs as an app, real touch swipes play level 1 to its
// win panel, the progress survives a reload, the page plays offline and a
// revisit costs a few hundred bytes, a damaged save is kept aside, a hidden
// page pauses and is silent, and so does a phone turned on its side, a
// screenshot shows the fish, the HUD and no blank canvas, and errors are
// shown on the page.
//
//   node tests/web/play_test.js PAGE_DIR NODE_MODULES_DIR
// Exit 0 when every check passed (or the browser cannot start here: then it
// says so and skips), 1 when one failed.
'use strict';
const fs = require('fs');
const { execFileSync } = require('child_process');
const http = require('http');
const os = require('os');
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
let served;  // the copy of the page the server serves (a check changes it)
let progress;  // the saved progress after the win
const page = () => session.page;

check('the page fills a phone screen in portrait, 9:16, at the device pixel ratio', async () => {
  await page().goto(session.url);
  await web.waitForPlay(page());
  const facts = await page().evaluate(async () => {
    const canvas = document.getElementById('canvas');
    const style = getComputedStyle(canvas);
    const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    canvas.dispatchEvent(menu);
    return {
      css: [canvas.clientWidth, canvas.clientHeight],
      pixels: await leapfin.ask('pixels'),  // the game's canvas, in its worker
      thread: leapfin.thread,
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
  expect(facts.thread === 'worker', `the game runs on the page's ${facts.thread} thread, not in a worker`);
});

// Installable: Chromium's own check finds nothing missing (a manifest with
// its icons, a service worker that answers for the page), the icons are the
// game's fish, and the page speaks the game's language.
check('the page installs as an app: no installability errors, the icons show the fish', async () => {
  await page().evaluate(() => navigator.serviceWorker.ready);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  expect(installabilityErrors.length === 0, `installability errors: ${JSON.stringify(installabilityErrors)}`);
  const facts = await page().evaluate(async () => {
    const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
    const icons = [];
    const links = [...manifest.icons.map((i) => ({ src: i.src, sizes: i.sizes, purpose: i.purpose })),
      { src: document.querySelector('link[rel=apple-touch-icon]').getAttribute('href'), sizes: '180x180', purpose: 'apple' }];
    for (const icon of links) {
      const img = new Image();
      img.src = icon.src;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const { data } = g.getImageData(0, 0, c.width, c.height);
      let orange = 0;
      for (let i = 0; i < data.length; i += 4) if (data[i] > 220 && data[i + 1] > 90 && data[i + 1] < 170 && data[i + 2] < 90) ++orange;
      icons.push({ ...icon, size: `${img.width}x${img.height}`, orange: orange / (img.width * img.height) });
    }
    return { manifest, icons, lang: document.documentElement.lang, controlled: !!navigator.serviceWorker.controller };
  });
  const m = facts.manifest;
  expect(['standalone', 'fullscreen'].includes(m.display) && m.orientation === 'portrait', `the manifest asks for ${m.display}, ${m.orientation}`);
  expect(m.name && m.short_name && m.theme_color && m.background_color, `the manifest is ${JSON.stringify(m)}`);
  for (const want of ['192x192 any', '512x512 any', '512x512 maskable', '180x180 apple']) {
    const icon = facts.icons.find((i) => `${i.sizes} ${i.purpose}` === want);
    expect(icon && icon.size === icon.sizes, `no ${want} icon of that size: ${JSON.stringify(facts.icons)}`);
    expect(icon.orange > 0.08, `the ${want} icon shows no fish (${(100 * icon.orange).toFixed(1)} % fish orange)`);
  }
  expect(facts.controlled, 'the service worker does not answer for the page');
  expect(facts.lang === 'en', `<html lang> is ${facts.lang}`);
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

// The bands above and below the play area are the level's sky going on, not
// a flat colour: above, the sky's top colour, the one along the canvas's top
// edge; below, its bottom colour. The colours come from the level's data.
const assets = path.join(__dirname, '..', '..', 'assets');
function skyOfLevel(index) {
  const gameplay = JSON.stringify(JSON.parse(fs.readFileSync(path.join(assets, 'scenes', 'Gameplay.json'), 'utf8')));
  const levels = JSON.parse(/"levels":(\[[^\]]*\])/.exec(gameplay)[1]);
  const level = fs.readFileSync(path.join(assets, levels[index]), 'utf8');
  const sky = /"skyboxMaterial": *"([^"]+)"/.exec(level)[1];
  const m = JSON.parse(fs.readFileSync(path.join(assets, 'materials.json'), 'utf8'))[sky];
  const rgb = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
  return { top: rgb(m.color), bottom: rgb(m.color2) };
}
const near = (a, b) => a.every((v, i) => Math.abs(v - b[i]) <= 8);

async function bands() {
  const box = await web.canvasBox(page());
  const png = await page().screenshot();
  return page().evaluate(async ({ b64, box }) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const scale = img.width / innerWidth;
    // The left twentieth of a row: clear of the HUD.
    const at = (y) => [...g.getImageData(Math.round(0.05 * img.width), Math.round(y * scale), 1, 1).data].slice(0, 3);
    return { box, top: at(box.y / 2), canvasTop: at(box.y + 1), bottom: at((box.y + box.height + innerHeight) / 2) };
  }, { b64: png.toString('base64'), box });
}

check('the bands above and below the play area continue the level\'s sky', async () => {
  const b = await bands();
  expect(b.box.y >= 20, `no band above a ${b.box.width} x ${b.box.height} canvas`);
  const sky = skyOfLevel(0);
  expect(near(b.top, sky.top) && near(b.top, b.canvasTop), `the top band is ${b.top}, the sky's top ${sky.top}, the canvas's top row ${b.canvasTop}`);
  expect(near(b.bottom, sky.bottom), `the bottom band is ${b.bottom}, the sky's bottom ${sky.bottom}`);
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
  const saves = await page().evaluate(() => leapfin.saves);
  s = await jump(+1);
  expect(s.player.current !== first && s.player.isAlive, `after the first swipe the fish is on ${s.player.current}`);
  // The first touch asked for the whole screen, and the browser gave it.
  const full = await page().evaluate(() => document.fullscreenElement === document.documentElement);
  expect(full, 'the first touch did not take the page full screen');
  expect(s.state === 'GAMEPLAY' && s.panels.hud, `after the first swipe the game is in ${s.state}`);
  const hud = await picture('play');
  expect(hud.hudWhite > 50, `no HUD pause button in the top right corner (${hud.hudWhite} white pixels)`);
  await jump(-1);
  await jump(+1);
  s = await web.waitForState(page(), 'the win panel', (t) => t.state === 'WIN_SCREEN' && t.panels.win, 6000);
  const box = await web.canvasBox(page());
  await page().touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  s = await web.waitForState(page(), 'level 2', (t) => t.state === 'GAMEPLAY' && t.currentLevelIndex === 1, 5000);
  // The bands follow the new level's sky.
  await web.waitForFrames(page(), 2);
  const b = await bands(), sky = skyOfLevel(1);
  expect(near(b.top, sky.top) && near(b.bottom, sky.bottom), `on level 2 the bands are ${b.top} and ${b.bottom}, its sky ${sky.top} and ${sky.bottom}`);
  // The win paid the level's worms; the stored level is the one just won
  // (a new visit replays it).
  expect(s.prefs.WORMS_AMOUNT > 0 && s.prefs.CURRENT_LEVEL_V2 === 0, `the progress on level 2 is ${JSON.stringify(s.prefs)}`);
  progress = s.prefs;
  // The win's progress has reached the browser's storage.
  await page().waitForFunction((n) => leapfin.saves > n && !leapfin.saving, saves, { timeout: 5000 });
});

check('a reload keeps the progress', async () => {
  await page().reload();
  await web.waitForPlay(page());
  const s = await web.state(page());
  expect(JSON.stringify(s.prefs) === JSON.stringify(progress),
    `the progress read back is ${JSON.stringify(s.prefs)}, not ${JSON.stringify(progress)}`);
  expect(s.wormsCount === progress.WORMS_AMOUNT, `the HUD shows ${s.wormsCount} worms`);
});

// Offline after the first visit: the service worker has the page, so a
// reload without a network plays, and nothing reaches the server.
// Only the page is offline here: the browser itself may still ask whether
// the service worker is current (it does when the game's worker starts), as
// it would, and fail, on a phone without a network.
check('offline, a reload still plays from the service worker', async () => {
  const asked = [];
  const note = (req) => { if (new URL(req.url, 'http://x').pathname !== '/sw.js') asked.push(req.url); };
  session.server.on('request', note);
  await session.context.setOffline(true);
  try {
    await page().reload();
    const s = await web.waitForPlay(page());
    expect(JSON.stringify(s.prefs) === JSON.stringify(progress), `offline the progress is ${JSON.stringify(s.prefs)}`);
    expect(asked.length === 0, `offline, the page asked the server for ${asked.join(', ')}`);
  } finally {
    session.server.off('request', note);
    await session.context.setOffline(false);
  }
});

// A revisit costs next to nothing: the page comes from the service worker's
// cache and the browser only asks whether the worker is still current (a
// 304). Without a worker, every file is a 304 too: the server's validators.
check('a revisit downloads under 10 KB; the server answers validators with 304', async () => {
  const sent = session.server.bytesSent();
  await page().goto(session.url);
  await web.waitForPlay(page());
  await page().evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  const revisit = session.server.bytesSent() - sent;
  expect(revisit < 10 * 1024, `the revisit downloaded ${revisit} bytes`);

  const get = (file, headers) => new Promise((resolve, reject) => {
    http.get(session.url + file, { headers }, (res) => {
      let bytes = 0;
      res.on('data', (d) => { bytes += d.length; });
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, bytes }));
    }).on('error', reject);
  });
  for (const file of ['', 'page.js', 'leapfin.js', 'leapfin.wasm', 'leapfin.data', 'sw.js']) {
    const first = await get(file, { 'Accept-Encoding': 'gzip, deflate, br' });
    expect(first.status === 200 && first.headers.etag, `${file || '/'}: ${first.status}, ETag ${first.headers.etag}`);
    expect(first.headers['content-encoding'] === 'br', `${file || '/'} is sent with encoding ${first.headers['content-encoding']}`);
    const again = await get(file, { 'Accept-Encoding': 'gzip, deflate, br', 'If-None-Match': first.headers.etag });
    expect(again.status === 304 && again.bytes === 0, `${file || '/'} asked again: ${again.status}, ${again.bytes} bytes`);
  }
});

// A new build replaces the old on the next visit: the visit that finds the
// new service worker still plays the build it has (the new worker fetches
// the new files meanwhile and takes over); the one after it plays the new
// build, and the old build's cache is gone. The new build here is the page
// with a comment added, named anew by tools/web-pack.js.
check('a new build replaces the old one on the next visit', async () => {
  const caches = () => page().evaluate(() => caches.keys());
  const [old] = await caches();
  fs.appendFileSync(path.join(served, 'index.html'), '<!-- the next build -->\n');
  execFileSync('node', [path.join(__dirname, '..', '..', 'tools', 'web-pack.js'), served,
                        path.join(__dirname, '..', '..', 'platform', 'web', 'sw.js')], { stdio: 'ignore' });
  const isNew = () => page().evaluate(() => new XMLSerializer().serializeToString(document).includes('the next build'));
  await page().goto(session.url);
  await web.waitForPlay(page());
  expect(!(await isNew()), 'the visit that found the new build already plays it');
  // The new worker has its files and has dropped the old cache.
  const until = Date.now() + 15000;
  let names = await caches();
  while (!(names.length === 1 && names[0] !== old) && Date.now() < until) {
    await page().waitForTimeout(100);
    names = await caches();
  }
  expect(names.length === 1 && names[0] !== old, `the new build's worker left the caches ${names}`);
  await page().goto(session.url);
  await web.waitForPlay(page());
  expect(await isNew(), 'the visit after the new build was found still plays the old one');
  const now = await caches();
  expect(now.length === 1 && now[0] !== old, `the caches are ${now}, the old one was ${old}`);
});

check("a laptop's mouse plays as a finger", async () => {
  const s = await jump(+1, true);
  expect(s.player.isAlive, 'the fish did not survive a jump made with the mouse');
});

check('sound is heard and (re)starts with a touch, as browsers ask', async () => {
  // What the game's audio node puts out is not silence (the level's music).
  const heard = await page().evaluate(async () => {
    const node = leapfin.audioNode;
    if (!node) return 'the game has no audio node';
    const analyser = leapfin.audioContext.createAnalyser();
    node.connect(analyser);
    await new Promise((done) => setTimeout(done, 300));
    const samples = new Float32Array(analyser.fftSize);
    analyser.getFloatTimeDomainData(samples);
    node.disconnect(analyser);
    const peak = samples.reduce((m, x) => Math.max(m, Math.abs(x)), 0);
    return peak > 0.01 ? 'heard' : `its peak is ${peak}`;
  });
  expect(heard === 'heard', heard);
  // Headless Chromium lets sound start at once; a phone waits for a touch.
  // Suspended here, the game's audio must come back with the next touch.
  const before = await page().evaluate(async () => {
    const context = leapfin.audioContext;
    if (!context) return 'none';
    await context.suspend();
    return context.state;
  });
  expect(before === 'suspended', `the game's audio is ${before}`);
  await page().touchscreen.tap(5, 5);
  await page().waitForFunction(() => leapfin.audioContext.state === 'running', null, { timeout: 3000 });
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
  expect(await page().evaluate(() => !!leapfin.audioContext), 'the game has no audio');
  await show(true);
  await page().waitForFunction(() => leapfin.audioContext.state === 'suspended', null, { timeout: 3000 });
  await show(false);
  // Headless Chromium lets it resume at once; a phone waits for the touch.
  await page().touchscreen.tap(5, 5);
  await page().waitForFunction(() => leapfin.audioContext.state === 'running', null, { timeout: 3000 });
});

// A phone on its side: the page hands the game the whole screen and the game
// pauses behind its own "turn your phone" screen, in the player's language,
// until the phone is upright again. The screenshots are kept as
// build-web/e2e/turned.png and turned-ru.png.
// The game's worker draws the turn screen (its frame count stands still
// then), and a fresh page's first pictures reach the screen a moment after
// the game has made them: the screen is read until it shows words, for up
// to 3 s.
async function turnScreen(name) {
  const until = Date.now() + 3000;
  let png, seen;
  do {
    await web.waitForPageFrames(page(), 2);
    png = await page().screenshot();
    seen = await readTurnScreen(png);
  } while (seen.white <= 100 && Date.now() < until);
  fs.writeFileSync(path.join(modules, '..', name + '.png'), png);
  return seen;
}

function readTurnScreen(png) {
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
    let sun = 0, white = 0, fish = 0;
    const words = [];  // a coarse print of the right half, where the words are
    for (let y = 0; y < height; y += 2) {
      for (let x = 0; x < width; x += 2) {
        const i = (y * width + x) * 4;
        const r = data[i], gr = data[i + 1], b = data[i + 2];
        if (r > 235 && gr > 190 && gr < 225 && b > 80 && b < 130) ++sun;
        if (x > width / 2 && r > 240 && gr > 240 && b > 240) ++white;
        if (x < width / 2 && r > 220 && gr > 110 && gr < 160 && b < 90) ++fish;
        if (x > width / 2 && x % 16 === 0 && y % 16 === 0) words.push(r > 240 && gr > 240 && b > 240 ? 1 : 0);
      }
    }
    const canvas = document.getElementById('canvas').getBoundingClientRect();
    return { sun, white, fish, words: words.join(''), canvas: [canvas.width, canvas.height], screen: [innerWidth, innerHeight],
             lang: document.documentElement.lang };
  }, png.toString('base64'));
}

check('a phone turned on its side pauses behind the turn screen, in both languages', async () => {
  await page().goto(session.url);
  await web.waitForPlay(page());
  let s = await web.state(page());
  if (s.state === 'TUTORIAL') s = await jump(+1);  // the first swipe ends the tutorial
  expect(s.state === 'GAMEPLAY', `the game is in ${s.state} before the turn`);
  const upright = { width: web.PHONE.width, height: web.PHONE.height };
  const wide = { width: web.PHONE.height, height: web.PHONE.width };
  const turned = (on) => page().waitForFunction((want) => leapfin.turned === want, on, { timeout: 5000 });
  try {
    await page().setViewportSize(wide);
    await turned(true);
    const first = await web.state(page());
    const english = await turnScreen('turned');
    await page().waitForTimeout(300);
    const later = await web.state(page());
    expect(first.state === 'PAUSE_SCREEN' && later.time === first.time, `turned: ${first.state}, time ${first.time} then ${later.time}`);
    expect(english.canvas[0] === wide.width && english.canvas[1] === wide.height, `turned, the canvas is ${english.canvas}`);
    expect(english.sun > 100 && english.white > 100 && english.fish > 50,
      `no turn screen: ${english.sun} sun-yellow, ${english.white} white, ${english.fish} fish-orange pixels`);
    // A tap on the turn screen does nothing.
    await page().touchscreen.tap(wide.width / 2, wide.height / 2);
    expect((await web.state(page())).time === first.time, 'a tap on the turn screen ran the game');

    await page().goto(session.url + '?lang=ru');
    await page().waitForFunction(() => leapfin.game && leapfin.turned, null, { timeout: 20000 });
    const russian = await turnScreen('turned-ru');
    expect(russian.lang === 'ru', `under Russian <html lang> is ${russian.lang}`);
    expect(russian.white > 100 && russian.words !== english.words, 'the Russian turn screen shows the English words');
  } finally {
    await page().setViewportSize(upright);
  }
  await turned(false);
  await web.waitForFrames(page(), 3);
  const box = await web.canvasBox(page());
  expect(box.width === web.PHONE.width && Math.abs(box.height - (box.width * 16) / 9) <= 1, `upright again, the canvas is ${box.width} x ${box.height}`);
});

check('a damaged save is kept aside and play starts afresh', async () => {
  await page().evaluate(async () => {
    await leapfin.ask('writeFile', ['/data/prefs.json', '{"WORMS_AMOUNT": 50,']);
    await leapfin.ask('saveStorage');
  });
  await page().waitForFunction(() => !leapfin.saving, null, { timeout: 5000 });
  await page().reload();
  await web.waitForPlay(page());
  const s = await web.state(page());
  expect(s.wormsCount === 0 && JSON.stringify(s.prefs) === '{}', `with a damaged save the game starts with ${JSON.stringify(s.prefs)}`);
  const files = await page().evaluate(() => leapfin.ask('readdir', '/data'));
  expect(files.some((f) => /^prefs\.json\.damaged/.test(f)), `the data folder holds ${files.join(', ')}`);
});

// A browser without OffscreenCanvas runs the game beside the page, through
// the same messages: it plays as well.
check('without a worker the game plays on the page itself', async () => {
  await page().goto(session.url + '?thread=page');
  await web.waitForPlay(page());
  expect(await page().evaluate(() => leapfin.thread) === 'page', 'the page did not run the game itself');
  let s = await web.state(page());
  if (s.state === 'TUTORIAL') s = await jump(+1);
  s = await jump(+1);
  expect(s.player.isAlive, 'the fish did not survive a jump on the page itself');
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
  // The page's files, copied: the check of a new build changes the copy.
  served = fs.mkdtempSync(path.join(os.tmpdir(), 'leapfin-page-'));
  for (const f of fs.readdirSync(pageDir)) {
    const from = path.join(pageDir, f);
    if (fs.statSync(from).isFile() && !/\.(a|txt|json|cmake)$|^Makefile$/.test(f)) fs.copyFileSync(from, path.join(served, f));
  }
  session = await web.open(served, modules, { persistent: true });
  if (session.skipped) {
    fs.rmSync(served, { recursive: true, force: true });
    console.log(`web-test: SKIPPED, the browser cannot start here: ${session.skipped}`);
    return 0;
  }
  cdp = await session.context.newCDPSession(session.page);
  const { passed, failed } = await web.runChecks(checks, session, path.join(modules, '..', 'failure.png'));
  await session.close();
  fs.rmSync(served, { recursive: true, force: true });
  console.log(`web-test: ${passed} passed, ${failed} failed`);
  return failed ? 1 : 0;
}

main().then((code) => process.exit(code), (e) => {
  console.log('web-test: ' + (e.stack || e));
  process.exit(1);
});

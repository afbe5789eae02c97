// Session recordings on the page, as a phone player makes them: a session
// played with real touch (a death, the pause button, a win) is recorded in
// the browser's storage, index.html?replay offers it for download, and the
// game played headless from it ends in the same state, with the same stored
// progress and the same state changes at the same frames. A fault's error
// screen offers the session's recording, and the page keeps the last three.
//
//   node tests/web/replay_test.js PAGE_DIR NODE_MODULES_DIR GAME_BINARY
// Exit 0 when every check passed (or the browser cannot start here: then it
// says so and skips), 1 when one failed.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const web = require('./browser.js');

const [pageDir, modules, binary] = process.argv.slice(2);
const checks = [];
function check(name, fn) {
  checks.push({ name, fn });
}
function expect(condition, message) {
  if (!condition) throw new Error(message);
}

let session;
let cdp;
const page = () => session.page;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'leapfin-web-replay-'));
let log = [];  // the page's log lines (--log - goes to the console)

// The game's log lines carry the frame and the time: "[   107     1.783] state: ...".
function stateLines(lines) {
  return lines.filter((l) => /^\[\s*\d+\s+[\d.]+\] (state|event): /.test(l));
}

// Runs the game headless on a recording the page offered.
function replay(file, name) {
  const data = path.join(work, name + '-data');
  const dump = path.join(work, name + '.json');
  const logFile = path.join(work, name + '.log');
  const r = spawnSync(binary, ['--headless', '--replay', file, '--data-dir', data, '--trace', '--log', logFile,
    '--dump-state', dump], { encoding: 'utf8' });
  expect(r.status === 0, `the headless replay of ${name} ended with ${r.status}: ${r.stderr}`);
  return {
    state: JSON.parse(fs.readFileSync(dump, 'utf8')),
    prefs: JSON.parse(fs.readFileSync(path.join(data, 'prefs.json'), 'utf8')),
    states: stateLines(fs.readFileSync(logFile, 'utf8').split('\n')),
  };
}

// Clicks the page's recording link and keeps the file.
async function download(name) {
  const [file] = await Promise.all([page().waitForEvent('download'), page().click('#recording')]);
  const to = path.join(work, name + '.txt');
  await file.saveAs(to);
  return to;
}

async function jump(direction) {
  const box = await web.canvasBox(page());
  const before = await web.state(page());
  const from = web.at(box, 0.5, 0.69);
  await web.swipe(cdp, from, { x: from.x + direction * 0.27 * box.width, y: from.y });
  await web.waitForState(page(), 'the fish to leave its jumper',
    (s) => s.player.isFlying || s.player.current !== before.player.current || !s.player.isAlive, 3000);
  return web.waitForState(page(), 'the fish to land',
    (s) => (!s.player.isFlying && s.player.current !== before.player.current) || !s.player.isAlive, 5000);
}

async function tap(fx, fy) {
  const box = await web.canvasBox(page());
  const p = web.at(box, fx, fy);
  await page().touchscreen.tap(p.x, p.y);
}

// Waits until the page's storage has the copy of what was written so far.
async function saved() {
  const saves = await page().evaluate(() => leapfin.saves);
  await page().evaluate(() => leapfin.ask('saveStorage'));
  await page().waitForFunction((n) => leapfin.saves > n && !leapfin.saving, saves, { timeout: 5000 });
}

check('a page session (a death, a pause, a win) replays headless to the same end', async () => {
  log = [];
  await page().goto(session.url + '?lang=en&trace&log=-');
  await web.waitForPlay(page());
  // Level 1: left off the start is the death.
  let s = await jump(-1);
  await web.waitForState(page(), 'the restart panel', (t) => t.state === 'GAME_OVER_SCREEN', 6000);
  await tap(0.5, 0.5);
  await web.waitForState(page(), 'the level again', (t) => ['TUTORIAL', 'GAMEPLAY'].includes(t.state) && t.player.isAlive, 5000);
  await web.waitForState(page(), 'the cover to go', (t) => t.panels.cover === false, 5000);
  s = await jump(+1);
  expect(s.player.isAlive, 'the fish did not survive the jump right');
  // The HUD's pause button, top right; a tap on the panel goes back to play.
  await tap(0.93, 0.04);
  await web.waitForState(page(), 'the pause panel', (t) => t.state === 'PAUSE_SCREEN', 3000);
  await tap(0.5, 0.9);
  await web.waitForState(page(), 'play again', (t) => t.state === 'GAMEPLAY', 3000);
  await jump(-1);
  await jump(+1);
  await web.waitForState(page(), 'the win panel', (t) => t.state === 'WIN_SCREEN', 6000);
  await tap(0.5, 0.5);
  await web.waitForState(page(), 'level 2', (t) => t.state === 'GAMEPLAY' && t.currentLevelIndex === 1, 5000);

  const end = await page().evaluate(() => leapfin.ask('endSession'));
  await saved();
  const prefs = await page().evaluate(async () => JSON.parse(await leapfin.ask('readFile', '/data/prefs.json')));
  const states = stateLines(log);
  for (const want of ['GAMEPLAY -> PLAYER_IS_DEAD', 'GAMEPLAY -> PAUSE_SCREEN', 'PLAYER_IS_WON -> WIN_SCREEN'])
    expect(states.some((l) => l.includes(want)), `the page's log has no '${want}':\n${states.join('\n')}`);

  await page().goto(session.url + '?replay');
  await page().waitForSelector('#recording', { timeout: 10000 });
  const file = await download('page-session');
  const text = fs.readFileSync(file, 'utf8');
  expect(/^leapfin-recording 1$/m.test(text) && /^end \d+$/m.test(text), `the download is no whole recording:\n${text.slice(0, 400)}`);
  const r = replay(file, 'page-session');
  expect(JSON.stringify(r.state) === JSON.stringify(end),
    `the replay ends in another state:\n${JSON.stringify(r.state)}\nthe page:\n${JSON.stringify(end)}`);
  expect(JSON.stringify(r.prefs) === JSON.stringify(prefs), `the replay stored ${JSON.stringify(r.prefs)}, the page ${JSON.stringify(prefs)}`);
  expect(r.states.join('\n') === states.join('\n'),
    `the replay's state changes differ:\n${r.states.join('\n')}\nthe page's:\n${states.join('\n')}`);
  // The page's log lines went to the console as errors: they are the log, not faults.
  session.problems.length = 0;
});

check("a fault's error screen offers the session's recording", async () => {
  await page().goto(session.url + '?lang=en');
  await web.waitForPlay(page());
  await jump(+1);
  await page().evaluate(() => setTimeout(() => { throw new Error('a fault made by the test'); }));
  await page().waitForSelector('#error #recording', { timeout: 5000 });
  const message = await page().evaluate(() => document.getElementById('error').textContent);
  expect(message.includes('a fault made by the test'), `the error screen says '${message}'`);
  const file = await download('fault');
  const r = replay(file, 'fault');
  expect(r.states.some((l) => l.includes('TUTORIAL -> GAMEPLAY')), `the fault's recording holds no play:\n${r.states.join('\n')}`);
  session.problems.length = 0;
});

check('the page keeps the recordings of the last three sessions', async () => {
  for (let i = 0; i < 2; ++i) {
    await page().goto(session.url);
    await web.waitForFrames(page());
    await saved();
  }
  const names = await page().evaluate(async () => (await leapfin.ask('readdir', '/data/recordings')).filter((n) => n.startsWith('session-')).sort());
  expect(JSON.stringify(names) === JSON.stringify(['session-2.txt', 'session-3.txt', 'session-4.txt']),
    `the storage holds ${names.join(', ')}`);
});

async function main() {
  expect(binary && fs.existsSync(binary), `no game program at '${binary}' to replay with (build it first)`);
  session = await web.open(pageDir, modules);
  if (session.skipped) {
    console.log(`web replay test: SKIPPED, the browser cannot start here: ${session.skipped}`);
    return 0;
  }
  page().on('console', (m) => log.push(m.text()));
  cdp = await session.context.newCDPSession(session.page);
  const { passed, failed } = await web.runChecks(checks, session, path.join(modules, '..', 'replay-failure.png'));
  await session.close();
  fs.rmSync(work, { recursive: true, force: true });
  console.log(`web replay test: ${passed} passed, ${failed} failed`);
  return failed ? 1 : 0;
}

main().then((code) => process.exit(code), (e) => {
  console.log('web replay test: ' + (e.stack || e));
  process.exit(1);
});

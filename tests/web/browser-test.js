// The browser build played in Debian's chromium, headless, through Playwright: the page loads and the
// title shows, a fresh account plays the whole tutorial and then a run by touch to its result, as a
// player does, from what the screen shows; the account survives a reload, the page works offline once
// visited, refused storage and failed downloads are told to the player. Prints the first visit's
// download size, the time to the interactive title and the dungeon's frame times.
//   node tests/web/browser-test.js SITE_DIR [--shots DIR] [--locale zh-CN]
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');

const root = path.resolve(__dirname, '..', '..');
const site = path.resolve(process.argv[2] || path.join(root, 'build-web', 'site'));
const shotsAt = process.argv.indexOf('--shots');
const shots = shotsAt > 0 ? path.resolve(process.argv[shotsAt + 1]) : null;
// The browser's language, which the game and the page take as the player's.
const localeAt = process.argv.indexOf('--locale');
const locale = localeAt > 0 ? process.argv[localeAt + 1] : 'en-US';
// The whole first visit, compressed, archives included.
const kBudgetBytes = 3 * 1024 * 1024;

function fail(why) {
  throw new Error(why);
}

function serve() {
  return new Promise(function (resolve, reject) {
    const server = spawn('python3', [path.join(root, 'tools', 'web-serve.py'), '--site', site, '--port', '0'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', function (d) {
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(d));
      if (m) resolve({ server: server, url: m[0] });
    });
    server.on('exit', function (code) { reject(new Error('the server stopped with status ' + code)); });
  });
}

// A phone-sized page with touch, as the game is played.
// `worker` false keeps the offline worker out, whose own downloads the test's routes cannot reach.
async function phone(browser, init, worker) {
  const context = await browser.newContext({ viewport: { width: 405, height: 720 }, deviceScaleFactor: 2,
                                             hasTouch: true, isMobile: true, locale: locale,
                                             serviceWorkers: worker === false ? 'block' : 'allow' });
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  page.on('pageerror', function (e) { console.log('page error: ' + e.message); });
  if (process.env.CQ_WEB_CONSOLE) page.on('console', function (m) { console.log('console: ' + m.text()); });
  return { context: context, page: page };
}

async function rect(page, node) {
  const r = await page.evaluate(function (p) {
    return typeof Module !== 'undefined' && Module.calledRun ? Module.ccall('cq_debug_rect', 'string', ['string'], [p]) : '';
  }, node);
  return r ? r.split(' ').map(Number) : null;
}

// The rectangle of `node` while a touch at its middle reaches it (shown, come in, nothing over it).
async function touchable(page, node) {
  const r = await rect(page, node);
  if (!r) return null;
  const hit = await page.evaluate(function (at) {
    return Module.ccall('cq_debug_hit', 'string', ['number', 'number'], at);
  }, [r[0] + r[2] / 2, r[1] + r[3] / 2]);
  return hit === node || hit.startsWith(node + '/') ? r : null;
}

async function waitFor(page, node, seconds, until) {
  const end = Date.now() + (seconds || 20) * 1000;
  for (;;) {
    const r = await (until || rect)(page, node);
    if (r) return r;
    if (Date.now() > end) {
      if (shots) await page.screenshot({ path: path.join(shots, 'failed.png') });
      fail('nothing showed at ' + node);
    }
    await page.waitForTimeout(100);
  }
}

async function canvasOrigin(page) {
  return page.evaluate(function () {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return [r.left, r.top];
  });
}

// Touches the middle of an object if a touch there still reaches it once it has come in, as a
// player's finger would (panels fade in before they take touches); false when it had gone by then.
async function touch(page, node) {
  await page.waitForTimeout(400);
  const r = await touchable(page, node);
  if (!r) return false;
  const [left, top] = await canvasOrigin(page);
  await page.touchscreen.tap(left + r[0] + r[2] / 2, top + r[1] + r[3] / 2);
  return true;
}

// Touches the middle of an object, once a touch there reaches it.
async function tap(page, node) {
  do await waitFor(page, node, 20, touchable);
  while (!(await touch(page, node)));
}

// Touches a point of the 540x960 reference canvas.
async function tapAt(page, x, y) {
  const k = await page.evaluate(function () { return Module.ccall('cq_debug_scale', 'number', [], []); });
  const [left, top] = await canvasOrigin(page);
  await page.touchscreen.tap(left + x * k, top + y * k);
}

async function shot(page, name) {
  if (!shots) return;
  fs.mkdirSync(shots, { recursive: true });
  await page.waitForTimeout(400);
  await page.screenshot({ path: path.join(shots, name + '.png') });
  return true;
}

async function stored(page, file) {
  return page.evaluate(function (f) {
    try { return Array.from(FS.readFile(f)).join(','); } catch (e) { return null; }
  }, file);
}

// Until the page's storage has copied the last change out.
async function flushed(page) {
  const until = Date.now() + 10000;
  while (Date.now() < until) {
    const s = await page.evaluate(function () { const s = Module.cq.storage; return [s.syncs, s.busy, s.again]; });
    if (s[0] > 0 && !s[1] && !s[2]) return;
    await page.waitForTimeout(100);
  }
  fail('the storage never finished copying the save out');
}

// The dialogs a room can bring up, each answered as a player would: go in, take, agree; and what
// covers the floor until closed, a bench's recipes and an advertisement.
const kDialogButtons = ['dialog_event/Box/Enter', 'dialog_event_result/Box/Ok', 'dialog_items/Box/Ok',
                        'dialog_value/Box/Ok', 'dialog_inventory_full/Box/Ok', 'dialog_confirm/Box/Ok',
                        'dialog_pass/Box/Close', 'characterDetail/Box/Close',
                        'dungeon/CraftLists/Bench_alchemy/Close', 'dungeon/CraftLists/Bench_blacksmith/Close',
                        'dungeon/CraftLists/Bench_survival/Close', 'ad_video/Sheet/Close'];

// Answers what dialogs are up; true when there was one.
async function answerDialogs(page) {
  let any = false;
  for (let round = 0; round < 8; round++) {
    let answered = false;
    for (const button of kDialogButtons) {
      if ((await touchable(page, 'UIRoot/' + button)) && (await touch(page, 'UIRoot/' + button))) {
        await page.waitForTimeout(700);
        answered = any = true;
      }
    }
    if (!answered) return any;
  }
  return any;
}

// The first of `nodes` (under UIRoot) that a touch reaches now.
async function firstTouchable(page, nodes) {
  for (const node of nodes)
    if (await touchable(page, 'UIRoot/' + node)) return 'UIRoot/' + node;
  return null;
}

async function stuck(page, why) {
  if (shots) await page.screenshot({ path: path.join(shots, 'failed.png') });
  fail(why);
}

// The rooms of the floor that show on the canvas, as cq_debug_rooms describes them.
async function rooms(page) {
  return page.evaluate(function () {
    if (typeof Module === 'undefined' || !Module.calledRun) return [];
    const c = document.getElementById('canvas').getBoundingClientRect();
    return JSON.parse(Module.ccall('cq_debug_rooms', 'string', [], [])).filter(function (r) {
      const x = r.rect[0] + r.rect[2] / 2, y = r.rect[1] + r.rect[3] / 2;
      return x > 0 && y > 0 && x < c.width && y < c.height;
    });
  });
}

// The floor once it has stopped changing (a door swinging, a round of a fight): its rooms as JSON.
async function settled(page) {
  let last = null;
  for (let i = 0; i < 20; i++) {
    await page.waitForTimeout(300);
    const now = JSON.stringify(await rooms(page));
    if (now === last) return now;
    last = now;
  }
  return last;
}

async function tapRoom(page, room) {
  const [left, top] = await canvasOrigin(page);
  await page.touchscreen.tap(left + room.rect[0] + room.rect[2] / 2, top + room.rect[1] + room.rect[3] / 2);
}

const kLeave = 'UIRoot/dungeon/BottomBar/PanelRight/Leave';

// Leaves the run by its button unless it has ended, and its result for the home.
async function leaveRun(page, shotName) {
  if (!(await rect(page, 'UIRoot/dead/Box/Home'))) {
    await tap(page, kLeave);
    await tap(page, 'UIRoot/dialog_quit_now/Box/Leave');
    await waitFor(page, 'UIRoot/dead/Box/Home', 30);
  }
  if (shotName) await shot(page, shotName);
  await tap(page, 'UIRoot/dead/Box/Home');
}

// The tutorial's own controls, in the order a player meets them: the comic, the tutorial's entrance,
// the pointers over rooms, the hint sheets, the bread and its Use, the relics, the home's rooms, the
// closing sheet.
const kTutorialControls = ['tut_comic/Frame', 'home/Bottom/TutorialPlay', 'dungeon/pointer_explore',
                           'dungeon/pointer_fight', 'tut_hint_battle/Box/Ok', 'dungeon/TutorialOpenItem',
                           'dungeon/ItemDetail/Card/TutorialUse', 'tut_hint_light/Box/Ok', 'dungeon/pointer_stairs',
                           'home/Bottom/TutorialArtifacts', 'artifactset/Sheet/TutorialUseShard',
                           'home/TutorialRooms/Place', 'select_artifact/Box/TutorialSelect',
                           'home/TutorialRooms/Cleanup', 'tut_hint_done/Box/Ok'];
// Sheets the tutorial leaves open once their step is done: the player closes them.
const kClosers = ['artifactset/Sheet/Close'];

// A fresh account from the title through every step of the tutorial, by what each step puts on the
// screen: its controls first; a monster it leaves the player to fight is fought, once nothing else
// asks for a touch; past the stairs the player leaves the run, and ends at the home.
async function playTutorial(page) {
  await tap(page, 'UIRoot/title/Start');
  const done = new Set();
  let quiet = 0;
  const until = Date.now() + 300000;
  for (;;) {
    if (Date.now() > until) await stuck(page, 'the tutorial did not end; its controls used: ' + [...done]);
    const control = await firstTouchable(page, kTutorialControls);
    if (control) {
      if (control.endsWith('pointer_fight') && !done.has(control)) await shot(page, 'tutorial');
      if (await touch(page, control)) done.add(control);
      // Until it has gone (a pointer or a sheet fades out), so that one step is not touched twice.
      for (let i = 0; i < 30 && (await touchable(page, control)); i++) await page.waitForTimeout(100);
      quiet = 0;
      continue;
    }
    if (await answerDialogs(page)) {
      quiet = 0;
      continue;
    }
    const closer = await firstTouchable(page, kClosers);
    if (closer) {
      await touch(page, closer);
      continue;
    }
    if (done.has('UIRoot/tut_hint_done/Box/Ok') && (await rect(page, 'UIRoot/home/Bottom/Play'))) break;
    // Nothing asked for a touch twice in a row: what a player does then in a run.
    if (++quiet >= 3 && (await rect(page, kLeave))) {
      quiet = 0;
      if (done.has('UIRoot/dungeon/pointer_stairs')) {
        await leaveRun(page);
        continue;
      }
      const monster = (await rooms(page)).find(function (r) { return r.look === 'monster'; });
      if (monster) await tapRoom(page, monster);
    }
    await page.waitForTimeout(400);
  }
  const missed = kTutorialControls.filter(function (c) { return !done.has('UIRoot/' + c); });
  if (missed.length) fail('the tutorial ended without its controls ' + missed);
}

// The next room a player would touch: a monster to fight, an open room to go in, a shut door next to
// where the hero has been, and the stairs when nothing else is left. None touched in vain since the
// floor last changed.
function nextRoom(shown, vain) {
  const key = function (r) { return r.x + ',' + r.y; };
  const fresh = shown.filter(function (r) { return !vain.has(key(r)); });
  const been = shown.filter(function (r) { return r.look !== 'closed'; });
  const nextTo = function (r) {
    return been.some(function (b) { return Math.abs(b.x - r.x) + Math.abs(b.y - r.y) === 1; });
  };
  return fresh.find(function (r) { return r.look === 'monster'; }) ||
         fresh.find(function (r) { return r.look === 'open' && !r.deeper; }) ||
         fresh.find(function (r) { return r.look === 'closed' && nextTo(r); }) ||
         fresh.find(function (r) { return r.deeper && r.look !== 'entered'; }) || null;
}

// An ordinary run from the home's entrance by touch: rooms chosen from what the floor shows, down the
// stairs once, until the hero falls or the touches are spent; then the run is left for its result.
// Answers the dungeon's frame times.
async function playRun(page) {
  await tap(page, 'UIRoot/home/Bottom/Play');
  // Once a checkpoint is reached the entrance asks where to start: from the top.
  const until = Date.now() + 30000;
  while (!(await rect(page, kLeave))) {
    if (await touchable(page, 'UIRoot/selectLevel/Sheet/Top')) await tap(page, 'UIRoot/selectLevel/Sheet/Top');
    await answerDialogs(page);
    if (Date.now() > until) await stuck(page, 'no run started from the home');
    await page.waitForTimeout(200);
  }
  await page.waitForTimeout(2500);
  await page.evaluate(function () { cqDebug.frames = []; });
  let vain = new Set();
  let floors = 1, shotFloor = false;
  for (let touches = 0; touches < 60 && !(await rect(page, 'UIRoot/dead/Box/Home')); touches++) {
    if (await answerDialogs(page)) continue;
    const before = await rooms(page);
    const room = nextRoom(before, vain);
    if (!room || (room.deeper && floors > 1)) break;
    await tapRoom(page, room);
    const after = await settled(page);
    if (touches === 12) shotFloor = await shot(page, 'floor');
    if (room.deeper) floors++;
    // A touch in vain (out of reach, or while the last fight round still played) is tried again
    // once something else has changed the floor.
    if (!(await answerDialogs(page)) && after === JSON.stringify(before)) vain.add(room.x + ',' + room.y);
    else vain = new Set();
  }
  const frames = await page.evaluate(function () { return cqDebug.frames.slice(); });
  if (!shotFloor) await shot(page, 'floor');
  await answerDialogs(page);
  await leaveRun(page, 'result');
  await waitFor(page, 'UIRoot/home/Bottom/Play', 30);
  return frames;
}

function percentile(values, p) {
  const v = values.slice().sort(function (a, b) { return a - b; });
  return v.length ? v[Math.min(v.length - 1, Math.floor(p * v.length))] : 0;
}

async function main() {
  const { server, url } = await serve();
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
  const figures = {};
  try {
    // First visit: everything it downloads, the title, a run by touch, the save kept over a reload.
    const { context, page } = await phone(browser);
    let bytes = 0;
    page.on('requestfinished', async function (r) {
      const s = await r.sizes();
      bytes += s.responseBodySize + s.responseHeadersSize;
    });
    await page.goto(url);
    await waitFor(page, 'UIRoot/title/Start', 30);
    // The title takes touches once the splash has made way for it.
    await page.waitForFunction(function () { return cqDebug.titleAt; }, null, { timeout: 30000 });
    figures.titleInteractiveMs = Math.round(await page.evaluate(function () { return cqDebug.titleAt; }));
    const marks = await page.evaluate(function () { return [cqDebug.wasmReadyAt, cqDebug.mainAt, cqDebug.firstFrameAt]; });
    figures.programReadyMs = Math.round(marks[0]);
    figures.mainMs = Math.round(marks[1]);
    figures.firstFrameMs = Math.round(marks[2]);
    await shot(page, 'title');
    await playTutorial(page);
    const frames = await playRun(page);
    const painted = frames.filter(function (f) { return f[1]; }).map(function (f) { return f[0]; });
    const all = frames.map(function (f) { return f[0]; });
    const paints = frames.filter(function (f) { return f[1]; }).map(function (f) { return f[2]; });
    const round = function (v) { return Math.round(v * 100) / 100; };
    figures.dungeonFrameMs = { frames: all.length, median: round(percentile(all, 0.5)), p95: round(percentile(all, 0.95)),
                               max: round(Math.max.apply(null, all)), painted: painted.length,
                               paintedMedian: round(percentile(painted, 0.5)), paintedP95: round(percentile(painted, 0.95)),
                               paintMedian: round(percentile(paints, 0.5)), paintP95: round(percentile(paints, 0.95)) };
    figures.firstVisitBytes = bytes;
    await flushed(page);
    const save = await stored(page, '/persist/data/account.sav');
    if (!save) fail('no save in the storage after a run');

    await page.reload();
    await waitFor(page, 'UIRoot/title/Start', 30);
    if (await stored(page, '/persist/data/account.sav') !== save) fail('the save read after the reload is not the one written');
    // The account is the one played: the home at once, its tutorial behind it.
    await tap(page, 'UIRoot/title/Start');
    await waitFor(page, 'UIRoot/home/Bottom/Play', 30);
    await shot(page, 'after_reload');
    if (await firstTouchable(page, kTutorialControls)) fail('after the reload the account starts its tutorial again');

    // Offline once visited: the worker answers for every file.
    await page.evaluate(function () { return navigator.serviceWorker.ready; });
    await page.waitForFunction(function () { return navigator.serviceWorker.controller !== null; }, null, { timeout: 15000 })
      .catch(function () { return page.reload(); });
    await context.setOffline(true);
    await page.reload();
    await waitFor(page, 'UIRoot/title/Start', 30);
    await context.setOffline(false);
    await context.close();

    // Storage refused (some private modes): the game plays on and says once that progress is not kept.
    const refused = await phone(browser, function () {
      Object.defineProperty(window, 'indexedDB', { get: function () { throw new Error('refused'); } });
    });
    await refused.page.goto(url);
    await waitFor(refused.page, 'UIRoot/title/Start', 30);
    const told = await refused.page.evaluate(function () { return cqPage.notices.map(function (n) { return n[0]; }); });
    if (told.join() !== 'storage') fail('refused storage was told as [' + told + ']');
    await shot(refused.page, 'storage_refused');
    await refused.page.locator('#notice button').tap();
    // Played on without storage: the new account's comic, page by page, to the tutorial's entrance.
    await tap(refused.page, 'UIRoot/title/Start');
    await waitFor(refused.page, 'UIRoot/tut_comic/Frame', 30);
    for (let i = 0; i < 12 && !(await rect(refused.page, 'UIRoot/home/Bottom/TutorialPlay')); i++) {
      if (await rect(refused.page, 'UIRoot/tut_comic/Frame')) await tap(refused.page, 'UIRoot/tut_comic/Frame');
      await refused.page.waitForTimeout(500);
    }
    await waitFor(refused.page, 'UIRoot/home/Bottom/TutorialPlay', 30);
    await refused.context.close();

    // An archive that never comes, or comes cut short: tried again, then said on screen.
    for (const [name, answer] of [['refused', function (route) { return route.abort('connectionrefused'); }],
                                  // The connection drops halfway: fewer bytes than the length announced.
                                  ['cut short', async function (route) {
                                    const r = await route.fetch();
                                    const body = await r.body();
                                    return route.fulfill({ status: 200, body: body.subarray(0, body.length >> 1),
                                                           headers: { 'content-type': 'application/octet-stream',
                                                                      'content-length': String(body.length) } });
                                  }]]) {
      // Without the worker: once the title is up it fetches through the network itself.
      const broken = await phone(browser, null, false);
      let asked = 0;
      await broken.context.route(/assetbundles\/ui_items$/, function (route) { asked++; return answer(route); });
      await broken.page.goto(url);
      await broken.page.waitForFunction(function () {
        return cqPage.notices.some(function (n) { return n[0] === 'download'; });
      }, null, { timeout: 30000 }).catch(function () { fail('an archive ' + name + ' was not told on screen'); });
      if (asked < 2) fail('an archive ' + name + ' was not tried again');
      if (name === 'refused') await shot(broken.page, 'download_failed');
      await broken.context.close();
    }
  } finally {
    await browser.close();
    server.kill();
  }
  console.log('browser figures: ' + JSON.stringify(figures));
  if (figures.firstVisitBytes > kBudgetBytes)
    fail('the first visit downloads ' + figures.firstVisitBytes + ' bytes, more than ' + kBudgetBytes);
}

main().then(function () { console.log('browser tests passed'); },
  function (e) { console.error('browser tests failed: ' + e.message); process.exit(1); });

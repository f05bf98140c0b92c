// The browser build played in Debian's chromium, headless, through Playwright: the page loads and the
// title shows, a run is played by touch to its result, the account survives a reload, the page works
// offline once visited, refused storage and failed downloads are told to the player. Prints the first
// visit's download size, the time to the interactive title and the dungeon's frame times.
//   node tests/web/browser-test.js SITE_DIR [--shots DIR]
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');

const root = path.resolve(__dirname, '..', '..');
const site = path.resolve(process.argv[2] || path.join(root, 'build-web', 'site'));
const shotsAt = process.argv.indexOf('--shots');
const shots = shotsAt > 0 ? path.resolve(process.argv[shotsAt + 1]) : null;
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
async function phone(browser, init) {
  const context = await browser.newContext({ viewport: { width: 405, height: 720 }, deviceScaleFactor: 2,
                                             hasTouch: true, isMobile: true, locale: 'en-US' });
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

async function waitFor(page, node, seconds) {
  const until = Date.now() + (seconds || 20) * 1000;
  for (;;) {
    const r = await rect(page, node);
    if (r) return r;
    if (Date.now() > until) {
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

// Touches the middle of a shown object, once it shows.
async function tap(page, node) {
  await waitFor(page, node);
  // As a player would: once it has come in (panels fade in before they take touches).
  await page.waitForTimeout(500);
  const r = await waitFor(page, node);
  const [left, top] = await canvasOrigin(page);
  await page.touchscreen.tap(left + r[0] + r[2] / 2, top + r[1] + r[3] / 2);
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

// The dialogs a room can bring up, each answered as a player would: go in, take, agree.
const kDialogButtons = ['dialog_event/Box/Enter', 'dialog_event_result/Box/Ok', 'dialog_items/Box/Ok',
                        'dialog_value/Box/Ok', 'dialog_inventory_full/Box/Ok', 'dialog_confirm/Box/Ok',
                        'dialog_pass/Box/Close', 'characterDetail/Box/Close'];

async function answerDialogs(page) {
  for (let round = 0; round < 8; round++) {
    let answered = false;
    for (const button of kDialogButtons) {
      if (await rect(page, 'UIRoot/' + button)) {
        await tap(page, 'UIRoot/' + button);
        await page.waitForTimeout(700);
        answered = true;
      }
    }
    if (!answered) return;
  }
}

async function playRun(page) {
  await tap(page, 'UIRoot/title/Start');
  // A new account goes down by the tutorial's entrance, later ones by the home's own.
  await waitFor(page, 'UIRoot/home/Bottom', 30);
  await page.waitForTimeout(800);
  const tutorial = await rect(page, 'UIRoot/home/Bottom/TutorialPlay');
  await tap(page, tutorial ? 'UIRoot/home/Bottom/TutorialPlay' : 'UIRoot/home/Bottom/Play');
  // A first run starts at once; later ones ask for the entrance first.
  const leave = 'UIRoot/dungeon/BottomBar/PanelRight/Leave';
  const until = Date.now() + 30000;
  while (!(await rect(page, leave))) {
    if (await rect(page, 'UIRoot/selectLevel/Sheet/Top')) await tap(page, 'UIRoot/selectLevel/Sheet/Top');
    await answerDialogs(page);
    if (Date.now() > until) {
      if (shots) await page.screenshot({ path: path.join(shots, 'failed.png') });
      fail('no run started from the home');
    }
    await page.waitForTimeout(200);
  }
  await page.waitForTimeout(2500);
  await page.evaluate(function () { cqDebug.frames = []; });
  // Rooms of the floor by touch, around where a run starts (the bottom right): a fight is a round per
  // touch, rooms out of reach say no.
  const rooms = [[393, 583], [393, 583], [393, 583], [476, 501], [476, 501], [476, 501], [311, 583],
                 [476, 418], [393, 501], [311, 501]];
  for (const [x, y] of rooms) {
    await tapAt(page, x, y);
    await page.waitForTimeout(700);
    await answerDialogs(page);
  }
  const frames = await page.evaluate(function () { return cqDebug.frames.slice(); });
  await shot(page, 'floor');
  await answerDialogs(page);
  await tap(page, 'UIRoot/dungeon/BottomBar/PanelRight/Leave');
  await tap(page, 'UIRoot/dialog_quit_now/Box/Leave');
  await waitFor(page, 'UIRoot/dead/Box/Home', 30);
  await shot(page, 'result');
  await tap(page, 'UIRoot/dead/Box/Home');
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
    await shot(page, 'after_reload');
    if (await stored(page, '/persist/data/account.sav') !== save) fail('the save read after the reload is not the one written');
    await tap(page, 'UIRoot/title/Start');
    await waitFor(page, 'UIRoot/home/Bottom/Play', 30);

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
    await tap(refused.page, 'UIRoot/title/Start');
    await waitFor(refused.page, 'UIRoot/home/Bottom/Play', 30);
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
      const broken = await phone(browser);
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

// Plays the browser build in headless Chromium: the page loads and shows the home screen, the
// canvas follows the window, the tour scenario run in the page draws the native tour's
// pictures, a creature built with taps reaches the dance and its coins survive a reload, the
// share sheet downloads the picture and copies the text, a hidden page holds the game in the
// background and the network's events are heard at once, the browser's back button and Escape
// are the back key, the exit prompt's Yes says goodbye, fingers tap, pinch and twist, and the
// safe area the browser reports (a notch, rounded corners) keeps every control inside it; the
// home screen answers before the rest of the data has come, the page installs as an app and
// plays with the network gone after one visit, and a new build served replaces the kept one
// whole. Any console error fails.
//
//   node tests/web/browser_test.mjs WWW_DIR NATIVE_GAME TOUR_SCN
//
// WWW_DIR is build-web/www; NATIVE_GAME the desktop build's zandrimo, which plays the same tour
// headless for the comparison. CHROMIUM names the browser (default /usr/bin/chromium).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { PNG } from 'pngjs';

import { buildCreature, homeReady, keptOffline, launch, locate, passGate, serve, sleep, state, tap as tapIfShown, until,
         waitFirstFrame } from './page.mjs';

const [www, nativeGame, tourScript] = process.argv.slice(2);
if (!www || !nativeGame || !tourScript) {
  console.error('usage: node tests/web/browser_test.mjs WWW_DIR NATIVE_GAME TOUR_SCN');
  process.exit(2);
}

// How close the page's tour pictures must be to the native ones. Both draw with the same
// software renderer; the browser's maths library rounds a few blends differently, by a level,
// and the page's pictures are palette PNGs (at most 256 colours chosen for each), whose soft
// gradients move a few pixels by more than a few levels (0.5 % of a picture at worst, 0.15
// levels on average). A part drawn wrong or missing is tens of percent.
const kFarLevels = 4;           // a channel further off than this counts as a far pixel
const kMaxFarShare = 0.01;      // at most 1 % far pixels in a picture
const kMaxMeanLevels = 0.25;    // mean difference over all channels, in levels of 255

let server, origin, browser, work;
const consoleErrors = [];

// ---------------------------------------------------------------- the page and its browser

before(async () => {
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'zandrimo-web-'));
  ({ server, origin } = await serve(www));
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

// A page in a context of its own (its own browser storage), whose console errors are kept.
async function openPage(context, query = '', viewport = { width: 405, height: 720 }, at = origin) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  page.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); });
  page.on('pageerror', (e) => consoleErrors.push(String(e)));
  await page.goto(at + '/' + query);
  return page;
}

async function tap(page, target) {
  assert.ok(await tapIfShown(page, target), `${target} is not on the screen`);
}

function noConsoleErrors() {
  assert.deepEqual(consoleErrors.splice(0), [], 'the page logged errors');
}

// ---------------------------------------------------------------- pictures

// Far pixels and the mean difference of two pictures of one size.
function difference(a, b) {
  let far = 0, sum = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    let worst = 0;
    for (let c = 0; c < 4; ++c) {
      const d = Math.abs(a.data[i + c] - b.data[i + c]);
      sum += d;
      worst = Math.max(worst, d);
    }
    if (worst > kFarLevels) ++far;
  }
  const pixels = a.data.length / 4;
  return { farShare: far / pixels, meanLevels: sum / a.data.length };
}

// ---------------------------------------------------------------- the tests

test('the page loads, shows the home screen and follows the window', async () => {
  const context = await browser.createBrowserContext();
  const start = Date.now();
  const page = await openPage(context, '', { width: 1280, height: 720 });
  await waitFirstFrame(page);
  console.log(`first frame ${Math.round(await page.evaluate(() => window.zandrimoFirstFrame))} ms after navigation ` +
              `(${Date.now() - start} ms with the launch of the page)`);
  await homeReady(page);
  await tap(page, 'StartButton');
  await until(page, 'the builder', (s) => s.scene === 'BodySelection');
  const loading = await page.$eval('#loading', (e) => e.classList.contains('gone'));
  assert.ok(loading, 'the loading screen is still up');

  // Portrait in a wide window: the full height, at most 3:4; the game's screen is the canvas.
  for (const viewport of [{ width: 1280, height: 720 }, { width: 390, height: 844, deviceScaleFactor: 2 },
                          { width: 844, height: 390, deviceScaleFactor: 2 }]) {
    await page.setViewport(viewport);
    // The page and the game follow the resize on their own frames: wait (on a loaded machine a
    // frame can take a while) until the canvas is laid out at the new size and the game has
    // taken it up, then hold both to it.
    const scale = viewport.deviceScaleFactor || 1;
    let canvas, screen;
    const end = Date.now() + 10000;
    do {
      await sleep(100);
      canvas = await page.evaluate(() => [canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight]);
      screen = await locate(page, 'PartList0/Part1');
    } while (Date.now() < end && (canvas[3] !== viewport.height || canvas[0] !== canvas[2] * scale ||
                                  screen.width !== canvas[0] || screen.height !== canvas[1]));
    assert.equal(canvas[3], viewport.height, 'the canvas takes the whole height');
    assert.equal(canvas[2], Math.min(viewport.width, Math.floor((viewport.height * 3) / 4)));
    assert.deepEqual([screen.width, screen.height], [canvas[0], canvas[1]], 'the game draws the canvas pixel for pixel');
    assert.deepEqual([canvas[0], canvas[1]], [canvas[2] * scale, canvas[3] * scale]);
  }
  await context.close();
  noConsoleErrors();
});

test('the tour in the page draws the native tour\'s pictures', async () => {
  const native = path.join(work, 'native');
  fs.mkdirSync(native + '/data', { recursive: true });
  execFileSync(nativeGame, ['--headless', '--seed', '7', '--script', tourScript, '--data-dir', native + '/data', '--out', native],
               { stdio: 'ignore' });
  const context = await browser.createBrowserContext();
  const page = await openPage(context, '?args=' + encodeURIComponent('--seed 7 --script /share/zandrimo/tour.scn --data-dir /tmp/tour --out /tmp/tour-out'));
  await page.waitForFunction(() => window.zandrimoExit !== undefined, { timeout: 180000 });
  assert.equal(await page.evaluate(() => window.zandrimoExit), 0, 'the tour failed in the page');

  const pictures = fs.readdirSync(native).filter((f) => f.endsWith('.png')).sort();
  assert.ok(pictures.length >= 10, 'the native tour took its pictures');
  let worstFar = 0, worstMean = 0;
  const faults = [];
  for (const name of pictures) {
    const base64 = await page.evaluate((file) => {
      const bytes = Module.FS.readFile('/tmp/tour-out/' + file);
      let text = '';
      for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
      return btoa(text);
    }, name);
    const web = PNG.sync.read(Buffer.from(base64, 'base64'));
    const desk = PNG.sync.read(fs.readFileSync(path.join(native, name)));
    assert.deepEqual([web.width, web.height], [desk.width, desk.height], name);
    const d = difference(web, desk);
    worstFar = Math.max(worstFar, d.farShare);
    worstMean = Math.max(worstMean, d.meanLevels);
    if (d.farShare > kMaxFarShare) faults.push(`${name}: ${(d.farShare * 100).toFixed(3)} % of the pixels are off by more than ${kFarLevels} levels`);
    if (d.meanLevels > kMaxMeanLevels) faults.push(`${name}: off by ${d.meanLevels.toFixed(3)} levels on average`);
  }
  console.log(`${pictures.length} pictures: at worst ${(worstFar * 100).toFixed(4)} % far pixels, ` +
              `${worstMean.toFixed(4)} levels on average`);
  assert.deepEqual(faults, [], 'pictures too far from the native ones');
  await context.close();
  noConsoleErrors();
});

test('a creature built with taps dances, shares, and keeps its coins over a reload', async () => {
  const context = await browser.createBrowserContext();
  await context.overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = await openPage(context);
  const downloads = path.join(work, 'downloads');
  fs.mkdirSync(downloads);
  const cdp = await page.createCDPSession();
  await cdp.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await homeReady(page);
  assert.equal((await state(page)).GameInfo.CoinAdetBilgisi, 20, 'a new player starts with 20 coins');

  const body = await buildCreature(page);
  const dance = await until(page, 'the dance and its 10 coins', (s) => s.scene === 'Dance' && s.prefs.CoinAdet === 30);
  assert.deepEqual(dance.GameInfo.Selected_Body_Parts, [1, 1, 2, 3, body]);

  // The interstitial offered on the way goes (F3 closes it, as in the desktop window).
  if ((await state(page)).ads.fullscreen !== 'none') await page.keyboard.press('F3');
  await until(page, 'no full-screen ad', (s) => s.ads.fullscreen === 'none');
  await tap(page, 'ShareButton');
  assert.ok(await passGate(page), 'the parents\' gate asks before the share');
  const shared = await until(page, 'the share sheet', (s) => s.shares.length === 1 && s.shares[0].opened);
  assert.equal(await page.evaluate(() => Module.ccall('zandrimo_web_share', 'number', ['string'], ['save'])), 1);
  const end = Date.now() + 10000;
  let saved = [];
  while (Date.now() < end && !(saved = fs.readdirSync(downloads).filter((f) => f.endsWith('.png'))).length)
    await sleep(100);
  assert.equal(saved.length, 1, 'the picture was downloaded');
  assert.match(saved[0], /^Zandrimo-\d{8}-\d{6}\.png$/);
  const picture = PNG.sync.read(fs.readFileSync(path.join(downloads, saved[0])));
  assert.ok(picture.width > 100 && picture.height > 100);

  // One share a visit of the dance: to the garden and back for the second.
  await until(page, 'the share reward', (s) => s.GameInfo.CoinAdetBilgisi > 30);
  await tap(page, 'GardenButton');
  await until(page, 'the garden', (s) => s.scene === 'GardenDance');
  await tap(page, 'BackButton');
  await until(page, 'the dance again', (s) => s.scene === 'Dance');
  await tap(page, 'ShareButton');
  assert.ok(await passGate(page));
  await until(page, 'the second share sheet', (s) => s.shares.length === 2);
  assert.equal(await page.evaluate(() => Module.ccall('zandrimo_web_share', 'number', ['string'], ['copy'])), 1);
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), shared.shares[0].text);

  // A creature kept as the last thing before the reload: its files are written beside the
  // settings, and go to IndexedDB at once too (not only when the page is hidden).
  await page.evaluate(() => {
    const copy = Module.FS.syncfs;
    window.copiesToStorage = 0;
    Module.FS.syncfs = (populate, done) => {
      if (!populate) window.copiesToStorage++;
      return copy(populate, done);
    };
  });
  await tap(page, 'SaveCreatureButton');
  await until(page, 'the creature kept', (s) => s.gallery.count === 1);
  assert.ok(await page.waitForFunction(() => window.copiesToStorage > 0, { timeout: 5000 }).then(() => true, () => false),
            'the kept creature went to IndexedDB at once');

  // Once IndexedDB has every save, a reload starts from it (the journal cleared, to be sure).
  const settled = async () => {
    for (;;) {
      const coins = (await state(page)).prefs.CoinAdet;
      await page.waitForFunction(() => !Module.web.savesPending(), { timeout: 10000 });
      await sleep(200);
      if ((await state(page)).prefs.CoinAdet === coins && !(await page.evaluate(() => Module.web.savesPending()))) return coins;
    }
  };
  const kept = await settled();
  assert.ok(kept > 30);
  await page.evaluate(() => localStorage.clear());
  await page.reload();
  await homeReady(page);
  let after = await state(page);
  assert.equal(after.scene, 'Intro');
  assert.equal(after.GameInfo.CoinAdetBilgisi, kept, 'the coins were kept in IndexedDB');
  assert.equal(after.gallery.count, 1, 'the kept creature was kept in IndexedDB');

  // A reward, and the page closed before IndexedDB has its copy (held back here): the journal
  // brings the reward back.
  await until(page, 'a rewarded video loaded', (s) => s.ads.loads.rewarded >= 1 && s.ads.inFlight === 0);
  await tap(page, 'CoinPlusImage');
  await tap(page, 'WatchVideoButton');
  await until(page, 'the rewarded video', (s) => s.ads.fullscreen === 'rewarded');
  await page.evaluate(() => {
    const copy = Module.FS.syncfs;
    Module.FS.syncfs = (populate, done) => (populate ? copy(populate, done) : undefined);
  });
  await page.keyboard.press('F2');  // the desktop's key for a video watched to the end
  await until(page, 'the reward', (s) => s.prefs.CoinAdet === kept + 25);
  const journal = [];
  page.on('console', (m) => { if (m.text().includes('taken back from the journal')) journal.push(m.text()); });
  await page.reload();
  await homeReady(page);
  after = await state(page);
  assert.equal(after.GameInfo.CoinAdetBilgisi, kept + 25, 'the reward was kept over a reload right after it');
  assert.equal(journal.length, 1, 'the save came back from the journal');

  // A second tab on the same saves plays without saving and says so; closing it leaves the
  // first tab's saves as they were.
  const second = await openPage(context);
  await homeReady(second);
  const refusal = consoleErrors.findIndex((e) => e.includes('already running'));
  assert.ok(refusal >= 0, 'the second tab says it plays without saving');
  consoleErrors.splice(refusal, 1);
  await second.close({ runBeforeUnload: true });
  await page.reload();
  await homeReady(page);
  assert.equal((await state(page)).GameInfo.CoinAdetBilgisi, kept + 25, 'the second tab wrote nothing');
  await context.close();
  noConsoleErrors();
});

test('a hidden page is the game in the background, and the network\'s comings and goings are heard at once', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  await homeReady(page);
  await tap(page, 'StartButton');  // a touch: the page may start the sound
  await until(page, 'the builder with its music', (s) => s.scene === 'BodySelection' && s.audio.music === 'playing');
  // The page is told it is hidden as a browser tells it (it still gets animation frames here).
  const setShown = (visible) => page.evaluate((v) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (v ? 'visible' : 'hidden') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => !v });
    document.dispatchEvent(new Event('visibilitychange'));
  }, visible);
  const audioContext = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  const sounding = (await audioContext()) === 'running';
  await setShown(false);
  const hidden = await state(page);  // at once, without waiting for a frame
  assert.equal(hidden.app.state, 'background');
  assert.equal(hidden.audio.music, 'paused');
  await sleep(1500);
  const later = await state(page);
  assert.equal(later.frame, hidden.frame, 'no time passes in the background');
  assert.equal(later.audio.position, hidden.audio.position, 'the song holds where it was');
  assert.equal(later.app.framesInBackground, 0);
  if (sounding) await page.waitForFunction(() => Module.SDL2.audioContext.state === 'suspended', { timeout: 5000 });
  await setShown(true);
  const back = await until(page, 'the game in front again', (s) => s.app.state === 'foreground' && s.frame > later.frame + 10);
  assert.equal(back.audio.music, 'playing');
  assert.ok(back.audio.position > later.audio.position, 'the song goes on from there');
  if (sounding) await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 5000 });
  console.log(`hidden for 1.5 s: frame ${hidden.frame} → ${later.frame}, song at ${hidden.audio.position} s → ` +
              `${later.audio.position} s; the page's sound ${sounding ? 'suspended and resumed' : 'not started'}`);

  // Offline and online again: the connectivity monitor checks at each event, not at its next look.
  assert.equal(back.GameInfo.internetVar, true);
  await page.setOfflineMode(true);
  await until(page, 'the game offline', (s) => s.GameInfo.internetVar === false && s.ads.banner === 'none', 2000);
  await page.setOfflineMode(false);
  await until(page, 'the game online again', (s) => s.GameInfo.internetVar === true, 2000);
  await context.close();
  noConsoleErrors();
});

test('the browser\'s back button and Escape are the back key; Yes says goodbye', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  await homeReady(page);
  await tap(page, 'StartButton');
  await until(page, 'the builder', (s) => s.scene === 'BodySelection');
  await page.evaluate(() => history.back());
  await until(page, 'home again by the browser\'s back', (s) => s.scene === 'Intro');
  await homeReady(page);
  await tap(page, 'StartButton');
  await until(page, 'the builder again', (s) => s.scene === 'BodySelection');
  // The second visit may open the rate prompt, which takes the first back for itself.
  for (let i = 0; i < 3 && (await state(page)).scene !== 'Intro'; ++i) {
    await page.keyboard.press('Escape');
    await sleep(500);
  }
  await until(page, 'home again by Escape', (s) => s.scene === 'Intro');
  await sleep(300);
  await page.keyboard.press('Escape');
  const prompt = await until(page, 'the exit prompt',
                             (s) => s.GameInfo.OyundanCikisPopUpAcikInternetli || s.GameInfo.OyundanCikisPopUpAcikInternetsiz);

  // The browser is online (navigator.onLine), so the prompt shows an app's picture, which opens
  // the app's store page in a new tab behind the parents' gate (the tab is only recorded here:
  // nothing leaves the machine).
  assert.ok(prompt.GameInfo.OyundanCikisPopUpAcikInternetli, 'the exit prompt with network');
  {
    await page.evaluate(() => {
      window.opened = [];
      window.open = (address, target) => (window.opened.push([address, target]), {});
    });
    await tap(page, 'ExitPromptOnline/Card/AppPicture');
    assert.deepEqual(await page.evaluate(() => window.opened), [], 'nothing opens before the gate');
    assert.ok(await passGate(page));
    await page.waitForFunction(() => window.opened.length === 1, { timeout: 5000 });
    const [[address, target]] = await page.evaluate(() => window.opened);
    assert.match(address, /^https:\/\/.+\?id=com\./);
    assert.equal(target, '_blank');
  }
  await tap(page, 'YesButton');
  await page.waitForFunction(() => !document.getElementById('goodbye').classList.contains('gone'), { timeout: 5000 });
  await context.close();
  noConsoleErrors();
});

test('the home screen answers before the rest of the data has come, which fills in as it comes', async () => {
  const site = await serve(www);
  const release = site.hold(/^\/(?!boot)\w[\w-]*\.data$/);
  const context = await browser.createBrowserContext();
  const page = await openPage(context, '', undefined, site.origin);
  await homeReady(page);
  assert.equal(await page.evaluate(() => Module.web.dataComplete()), false, 'the other packages were held back');
  await tap(page, 'StartButton');
  await until(page, 'the builder', (s) => s.scene === 'BodySelection');
  assert.ok((await locate(page, 'PartList0/Part1')).x !== undefined, 'the builder shows its parts');
  await sleep(1000);  // frames drawn with pictures still coming
  release();
  await page.waitForFunction(() => Module.web.dataComplete(), { timeout: 60000 });
  await buildCreature(page, { inBuilder: true });
  await context.close();
  site.server.close();
  noConsoleErrors();
});

test('the page installs as an app, and after one visit plays with the network gone', async () => {
  const site = await serve(www);  // an origin of its own: storage of its own
  // Not a fresh context: Chromium installs nothing from those (they are incognito).
  const context = browser.defaultBrowserContext();
  const page = await openPage(context, '', undefined, site.origin);
  await homeReady(page);
  await keptOffline(page);
  const cdp = await page.createCDPSession();
  assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, [], 'Chromium would install the page');
  const { errors, data } = await cdp.send('Page.getAppManifest');
  assert.deepEqual(errors, []);
  const manifest = JSON.parse(data);
  assert.equal(manifest.orientation, 'portrait');
  assert.ok(['standalone', 'fullscreen'].includes(manifest.display));
  const sizes = (purpose) => manifest.icons.filter((i) => (i.purpose || 'any').includes(purpose)).map((i) => i.sizes);
  assert.deepEqual(sizes('any').sort(), ['192x192', '512x512']);
  assert.deepEqual(sizes('maskable'), ['512x512']);
  for (const icon of manifest.icons) {
    const png = PNG.sync.read(fs.readFileSync(path.join(www, icon.src)));
    assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.src);
  }
  // The colours the loading screen starts with.
  const loading = await page.evaluate(() => getComputedStyle(document.getElementById('loading')).backgroundImage);
  const hex = (c) => c.replace(/^#/, '').match(/../g).map((h) => parseInt(h, 16)).join(', ');
  assert.ok(loading.includes(`rgb(${hex(manifest.background_color)})`), `${manifest.background_color} starts ${loading}`);
  assert.equal(manifest.theme_color, await page.$eval('meta[name=theme-color]', (m) => m.content));

  // No network at all: the browser says offline, and the server answers nothing.
  site.setDown(true);
  await page.setOfflineMode(true);
  await page.reload();
  await homeReady(page);
  await page.waitForFunction(() => Module.web.dataComplete(), { timeout: 30000 });
  await buildCreature(page);
  await until(page, 'the dance', (s) => s.scene === 'Dance');
  await page.setOfflineMode(false);
  await page.close();
  site.server.close();
  noConsoleErrors();
});

test('a new build served replaces the kept one whole, and the old one does not play', async () => {
  // Build B: this build's files with a page of its own, listed again for its worker.
  const b = path.join(work, 'www-b');
  fs.cpSync(www, b, { recursive: true });
  const page_b = fs.readFileSync(path.join(b, 'index.html'), 'utf8').replace('<title>', '<meta name="build" content="B"><title>');
  fs.writeFileSync(path.join(b, 'index.html'), page_b);
  const tools = new URL('../../', import.meta.url).pathname;
  execFileSync('python3', [tools + 'tools/web-pack.py', 'worker', '--www', b, '--template', tools + 'web/sw.js'], { stdio: 'ignore' });
  const buildOf = (dir) => /const kBuild = '(\w+)'/.exec(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1];
  const [buildA, buildB] = [buildOf(www), buildOf(b)];
  assert.notEqual(buildA, buildB);

  const site = await serve(www);
  const context = await browser.createBrowserContext();
  const page = await openPage(context, '', undefined, site.origin);
  await homeReady(page);
  await keptOffline(page);
  assert.deepEqual(await page.evaluate(() => caches.keys()), ['zandrimo-' + buildA]);

  // Each document the page shows records whether it started a game.
  await page.evaluateOnNewDocument(() => {
    const append = Node.prototype.appendChild;
    Node.prototype.appendChild = function (child) {
      if (child.src && child.src.endsWith('zandrimo.js')) {
        const started = JSON.parse(sessionStorage.getItem('started') || '[]');
        sessionStorage.setItem('started', JSON.stringify([...started, document.querySelector('meta[name=build]')?.content || 'A']));
      }
      return append.call(this, child);
    };
  });
  site.serveFrom(b);
  await page.reload();
  await page.waitForFunction(() => document.querySelector('meta[name=build]')?.content === 'B', { timeout: 60000 });
  await homeReady(page);
  assert.deepEqual(await page.evaluate(() => JSON.parse(sessionStorage.getItem('started'))), ['B'], 'only the new build started');
  assert.deepEqual(await page.evaluate(() => caches.keys()), ['zandrimo-' + buildB], 'the old cache is gone');
  // Every file kept is build B's, byte for byte.
  const kept = await page.evaluate(async (name) => {
    const cache = await caches.open(name);
    const out = {};
    for (const request of await cache.keys()) {
      const bytes = new Uint8Array(await (await cache.match(request)).arrayBuffer());
      const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
      out[new URL(request.url).pathname.slice(1)] = [...digest].map((x) => x.toString(16).padStart(2, '0')).join('');
    }
    return out;
  }, 'zandrimo-' + buildB);
  const files = fs.readdirSync(b).filter((f) => f !== 'sw.js');
  assert.deepEqual(Object.keys(kept).sort(), files.sort());
  for (const f of files)
    assert.equal(kept[f], createHash('sha256').update(fs.readFileSync(path.join(b, f))).digest('hex'), f);
  await context.close();
  site.server.close();
  noConsoleErrors();
});

test('fingers on the page: one taps once, two pinch and twist a face part', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  await homeReady(page);
  await tap(page, 'StartButton');
  await until(page, 'the builder', (s) => s.scene === 'BodySelection');
  await tap(page, 'PartList0/Part1');
  await until(page, 'a head', (s) => s.GameInfo.Selected_Body_Parts[0] === 1);
  await tap(page, 'ForwardButton');
  await tap(page, 'PartList1/Part1');
  const chosen = await until(page, 'the eyes', (s) => s.GameInfo.Selected_Body_Parts[1] === 1);

  const cdp = await page.createCDPSession();
  const touch = (type, points) =>
    cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
  const box = await page.evaluate(() => { const r = canvas.getBoundingClientRect(); return { x: r.left, y: r.top, w: r.width, h: r.height }; });
  const onPage = async (target) => {
    const at = await locate(page, target);
    return [Math.round(box.x + (at.x / at.width) * box.w), Math.round(box.y + (at.y / at.height) * box.h)];
  };

  // One finger is one press: a touch on a turn button turns once (no mouse made of it as well).
  const turn = await onPage('TurnLeftButton');
  await touch('touchStart', [turn]);
  await sleep(100);
  await touch('touchEnd', []);
  let now = await until(page, 'the turn', (s) => s.builder.turns[0] !== 0);
  await sleep(300);
  now = await state(page);
  assert.equal(now.builder.turns[0], 15, 'one touch turned the eyes once');
  assert.equal(now.builder.tapsToPlace, 0);

  // Two fingers spread from 80 to 112 page pixels either side of the eyes: 1.4 times.
  const [cx, cy] = await onPage('Character1/goz');
  await touch('touchStart', [[cx - 80, cy], [cx + 80, cy]]);
  for (let i = 1; i <= 8; ++i) {
    const r = 80 + 4 * i;
    await touch('touchMove', [[cx - r, cy], [cx + r, cy]]);
    await sleep(40);
  }
  await touch('touchEnd', []);
  now = await until(page, 'the pinch', (s) => s.builder.gestures === 1);
  assert.ok(Math.abs(now.GameInfo.oranGoz - 1.4) < 0.02, `pinched to ${now.GameInfo.oranGoz}`);

  // A twist of 30 degrees clockwise (the right finger goes down the page).
  await touch('touchStart', [[cx - 100, cy], [cx + 100, cy]]);
  for (let i = 1; i <= 10; ++i) {
    const a = (Math.PI / 6) * (i / 10);
    const dx = Math.round(100 * Math.cos(a)), dy = Math.round(100 * Math.sin(a));
    await touch('touchMove', [[cx - dx, cy - dy], [cx + dx, cy + dy]]);
    await sleep(40);
  }
  await touch('touchEnd', []);
  now = await until(page, 'the twist', (s) => s.builder.gestures === 2);
  assert.ok(Math.abs(now.builder.turns[0] + 15) < 1, `turned to ${now.builder.turns[0]} (15, then 30 back)`);
  await sleep(300);
  now = await state(page);
  assert.equal(now.builder.undo, chosen.builder.undo + 3, 'the turn button, the pinch and the twist: three changes');
  await context.close();
  noConsoleErrors();
});

test('the page\'s safe area reaches the game, and every control stays inside it', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, '', { width: 390, height: 844, deviceScaleFactor: 2 });
  await homeReady(page);
  await tap(page, 'StartButton');
  await until(page, 'the builder', (s) => s.scene === 'BodySelection');
  const cdp = await page.createCDPSession();

  // Insets in CSS pixels as a phone's browser reports them (none given: the browser's own, none
  // here): a notch and the home bar, then gone again with nothing else changing, rounded corners
  // at another pixel ratio, and a phone on its side, where the canvas stands in the middle and its
  // margins take the sides' insets (300 on the left is 24 past the margin). The game's safe area
  // is in the canvas's own pixels, worked out here from where the page laid the canvas out.
  const phone = { width: 390, height: 844, deviceScaleFactor: 2 };
  const cases = [
    { viewport: phone, insets: null },
    { viewport: phone, insets: { top: 44, right: 0, bottom: 34, left: 0 } },
    { viewport: phone, insets: {} },
    { viewport: { width: 414, height: 896, deviceScaleFactor: 3 }, insets: { top: 47, right: 12, bottom: 34, left: 12 } },
    { viewport: { width: 844, height: 390, deviceScaleFactor: 2 }, insets: { top: 0, right: 47, bottom: 21, left: 300 } },
  ];
  for (const { viewport, insets } of cases) {
    await page.setViewport(viewport);
    if (insets) await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
    const css = { top: 0, right: 0, bottom: 0, left: 0, ...insets };
    const what = `insets ${JSON.stringify(css)} at ${viewport.width}x${viewport.height}, ${viewport.deviceScaleFactor}x`;
    const probe = await page.$eval('#safe-probe', (p) => {
      const style = getComputedStyle(p);
      return ['Top', 'Right', 'Bottom', 'Left'].map((side) => style['padding' + side]);
    });
    assert.deepEqual(probe, [css.top, css.right, css.bottom, css.left].map((v) => v + 'px'), `the page reads the ${what}`);

    // The page and the game take a new size and new insets on their own frames: wait until the
    // game's screen and safe area are what the canvas now is, then hold them to it.
    let expected, now;
    const end = Date.now() + 10000;
    do {
      await sleep(100);
      const box = await page.evaluate(() => {
        const r = canvas.getBoundingClientRect();
        return { top: r.top, right: innerWidth - r.right, bottom: innerHeight - r.bottom, left: r.left,
                 scale: canvas.width / r.width, w: canvas.width, h: canvas.height };
      });
      const px = (side) => Math.round(Math.max(0, css[side] - box[side]) * box.scale);
      const [top, right, bottom, left] = [px('top'), px('right'), px('bottom'), px('left')];
      expected = { width: box.w, height: box.h, safeArea: { x: left, y: top, w: box.w - left - right, h: box.h - top - bottom } };
      now = await state(page);
    } while (Date.now() < end && JSON.stringify([now.screen.width, now.screen.height, now.screen.safeArea]) !==
                                 JSON.stringify([expected.width, expected.height, expected.safeArea]));
    assert.deepEqual([now.screen.width, now.screen.height], [expected.width, expected.height], `the game's screen (${what})`);
    assert.deepEqual(now.screen.safeArea, expected.safeArea, `the game's safe area (${what})`);
    const a = now.screen.safeArea, e = 0.5;
    assert.ok(now.ui.controls.length > 0, 'the builder shows its controls');
    for (const c of now.ui.controls)
      assert.ok(c.x >= a.x - e && c.y >= a.y - e && c.x + c.w <= a.x + a.w + e && c.y + c.h <= a.y + a.h + e,
                `${c.name} (${c.x},${c.y} ${c.w}x${c.h}) leaves the safe area (${a.x},${a.y} ${a.w}x${a.h}), ${what}`);
  }
  await context.close();
  noConsoleErrors();
});

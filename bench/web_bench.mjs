// The browser build's figures: the page's file sizes (and gzipped), the bytes and the time from
// navigation to the first frame, the Play button and the first answered tap in headless
// Chromium (also on a phone's network), the frame rate and the main loop's work per frame on
// the home screen and in the dance. Reports, never fails.
//
//   node bench/web_bench.mjs [WWW_DIR]      (default build-web/www; tools/web-test.sh installs
//                                           the test's node modules this uses)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { buildCreature, homeReady, launch, locate, serve, sleep, state, until, waitFirstFrame } from '../tests/web/page.mjs';

const www = process.argv[2] || 'build-web/www';
const kLoads = 5;

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mib = (bytes) => (bytes / 2 ** 20).toFixed(2) + ' MiB';

// Every file of the page, as a compressing server sends it (gzip -9).
const gzipped = (name) => zlib.gzipSync(fs.readFileSync(path.join(www, name)), { level: 9 }).length;
const files = fs.readdirSync(www).filter((f) => fs.statSync(path.join(www, f)).isFile());
const sizes = Object.fromEntries(files.map((f) => [f, { bytes: fs.statSync(path.join(www, f)).size, gzip: gzipped(f) }]));
for (const name of files.sort((a, b) => sizes[b].gzip - sizes[a].gzip))
  console.log(`${name.padEnd(22)} ${mib(sizes[name].bytes).padStart(10)}, gzip -9 ${mib(sizes[name].gzip).padStart(10)}`);
const largest = files.reduce((a, b) => (sizes[a].gzip >= sizes[b].gzip ? a : b));
console.log(`everything the game can ever fetch: ${mib(files.reduce((sum, f) => sum + sizes[f].gzip, 0))} (gzip, each file once)`);
console.log(`largest single file: ${largest}, ${mib(sizes[largest].gzip)} (gzip)`);

const { server, origin } = await serve(www, { gzip: true });
const browser = await launch();

// Navigation to the first frame, to the Play button's showing (the loading sequence over) and
// to the first tap answered (Play pressed as soon as it shows, the builder on the screen), each
// load in a fresh context (nothing cached, no saves): on the machine's own network and on a
// phone's (9 Mbit/s down, 40 ms latency, through Chromium's network emulation), from a server
// that compresses (gzip -9).
async function load(throttled) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 405, height: 720 });
  if (throttled) {
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
                   { offline: false, latency: 40, downloadThroughput: (9e6 / 8), uploadThroughput: (9e6 / 8) });
  }
  await page.goto(origin + '/');
  await waitFirstFrame(page);
  const first = await page.evaluate(() => window.zandrimoFirstFrame);
  const shown = await page.waitForFunction(
      () => JSON.parse(Module.ccall('zandrimo_web_locate', 'string', ['string'], ['StartButton'])).x !== undefined &&
            performance.now(),
      { polling: 'raf', timeout: 60000 });
  const reveal = await shown.jsonValue();
  // Pressed where it shows, at once, and again every 100 ms until the builder shows (while the
  // button still grows in it may not take a press), as an eager player does.
  const at = await locate(page, 'StartButton');
  const box = await page.evaluate(() => { const r = canvas.getBoundingClientRect(); return { x: r.left, y: r.top, w: r.width, h: r.height }; });
  let answered = 0;
  for (let i = 0; i < 100 && !answered; ++i) {
    await page.mouse.click(box.x + (at.x / at.width) * box.w, box.y + (at.y / at.height) * box.h, { delay: 30 });
    answered = await page.waitForFunction(
        () => JSON.parse(Module.ccall('zandrimo_web_state', 'string', [], [])).scene === 'BodySelection' && performance.now(),
        { polling: 'raf', timeout: 100 }).then((h) => h.jsonValue(), () => 0);
  }
  // The bytes on the wire (the bodies as sent, gzip) of the responses asked for before the first
  // frame, and of all those complete by the tap's answer.
  const bytes = await page.evaluate((before, by) => {
    const all = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    const sum = (list) => list.reduce((total, e) => total + e.encodedBodySize, 0);
    return { needed: sum(all.filter((e) => e.startTime < before)), byTap: sum(all.filter((e) => e.responseEnd <= by)) };
  }, first, answered);
  const result = { first, reveal, answered, ...bytes };
  await context.close();
  return result;
}

const list = (xs) => xs.map((t) => t.toFixed(0)).join(', ');
for (const [throttled, loads] of [[false, kLoads], [true, 3]]) {
  const runs = [];
  for (let i = 0; i < loads; ++i) runs.push(await load(throttled));
  const of = (key) => runs.map((r) => r[key]);
  const where = throttled ? 'throttled (9 Mbit/s, 40 ms)' : 'unthrottled';
  console.log(`${where}: first frame after navigation: median ${median(of('first')).toFixed(0)} ms of ${loads} loads (${list(of('first'))})`);
  console.log(`${where}: Play button shown after navigation: median ${median(of('reveal')).toFixed(0)} ms (${list(of('reveal'))})`);
  console.log(`${where}: first answered tap after navigation: median ${median(of('answered')).toFixed(0)} ms (${list(of('answered'))})`);
  console.log(`${where}: fetched before the home screen answers its first tap: ${mib(median(of('needed')))} needed ` +
              `(the responses asked for before the first frame), ${mib(median(of('byTap')))} on the wire by the tap`);
}

// A scene left to run: frames a second over 3 s, and the main loop's work per frame (the mean
// of 120 frames, read five times). The dance is reached as a player does, with a creature built.
async function frames(scene) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 405, height: 720 });
  await page.goto(origin + '/?args=' + encodeURIComponent('--data-dir /tmp/bench --seed 7'));
  await homeReady(page);
  if (scene === 'Dance') {
    await buildCreature(page);
    await sleep(1000);  // the interstitial offered on the way shows; F3 closes it
    if ((await state(page)).ads.fullscreen !== 'none') await page.keyboard.press('F3');
    await until(page, 'no full-screen ad', (s) => s.ads.fullscreen === 'none');
  }
  await sleep(3000);
  const fps = await page.evaluate(() => new Promise((resolve) => {
    let n = 0;
    const start = performance.now();
    const step = () => (performance.now() - start < 3000 ? (++n, requestAnimationFrame(step)) : resolve(n / 3));
    requestAnimationFrame(step);
  }));
  const costs = [];
  for (let i = 0; i < 5; ++i) {
    await sleep(2100);
    costs.push(await page.evaluate(() => Module.ccall('zandrimo_web_frame_ms', 'number', [], [])));
  }
  await context.close();
  console.log(`${scene.padEnd(6)}: ${fps.toFixed(1)} frames a second, main loop ${median(costs).toFixed(2)} ms a frame ` +
              `(median of ${costs.map((c) => c.toFixed(2)).join(', ')})`);
}
await frames('Intro');  // the home screen
await frames('Dance');

await browser.close();
server.close();

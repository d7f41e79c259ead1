// The browser build's figures: the page's file sizes (and gzipped), the time from navigation to
// the first frame in headless Chromium, the frame rate and the main loop's work per frame on the
// home screen and in the dance. Reports, never fails.
//
//   node bench/web_bench.mjs [WWW_DIR]      (default build-web/www; tools/web-test.sh installs
//                                           the test's node modules this uses)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { buildCreature, homeReady, launch, serve, sleep, state, until, waitFirstFrame } from '../tests/web/page.mjs';

const www = process.argv[2] || 'build-web/www';
const kLoads = 5;

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';

for (const name of ['zandrimo.wasm', 'zandrimo.js', 'zandrimo.data', 'index.html']) {
  const bytes = fs.readFileSync(path.join(www, name));
  console.log(`${name.padEnd(14)} ${mb(bytes.length).padStart(9)}, gzip -9 ${mb(zlib.gzipSync(bytes, { level: 9 }).length)}`);
}

const { server, origin } = await serve(www);
const browser = await launch();

// Navigation to the first frame and to the Play button's showing (the loading sequence over),
// each load in a fresh context (nothing cached, no saves).
const firsts = [], reveals = [];
for (let i = 0; i < kLoads; ++i) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 405, height: 720 });
  await page.goto(origin + '/');
  await waitFirstFrame(page);
  firsts.push(await page.evaluate(() => window.zandrimoFirstFrame));
  const shown = await page.waitForFunction(
      () => JSON.parse(Module.ccall('zandrimo_web_locate', 'string', ['string'], ['StartButton'])).x !== undefined &&
            performance.now(),
      { polling: 'raf', timeout: 30000 });
  reveals.push(await shown.jsonValue());
  await context.close();
}
const list = (xs) => xs.map((t) => t.toFixed(0)).join(', ');
console.log(`first frame after navigation: median ${median(firsts).toFixed(0)} ms of ${kLoads} loads (${list(firsts)})`);
console.log(`Play button shown after navigation: median ${median(reveals).toFixed(0)} ms (${list(reveals)})`);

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

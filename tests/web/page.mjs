// The browser build's page in headless Chromium, shared by the browser test and the browser
// benchmark: a small static server on 127.0.0.1, the browser, and the page's test hooks (where a
// scenario target is, the state, real clicks on the canvas).
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                 '.data': 'application/octet-stream', '.png': 'image/png', '.ttf': 'font/ttf',
                 '.json': 'application/json', '.webmanifest': 'application/manifest+json' };

// Serves `folder` on a free port of 127.0.0.1; resolves to { server, origin, serveFrom, setDown,
// hold }. gzip: each file compressed (level 9) as a compressing server sends it, to a browser
// that asks for it. serveFrom(folder): another folder from now on (a new build); setDown(true): every request is
// cut off, as when the network is gone.
export async function serve(folder, { gzip = false } = {}) {
  let root = path.resolve(folder), down = false;
  const compressed = new Map(), held = new Map();
  const server = http.createServer((req, res) => {
    if (down) {
      req.socket.destroy();
      return;
    }
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    for (const [pattern, waiting] of held)
      if (pattern.test(name)) {
        waiting.push(() => server.emit('request', req, res));
        return;
      }
    const file = path.join(root, name === '/' ? 'index.html' : path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    const headers = { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' };
    if (gzip && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      const key = file + ':' + fs.statSync(file).mtimeMs;
      if (!compressed.has(key)) compressed.set(key, zlib.gzipSync(fs.readFileSync(file), { level: 9 }));
      const body = compressed.get(key);
      res.writeHead(200, { ...headers, 'Content-Encoding': 'gzip', 'Content-Length': body.length });
      res.end(body);
      return;
    }
    res.writeHead(200, { ...headers, 'Content-Length': fs.statSync(file).size });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  // hold(pattern): requests for names matching it wait; the function it returns lets them go.
  const hold = (pattern) => {
    held.set(pattern, []);
    return () => {
      const waiting = held.get(pattern) || [];
      held.delete(pattern);
      for (const go of waiting) go();
    };
  };
  return { server, origin: `http://127.0.0.1:${server.address().port}`, hold,
           serveFrom: (other) => { root = path.resolve(other); }, setDown: (on) => { down = on; } };
}

// Every package of the page's data is here and the service worker keeping the build for
// offline visits has taken over.
export async function keptOffline(page, timeout = 120000) {
  await page.waitForFunction(() => Module.web.dataComplete(), { timeout });
  await page.waitForFunction(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return !!(r && r.active && r.active.state === 'activated' && navigator.serviceWorker.controller);
  }, { timeout, polling: 200 });
}

// Headless Chromium drawing WebGL on the processor, sound allowed without a touch, and no name
// but 127.0.0.1's resolved: nothing leaves the machine.
export function launch() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
                '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  return puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args,
                            protocolTimeout: 240000 });
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export const waitFirstFrame = (page) => page.waitForFunction(() => window.zandrimoFirstFrame, { timeout: 60000 });

export const state = async (page) => JSON.parse(await page.evaluate(() => Module.ccall('zandrimo_web_state', 'string', [], [])));

// { x, y, width, height } in screen pixels from the top-left corner; {} when nothing active matches.
export const locate = async (page, target) =>
  JSON.parse(await page.evaluate((t) => Module.ccall('zandrimo_web_locate', 'string', ['string'], [t]), target));

// A real click on the canvas where the scenario runner would press the target (waiting for it
// to show, up to 10 s). False when it never did.
export async function tap(page, target) {
  return clickWhere(page, () => locate(page, target));
}

// A grown-up's click on the open parents' gate's right answer (waiting for the gate, up to 10 s).
export async function passGate(page) {
  const where = async () =>
    JSON.parse(await page.evaluate(() => Module.ccall('zandrimo_web_gate_answer', 'string', [], [])));
  // A grown-up reads the question first: a press without a second of quiet before it is a guess.
  const end = Date.now() + 10000;
  while ((await where()).x === undefined && Date.now() < end) await sleep(50);
  await sleep(1200);
  return clickWhere(page, where);
}

async function clickWhere(page, where) {
  const end = Date.now() + 10000;
  let at = await where();
  while (at.x === undefined && Date.now() < end) {
    await sleep(50);
    at = await where();
  }
  if (at.x === undefined) return false;
  const box = await page.evaluate(() => { const r = canvas.getBoundingClientRect(); return { x: r.left, y: r.top, w: r.width, h: r.height }; });
  await page.mouse.click(box.x + (at.x / at.width) * box.w, box.y + (at.y / at.height) * box.h);
  await sleep(120);
  return true;
}

// The home screen after its loading sequence, once the Play button has grown in.
export async function homeReady(page) {
  await waitFirstFrame(page);
  const end = Date.now() + 15000;
  while ((await locate(page, 'StartButton')).x === undefined && Date.now() < end) await sleep(50);
  await sleep(1000);
}

// The state once `check` holds (polled every 50 ms); an error naming `what` after `timeout` ms.
export async function until(page, what, check, timeout = 15000) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await state(page);
    if (check(last)) return last;
    await sleep(50);
  }
  throw new Error(`timed out waiting for ${what} (scene ${last?.scene}, coins ${last?.GameInfo?.CoinAdetBilgisi})`);
}

async function mustTap(page, target) {
  if (!(await tap(page, target))) throw new Error(`${target} is not on the screen`);
}

// From the home screen to the dance, a part at each step with real clicks: the first parts of
// the head, eyes, mouth and ears lists, then a body no lock keeps among those the strip shows
// (part number = button number + 1). Resolves to the body's button number once the dance shows.
// inBuilder: the page shows the builder already.
export async function buildCreature(page, { inBuilder = false } = {}) {
  if (!inBuilder) await mustTap(page, 'StartButton');
  await until(page, 'the builder', (s) => s.scene === 'BodySelection');
  const steps = ['PartList0/Part1', 'PartList1/Part1', 'PartList2/Part2', 'PartList3/Part3'];
  for (const [step, part] of steps.entries()) {
    await mustTap(page, part);
    await until(page, `part type ${step} chosen`, (s) => s.GameInfo.Selected_Body_Parts[step] !== -1);
    await mustTap(page, 'ForwardButton');
  }
  const locks = await state(page);
  const locked = new Set([...locks.GameInfo.Coin5, ...locks.GameInfo.Reklam5]);
  let body = -1;
  for (let i = 0; i < 15 && body < 0; ++i) {
    const at = locked.has(String(i + 1)) ? {} : await locate(page, `PartList4/Part${i}`);
    if (at.x > 0 && at.x < at.width) body = i;
  }
  if (body < 0) throw new Error('no free body is on the screen');
  await mustTap(page, `PartList4/Part${body}`);
  await until(page, 'the body chosen', (s) => s.GameInfo.Selected_Body_Parts[4] === body);
  await mustTap(page, 'DoneButton');
  await until(page, 'the dance', (s) => s.scene === 'Dance');
  return body;
}

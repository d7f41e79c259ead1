// The page's half of the browser platform (browser.cpp calls Module.web). Packed at the top
// of zandrimo.js. The page that loads the game may set Module.onFirstFrame and
// Module.onGoodbye; everything else is here.
Module['thisProgram'] = '/bin/zandrimo';

Module['web'] = (function () {
  const web = {};
  const log = (error, text) => Module['ccall']('zandrimo_web_log', null, ['number', 'string'], [error ? 1 : 0, text]);

  // ---- saves: a folder of the in-memory file system, kept in IndexedDB.
  //
  // After each save the folder is copied to IndexedDB in one transaction, so a page closed
  // half-way keeps the last copy whole; a save made while a copy runs is copied after it. That
  // copy takes a few milliseconds, so the saved file also goes at once to a journal in
  // localStorage, which keeps it whole or not at all: a page closed right after a save finds
  // the save there, newer than IndexedDB's copy, and takes it back. IndexedDB only copies files
  // whose time stamp changed, and two saves can fall in one millisecond: the stamps always grow.
  const journalPrefix = 'zandrimo-save:';
  let owner = false, flushing = false, flushAgain = false, lastStamp = 0;
  const mtimeOf = (file) => { try { return FS.stat(file).mtime.getTime(); } catch (e) { return -1; } };

  web.openSaves = function (folder) {
    const opened = (error, inUse) =>
      Module['ccall']('zandrimo_web_saves_opened', null, ['string', 'number'], [error, inUse ? 1 : 0]);
    // The folder is the player's alone, as the engine asks of a data folder (a mount's root
    // starts open to all).
    const own = () => FS.chmod(folder, 0o700);
    try {
      FS.mkdirTree(folder, 0o700);
      FS.mount(IDBFS, {}, folder);
      own();
    } catch (e) {
      opened('the saves folder could not be mounted (' + e + ')');
      return;
    }
    FS.syncfs(true, (err) => {
      if (err) {
        opened('the saves could not be read (' + err + ')');
        return;
      }
      own();
      // One tab at a time saves: the others would write over its coins. The lock is held as long
      // as the page lives.
      const locked = (inUse) => {
        owner = !inUse;
        if (owner && takeBackJournal(folder + '/')) web.flushSaves('');
        opened('', inUse);
      };
      if (!navigator.locks) return locked(false);
      navigator.locks.request(journalPrefix + folder, { ifAvailable: true }, (lock) => {
        locked(!lock);
        return lock ? new Promise(() => {}) : undefined;
      });
    });
  };

  // The journal's saves newer than the folder's files; true when one was taken back.
  function takeBackJournal(folder) {
    let took = false;
    let keys = [];
    try { keys = Object.keys(localStorage).filter((k) => k.startsWith(journalPrefix + folder)); } catch (e) { return false; }
    for (const key of keys) {
      const file = key.slice(journalPrefix.length);
      let entry;
      try { entry = JSON.parse(localStorage.getItem(key)); } catch (e) { continue; }
      if (!entry || typeof entry.text !== 'string' || typeof entry.stamp !== 'number') continue;
      lastStamp = Math.max(lastStamp, entry.stamp, mtimeOf(file));
      if (entry.stamp <= mtimeOf(file)) continue;
      try {
        FS.writeFile(file, entry.text);
        FS.utime(file, entry.stamp, entry.stamp);
        took = true;
        log(false, 'Browser storage: ' + file + ' taken back from the journal (the page had closed before its copy)');
      } catch (e) {
        log(true, 'Browser storage: the journal\'s ' + file + ' could not be taken back (' + e + ')');
      }
    }
    return took;
  }

  web.flushSaves = function (file) {
    if (!owner) return;  // another tab's saves are in IndexedDB: never overwritten from here
    if (file) {
      lastStamp = Math.max(Date.now(), lastStamp + 1);
      try {
        FS.utime(file, lastStamp, lastStamp);
        localStorage.setItem(journalPrefix + file, JSON.stringify({ stamp: lastStamp, text: FS.readFile(file, { encoding: 'utf8' }) }));
      } catch (e) { /* no journal (storage refused or full): IndexedDB's copy still comes */ }
    }
    if (flushing) { flushAgain = true; return; }
    flushing = true;
    FS.syncfs(false, (err) => {
      flushing = false;
      if (err) log(true, 'Browser storage: the saves could not be written (' + err + '); the next save tries again');
      if (flushAgain) { flushAgain = false; web.flushSaves(''); }
    });
  };

  // True while a save is still on its way to IndexedDB.
  web.savesPending = () => flushing || flushAgain;

  // ---- links: a new tab, cut off from this page.
  web.openTab = function (address) {
    const tab = window.open(address, '_blank');
    if (!tab) return false;
    tab.opener = null;
    return true;
  };

  // ---- share sheet: a saved picture is downloaded under its own name, the text goes to the
  // clipboard.
  web.download = function (file) {
    let bytes;
    try { bytes = FS.readFile(file); } catch (e) { return false; }
    const name = file.split('/').pop();
    const type = name.endsWith('.gif') ? 'image/gif' : 'image/png';
    const url = URL.createObjectURL(new Blob([bytes], { type: type }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    return true;
  };
  web.copyText = function (text) {
    if (!navigator.clipboard || !navigator.clipboard.writeText) {
      log(true, 'Share sheet: this browser gives the page no clipboard');
      return;
    }
    navigator.clipboard.writeText(text).catch((e) => log(true, 'Share sheet: the text could not be copied (' + e + ')'));
  };

  // ---- history: the browser's back button is the game's back key. Each scene the player goes
  // forward to pushes an entry; coming back to a scene already on the trail goes back to its
  // entry. A back the player makes pops an entry and presses the game's back key. Entries are
  // pushed again only after the player touches the page, so pressing back twice on the home
  // screen (the exit prompt, then back again) leaves the page as a visitor expects.
  const trail = [];      // the scenes our history entries stand for, oldest first
  const wanted = [];     // the scenes the game went through to the one it shows
  let ownMoves = 0;      // our history.go calls whose popstate has not come yet
  let armed = true;      // entries may be pushed (false from a back until the next touch)
  function sync() {
    if (ownMoves) return;
    let same = 0;
    while (same < trail.length && same < wanted.length && trail[same] === wanted[same]) same++;
    if (trail.length > same) {
      ownMoves++;
      history.go(same - trail.length);
      trail.length = same;
      return;
    }
    while (armed && trail.length < wanted.length) {
      trail.push(wanted[trail.length]);
      history.pushState({ zandrimo: trail.length }, '');
    }
  }
  web.enterScene = function (name) {
    const at = wanted.indexOf(name);
    if (at >= 0) wanted.length = at + 1; else wanted.push(name);
    sync();
  };
  function onPopState(event) {
    const depth = event.state && typeof event.state.zandrimo === 'number' ? event.state.zandrimo : 0;
    if (ownMoves) {
      ownMoves--;
      sync();
      return;
    }
    if (depth > trail.length) {  // forward into entries we left: the game cannot go forward
      ownMoves++;
      history.go(trail.length - depth);
      return;
    }
    if (depth === trail.length) return;
    trail.length = depth;
    armed = false;
    Module['ccall']('zandrimo_web_back', null, [], []);
  }
  function onTouch() {
    if (armed) return;
    armed = true;
    sync();
  }

  // ---- the data: the packages packages.json lists, their files written into the file system
  // as they come. The first before the game starts (the page's loading bar follows it), the
  // others one after another once the first frame is up; a scripted run (a test's) takes them
  // all first, so that its pictures do not depend on the network's speed. A package that cannot
  // be fetched is asked for again a little later for as long as the page lives: the network may
  // come back.
  const dataRoot = '/share/zandrimo/';
  let packages = null;
  const waitFor = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

  async function fetchBytes(file, onProgress) {
    const response = await fetch(file);
    if (!response.ok) throw new Error(file + ': ' + response.status + ' ' + response.statusText);
    if (!onProgress || !response.body) return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader();
    const chunks = [];
    let got = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      got += value.length;
      onProgress(got);
    }
    const bytes = new Uint8Array(got);
    let at = 0;
    for (const c of chunks) { bytes.set(c, at); at += c.length; }
    return bytes;
  }

  function writePackage(pack, bytes) {
    if (bytes.length !== pack.bytes) throw new Error(pack.file + ' has ' + bytes.length + ' bytes, the index says ' + pack.bytes);
    for (const f of pack.files) {
      const file = dataRoot + f.path;
      FS.mkdirTree(file.slice(0, file.lastIndexOf('/')));
      FS.writeFile(file, bytes.subarray(f.offset, f.offset + f.size));
    }
  }

  // The packages before the game starts: the first, or all of them for a scripted run. Asked
  // for at once, beside the game's own code; written once the file system is up.
  async function fetchFirst() {
    packages = JSON.parse(new TextDecoder().decode(await fetchBytes('packages.json'))).packages;
    const scripted = (Module['arguments'] || []).includes('--script');
    const first = scripted ? packages : packages.slice(0, 1);
    const total = first.reduce((sum, p) => sum + p.bytes, 0);
    const got = first.map(() => 0);
    const progress = () => {
      if (Module['setStatus']) Module['setStatus']('Downloading data... (' + got.reduce((a, b) => a + b, 0) + '/' + total + ')');
    };
    const bytes = await Promise.all(first.map((pack, i) => fetchBytes(pack.file, (n) => { got[i] = n; progress(); })));
    return { first, bytes };
  }
  const firstFetched = fetchFirst();
  firstFetched.catch(() => {});  // said when the game waits for it (preRun)

  function writeFirst({ first, bytes }) {
    first.forEach((pack, i) => {
      writePackage(pack, bytes[i]);
      pack.here = true;
    });
    FS.mkdirTree(dataRoot);
    FS.writeFile(dataRoot + 'packages.json', JSON.stringify({ packages: packages }));
  }

  let fetchingRest = false;
  async function fetchRest() {
    if (fetchingRest || !packages) return;
    fetchingRest = true;
    for (const pack of packages) {
      for (let delay = 2000; !pack.here; delay = Math.min(delay * 2, 30000)) {
        try {
          writePackage(pack, await fetchBytes(pack.file));
          pack.here = true;
          Module['ccall']('zandrimo_web_arrived', null, ['string'], [pack.name]);
        } catch (e) {
          log(false, 'Browser data: ' + pack.file + ' could not be fetched (' + e + '); asking again in ' + delay / 1000 + ' s');
          await waitFor(delay);
        }
      }
    }
    if (Module['onDataComplete']) Module['onDataComplete']();
  }
  web.dataComplete = () => !!packages && packages.every((p) => p.here);

  Module['preRun'] = [].concat(Module['preRun'] || []);
  Module['preRun'].push(() => {
    addRunDependency('zandrimo-data');
    firstFetched.then(writeFirst).then(() => removeRunDependency('zandrimo-data'),
                                       (e) => abort('the game\'s data could not be fetched (' + e + ')'));
  });

  // ---- the page around the game
  web.firstFrame = function () {
    if (Module['onFirstFrame']) Module['onFirstFrame']();
    fetchRest();
  };
  web.goodbye = function () {
    if (Module['onGoodbye']) Module['onGoodbye']();
  };

  // ---- the page shown or hidden: the game in the foreground or the background. The sound
  // stops with the page: the AudioContext is suspended while hidden (if it was playing) and
  // resumed when shown. Hidden, a last copy of the saves goes to IndexedDB (it may not finish
  // if the page is closing: the previous copy stays).
  let audioHeld = false;
  function shown(visible) {
    Module['ccall']('zandrimo_web_visible', null, ['number'], [visible ? 1 : 0]);
    const ctx = Module['SDL2'] && Module['SDL2'].audioContext;
    if (!visible) {
      if (ctx && ctx.state === 'running') { ctx.suspend(); audioHeld = true; }
      if (!flushing) web.flushSaves('');
    } else if (audioHeld) {
      audioHeld = false;
      if (ctx) ctx.resume();
    }
  }

  web.install = function () {
    window.addEventListener('popstate', onPopState);
    for (const type of ['pointerdown', 'keydown', 'touchstart'])
      window.addEventListener(type, onTouch, { capture: true, passive: true });
    document.addEventListener('visibilitychange', () => shown(document.visibilityState === 'visible'));
    // The page may go away without being hidden first (a phone's browser closing it).
    window.addEventListener('pagehide', () => shown(false));
    window.addEventListener('pageshow', (event) => { if (event.persisted) shown(true); });
    const networkChanged = (online) => {
      log(false, 'Network: the browser is ' + (online ? 'online' : 'offline'));
      Module['ccall']('zandrimo_web_network_changed', null, [], []);
    };
    window.addEventListener('online', () => networkChanged(true));
    window.addEventListener('offline', () => networkChanged(false));
  };
  return web;
})();

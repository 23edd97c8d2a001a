// The record in the browser, where pages go away without warning: a run's score and coins kept
// through a reload, a closed tab and another address, each done at once after the run; one tab
// playing at a time; no storage at all; a storage that refuses the store.
//
// Every page here runs in the driven mode: frames only when the test asks.

const FRAMES_PER_SECOND = 60;
const RECORD_KEY = 'gillwick-record';
export const launched = 'typeof Module !== "undefined" && Module.gillwickLaunched === true';

// Polls across a navigation, when the page has no document to ask for a moment.
async function untilLoaded(page, expression, what) {
  const deadline = Date.now() + 60000;
  for (;;) {
    try {
      if (await page.evaluate(expression)) return;
    } catch {
      // the old document is going, the new one not there yet
    }
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

async function progress(page) {
  return JSON.parse(await page.evaluate('Module.UTF8ToString(Module._gillwick_web_progress())'));
}

async function storedRecord(page) {
  return JSON.parse(await page.evaluate('Module.UTF8ToString(Module._gillwick_web_stored_record())'));
}

async function click(page, x, y) {
  for (const type of ['mousePressed', 'mouseReleased'])
    await page.send('Input.dispatchMouseEvent',
                    { type, x, y, button: 'left', buttons: type === 'mousePressed' ? 1 : 0, clickCount: 1 });
}

// From a fresh launch of a returning player: the title, a tap into the run, no jump; frames until
// the run is over and its end stored, and then `leave` in the same task, before the page can run
// anything else (IndexedDB's copy, begun at the store, cannot have finished). The record then.
async function playOneRun(page, size, leave = '') {
  // The title is the play scene's, up at about 7 s after its fade; at 10 s it takes the tap.
  await page.evaluate(`Module._gillwick_web_advance(${10 * FRAMES_PER_SECOND})`);
  await click(page, size.width / 2, size.height / 2);
  const live = await page.evaluate(`(() => {
    const progress = () => JSON.parse(Module.UTF8ToString(Module._gillwick_web_progress()));
    const runs = progress().playCount;
    for (let frames = 0; frames < ${120 * FRAMES_PER_SECOND}; frames += 10) {
      Module._gillwick_web_advance(10);
      const now = progress();
      if (now.playCount > runs) {
        now.copying = Module._gillwick_web_syncing() === 1;
        ${leave}
        return now;
      }
    }
    return null;
  })()`);
  if (!live) throw new Error('the run did not end within two minutes of game time');
  return live;
}

function sameProgress(stored, live) {
  return stored.bestScore === live.bestScore && stored.coins === live.coins && stored.playCount === live.playCount;
}

function describe(p) {
  return `best ${p.bestScore}, ${p.coins} coins, ${p.playCount} runs`;
}

// Each way of leaving right after a run, with no wait for IndexedDB: the next page finds the run.
export async function checkProgressSurvivesLeaving(browser, page, url, openPage, size, failures) {
  const ways = {
    'a reload': {
      leave: 'window.gillwickOldDocument = true; location.reload();',
      after: () => untilLoaded(page, `!window.gillwickOldDocument && ${launched}`, 'the game to launch again'),
    },
    'closing the tab': {
      leave: '',
      after: async () => {
        await browser.send('Target.closeTarget', { targetId: page.targetId });
        page = await openPage(url);
        await untilLoaded(page, launched, 'the game to launch in a new tab');
      },
    },
    'going to another address and back': {
      leave: 'location.href = "about:blank";',
      after: async () => {
        await untilLoaded(page, 'location.href === "about:blank"', 'the other address');
        await page.send('Page.navigate', { url });
        await untilLoaded(page, launched, 'the game to launch again');
      },
    },
  };
  for (const [way, { leave, after }] of Object.entries(ways)) {
    const live = await playOneRun(page, size, leave);
    await after();
    const stored = await storedRecord(page);
    failures.check(live.copying && sameProgress(stored, live),
                   `after ${way} at once after a run, its copy to IndexedDB begun, the record holds ` +
                   `that run (${describe(stored)}; the run left ${describe(live)})`);
  }
  return page;
}

// A second tab waits and offers to play; taking over stops the first, whose stores change nothing.
export async function checkOneTabPlays(browser, first, url, openPage, size, failures) {
  const second = await openPage(url);
  await untilLoaded(second, 'window.gillwickWaitingForTab === true', 'the second tab to wait');
  const waiting = await second.evaluate(`({
    text: document.getElementById('message-text').textContent,
    button: !document.getElementById('message-button').hidden,
    launched: typeof Module !== 'undefined' && Module.gillwickLaunched === true,
  })`);
  failures.check(/another tab/.test(waiting.text) && waiting.button && !waiting.launched,
                 `a second tab says the game is open in another tab and offers to play there ("${waiting.text}")`);

  await second.evaluate(`document.getElementById('message-button').click()`);
  await untilLoaded(second, launched, 'the second tab to launch');
  await untilLoaded(first, 'window.gillwickStopped === true', 'the first tab to stop');
  const stale = await progress(first);
  const played = await playOneRun(second, size);
  const mirror = await second.evaluate(`localStorage.getItem('${RECORD_KEY}')`);
  // The first tab's record is a run behind; storing it now must not bring it back.
  await first.evaluate('Module._gillwick_web_store()');
  await first.evaluate('new Promise((r) => setTimeout(r, 300))');
  const after = await second.evaluate(`localStorage.getItem('${RECORD_KEY}')`);
  const shown = await first.evaluate(`document.getElementById('message-text').textContent`);
  failures.check(/another tab/.test(shown) && after === mirror && stale.playCount < played.playCount,
                 `taken over, the first tab says so ("${shown}") and its store changes nothing ` +
                 `(it had ${stale.playCount} runs, the second ${played.playCount})`);
  await browser.send('Target.closeTarget', { targetId: first.targetId });
  await second.evaluate('window.gillwickOldDocument = true');
  await second.send('Page.reload');
  await untilLoaded(second, `!window.gillwickOldDocument && ${launched}`, 'the second tab to launch again');
  const stored = await storedRecord(second);
  failures.check(sameProgress(stored, played), `the record is the playing tab's (${describe(stored)})`);
  return second;
}

// Storage taken away or failing, by a script that runs before the page's own.
const NO_STORAGE = `
  Object.defineProperty(window, 'indexedDB', { get() { return undefined; } });
  Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('no storage here', 'SecurityError'); } });`;
const STORAGE_FULL = `
  IDBObjectStore.prototype.put = function () { throw new DOMException('full', 'QuotaExceededError'); };
  const setItem = Storage.prototype.setItem;
  Storage.prototype.setItem = function (key, value) {
    if (key === '${RECORD_KEY}') throw new DOMException('full', 'QuotaExceededError');
    return setItem.call(this, key, value);
  };`;

async function noticeShown(page) {
  return page.evaluate(`({
    kinds: window.gillwickNotices || [],
    text: getComputedStyle(document.getElementById('notice')).display !== 'none'
          ? document.getElementById('notice').textContent : '',
  })`);
}

export async function checkStorageMissingOrFailing(browser, url, openPage, failures) {
  let page = await openPage(url, NO_STORAGE);
  await untilLoaded(page, launched, 'the game to launch without storage');
  await page.evaluate(`Module._gillwick_web_advance(${8 * FRAMES_PER_SECOND})`);
  await page.evaluate('Module._gillwick_web_store()');
  let shown = await noticeShown(page);
  failures.check(JSON.stringify(shown.kinds) === '["unsaved"]' && /not be saved/.test(shown.text) &&
                 (await page.evaluate('Module.UTF8ToString(Module._gillwick_web_scene())')) !== '',
                 `without IndexedDB or localStorage the game runs and says once that nothing is saved ` +
                 `("${shown.text}", ${shown.kinds.length} notice)`);
  await browser.send('Target.closeTarget', { targetId: page.targetId });

  page = await openPage(url, STORAGE_FULL);
  await untilLoaded(page, launched, 'the game to launch with its storage full');
  await page.evaluate('Module._gillwick_web_store()');
  await untilLoaded(page, 'Module._gillwick_web_sync_failures() > 0', 'the copy to IndexedDB to fail');
  shown = await noticeShown(page);
  failures.check(JSON.stringify(shown.kinds) === '["failed"]' && /could not be saved/.test(shown.text),
                 `a store refused by both copies says so on the page ("${shown.text}")`);
  await browser.send('Target.closeTarget', { targetId: page.targetId });
}

// The game in headless Chromium against the same session run natively.
//
//   node page-test.mjs --web BUILD_WEB --native GILLWICK [--out FOLDER]
//
// One scripted session (a fixed clock, the back key closing the first launch's tutorial, a tap
// through the title into the run, jumps) is played twice: by the native binary headless, which
// writes offscreen screenshots, and by the page in its driven mode (frames of 1/60 s only when
// this script asks), with the key, the taps (a mouse click and touches) sent through the DevTools
// protocol and the screenshots taken by the browser.
// Each pair must agree within the tolerance below. Then the page is hidden (its record is stored
// and copied to IndexedDB), shown again and reloaded: the stored record must be the same. The page's
// console must show no error all along. Last, fresh profiles load the page in real time in two
// languages: each fetches only the font package it needs; the bytes and times are printed.
import { mkdtempSync, mkdirSync, readFileSync, writeFileSync, rmSync, statSync } from 'node:fs';
import { spawnSync } from 'node:child_process';
import os from 'node:os';
import path from 'node:path';
import { Browser, findChromium } from './cdp.mjs';
import { decodePng, comparePictures } from './png.mjs';
import { startServer } from '../../frontends/web/serve.mjs';
import { measureFirstLoad, describeLoad } from './first-load.mjs';
import { measureVisits, bodyBytes } from './visits.mjs';
import { checkPhoneScreen } from './screen-checks.mjs';
import { checkBlockedDownload, checkSandboxedFrame } from './loading-checks.mjs';
import { checkOneTabPlays, checkProgressSurvivesLeaving, checkStorageMissingOrFailing } from './record-checks.mjs';

// Native offscreen frames come from Mesa's llvmpipe, the page's from SwiftShader under ANGLE.
// Both rasterise the same triangles with the same textures, but they round texture filtering
// and blending differently by a level or two, and may put an edge pixel on the other side. So:
// the mean difference over all channels stays small, and only a thin share of pixels (edges)
// may differ by more than FAR_LEVEL. A wrong frame (a tap a frame late shows the fish or the
// camera elsewhere, a missing sprite, a wrong colour) fails both bounds by far.
const FAR_LEVEL = 48;
const MAX_MEAN_DIFFERENCE = 0.5;
const MAX_FAR_SHARE = 0.005;

const CLICK_SOUND = 'soundsAndroid/button.ogg';
const CLOCK = 1767225600; // 2026-01-01 00:00:00 UTC
const BOOT = 3600;
const WIDTH = 320, HEIGHT = 568, PIXEL_RATIO = 2; // CSS pixels: a 640 x 1136 canvas
const SESSION = {
  seconds: 15.5,
  // A first launch opens the tutorial over the title: the back key (Escape) closes it, once the
  // fade into the play scene (to 9.1 s) is over.
  back: 9.5,
  taps: [
    { at: 10.0, by: 'mouse' }, // through the title into the run
    { at: 12.0, by: 'space' }, // jumps: Space taps the middle, as on the desktop
    { at: 12.8, by: 'touch' },
    { at: 14.0, by: 'touch' },
  ],
  screenshots: [6.5, 8.8, 9.8, 11.0, 12.3, 15.0],
  // The browser takes the WebGL context away and gives it back: what follows must look the same.
  contextLoss: 6.0,
};

function parseArgs(argv) {
  const args = { out: null };
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, '');
    if (!['web', 'native', 'out'].includes(key) || argv[i + 1] === undefined) {
      console.error(`page-test: unknown or incomplete option ${argv[i]}`);
      process.exit(2);
    }
    args[key] = argv[i + 1];
  }
  if (!args.web || !args.native) {
    console.error('usage: node page-test.mjs --web BUILD_WEB --native GILLWICK [--out FOLDER]');
    process.exit(2);
  }
  return args;
}

// The frames the native driver has run when an event at `seconds` is delivered (before the
// frame that covers it updates), with the driver's own arithmetic.
function framesBefore(seconds) {
  const step = 1 / 60;
  let frames = 0;
  while (!(seconds < frames * step + step - 1e-9)) ++frames;
  return frames;
}

function runNative(binary, out) {
  // A record left by an earlier run would make this one a returning player's (no first-run
  // achievement, another poster), while the browser's profile is always new.
  const data = path.join(out, 'native-data');
  rmSync(data, { recursive: true, force: true });
  const args = ['--headless', '--seconds', String(SESSION.seconds), '--clock', String(CLOCK),
                '--boot-clock', String(BOOT), '--data-dir', data, '--back', String(SESSION.back),
                '--tap', SESSION.taps.map((t) => t.at).join(',')];
  const files = SESSION.screenshots.map((t) => path.join(out, `native-${t}.png`));
  SESSION.screenshots.forEach((t, i) => args.push('--screenshot', `${t}:${files[i]}`));
  const run = spawnSync(binary, args, { encoding: 'utf8', timeout: 120000 });
  if (run.status !== 0)
    throw new Error(`the native run failed (${run.status ?? run.signal}): ${run.stderr}`);
  // The summary is the last thing printed: one JSON object.
  const summary = JSON.parse(run.stdout.slice(run.stdout.indexOf('{')));
  return { pictures: files.map((f) => decodePng(readFileSync(f))), scene: summary.scene };
}

class Failures {
  constructor() {
    this.list = [];
  }
  check(ok, what) {
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
    if (!ok) this.list.push(what);
  }
}

// `initScript` runs in each document before the page's own scripts.
async function openPage(browser, url, consoleErrors,
                        { initScript = null, pixelRatio = PIXEL_RATIO, width = WIDTH, height = HEIGHT, mobile = false,
                          touch = true } = {}) {
  const page = await browser.newPage();
  page.on('Runtime.consoleAPICalled', (p) => {
    const text = p.args.map((a) => a.value ?? a.description).join(' ');
    if (p.type === 'error' || p.type === 'assert') consoleErrors.push(text);
    else if (p.type === 'warning') console.log(`     (console warning: ${text})`);
  });
  page.on('Runtime.exceptionThrown', (p) =>
    consoleErrors.push(p.exceptionDetails.exception?.description || p.exceptionDetails.text));
  page.on('Log.entryAdded', (p) => {
    if (p.entry.level === 'error') consoleErrors.push(`${p.entry.text} ${p.entry.url || ''}`);
  });
  await page.send('Runtime.enable');
  await page.send('Log.enable');
  await page.send('Page.enable');
  await page.send('Emulation.setDeviceMetricsOverride',
                  { width, height, deviceScaleFactor: pixelRatio, mobile });
  if (touch) await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  if (initScript) await page.send('Page.addScriptToEvaluateOnNewDocument', { source: initScript });
  await page.send('Page.navigate', { url });
  return page;
}

const launched = 'typeof Module !== "undefined" && Module.gillwickLaunched === true';

async function advanceTo(page, frames) {
  const done = await page.evaluate(`Module._gillwick_web_advance(0)`);
  if (frames > done) await page.evaluate(`Module._gillwick_web_advance(${frames - done})`);
}

// A tap at the middle of the canvas (the design centre, where the native run taps).
async function tap(page, by) {
  const x = WIDTH / 2, y = HEIGHT / 2;
  if (by === 'mouse') {
    for (const type of ['mousePressed', 'mouseReleased'])
      await page.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', buttons: type === 'mousePressed' ? 1 : 0, clickCount: 1 });
  } else if (by === 'space') {
    for (const type of ['keyDown', 'keyUp'])
      await page.send('Input.dispatchKeyEvent', { type, key: ' ', code: 'Space', text: type === 'keyDown' ? ' ' : undefined, windowsVirtualKeyCode: 32 });
  } else {
    await page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
    await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
}

async function pressBack(page) {
  for (const type of ['keyDown', 'keyUp'])
    await page.send('Input.dispatchKeyEvent', { type, key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 });
}

async function screenshot(page) {
  const shot = await page.send('Page.captureScreenshot', {
    format: 'png',
    clip: { x: 0, y: 0, width: WIDTH, height: HEIGHT, scale: 1 },
  });
  return Buffer.from(shot.data, 'base64');
}

async function playSession(browser, base, out, { pictures: natives, scene: nativeScene }, failures, consoleErrors) {
  const page = await openPage(browser, `${base}?step=driven&clock=${CLOCK}&boot=${BOOT}`, consoleErrors);
  await page.until(launched, 60000, 'the game to launch');
  // Sound: accepted before any gesture, but the browser holds the output until the first tap.
  const click = await page.evaluate(
      `Module.ccall('gillwick_web_play', 'number', ['string', 'number'], ['${CLICK_SOUND}', 0])`);
  failures.check(click >= 0 && await page.evaluate(`Module._gillwick_web_sound_state(${click})`) === 1 &&
                 await page.evaluate('Module._gillwick_web_sounds_playing()') === -1,
                 'before the first gesture a sound is taken and waits: the browser holds the output');
  const events = [
    { frames: framesBefore(SESSION.contextLoss), order: 0, loseContext: true },
    { frames: framesBefore(SESSION.back), order: 0, back: true },
    ...SESSION.taps.map((t) => ({ frames: framesBefore(t.at), order: 0, tap: t })),
    ...SESSION.screenshots.map((t, i) => ({ frames: framesBefore(t) + 1, order: 1, shot: i, at: t })),
  ].sort((a, b) => a.frames - b.frames || a.order - b.order);
  for (const event of events) {
    await advanceTo(page, event.frames);
    if (event.back) {
      await pressBack(page);
      continue;
    }
    if (event.loseContext) {
      await page.evaluate(`window.gillwickLoseContext = document.getElementById('canvas').getContext('webgl')
                               .getExtension('WEBGL_lose_context'); gillwickLoseContext.loseContext()`);
      await page.until('Module._gillwick_web_can_draw() === 0', 10000, 'the WebGL context to be lost');
      await page.evaluate('gillwickLoseContext.restoreContext()');
      await page.until('Module._gillwick_web_can_draw() === 1', 10000, 'the WebGL context to come back');
      failures.check(true, 'the WebGL context was lost and restored');
      continue;
    }
    if (event.tap) {
      await tap(page, event.tap.by);
      if (event.tap === SESSION.taps[0]) {
        // Browsers do not count Escape as a gesture that may start sound, so the tap is the first.
        // The sound waiting since the launch plays to its end in the browser's own time.
        await page.until(`Module._gillwick_web_sounds_playing() >= 0 && Module._gillwick_web_sound_state(${click}) === -1`,
                         10000, 'the first tap to start the sound output');
        failures.check(true, 'the first tap started the sound output and the waiting sound played to its end');
      }
      continue;
    }
    const png = await screenshot(page);
    writeFileSync(path.join(out, `web-${event.at}.png`), png);
    const d = comparePictures(decodePng(png), natives[event.shot], FAR_LEVEL);
    failures.check(d.meanDifference <= MAX_MEAN_DIFFERENCE && d.farShare <= MAX_FAR_SHARE,
                   `screenshot at ${event.at} s matches the native one (mean difference ` +
                   `${d.meanDifference.toFixed(3)} <= ${MAX_MEAN_DIFFERENCE}, ` +
                   `${(100 * d.farShare).toFixed(3)}% of pixels off by more than ${FAR_LEVEL} <= ` +
                   `${100 * MAX_FAR_SHARE}%, largest ${d.largest})`);
  }
  const pointed = SESSION.taps.filter((t) => t.by !== 'space').length;
  const keyed = SESSION.taps.length - pointed;
  failures.check(await page.evaluate('Module._gillwick_web_touches()') === pointed &&
                 await page.evaluate('Module._gillwick_web_key_taps()') === keyed,
                 `the game was given every tap (${SESSION.taps.length}), by the mouse, by touch and by Space`);
  // The arrows and the wheel step a strip of items: each press and each notch is one step.
  await page.send('Input.dispatchKeyEvent', { type: 'keyDown', key: 'ArrowRight', code: 'ArrowRight', windowsVirtualKeyCode: 39 });
  await page.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'ArrowRight', code: 'ArrowRight', windowsVirtualKeyCode: 39 });
  // Chromium hands the page a wheel of 200 device pixels as 100 CSS pixels at this ratio: a notch.
  for (let notch = 0; notch < 2; ++notch)
    await page.send('Input.dispatchMouseEvent', { type: 'mouseWheel', x: WIDTH / 2, y: HEIGHT / 2, deltaX: 0, deltaY: 200 });
  await page.until('Module._gillwick_web_steps() === 3', 5000, 'an arrow and two notches of the wheel to step');
  failures.check(true, 'an arrow key and two notches of the wheel gave three steps');
  const scene = await page.evaluate('Module.UTF8ToString(Module._gillwick_web_scene())');
  failures.check(scene === nativeScene, `the session ends in the same scene as natively (${scene}, ${nativeScene})`);
  return page;
}

async function checkRecordKept(browser, page, failures) {
  const syncsBefore = await page.evaluate('Module._gillwick_web_syncs_done()');
  // Another tab in front hides the page, as going to the home screen does on a phone.
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
  await page.until('document.visibilityState === "hidden"', 10000, 'the page to be hidden');
  await page.until(`Module._gillwick_web_syncs_done() > ${syncsBefore} && !Module._gillwick_web_syncing()`,
                   10000, 'the record to be copied to IndexedDB');
  // Hidden, the sound output is suspended as a whole; shown again, it runs on (after the checks below).
  await page.until('Module._gillwick_web_sounds_playing() === -1', 10000, 'the sound output to be suspended');
  failures.check(true, 'hidden, the page suspended its sound output');
  await browser.send('Target.closeTarget', { targetId });
  await browser.send('Target.activateTarget', { targetId: page.targetId });
  await page.until('document.visibilityState === "visible"', 10000, 'the page to be shown again');
  await page.until('Module._gillwick_web_sounds_playing() >= 0', 10000, 'the sound output to run again');
  failures.check(true, 'shown again, the sound output runs again');
  failures.check(await page.evaluate('Module._gillwick_web_sync_failures()') === 0,
                 'every copy of the record to IndexedDB succeeded');
  const stored = JSON.parse(await page.evaluate('Module.UTF8ToString(Module._gillwick_web_stored_record())'));
  // The old document answers until the new one replaces it: the mark tells them apart.
  await page.evaluate('window.gillwickOldDocument = true');
  await page.send('Page.reload');
  await page.until(`!window.gillwickOldDocument && ${launched}`, 60000, 'the game to launch again');
  const reloaded = JSON.parse(await page.evaluate('Module.UTF8ToString(Module._gillwick_web_stored_record())'));
  console.log(`     stored record before the reload: ${JSON.stringify(stored).slice(0, 300)}`);
  // "store" and "readFrom" tell how the store was found at launch: missing (none read) the first
  // time, read from the file after the reload.
  failures.check(stored.format > 0 && stored.launchCount >= 1, 'the record was stored when the page was hidden');
  failures.check(reloaded.store === 'read', `the reload read the stored record from IndexedDB (${reloaded.store})`);
  const { store: s1, readFrom: r1, ...before } = stored;
  const { store: s2, readFrom: r2, ...after } = reloaded;
  failures.check(JSON.stringify(after) === JSON.stringify(before), 'the reload found the same record');
}

// The font package each language needs (none for the languages the Latin font serves).
const FONT_PACKAGES = { 'en-US': null, 'ko-KR': 'gillwick-font-ko.data' };

async function checkFirstLoad(executable, base, web, language, failures, consoleErrors) {
  const load = await measureFirstLoad(executable, base, language, { onException: (e) => consoleErrors.push(e) });
  // Times are for the note (bench/web/first-load.mjs repeats them); they are not checked here.
  console.log(`     first load in ${describeLoad(load)}`);
  const fonts = Object.keys(load.sizes).filter((n) => n.startsWith('gillwick-font-') && n.endsWith('.data'));
  const wanted = FONT_PACKAGES[language];
  // The bar counted every byte of every file the game needed, as big as on disk.
  const counted = Object.entries(load.counted);
  const whole = counted.every(([name, p]) => p.received === p.total && p.received === statSync(path.join(web, name)).size);
  const every = Object.keys(load.sizes).filter((n) => /^gillwick.*\.(js|wasm|data)$/.test(n))
                      .every((n) => load.counted[n]);
  failures.check(whole && every && counted.length >= 3,
                 `the loading bar counted every byte of ${counted.map(([n]) => n).join(', ')}`);
  // In real time the boot clock runs (the runtime refuses CLOCK_BOOTTIME; a monotonic clock stands in).
  failures.check(load.bootSeconds > 0, `the boot clock runs in the browser (${load.bootSeconds} s)`);
  failures.check(JSON.stringify(fonts) === JSON.stringify(wanted ? [wanted] : []) && load.hasFont,
                 `in ${language} the page fetched only the font it needs (${fonts.join(', ') || 'none'}) ` +
                 `and the game has "${load.font}"`);
}

// A second visit fetches none of the game's files; the manifest is read with no installability
// error; with the server gone the game comes up from the service worker's cache.
async function checkVisits(executable, web, failures) {
  const visits = await measureVisits(executable, web);
  const mb = (b) => (b / 1048576).toFixed(2);
  const describe = (requests) => requests.map((r) => `${r.name} ${r.status}`).join(', ');
  const game = visits.second.requests.filter((r) => /\.(js|wasm|data)$/.test(r.name) && r.name !== 'sw.js');
  failures.check(visits.controlled && game.length === 0,
                 `a second visit fetched none of the game's files (${mb(bodyBytes(visits.first.requests))} MB ` +
                 `the first time, ${bodyBytes(visits.second.requests)} bytes now: ${describe(visits.second.requests)})`);
  failures.check(visits.manifest.name === 'Gillwick' && visits.manifest.errors.length === 0 &&
                 visits.manifest.installability.length === 0,
                 `Chromium reads the manifest (${visits.manifest.url}) with no error and no installability error ` +
                 `(${[...visits.manifest.errors, ...visits.manifest.installability].join(', ') || 'none'})`);
  failures.check(/Title|Play/.test(visits.offline.scene),
                 `with the server gone the game comes up from the cache (${visits.offline.scene})`);
}

// Without WebGL the page says so in place of the canvas, and fetches nothing of the game.
async function checkWithoutWebGL(executable, base, failures) {
  const browser = await Browser.launch(executable, { width: WIDTH, height: HEIGHT, extraArgs: ['--disable-webgl'] });
  try {
    const page = await browser.newPage();
    const fetched = [];
    page.on('Network.requestWillBeSent', (p) => fetched.push(path.basename(new URL(p.request.url).pathname)));
    await page.send('Network.enable');
    await page.send('Page.enable');
    const loaded = page.waitFor('Page.loadEventFired');
    await page.send('Page.navigate', { url: base });
    await loaded;
    const shown = await page.evaluate(`({
      message: getComputedStyle(document.getElementById('message')).display !== 'none'
               ? document.getElementById('message-text').textContent : '',
      canvas: getComputedStyle(document.getElementById('stage')).display !== 'none',
    })`);
    // The browser's own look at the manifest and the icon is not the game.
    const game = fetched.filter((n) => /^gillwick.*\.(js|wasm|data|json)$/.test(n));
    failures.check(/WebGL/.test(shown.message) && !shown.canvas && game.length === 0,
                   `without WebGL the page shows its message instead of the canvas and fetches nothing ` +
                   `of the game ("${shown.message.slice(0, 40)}…", ${game.join(', ') || 'nothing'} fetched)`);
  } finally {
    await browser.close();
  }
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const executable = findChromium();
  if (!executable) {
    console.error('page-test: no Chromium on PATH (install Debian\'s chromium, or set CHROMIUM)');
    process.exit(1);
  }
  const out = args.out ? path.resolve(args.out) : mkdtempSync(path.join(os.tmpdir(), 'gillwick-web-'));
  mkdirSync(out, { recursive: true });
  const failures = new Failures();
  const consoleErrors = [];

  const natives = runNative(args.native, out);
  const server = await startServer(args.web);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await Browser.launch(executable, { width: WIDTH, height: HEIGHT });
  try {
    const page = await playSession(browser, base, out, natives, failures, consoleErrors);
    await checkRecordKept(browser, page, failures);
    const url = `${base}?step=driven&clock=${CLOCK}&boot=${BOOT}`;
    // A small window (the game's shape, a sixteenth of the pixels to fill): these pages play whole
    // runs, and no picture is compared.
    const size = { width: WIDTH / 2, height: HEIGHT / 2 };
    const open = (address) => openPage(browser, address, consoleErrors, { pixelRatio: 1, ...size });
    const playing = await checkOneTabPlays(browser, page, url, open, size, failures);
    const last = await checkProgressSurvivesLeaving(browser, playing, url, open, size, failures);
    await browser.send('Target.closeTarget', { targetId: last.targetId });
    // The game says on stderr (the console's errors) that a store failed: expected here, and
    // nothing else.
    const storageErrors = [];
    await checkStorageMissingOrFailing(browser, url,
                                       (address, initScript) => openPage(browser, address, storageErrors, { initScript, pixelRatio: 1 }),
                                       failures);
    consoleErrors.push(...storageErrors.filter((e) => !/could not be copied to IndexedDB/.test(e)));
    // The refused download is on the console too, as the browser's own line.
    const loadErrors = [];
    const blocked = await openPage(browser, 'about:blank', loadErrors, { pixelRatio: 1 });
    await checkBlockedDownload(blocked, url, failures);
    await browser.send('Target.closeTarget', { targetId: blocked.targetId });
    consoleErrors.push(...loadErrors.filter((e) => !/ERR_BLOCKED_BY_CLIENT/.test(e)));
    await checkPhoneScreen((screen) => openPage(browser, url, consoleErrors, { mobile: true, ...screen }),
                           (page) => browser.send('Target.closeTarget', { targetId: page.targetId }), failures);
    // The frame's host page is a file of the game, which has no icon of its own.
    const hostErrors = [];
    const host = await openPage(browser, 'about:blank', hostErrors, { pixelRatio: 1 });
    await checkSandboxedFrame(browser, host, base, failures);
    await browser.send('Target.closeTarget', { targetId: host.targetId });
    consoleErrors.push(...hostErrors.filter((e) => !/favicon\.ico/.test(e)));
  } finally {
    await browser.close();
  }
  try {
    for (const language of Object.keys(FONT_PACKAGES))
      await checkFirstLoad(executable, base, args.web, language, failures, consoleErrors);
    await checkWithoutWebGL(executable, base, failures);
    await checkVisits(executable, args.web, failures);
  } finally {
    server.close();
  }
  for (const e of consoleErrors) console.log(`     console: ${e}`);
  failures.check(consoleErrors.length === 0, `the page's console showed no error (${consoleErrors.length})`);
  if (!args.out && failures.list.length === 0) rmSync(out, { recursive: true, force: true });
  else console.log(`screenshots in ${out}`);
  if (failures.list.length) {
    console.log(`${failures.list.length} check(s) failed`);
    process.exit(1);
  }
}

main().catch((e) => {
  console.error(`page-test: ${e.stack || e}`);
  process.exit(1);
});

// One first load of the page in a fresh Chromium profile, in real time, as a player has it: the
// bytes fetched (by file) and when the data came in, the runtime started, the record was read
// from IndexedDB, the game launched, the first frame was drawn and the title was on screen
// (milliseconds from the start of the navigation).
import path from 'node:path';
import { Browser } from './cdp.mjs';

export const VIEWPORT = { width: 320, height: 568, pixelRatio: 2 };

export async function measureFirstLoad(executable, base, language, { onException = () => {} } = {}) {
  const browser = await Browser.launch(executable, VIEWPORT);
  try {
    const page = await browser.newPage();
    let bytes = 0;
    const sizes = {};
    const urls = new Map();
    page.on('Network.responseReceived', (p) => urls.set(p.requestId, p.response.url));
    page.on('Network.loadingFinished', (p) => {
      bytes += p.encodedDataLength;
      const name = path.basename(new URL(urls.get(p.requestId) || base).pathname) || '/';
      sizes[name] = (sizes[name] || 0) + p.encodedDataLength;
    });
    page.on('Runtime.exceptionThrown', (p) => onException(p.exceptionDetails.exception?.description || p.exceptionDetails.text));
    await page.send('Network.enable');
    await page.send('Runtime.enable');
    const userAgent = (await browser.send('Browser.getVersion')).userAgent;
    await page.send('Emulation.setUserAgentOverride', { userAgent, acceptLanguage: language });
    await page.send('Emulation.setDeviceMetricsOverride', {
      width: VIEWPORT.width, height: VIEWPORT.height, deviceScaleFactor: VIEWPORT.pixelRatio, mobile: false,
    });
    await page.send('Page.navigate', { url: base });
    await page.until('window.gillwickFirstFrameAt', 60000, 'the first frame');
    const title = await page.until(
        'typeof Module !== "undefined" && Module._gillwick_web_scene && ' +
        '/Title|Play/.test(Module.UTF8ToString(Module._gillwick_web_scene())) && performance.now()',
        60000, 'the title');
    const times = await page.evaluate(`({
      data: Math.max(...performance.getEntriesByType('resource')
                       .filter((e) => /\\.(data|wasm)(\\?|$)/.test(e.name)).map((e) => e.responseEnd)),
      runtime: window.gillwickRuntimeAt,
      record: Module.gillwickRecordLoadedAt,
      launched: Module.gillwickLaunchedAt,
      firstFrame: window.gillwickFirstFrameAt,
    })`);
    times.title = title;
    const counted = await page.evaluate('window.gillwickLoadProgress');
    const bootSeconds = await page.evaluate('Module._gillwick_web_boot_seconds()');
    const font = await page.evaluate('Module.UTF8ToString(Module._gillwick_web_font())');
    const hasFont = await page.evaluate(`Module.ccall('gillwick_web_has_file', 'number', ['string'], ['${font}'])`) === 1;
    return { language, bytes, sizes, times, font, hasFont, counted, bootSeconds };
  } finally {
    await browser.close();
  }
}

export function describeLoad(load) {
  const mb = (b) => (b / 1048576).toFixed(2);
  const files = Object.entries(load.sizes).filter(([, b]) => b > 0).map(([n, b]) => `${n} ${mb(b)}`).join(', ');
  const t = Object.fromEntries(Object.entries(load.times).map(([k, v]) => [k, Math.round(v)]));
  return `${load.language}: ${mb(load.bytes)} MB (${files}); data in ${t.data} ms, runtime ${t.runtime} ms, ` +
         `record ${t.record} ms, launched ${t.launched} ms, first frame ${t.firstFrame} ms, title ${t.title} ms`;
}

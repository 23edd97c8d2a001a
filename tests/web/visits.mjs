// Visits of one profile: the first (the service worker taken on once the game is up), a second
// (what reaches the server before the title), then one with the server gone. Bytes are counted at
// the server (bodies sent), as the browser's own counts leave out what its service worker fetches.
import path from 'node:path';
import { Browser } from './cdp.mjs';
import { startServer } from '../../frontends/web/serve.mjs';

export const VIEWPORT = { width: 320, height: 568, pixelRatio: 2 };
const title = 'typeof Module !== "undefined" && Module.gillwickLaunched === true && ' +
              '/Title|Play/.test(Module.UTF8ToString(Module._gillwick_web_scene())) && performance.now()';

function countingServer(server) {
  let log = [];
  server.on('request', (request, response) => {
    // The server answers after a look at the file: its headers are caught on the way out.
    let length = 0;
    const writeHead = response.writeHead;
    response.writeHead = function (status, headers) {
      length = Number((headers && headers['Content-Length']) || 0);
      return writeHead.apply(this, arguments);
    };
    response.on('finish', () => log.push({
      name: path.basename(new URL(request.url, 'http://localhost').pathname) || '/',
      status: response.statusCode,
      bytes: response.statusCode === 200 && request.method === 'GET' ? length : 0,
    }));
  });
  return { take() { const taken = log; log = []; return taken; } };
}

// `network`: { latency ms, throughput bit/s } for the first visit (DevTools network emulation).
export async function measureVisits(executable, folder, { network = null, offline = true } = {}) {
  const server = await startServer(folder);
  const counter = countingServer(server);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await Browser.launch(executable, VIEWPORT);
  const result = {};
  try {
    const page = await browser.newPage();
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.send('Network.enable');
    await page.send('Emulation.setDeviceMetricsOverride', {
      width: VIEWPORT.width, height: VIEWPORT.height, deviceScaleFactor: VIEWPORT.pixelRatio, mobile: false,
    });
    if (network) {
      await page.send('Network.emulateNetworkConditions', {
        offline: false, latency: network.latency,
        downloadThroughput: network.throughput / 8, uploadThroughput: network.throughput / 8,
      });
    }
    await page.send('Page.navigate', { url: base });
    result.first = { title: await page.until(title, 300000, 'the title') };
    result.first.requests = counter.take();
    if (network) await page.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    // The worker has taken on the game once it is active: its install fetched and kept every file.
    await page.until('navigator.serviceWorker.ready.then((r) => r.active && r.active.state === "activated")',
                     120000, 'the service worker to be active');
    counter.take();

    await page.evaluate('window.gillwickOldDocument = true');
    await page.send('Page.navigate', { url: base });
    await page.until(`!window.gillwickOldDocument && (${title})`, 60000, 'the title on the second visit');
    result.second = { title: await page.evaluate('performance.now()'), requests: counter.take() };
    result.controlled = await page.evaluate('!!navigator.serviceWorker.controller');

    const manifest = await page.send('Page.getAppManifest');
    const installability = await page.send('Page.getInstallabilityErrors');
    result.manifest = {
      url: manifest.url,
      errors: manifest.errors.map((e) => e.message),
      installability: installability.installabilityErrors.map((e) => e.errorId),
      name: JSON.parse(manifest.data || '{}').name,
    };

    if (offline) {
      server.closeAllConnections();
      await new Promise((resolve) => server.close(resolve));
      await page.evaluate('window.gillwickOldDocument = true');
      await page.send('Page.navigate', { url: base });
      await page.until(`!window.gillwickOldDocument && (${title})`, 60000, 'the title with the server gone');
      result.offline = { scene: await page.evaluate('Module.UTF8ToString(Module._gillwick_web_scene())') };
    }
  } finally {
    await browser.close();
    if (server.listening) server.close();
  }
  return result;
}

export const bodyBytes = (requests) => requests.reduce((sum, r) => sum + r.bytes, 0);

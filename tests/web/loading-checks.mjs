// Loading where it goes wrong: a download that fails is said, with a button that tries again; a
// page in a sandboxed frame (no origin, no storage, no locks) still plays, unsaved.
import { Page } from './cdp.mjs';

const launched = 'typeof Module !== "undefined" && Module.gillwickLaunched === true';

export async function checkBlockedDownload(page, url, failures) {
  // The data package is refused by the network once; the page must say so and offer to retry.
  // The service worker, which would answer from its cache, is left out.
  await page.send('Network.enable');
  await page.send('Network.setBypassServiceWorker', { bypass: true });
  await page.send('Fetch.enable', { patterns: [{ urlPattern: '*gillwick.data*' }] });
  const stop = page.on('Fetch.requestPaused', (p) =>
    page.send('Fetch.failRequest', { requestId: p.requestId, errorReason: 'BlockedByClient' }).catch(() => {}));
  await page.send('Page.navigate', { url });
  await page.until('window.gillwickLoadFailed === 1', 30000, 'the download to fail');
  const shown = await page.evaluate(`({
    text: document.getElementById('message-text').textContent,
    button: !document.getElementById('message-button').hidden ? document.getElementById('message-button').textContent : '',
  })`);
  failures.check(/gillwick\.data/.test(shown.text) && shown.button !== '',
                 `a blocked download is named on the page with a button ("${shown.text}", "${shown.button}")`);
  stop();
  await page.send('Fetch.disable');
  await page.evaluate(`document.getElementById('message-button').click()`);
  await page.until(launched, 60000, 'the game to launch after the retry');
  failures.check(true, 'the retry fetched what was missing and the game launched');
}

// Evaluates in one frame of `page`, by the frame's own execution context (a frame the browser keeps
// in the page's process).
function frameInPage(page, frameId, contexts) {
  const evaluate = async (expression) => {
    const result = await page.send('Runtime.evaluate',
                                   { expression, contextId: contexts.get(frameId), returnByValue: true });
    if (result.exceptionDetails) throw new Error(`frame: ${result.exceptionDetails.text}`);
    return result.result.value;
  };
  return {
    evaluate,
    async until(expression, timeoutMs, what) {
      const deadline = Date.now() + timeoutMs;
      for (;;) {
        try {
          if (await evaluate(expression)) return;
        } catch {
          // the frame's document is being replaced
        }
        if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
        await new Promise((r) => setTimeout(r, 50));
      }
    },
  };
}

// The page inside <iframe sandbox="allow-scripts">, put into another page of the same server. Chromium runs such a
// frame in the page's process or in one of its own (a target of its own), by its version.
export async function checkSandboxedFrame(browser, page, base, failures) {
  const attached = [];
  const stopAttached = browser.on((m) => {
    if (m.method === 'Target.attachedToTarget' && m.sessionId === page.sessionId &&
        m.params.targetInfo.type === 'iframe')
      attached.push(m.params);
  });
  const contexts = new Map();
  const stopContexts = page.on('Runtime.executionContextCreated', (p) => {
    if (p.context.auxData?.isDefault) contexts.set(p.context.auxData.frameId, p.context.id);
  });
  const { frameTree } = await page.send('Page.getFrameTree');
  await page.send('Target.setAutoAttach', { autoAttach: true, waitForDebuggerOnStart: false, flatten: true });
  // A page of the same server holds the frame (any file does).
  await page.send('Page.navigate', { url: `${base}gillwick-font-ko.js` });
  await page.until('document.readyState === "complete"', 10000, 'the host page');
  await page.evaluate(`(() => {
    const frame = document.createElement('iframe');
    frame.sandbox = 'allow-scripts';
    frame.style.cssText = 'width: 320px; height: 568px; border: 0';
    frame.src = '${base}?step=driven';
    document.body.replaceChildren(frame);
  })()`);
  const inFrame = () => [...contexts.keys()].find((id) => id !== frameTree.frame.id);
  const deadline = Date.now() + 30000;
  while (!attached.length && !inFrame() && Date.now() < deadline) await new Promise((r) => setTimeout(r, 50));
  stopAttached();
  let frame;
  if (attached.length) {
    frame = new Page(browser, attached[0].targetInfo.targetId, attached[0].sessionId);
    await frame.send('Runtime.enable');
  } else if (inFrame()) {
    frame = frameInPage(page, inFrame(), contexts);
  } else {
    failures.check(false, 'the sandboxed frame could be reached');
    return;
  }
  await frame.until(launched, 60000, 'the game in the sandboxed frame to launch');
  await frame.evaluate('Module._gillwick_web_advance(60)');
  const state = await frame.evaluate(`({
    origin: origin,
    notices: window.gillwickNotices || [],
    scene: Module.UTF8ToString(Module._gillwick_web_scene()),
  })`);
  stopContexts();
  failures.check(state.origin === 'null' && JSON.stringify(state.notices) === '["unsaved"]' && state.scene !== '',
                 `in a sandboxed frame (origin ${state.origin}) the game runs and says it saves nothing ` +
                 `(${state.scene}, notices ${state.notices.join(', ')})`);
}

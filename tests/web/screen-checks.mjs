// The page on a phone: upright, the canvas covers the viewport with no more pixels than the art
// has, and the first tap asks for full screen; held sideways, the page asks to turn the phone.
const launched = 'typeof Module !== "undefined" && Module.gillwickLaunched === true';

// One page at a time: each holds the game's lock while it is open.
export async function checkPhoneScreen(openPage, closePage, failures) {
  const upright = await openPage({ width: 390, height: 844, pixelRatio: 3 });
  await upright.until(launched, 60000, 'the game to launch on the phone');
  await upright.evaluate('Module._gillwick_web_advance(30)');
  const canvas = await upright.evaluate(`(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, pixels: [c.width, c.height],
             viewport: [innerWidth, innerHeight] };
  })()`);
  failures.check(canvas.left === 0 && canvas.top === 0 && canvas.width === canvas.viewport[0] &&
                 canvas.height === canvas.viewport[1] && canvas.pixels[0] === 640 && canvas.pixels[1] === 1385,
                 `on a 390 x 844 phone at ratio 3 the canvas covers the viewport (${canvas.width} x ${canvas.height} ` +
                 `at ${canvas.left}, ${canvas.top}) with the art's pixels, not the screen's (${canvas.pixels.join(' x ')}, ` +
                 `not 1170 x 2532)`);
  await upright.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 195, y: 422, id: 1 }] });
  await upright.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await upright.until('window.gillwickAskedFullscreen === true', 5000, 'the first tap to ask for full screen');
  failures.check(true, 'the first tap on a phone asked for full screen');

  await closePage(upright);
  const sideways = await openPage({ width: 844, height: 390, pixelRatio: 3 });
  await sideways.until(launched, 60000, 'the game to launch on the phone held sideways');
  const turn = await sideways.evaluate(`getComputedStyle(document.getElementById('turn')).display`);
  failures.check(turn === 'flex', `a phone held sideways is asked to turn (${turn})`);
  await closePage(sideways);
  // A wide window with a mouse has a button beside the game that toggles full screen.
  const desktop = await openPage({ width: 1000, height: 600, pixelRatio: 1, mobile: false, touch: false });
  await desktop.until(launched, 60000, 'the game to launch in a wide window');
  const box = await desktop.evaluate(`(() => {
    const b = document.getElementById('fullscreen').getBoundingClientRect();
    const c = document.getElementById('canvas').getBoundingClientRect();
    return { x: b.left + b.width / 2, y: b.top + b.height / 2, shown: b.width > 0, besideGame: b.left >= c.right };
  })()`);
  const clickAt = async () => {
    for (const type of ['mousePressed', 'mouseReleased'])
      await desktop.send('Input.dispatchMouseEvent', { type, x: box.x, y: box.y, button: 'left', buttons: type === 'mousePressed' ? 1 : 0, clickCount: 1 });
  };
  await clickAt();
  await desktop.until('document.fullscreenElement !== null', 5000, 'full screen');
  await clickAt();
  await desktop.until('document.fullscreenElement === null', 5000, 'full screen to end');
  failures.check(box.shown && box.besideGame, 'in a wide window the button beside the game toggles full screen');
  await closePage(desktop);
}

// The page on a phone: upright, the canvas covers the viewport with no more pixels than the art
// has, and the first tap asks for full screen; held sideways, the page asks to turn the phone.
const launched = 'typeof Module !== "undefined" && Module.gillwickLaunched === true';

export async function checkPhoneScreen(openPage, failures) {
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

  const sideways = await openPage({ width: 844, height: 390, pixelRatio: 3 });
  const turn = await sideways.evaluate(`getComputedStyle(document.getElementById('turn')).display`);
  failures.check(turn === 'flex', `a phone held sideways is asked to turn (${turn})`);
  return [upright, sideways];
}

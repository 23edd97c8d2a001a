// Compares two pictures (the browser's and the game's own screenshots, read by png-io.mjs).
export { decodePng } from '../../frontends/web/png-io.mjs';

// How far two pictures of one size are apart, in colour (alpha is not compared: both are opaque
// frames). `far` is the share of pixels where some channel differs by more than `farLevel`.
export function comparePictures(a, b, farLevel = 48) {
  if (a.width !== b.width || a.height !== b.height)
    throw new Error(`sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  let sum = 0, farPixels = 0, largest = 0;
  const pixels = a.width * a.height;
  for (let p = 0; p < pixels; ++p) {
    let worst = 0;
    for (let c = 0; c < 3; ++c) {
      const d = Math.abs(a.rgba[p * 4 + c] - b.rgba[p * 4 + c]);
      sum += d;
      if (d > worst) worst = d;
    }
    if (worst > farLevel) ++farPixels;
    if (worst > largest) largest = worst;
  }
  return { meanDifference: sum / (pixels * 3), farShare: farPixels / pixels, largest };
}

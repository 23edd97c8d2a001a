// The small textures of the particle effects, drawn with cairo and returned as PNG bytes. White
// textures are tinted by the particle colours; the coin and the golden sparkle carry their own.
#pragma once

#include <vector>

namespace assetgen::particle_art {

using Png = std::vector<unsigned char>;

Png softPuff(int size);              // a round puff fading to its rim
Png starShard(int size);             // a four-pointed star with a glow
Png bubble(int size);                // a bubble: a ring with a highlight
Png goldSparkle(int size);           // a golden twinkle
Png coin(int size);                  // a gold coin seen from the front
Png confetti(int width, int height); // a paper rectangle with rounded corners
Png streamer(int width, int height); // a curled paper ribbon

} // namespace assetgen::particle_art

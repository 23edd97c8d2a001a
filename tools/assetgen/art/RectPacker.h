// Places rectangles on a sheet without overlap (the MaxRects method, best short side fit), turning
// a rectangle by 90 degrees where that fits it better. Deterministic: the same input gives the
// same placement.
#pragma once

#include <vector>

namespace assetgen::art {

struct PackItem {
    int w = 0, h = 0;
    bool mayRotate = true;
};

struct Placement {
    int x = 0, y = 0; // top-left on the sheet
    bool rotated = false; // occupies h x w
};

// Packs every item into a bin of the given size; false when they do not all fit. `out` is indexed
// like `items`.
bool packRects(const std::vector<PackItem>& items, int binW, int binH, std::vector<Placement>& out);

// The smallest power-of-two sheet, at most maxSide on each side, that holds every item (the
// placement goes to `out`); items are turned only where that makes a smaller sheet possible. False
// when even the largest sheet does not hold them.
bool packSmallest(const std::vector<PackItem>& items, int maxSide, int& binW, int& binH,
                  std::vector<Placement>& out);

} // namespace assetgen::art

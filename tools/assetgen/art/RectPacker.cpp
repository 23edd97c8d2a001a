/*
 * Finds a place for each rectangle on a sheet by keeping a list of the free areas left, which may
 * overlap one another. packRects sorts the items and feeds them one by one into a MaxRects bin,
 * which picks the tightest free area and then cuts the used part out of the whole list.
 * packSmallest runs packRects over sheet sizes of growing area, once with turning and once
 * without, and stops at the first size that works. Ties are settled by order alone, so the results
 * repeat.
 */
#include "tools/assetgen/art/RectPacker.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace assetgen::art {

namespace {

struct Free {
    int x, y, w, h;
};

// Shared edges count as inside, so two equal rectangles contain each other; the pruning in place
// depends on knowing that.
bool contains(const Free& a, const Free& b)
{
    return b.x >= a.x && b.y >= a.y && b.x + b.w <= a.x + a.w && b.y + b.h <= a.y + a.h;
}

class MaxRects {
public:
    MaxRects(int w, int h) { free_.push_back({0, 0, w, h}); }

    // Looks at each free area before choosing, then claims the best one. When nothing fits,
    // neither the free list nor `out` is changed.
    bool insert(const PackItem& item, Placement& out)
    {
        int bestShort = INT_MAX, bestLong = INT_MAX;
        Free best{};
        bool found = false, rotated = false;
        for (const Free& f : free_) {
            tryFit(f, item.w, item.h, false, bestShort, bestLong, best, found, rotated);
            if (item.mayRotate && item.w != item.h)
                tryFit(f, item.h, item.w, true, bestShort, bestLong, best, found, rotated);
        }
        if (!found) return false;
        out = {best.x, best.y, rotated};
        place(best);
        return true;
    }

private:
    static void tryFit(const Free& f, int w, int h, bool rot, int& bestShort, int& bestLong, Free& best,
                       bool& found, bool& rotated)
    {
        if (w > f.w || h > f.h) return;
        int leftH = f.w - w, leftV = f.h - h;
        int shortSide = std::min(leftH, leftV), longSide = std::max(leftH, leftV);
        // The smaller leftover decides, the larger one breaks ties: a 60 by 30 piece in a 100 by
        // 40 area leaves 40 and 10, so it scores 10, then 40. Being strict, the comparison lets
        // the first candidate win a full tie, and upright is tried before turned.
        if (shortSide < bestShort || (shortSide == bestShort && longSide < bestLong)) {
            bestShort = shortSide;
            bestLong = longSide;
            best = {f.x, f.y, w, h};
            found = true;
            rotated = rot;
        }
    }

    void place(const Free& used)
    {
        std::vector<Free> next;
        for (const Free& f : free_) {
            bool overlaps = used.x < f.x + f.w && used.x + used.w > f.x && used.y < f.y + f.h && used.y + used.h > f.y;
            if (!overlaps) {
                next.push_back(f);
                continue;
            }
            // Cuts the area into up to four strips around the used part, each at its full length,
            // so strips overlap at the corners. Placing 30 by 40 in the corner of a 100 by 100
            // area leaves 70 by 100 on the right and 100 by 60 below. Long strips keep room for
            // large pieces that a clean split would lose.
            if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
            if (used.x + used.w < f.x + f.w) next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
            if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
            if (used.y + used.h < f.y + f.h) next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
        }
        // Drop free rectangles held inside another.
        std::vector<Free> pruned;
        for (size_t i = 0; i < next.size(); ++i) {
            bool inside = false;
            for (size_t j = 0; j < next.size() && !inside; ++j) {
                if (i == j) continue;
                // Of two equal rectangles keep the first.
                if (contains(next[j], next[i]) && !(contains(next[i], next[j]) && j > i)) inside = true;
            }
            if (!inside) pruned.push_back(next[i]);
        }
        free_ = std::move(pruned);
    }

    std::vector<Free> free_;
};

} // namespace

bool packRects(const std::vector<PackItem>& items, int binW, int binH, std::vector<Placement>& out)
{
    // Big items first: the longer side, then the area, then the original order.
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        int la = std::max(items[a].w, items[a].h), lb = std::max(items[b].w, items[b].h);
        if (la != lb) return la > lb;
        return items[a].w * items[a].h > items[b].w * items[b].h;
    });
    MaxRects bin(binW, binH);
    out.assign(items.size(), Placement{});
    for (size_t i : order) {
        if (!bin.insert(items[i], out[i])) return false;
    }
    return true;
}

namespace {

// A turned layout on the same sheet must use less than 97 percent of the upright one's area to be
// preferred.
constexpr double kTighterShare = 0.97;

// Area of the box from the sheet's corner that holds every placed piece.
double usedArea(const std::vector<PackItem>& items, const std::vector<Placement>& at)
{
    int right = 0, bottom = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        right = std::max(right, at[i].x + (at[i].rotated ? items[i].h : items[i].w));
        bottom = std::max(bottom, at[i].y + (at[i].rotated ? items[i].w : items[i].h));
    }
    return static_cast<double>(right) * bottom;
}

} // namespace

bool packSmallest(const std::vector<PackItem>& items, int maxSide, int& binW, int& binH, std::vector<Placement>& out)
{
    std::vector<std::pair<int, int>> sizes;
    // Sides double from 64 up to maxSide, and neither may be more than twice the other: 512 by
    // 1024 is a candidate, 256 by 1024 is not.
    for (int w = 64; w <= maxSide; w *= 2)
        for (int h = 64; h <= maxSide; h *= 2)
            if (w >= h / 2 && h >= w / 2) sizes.push_back({w, h});
    std::stable_sort(sizes.begin(), sizes.end(), [](auto a, auto b) {
        if (a.first * a.second != b.first * b.second) return a.first * a.second < b.first * b.second;
        // Among equal areas the wider sheet is tried first, so 1024 by 512 comes before 512 by
        // 1024.
        return a.first > b.first;
    });
    long long area = 0;
    for (const PackItem& it : items) area += static_cast<long long>(it.w) * it.h;
    // Pieces are turned only where that packs better: onto a smaller sheet, or into a clearly
    // tighter corner of the same sheet.
    std::vector<PackItem> upright = items;
    for (PackItem& it : upright) it.mayRotate = false;
    for (auto [w, h] : sizes) {
        // A sheet smaller than the sum of the pieces cannot hold them, so the two packing runs are
        // skipped. The sum is 64 bits wide because many pieces together could exceed an int.
        if (static_cast<long long>(w) * h < area) continue;
        std::vector<Placement> plain, turned;
        const bool plainFits = packRects(upright, w, h, plain);
        const bool turnedFits = packRects(items, w, h, turned);
        if (!plainFits && !turnedFits) continue;
        const bool useTurned =
            turnedFits && (!plainFits || usedArea(items, turned) < kTighterShare * usedArea(upright, plain));
        out = useTurned ? turned : plain;
        binW = w;
        binH = h;
        return true;
    }
    return false;
}

} // namespace assetgen::art

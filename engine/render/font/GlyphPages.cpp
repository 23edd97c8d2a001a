#include "engine/render/font/GlyphPages.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int kInitialSide = 256;
constexpr int kPadding = 1;    // keeps linear filtering from bleeding between glyphs
constexpr int kWhiteBlock = 3; // a white texel with white all round it

// Pages are white with no coverage, so that filtering at a glyph's edge blends towards white.
std::vector<std::uint8_t> blankPixels(int width, int height)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0);
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    return pixels;
}

} // namespace

RefPtr<GlyphPages> GlyphPages::create(int maxPageSide)
{
    if (maxPageSide < kWhiteBlock + 2 * kPadding) return nullptr;
    auto pages = RefPtr<GlyphPages>::adopt(new GlyphPages());
    pages->maxPageSide_ = maxPageSide;
    pages->openPage(0);
    return pages;
}

void GlyphPages::openPage(int minWidth)
{
    const int width = std::min(std::max(kInitialSide, minWidth), maxPageSide_);
    const int height = std::min(kInitialSide, maxPageSide_);
    Page page;
    std::vector<std::uint8_t> pixels = blankPixels(width, height);
    // The white block is the page's first rectangle, at the top left.
    for (int row = 0; row < kWhiteBlock; ++row)
        for (int col = 0; col < kWhiteBlock; ++col)
            pixels[(static_cast<std::size_t>(kPadding + row) * width + kPadding + col) * 4 + 3] = 255;
    page.texture = Texture2D::createWithPixels(width, height, std::move(pixels));
    page.texture->setWhiteTexel(kPadding + kWhiteBlock / 2, kPadding + kWhiteBlock / 2);
    page.shelfX = kPadding + kWhiteBlock;
    page.shelfHeight = kPadding + kWhiteBlock;
    pages_.push_back(std::move(page));
}

Texture2D* GlyphPages::texture(int page)
{
    return page >= 0 && page < pageCount() ? pages_[static_cast<std::size_t>(page)].texture.get() : nullptr;
}

bool GlyphPages::place(int w, int h, int& page, int& x, int& y)
{
    if (w <= 0 || h <= 0 || w + kPadding > maxPageSide_ || h + kPadding > maxPageSide_) return false;
    if (placeOn(pages_.back(), w, h, x, y)) {
        page = pageCount() - 1;
        return true;
    }
    openPage(w + kPadding);
    page = pageCount() - 1;
    return placeOn(pages_.back(), w, h, x, y);
}

bool GlyphPages::placeOn(Page& page, int w, int h, int& x, int& y)
{
    const int width = page.texture->getPixelsWide();
    if (w + kPadding > width) return false;
    int shelfX = page.shelfX, shelfY = page.shelfY, shelfHeight = page.shelfHeight;
    if (shelfX + w + kPadding > width) {
        shelfY += shelfHeight;
        shelfX = 0;
        shelfHeight = 0;
    }
    int height = page.texture->getPixelsHigh();
    while (shelfY + h + kPadding > height) {
        if (height >= maxPageSide_) return false;
        height = std::min(height * 2, maxPageSide_);
    }
    if (height != page.texture->getPixelsHigh()) grow(page, height);
    x = shelfX + kPadding;
    y = shelfY + kPadding;
    page.shelfX = shelfX + w + kPadding;
    page.shelfY = shelfY;
    page.shelfHeight = std::max(shelfHeight, h + kPadding);
    return true;
}

void GlyphPages::grow(Page& page, int height)
{
    // New rows go below the old ones, so every placed glyph keeps its texels. A new size goes up
    // whole; that happens a few times in a page's life.
    Texture2D& texture = *page.texture;
    const int width = texture.getPixelsWide();
    std::vector<std::uint8_t> pixels = blankPixels(width, height);
    std::copy(texture.pixels().begin(), texture.pixels().end(), pixels.begin());
    texture.updatePixels(width, height, std::move(pixels));
}

} // namespace engine

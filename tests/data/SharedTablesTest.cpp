/*
 * Checks the constant tables that skin looks, backdrops and clock schemes draw on, by comparing a
 * few entries with expected numbers and by walking the rest in loops. A skin look holds indexes
 * instead of colours, so each one must fall inside the table it points to. The tests only read
 * constants and need no fixture or order.
 */
#include "game/data/SharedTables.h"

#include <gtest/gtest.h>

namespace {

using namespace gillwick;

TEST(SharedTables, SkinsTakeTheirColoursFromThePalette)
{
    EXPECT_EQ(kSkinLooks[42].palette, (std::array<int, 3>{9, 10, 11}));
    EXPECT_EQ(kSkinLooks[61].palette, (std::array<int, 3>{12, 13, 14}));
    EXPECT_EQ(kSkinLooks[58].palette, (std::array<int, 3>{6, 7, 8}));
    // All other skins start at palette entry 0, so a new skin with colours of its own must be
    // added to this exception list.
    for (int skin = 0; skin < kSkinCount; ++skin) {
        if (skin == 42 || skin == 58 || skin == 61) continue;
        EXPECT_EQ(kSkinLooks[skin].palette[0], 0) << "skin " << skin;
    }
    EXPECT_EQ(skinColor(61, 0), (Color3B{255, 228, 71}));
}

TEST(SharedTables, EveryIndexStaysInsideItsTable)
{
    for (int skin = 0; skin < kSkinCount; ++skin) {
        SCOPED_TRACE(skin);
        const SkinLook& look = kSkinLooks[skin];
        EXPECT_GE(look.backdrop, 0);
        EXPECT_LT(look.backdrop, kBackdropColorCount);
        EXPECT_GE(look.clockScheme, 0);
        EXPECT_LT(look.clockScheme, kClockSchemeCount);
        for (int entry : look.palette) {
            EXPECT_GE(entry, 0);
            EXPECT_LT(entry, kPaletteColorCount);
        }
    }
}

TEST(SharedTables, OnlyBackdropNineHasTwoOpacities)
{
    for (int entry = 0; entry < kBackdropColorCount; ++entry) {
        SCOPED_TRACE(entry);
        const BackdropColor& b = kBackdropColors[entry];
        // Users truncate the stored opacities.
        auto top = static_cast<int>(b.topOpacity), bottom = static_cast<int>(b.bottomOpacity);
        if (entry == 9) {
            EXPECT_EQ(top, 25);
            EXPECT_EQ(bottom, 76);
        } else {
            EXPECT_EQ(top, bottom);
        }
    }
    EXPECT_EQ(static_cast<int>(kBackdropColors[8].topOpacity), 86);
}

} // namespace

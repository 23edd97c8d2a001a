/*
 * Compares engine::Random48 draw for draw with the C library's srand48 family, and nextBelow with
 * the plain remainder of next.
 */
#include "engine/base/Random48.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

TEST(Random48, DrawsTheSameNumbersAsTheCLibrary)
{
    for (long seed : {0L, 1L, 42L, 1700000000L, -5L, 0x7fffffffL, 0x123456789L}) {
        SCOPED_TRACE(seed);
        ::srand48(seed);
        engine::Random48 ours;
        ours.seed(seed);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(ours.next(), ::lrand48()) << "draw " << i;
        ::srand48(seed);
        // The integer draws have moved both generators on, so both are seeded again before doubles
        // are compared.
        ours.seed(seed);
        for (int i = 0; i < 100; ++i) ASSERT_DOUBLE_EQ(ours.nextDouble(), ::drand48());
    }
}

TEST(Random48, ChoosesAmongNByModulo)
{
    // Equal seeds keep the two in step, so b supplies the raw draw that a reduces.
    engine::Random48 a, b;
    a.seed(7);
    b.seed(7);
    for (int i = 0; i < 100; ++i) {
        int choice = a.nextBelow(62);
        EXPECT_EQ(choice, static_cast<int>(b.next() % 62));
        EXPECT_GE(choice, 0);
        EXPECT_LT(choice, 62);
    }
}

} // namespace

#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

struct Counted : engine::Ref {
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};

struct Derived : Counted {};

// The forms that compiled before and dangled or leaked: a RefPtr read into a raw pointer (released
// at the end of the statement), a raw pointer silently adopted or shared, an unchecked downcast.
static_assert(!std::is_convertible_v<engine::RefPtr<Counted>, Counted*>);
static_assert(!std::is_convertible_v<Counted*, engine::RefPtr<Counted>>);
static_assert(!std::is_convertible_v<engine::RefPtr<Counted>, engine::RefPtr<Derived>>);
static_assert(!std::is_constructible_v<engine::RefPtr<Derived>, engine::RefPtr<Counted>>);
// What stays easy: upcasts, and lending either kind of pointer to a call.
static_assert(std::is_convertible_v<engine::RefPtr<Derived>, engine::RefPtr<Counted>>);
static_assert(std::is_convertible_v<engine::RefPtr<Derived>, engine::Borrowed<Counted>>);
static_assert(std::is_convertible_v<Derived*, engine::Borrowed<Counted>>);
static_assert(!std::is_convertible_v<engine::RefPtr<Counted>, engine::Borrowed<Derived>>);

TEST(RefPtr, SharesAndReleasesOwnership)
{
    {
        auto a = engine::RefPtr<Counted>::adopt(new Counted());
        EXPECT_EQ(a->referenceCount(), 1);
        engine::RefPtr<Counted> b = a;
        EXPECT_EQ(a->referenceCount(), 2);
        engine::RefPtr<Counted> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(c->referenceCount(), 2);
        c.reset();
        EXPECT_EQ(Counted::alive, 1);
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(RefPtr, CastsDownOnlyWhenAsked)
{
    engine::RefPtr<Counted> base = engine::RefPtr<Derived>::adopt(new Derived());
    engine::RefPtr<Derived> derived = engine::dynamicPointerCast<Derived>(base);
    ASSERT_TRUE(derived);
    EXPECT_EQ(derived.get(), base.get());
    EXPECT_EQ(base->referenceCount(), 2);

    auto plain = engine::RefPtr<Counted>::adopt(new Counted());
    EXPECT_FALSE(engine::dynamicPointerCast<Derived>(plain));
    EXPECT_EQ(plain->referenceCount(), 1);
}

TEST(Borrowed, LendsWithoutTakingOwnership)
{
    auto owner = engine::RefPtr<Derived>::adopt(new Derived());
    auto keep = [](engine::Borrowed<Counted> lent) { return engine::RefPtr<Counted>(lent); };
    engine::RefPtr<Counted> kept = keep(owner);
    EXPECT_EQ(owner->referenceCount(), 2);
    kept = keep(owner.get());
    EXPECT_EQ(owner->referenceCount(), 2);
    kept = keep(nullptr);
    EXPECT_FALSE(kept);
    EXPECT_EQ(owner->referenceCount(), 1);
}

} // namespace

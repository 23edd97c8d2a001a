/*
 * Checks the tooltip bubble: the comma grouping of its numbers, the progress line under an
 * achievement's description, the way it leans by column, and how it closes. Expected values come
 * from a record, a point and a slot width set by the tests, and are compared with the labels, body
 * and tail the tooltip exposes. A tooltip joins the scene first; an init call then lays it out.
 */
#include "game/ui/meta/TooltipLayer.h"

#include "MetaTestSupport.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <cstring>

using gillwick::TooltipLayer;

namespace {

class TooltipTest : public metatest::MetaFixture {
protected:
    // The scene holds the tooltip once the local pointer is gone, so the raw pointer is good only
    // while the tooltip stays in the scene.
    TooltipLayer* makeTooltip()
    {
        auto tooltip = TooltipLayer::create();
        EXPECT_TRUE(tooltip);
        scene->addChild(tooltip);
        return tooltip.get();
    }
    // Joins the text and the returned comma count so that one comparison covers both: "1000" gives
    // "1,000|1". The longest case, "2,147,483,647", takes 14 of the 20 bytes with its terminator.
    static std::string commas(const char* digits)
    {
        char out[20];
        const int count = gillwick::util_add_comma_to_num2(digits, out, sizeof out);
        return std::string(out) + "|" + std::to_string(count);
    }
};

TEST_F(TooltipTest, DigitsAreGroupedInThreesFromTheRight)
{
    struct Case {
        const char* digits;
        const char* expected;
    };
    for (const Case c : {Case{"", "|0"}, Case{"0", "0|0"}, Case{"999", "999|0"}, Case{"1000", "1,000|1"},
                         Case{"12345", "12,345|1"}, Case{"123456", "123,456|1"},
                         Case{"1000000", "1,000,000|2"}, Case{"2147483647", "2,147,483,647|3"}}) {
        SCOPED_TRACE(c.digits);
        EXPECT_EQ(commas(c.digits), c.expected);
    }
    // A result that would not fit leaves the buffer empty instead of running past it.
    char small[6] = "xxxxx";
    // "12,345" needs seven bytes with its terminator, so six are one too few and seven just
    // enough.
    EXPECT_EQ(gillwick::util_add_comma_to_num2("12345", small, sizeof small), -1);
    EXPECT_STREQ(small, "");
    char exact[7];
    EXPECT_EQ(gillwick::util_add_comma_to_num2("12345", exact, sizeof exact), 1);
    EXPECT_STREQ(exact, "12,345");
    EXPECT_EQ(gillwick::util_add_comma_to_num2(nullptr, exact, sizeof exact), -1);
}

TEST_F(TooltipTest, ProgressLinesReadTheRecordCappedAtTheGoal)
{
    auto& record = UserInfo();
    record.totalScore = 12345678;
    record.deathCounts = {};
    record.deathCounts[0] = 3;
    // The counts differ so that a mixed-up slot shows: index 16 reading this 40 would give "14 /
    // 14" instead of "13 / 14".
    record.deathCounts[1] = 40;
    record.deathCounts[2] = 13;
    record.deathCounts[6] = 1234;
    record.bestReachedCount = 2;
    record.launchCount = 4;
    record.coins = 250;
    record.achievementFlags = 0b111u | (1u << 27) | (1u << 30); // 4 of 0..26 don't count 27 and 30
    // Two bits of the first word and one of the second make three skins; counting bit 25 would
    // make four.
    record.unlockedSkinWords = {0x3u | (1u << 25), 0x1u, 0};    // bit 25 is past a word's skins

    struct Case {
        int index;
        const char* line; // null: no progress line
    };
    const Case cases[] = {
        {0, nullptr},
        {11, nullptr},
        {12, "1,000,000 / 1,000,000"},
        {13, "5,000,000 / 5,000,000"},
        {14, "10,000,000 / 10,000,000"},
        {15, "3 / 7"},
        {16, "13 / 14"},
        {17, "21 / 21"},
        {21, "1,000 / 1,000"},
        {22, "2 / 5"},
        {23, "4 / 5"},
        {24, "3 / 5"},
        {26, "3 / 26"},
        {27, "250 / 999"},
        {28, "3 / 10"},
        {29, "3 / 30"},
        {30, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        TooltipLayer* tooltip = makeTooltip();
        tooltip->initWithAchievementType({320, 600}, 170, c.index);
        ASSERT_NE(tooltip->getDescriptionLabel(), nullptr);
        // Without a progress line the description stays centred on the body instead of moving up.
        if (!c.line) {
            EXPECT_EQ(tooltip->getProgressLabel(), nullptr);
            EXPECT_EQ(tooltip->getDescriptionLabel()->getPosition(), tooltip->getBody()->getPosition());
            continue;
        }
        ASSERT_NE(tooltip->getProgressLabel(), nullptr);
        EXPECT_EQ(tooltip->getProgressLabel()->getString(), c.line);
        EXPECT_EQ(tooltip->getProgressLabel()->getTextColor(), engine::Color4B(0, 0, 0, 255));
        // The description moves up by half its height; the progress line sits one height below it.
        const float height = tooltip->getDescriptionLabel()->getContentSize().height;
        EXPECT_FLOAT_EQ(tooltip->getDescriptionLabel()->getPositionY(),
                        tooltip->getBody()->getPositionY() + height / 2);
        EXPECT_FLOAT_EQ(tooltip->getProgressLabel()->getPositionY(),
                        tooltip->getDescriptionLabel()->getPositionY() - height);
    }

    // A counter a damaged record made negative reads 0, not a minus sign among the commas.
    EXPECT_EQ(TooltipLayer::progressLine(-5, 999), "0 / 999");
}

TEST_F(TooltipTest, TheBubbleReachesAwayFromTheEdgeOfItsColumn)
{
    const engine::Vec2 at{320, 700};
    const float slot = 170;
    // Both 0 to 2 and 12 to 14 run through the three columns, and they take the two forms of
    // string key: index 0 reads AchievementDesc01, index 12 AchievementDesc13.
    for (int index : {0, 1, 2, 12, 13, 14, 30}) {
        SCOPED_TRACE(index);
        TooltipLayer* tooltip = makeTooltip();
        tooltip->initWithAchievementType(at, slot, index);
        engine::Label* description = tooltip->getDescriptionLabel();
        ASSERT_NE(description, nullptr);
        EXPECT_EQ(description->getString(),
                  gillwick::LocalizationManager::getInstance()->getLocalizationString(
                      (index + 1 < 10 ? "AchievementDesc0" : "AchievementDesc") + std::to_string(index + 1)));
        EXPECT_EQ(description->getTextColor(), engine::Color4B(7, 130, 255, 255));
        // Ten points of margin on each side of the text. The body is stretched to this width, so
        // its content width counts only together with its scale.
        const float width = description->getContentSize().width + 20;
        engine::Node* body = tooltip->getBody();
        ASSERT_NE(body, nullptr);
        EXPECT_FLOAT_EQ(body->getScaleX() * body->getContentSize().width, width);
        EXPECT_FLOAT_EQ(body->getPositionY(), at.y);
        const float left = body->getPositionX() - width / 2;
        const float right = body->getPositionX() + width / 2;
        engine::Node* tail = tooltip->getTail();
        ASSERT_NE(tail, nullptr);
        EXPECT_FLOAT_EQ(tail->getPositionY(), at.y - body->getContentSize().height / 2);
        // With a slot of 170 at x 320, the first column's bubble starts at 218 with its tail at
        // 269; the third's ends at 422 with its tail at 371.
        switch (index % 3) {
        case 0: // first column: the near end stays by the slot, the bubble reaches right
            EXPECT_FLOAT_EQ(left, at.x - slot * 0.6f);
            EXPECT_FLOAT_EQ(tail->getPositionX(), at.x - slot * 0.3f);
            EXPECT_TRUE(tail->isFlippedX());
            break;
        case 1:
            EXPECT_FLOAT_EQ(body->getPositionX(), at.x);
            EXPECT_FLOAT_EQ(tail->getPositionX(), at.x);
            EXPECT_FLOAT_EQ(tail->getRotation(), -5);
            break;
        case 2:
            EXPECT_FLOAT_EQ(right, at.x + slot * 0.6f);
            EXPECT_FLOAT_EQ(tail->getPositionX(), at.x + slot * 0.3f);
            break;
        }
    }
}

TEST_F(TooltipTest, ItGoesAfterTwoSecondsTellingItsOwnerOnce)
{
    TooltipLayer* tooltip = makeTooltip();
    // Keeps the tooltip alive for the checks made after it has left the scene.
    engine::RefPtr<TooltipLayer> held(tooltip);
    int closed = 0;
    tooltip->setCloseCallback([&](TooltipLayer* sender) {
        EXPECT_EQ(sender, tooltip);
        ++closed;
    });
    tooltip->initWithAchievementType({320, 600}, 170, 5);
    // The two runs bracket the limit: still there at 1.9 seconds, gone by 2.1.
    run(1.9f);
    EXPECT_EQ(tooltip->getParent(), scene);
    run(0.2f);
    EXPECT_EQ(tooltip->getParent(), nullptr);
    EXPECT_EQ(closed, 1);
    tooltip->removeThis(0);
    EXPECT_EQ(closed, 1);
}

TEST_F(TooltipTest, WithTouchOnATouchAnywhereIsSwallowedAndClosesItWhenItEnds)
{
    int below = 0;
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++below;
        return true;
    };
    director()->getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);

    TooltipLayer* tooltip = makeTooltip();
    int closed = 0;
    tooltip->setCloseCallback([&](TooltipLayer*) { ++closed; });
    tooltip->initWithStringKey({320, 300}, 130, 0);
    EXPECT_EQ(tooltip->getDescriptionLabel()->getString(),
              gillwick::LocalizationManager::getInstance()->getLocalizationString("TitleMessage"));
    EXPECT_FLOAT_EQ(tooltip->getBody()->getPositionX(), 320);
    tooltip->enableLayerTouch();
    step();

    engine::Touch t;
    t.begin(1, {30, 1100});
    director()->getEventDispatcher().dispatchTouchBegan(t);
    EXPECT_EQ(tooltip->getParent(), scene) << "it goes when the touch ends";
    director()->getEventDispatcher().dispatchTouchEnded(t);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(closed, 1);
    // The same point now reaches the listener beneath, so it was the tooltip that held back the
    // first touch.
    tap({30, 1100});
    EXPECT_EQ(below, 1);
    // The listener is tied to no node and holds `below` by reference, so it must go before that
    // variable does.
    director()->getEventDispatcher().removeEventListener(listener);
}

} // namespace

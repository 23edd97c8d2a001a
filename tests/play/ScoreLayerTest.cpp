/*
 * Drives the score display through its two layouts, during a run and at the result, and reads back
 * digits, titles, positions, opacities and sounds from its child nodes. The fixture routes audio
 * to a recording backend, so a test can count the best-score sound instead of playing it. A test
 * builds its display with makeDisplay, which sets the layout scale and both heights before the run
 * layout is applied, then calls updateScore and, for the result, setResultUIPosition. That last
 * call starts animations, so the tests step frames before checking where things settle. Screen
 * size and language must be set before makeDisplay, because the display is created and laid out
 * there.
 */
#include "game/play/ScoreLayer.h"

#include "PlayTestSupport.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <vector>

using gillwick::ScoreLayer;

namespace {

struct Digit {
    std::string text;
    float x;
    // Compares x exactly, without a tolerance. That works because the expected positions are whole
    // multiples of 19, which a float holds exactly.
    bool operator==(const Digit&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so a failed comparison prints digits such as
// "7"@0 rather than raw bytes.
void PrintTo(const Digit& d, std::ostream* out)
{
    *out << "\"" << d.text << "\"@" << d.x;
}

class ScoreLayerTest : public playtest::PlayFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes up first and comes down last, so the recording backend is
        // installed only while the base environment exists.
        PlayFixture::SetUp();
        engine::AudioEngine::setBackend(&audio);
    }
    void TearDown() override
    {
        // The audio engine holds a plain pointer to the audio member, which dies with the fixture
        // object. It has to be cleared here so that nothing reaches the backend afterwards.
        engine::AudioEngine::setBackend(nullptr);
        PlayFixture::TearDown();
    }
    int bestScoreSounds() const
    {
        int count = 0;
        // Matches the end of the path, so whatever folder the resource was resolved under does not
        // matter.
        for (const auto& sound : audio.sounds())
            count += sound.path.ends_with("soundsAndroid/best_score.ogg") ? 1 : 0;
        return count;
    }

    engine::RecordingAudioBackend audio;
    ScoreLayer* makeDisplay(float layoutScale = 1)
    {
        // Set before create, so the scale is in place whenever the display reads it.
        UserInfo().layoutScale = layoutScale;
        auto display = ScoreLayer::create();
        // ASSERT_TRUE cannot be used here: it returns without a value, and this function returns a
        // pointer.
        EXPECT_TRUE(display);
        display->setInGameY(1000);
        display->setResultY(0.85f * director()->getVisibleSize().height);
        display->setInGameUIPosition();
        scene->addChild(display);
        // The local reference ends here and the scene's child list keeps the display alive. The
        // returned pointer is therefore good only while the display stays in the scene.
        return display.get();
    }
    // The visible digits left to right.
    static std::vector<Digit> shown(const ScoreLayer* display)
    {
        std::vector<Digit> digits;
        // Goes by label index, not by sorting on x, so labels in the wrong order show up as a
        // mismatch. Hidden labels are skipped, whatever text they still hold.
        for (int i = 0; i < gillwick::kScoreDigitCount; ++i) {
            const engine::Label* label = display->getDigitLabel(i);
            if (label->isVisible()) digits.push_back({label->getString(), label->getPositionX()});
        }
        return digits;
    }
};

TEST_F(ScoreLayerTest, DigitsAreCentredAtAFixedPitch)
{
    struct Case {
        int score;
        std::vector<std::pair<const char*, float>> digits;
    };
    // Neighbouring digits are 38 units apart and the row is centred on 0, so n digits start at -(n
    // - 1) x 38 / 2. Four digits start at -57 and seven at -114. For 12345678 the first label
    // shows 12345678 / 1000000 = 12, and the other six show 345678.
    const Case cases[] = {
        {0, {{"0", 0}}},
        {7, {{"7", 0}}},
        {10, {{"1", -19}, {"0", 19}}},
        {1005, {{"1", -57}, {"0", -19}, {"0", 19}, {"5", 57}}},
        {12345, {{"1", -76}, {"2", -38}, {"3", 0}, {"4", 38}, {"5", 76}}},
        {1000000, {{"1", -114}, {"0", -76}, {"0", -38}, {"0", 0}, {"0", 38}, {"0", 76}, {"0", 114}}},
        {9876543, {{"9", -114}, {"8", -76}, {"7", -38}, {"6", 0}, {"5", 38}, {"4", 76}, {"3", 114}}},
        // Ten million and more: the millions digit holds the whole quotient.
        {12345678, {{"12", -114}, {"3", -76}, {"4", -38}, {"5", 0}, {"6", 38}, {"7", 76}, {"8", 114}}},
    };
    // One display serves the whole table, so going to a longer score must also move the digits
    // already showing.
    ScoreLayer* display = makeDisplay();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        display->updateScore(c.score);
        std::vector<Digit> expected;
        for (const auto& [text, x] : c.digits)
            expected.push_back({text, x});
        EXPECT_EQ(shown(display), expected);
    }
}

TEST_F(ScoreLayerTest, AFreshDisplayShowsNoDigitsAndScoreZeroShowsOnlyOne)
{
    ScoreLayer* display = makeDisplay();
    EXPECT_TRUE(shown(display).empty());
    display->updateScore(4321);
    // Coming down from four digits, three labels have to be hidden again. A negative score is then
    // shown as 0, and 99 checks that a hidden label comes back.
    display->updateScore(0);
    EXPECT_EQ(shown(display), (std::vector<Digit>{{"0", 0}}));
    display->updateScore(-50);
    EXPECT_EQ(shown(display), (std::vector<Digit>{{"0", 0}}));
    display->updateScore(99);
    EXPECT_EQ(shown(display), (std::vector<Digit>{{"9", -19}, {"9", 19}}));
}

TEST_F(ScoreLayerTest, TheRunLayoutShowsDigitsOnlyAtTheTopOfTheScreen)
{
    ScoreLayer* display = makeDisplay(1.2f);
    EXPECT_EQ(display->getPosition(), engine::Vec2(director()->getVisibleSize().width / 2, 1000));
    // The layout scale of 1.2 goes to the titles, not to the display node itself, which stays at
    // 1.
    EXPECT_FLOAT_EQ(display->getScale(), 1);
    EXPECT_EQ(display->getScoreTitle()->getOpacity(), 0);
    EXPECT_EQ(display->getBestTitle()->getOpacity(), 0);
    EXPECT_EQ(display->getBestValue()->getOpacity(), 0);
    EXPECT_EQ(display->getNewBadge(), nullptr);
    // The titles sit 60 units above and below the digits, times the layout scale: 60 x 1.2 = 72.
    EXPECT_FLOAT_EQ(display->getScoreTitle()->getPositionY(), 72);
    EXPECT_FLOAT_EQ(display->getBestTitle()->getPositionY(), -72);
    EXPECT_FLOAT_EQ(display->getScoreTitle()->getScale(), 1.2f);
    for (int i = 0; i < gillwick::kScoreDigitCount; ++i)
        EXPECT_EQ(display->getDigitLabel(i)->getFontFile(), "fonts/kimberley bl.ttf");
    // Valid indices are 0 to 6; one past the end gives null instead of a label.
    EXPECT_EQ(display->getDigitLabel(7), nullptr);
}

TEST_F(ScoreLayerTest, TheTitlesAreEnglishWhateverTheLanguage)
{
    UserInfo().language = gillwick::LanguageCode::Korean;
    ScoreLayer* display = makeDisplay();
    auto* strings = gillwick::LocalizationManager::getInstance();
    // Without this, a missing string that came back empty on both sides would satisfy the
    // comparison below.
    EXPECT_FALSE(display->getScoreTitle()->getString().empty());
    EXPECT_EQ(display->getScoreTitle()->getString(),
              strings->getLocalizationStringWithEnglish("ResultScore"));
    EXPECT_EQ(display->getBestTitle()->getString(), strings->getLocalizationStringWithEnglish("ResultBest"));
    // Proves that the Korean text differs from the English. If they were equal, the checks above
    // could not tell which language was used.
    EXPECT_NE(display->getScoreTitle()->getString(), strings->getLocalizationString("ResultScore"));
}

TEST_F(ScoreLayerTest, AtTheResultTheScoreGlidesGrowsAndShowsTheBestScoreBesideItsTitle)
{
    // A wide screen crops the design area, so the visible origin is not the design origin.
    director()->getOpenGLView()->setFrameSize({1080, 1440});
    // NoBorder takes the larger ratio, 1080 / 640 = 1.6875, so about 853 of the 1136 design units
    // stay visible and the origin moves up by about 141. This must precede makeDisplay, which
    // derives the result height from the visible size.
    director()->getOpenGLView()->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::NoBorder);
    ASSERT_NE(director()->getVisibleOrigin(), engine::Vec2(0, 0));
    ScoreLayer* display = makeDisplay(1.1f);
    display->updateScore(2500);
    display->setResultUIPosition(2500, 9000);
    // Stops partway through the fade, where the opacity must lie strictly between its two ends.
    // The 90 frames that follow let the movement and the fade finish.
    step(10);
    EXPECT_GT(display->getScoreTitle()->getOpacity(), 0);
    EXPECT_LT(display->getScoreTitle()->getOpacity(), 255);
    step(90);
    const engine::Size visible = director()->getVisibleSize();
    // The result height is measured from the bottom of the visible area, so the visible origin has
    // to be added to get scene coordinates.
    const engine::Vec2 target =
        engine::Vec2(visible.width / 2, 0.85f * visible.height) + director()->getVisibleOrigin();
    EXPECT_NEAR(display->getPositionX(), target.x, 1e-3);
    EXPECT_NEAR(display->getPositionY(), target.y, 1e-3);
    // The digit layer grows to 1.4 times the layout scale, here 1.54.
    EXPECT_NEAR(display->getDigitLayer()->getScale(), 1.1 * 1.4, 1e-5);
    EXPECT_EQ(display->getScoreTitle()->getOpacity(), 255);
    EXPECT_EQ(display->getBestTitle()->getOpacity(), 255);
    EXPECT_EQ(display->getBestValue()->getOpacity(), 255);
    EXPECT_EQ(display->getBestValue()->getString(), "9000");
    // Centred on their positions, the title and the value leave 5 units between them.
    const engine::Label* title = display->getBestTitle();
    const engine::Label* value = display->getBestValue();
    // The content size is unscaled, so half the drawn width is width x 1.1 / 2. The gap of 5 is
    // not multiplied by the layout scale.
    const float titleRight = title->getPositionX() + title->getContentSize().width * 1.1f / 2;
    const float valueLeft = value->getPositionX() - value->getContentSize().width * 1.1f / 2;
    EXPECT_NEAR(valueLeft - titleRight, 5, 1e-3);
    EXPECT_FLOAT_EQ(title->getPositionY(), -66);
    EXPECT_EQ(display->getNewBadge(), nullptr);
    EXPECT_EQ(bestScoreSounds(), 0);
}

TEST_F(ScoreLayerTest, ReachingTheBestScoreShowsAPulsingBadgeAboveTheTitle)
{
    // Equalling the best score is enough for the badge, even when both are 0.
    for (int score : {0, 31337}) {
        SCOPED_TRACE(score);
        ScoreLayer* display = makeDisplay(1);
        display->updateScore(score);
        display->setResultUIPosition(score, score);
        engine::Sprite* badge = display->getNewBadge();
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(bestScoreSounds(), 1);
        const engine::Label* title = display->getScoreTitle();
        EXPECT_FLOAT_EQ(badge->getPositionX(), title->getPositionX());
        // The badge's lower edge is 1 unit above the title's upper edge. Content sizes can be used
        // unscaled because the layout scale is 1.
        EXPECT_NEAR(badge->getPositionY(),
                    title->getPositionY() + title->getContentSize().height / 2 +
                        badge->getContentSize().height / 2 + 1,
                    1e-3);
        // The pulse is sampled once a frame and may peak between two frames, hence the tolerance
        // of 0.01 on the maximum.
        float largest = 0;
        for (int frame = 0; frame < 60; ++frame) {
            step();
            largest = std::max(largest, badge->getScale());
        }
        EXPECT_NEAR(largest, 1.2f, 0.01f);
        // A second call does not stack a second badge.
        display->setResultUIPosition(score, score);
        EXPECT_EQ(display->getNewBadge(), badge);
        EXPECT_EQ(bestScoreSounds(), 1);
        // The next score starts with an empty scene and no recorded sounds; otherwise its count of
        // best-score sounds would be 2. The display pointer must not be used after this.
        display->removeFromParent();
        audio.clear();
    }
}

} // namespace

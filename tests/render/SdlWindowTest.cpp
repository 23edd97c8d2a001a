// The desktop window's input and state, driven through SDL's offscreen video driver: mouse and
// fingers become one-by-one touches at design points, Escape, Backspace and the Android back key
// the back key, minimising and restoring the background and foreground handlers, and closing the
// window the background handler before the end.
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/core/Director.h"
#include "engine/core/EventListener.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Pushes hand-made SDL events into SDL's queue and lets pollEvents(0) turn them into engine
// touches, keys and background changes. Listeners attached to a running scene, and the window's
// two handlers, append what reaches them to the fixture's vectors, which the tests then compare
// with the expected sequence. Nothing is recorded until pollEvents() runs, so a test pushes its
// events first, polls, and then checks. The frame is half the 640 x 1136 design size each way, so
// one frame point is two design points.
constexpr engine::Size kFrame{320, 568};

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SDL picks its video driver when the video subsystem starts, so the variable has to be
        // set before the window is created.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        auto* director = engine::Director::getInstance();
        // The Director is shared by the whole process; the reset drops the scene and view an
        // earlier test may have left.
        director->reset();
        engine::GLView::setDefaultFrameSize(kFrame);
        director->setOpenGLView(engine::GLView::create("window test").get());
        director->getOpenGLView()->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::ShowAll);
        std::string error;
        window_ = engine::SdlWindow::create("Gillwick", kFrame, &error);
        ASSERT_TRUE(window_) << "no window on SDL's offscreen video driver (SDL2 and Mesa's EGL, which "
                                "scripts/install-deps.sh installs): "
                             << error;
        window_->setHandlers(
            {[this] { states_.push_back("background"); }, [this] { states_.push_back("foreground"); }});

        scene_ = engine::Scene::create();
        director->runWithScene(scene_.get());
        auto touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            record("began", t);
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch* t, engine::Event*) { record("moved", t); };
        touches->onTouchEnded = [this](engine::Touch* t, engine::Event*) { record("ended", t); };
        director->getEventDispatcher().addEventListenerWithSceneGraphPriority(touches.get(), scene_.get());
        auto keys = engine::EventListenerKeyboard::create();
        // A key leaves a number in keys_: 1 for Back pressed, -1 for Back released, 0 for another
        // key either way. Escape down and up therefore reads 1, -1, and Enter shows up as zeros.
        keys->onKeyPressed = [this](engine::KeyCode k, engine::Event*) {
            keys_.push_back(k == engine::KeyCode::Back ? 1 : 0);
        };
        // log_ takes releases but not presses, so a tap and its key can be compared in order
        // without the press in between.
        keys->onKeyReleased = [this](engine::KeyCode k, engine::Event*) {
            keys_.push_back(k == engine::KeyCode::Back ? -1 : 0);
            released_.push_back(k);
            log_.push_back("key");
        };
        director->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys.get(), scene_.get());
    }
    void TearDown() override
    {
        engine::Director::getInstance()->reset();
        window_.reset();
        unsetenv("SDL_VIDEODRIVER");
    }
    void record(const char* what, engine::Touch* t)
    {
        touches_.push_back({what, t->getId(), t->getLocation()});
        log_.push_back(what);
    }
    // Takes the event by value, and SDL copies it into its queue, so a caller can change its own
    // event and push it again, as the finger and wheel tests do.
    void push(SDL_Event e)
    {
        e.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&e);
    }
    // x and y are window points with y down. SDL_TOUCH_MOUSEID as `which` marks a mouse event that
    // SDL made from a finger.
    void mouse(Uint32 type, int x, int y, Uint32 which = 0)
    {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.which = which;
            e.motion.windowID = 1;
        } else {
            e.button.x = x, e.button.y = y, e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
        }
        push(e);
    }
    // The zeroed event has repeat 0, a first press; tests of a held key build their own event with
    // repeat 1.
    void key(Uint32 type, SDL_Keycode code)
    {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        push(e);
    }
    void windowEvent(Uint8 what)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    }
    // The design point a window point shows, computed from the window's size and the fit.
    engine::Vec2 designAt(float x, float y)
    {
        engine::Size w = window_->windowSize();
        // First from window points to frame points, in case the window is not the size asked for.
        // In a 320 x 568 window the point (80, 284) stays (80, 284) and becomes the design point
        // (160, 568).
        float fx = x * kFrame.width / w.width, fy = y * kFrame.height / w.height;
        // 640 x 1136 shown on 320 x 568: scale 0.5, no bars; y up.
        return {fx / 0.5f, (kFrame.height - fy) / 0.5f};
    }

    struct Seen {
        std::string what;
        int id;
        engine::Vec2 at;
    };
    std::unique_ptr<engine::SdlWindow> window_;
    engine::RefPtr<engine::Scene> scene_;
    std::vector<Seen> touches_;
    std::vector<int> keys_;
    std::vector<engine::KeyCode> released_;
    std::vector<std::string> log_; // touches and released keys, in order
    std::vector<std::string> states_;
};

TEST_F(SdlWindowTest, MouseAndFingersAreTouchesAtDesignPoints)
{
    engine::Size w = window_->windowSize();
    int x = static_cast<int>(w.width / 4), y = static_cast<int>(w.height / 2);
    mouse(SDL_MOUSEMOTION, x, y); // no button: nothing
    mouse(SDL_MOUSEBUTTONDOWN, x, y);
    mouse(SDL_MOUSEMOTION, x + 10, y);
    mouse(SDL_MOUSEBUTTONUP, x + 10, y + 4);
    mouse(SDL_MOUSEBUTTONDOWN, x, y, SDL_TOUCH_MOUSEID); // a finger's mouse echo: ignored
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    // SDL gives a finger's place as a fraction of the window, y down: 0.5 and 0.25 are 160 and 142
    // frame points, and the design point is (160 / 0.5, (568 - 142) / 0.5) = (320, 852).
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    push(finger);
    finger.type = SDL_FINGERUP;
    push(finger);
    ASSERT_TRUE(window_->pollEvents(0));

    // Three from the mouse and two from the finger; the hover and the echo would each have shown
    // up as extra entries.
    ASSERT_EQ(touches_.size(), 5u);
    EXPECT_EQ(touches_[0].what, "began");
    EXPECT_EQ(touches_[1].what, "moved");
    EXPECT_EQ(touches_[2].what, "ended");
    EXPECT_EQ(touches_[0].id, touches_[2].id);
    auto near = [](engine::Vec2 a, engine::Vec2 b) {
        return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
    };
    EXPECT_TRUE(near(touches_[0].at, designAt(static_cast<float>(x), static_cast<float>(y))));
    EXPECT_TRUE(near(touches_[2].at, designAt(static_cast<float>(x + 10), static_cast<float>(y + 4))));
    EXPECT_EQ(touches_[3].what, "began");
    EXPECT_NE(touches_[3].id, touches_[0].id) << "a new touch, a new id";
    EXPECT_TRUE(near(touches_[3].at, {320, 852})) << "a finger at half the width, a quarter down";
    EXPECT_EQ(touches_[4].what, "ended");
}

TEST_F(SdlWindowTest, EscapeBackspaceAndTheAndroidBackKeyAreTheBackKey)
{
    // The letter is the control: it must leave no entry at all, not even a 0, so eight events
    // beyond it would be too many and six are expected.
    for (SDL_Keycode code : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK, SDLK_a}) {
        key(SDL_KEYDOWN, code);
        key(SDL_KEYUP, code);
    }
    ASSERT_TRUE(window_->pollEvents(0));
    EXPECT_EQ(keys_, (std::vector<int>{1, -1, 1, -1, 1, -1}));
}

TEST_F(SdlWindowTest, SpaceAndEnterTapTheMiddleOfTheScreen)
{
    for (SDL_Keycode code : {SDLK_SPACE, SDLK_RETURN, SDLK_KP_ENTER, SDLK_a}) {
        key(SDL_KEYDOWN, code);
        key(SDL_KEYUP, code);
    }
    SDL_Event held{};
    held.type = SDL_KEYDOWN;
    held.key.keysym.sym = SDLK_SPACE;
    held.key.repeat = 1; // a held key's repeats are not more taps
    push(held);
    ASSERT_TRUE(window_->pollEvents(0));

    // Three keys, a began and an ended each. The letter and the repeated Space add nothing.
    ASSERT_EQ(touches_.size(), 6u);
    for (std::size_t i = 0; i < touches_.size(); i += 2) {
        SCOPED_TRACE(i);
        EXPECT_EQ(touches_[i].what, "began");
        EXPECT_EQ(touches_[i + 1].what, "ended");
        EXPECT_EQ(touches_[i].id, touches_[i + 1].id);
        EXPECT_NEAR(touches_[i].at.x, 320, 0.01f);
        EXPECT_NEAR(touches_[i].at.y, 568, 0.01f);
        if (i > 0) {
            EXPECT_NE(touches_[i].id, touches_[i - 2].id);
        }
    }
    // Also holds when no key was recorded; what it rules out is a 1 or a -1.
    EXPECT_EQ(std::count(keys_.begin(), keys_.end(), 0), static_cast<long>(keys_.size()))
        << "they are not the back key";
}

TEST_F(SdlWindowTest, EnterIsAKeyAfterItsTapAndArrowsAndTheWheelStepLeftAndRight)
{
    key(SDL_KEYDOWN, SDLK_RETURN);
    key(SDL_KEYUP, SDLK_RETURN);
    ASSERT_TRUE(window_->pollEvents(0));
    EXPECT_EQ(log_, (std::vector<std::string>{"began", "ended", "key"}));
    EXPECT_EQ(released_, (std::vector<engine::KeyCode>{engine::KeyCode::Enter}));
    // Drops Enter so that the list checked at the end starts with the first arrow.
    released_.clear();

    key(SDL_KEYDOWN, SDLK_RIGHT);
    SDL_Event held{};
    held.type = SDL_KEYDOWN;
    held.key.keysym.sym = SDLK_RIGHT;
    held.key.repeat = 1; // a held arrow keeps stepping
    push(held);
    key(SDL_KEYUP, SDLK_RIGHT);
    // No key up follows, yet a Left release is expected: an arrow's step comes with its key down,
    // and the key up of Right above adds none.
    key(SDL_KEYDOWN, SDLK_LEFT);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2; // two notches down: two items on
    push(wheel);
    wheel.wheel.y = 1;
    push(wheel);
    wheel.wheel.y = 1;
    // A flipped wheel reports the opposite sign, so 1 here counts as -1 and steps right.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    push(wheel);
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    wheel.wheel.y = 1000; // a wild spin still steps a few
    push(wheel);
    ASSERT_TRUE(window_->pollEvents(0));
    using engine::KeyCode;
    // In order: Right and its repeat, Left, two Rights for -2, a Left for 1, a Right for the
    // flipped 1, and five Lefts, which is where the spin of 1000 is cut off.
    EXPECT_EQ(released_, (std::vector<KeyCode>{KeyCode::Right, KeyCode::Right, KeyCode::Left, KeyCode::Right,
                                               KeyCode::Right, KeyCode::Left, KeyCode::Right, KeyCode::Left,
                                               KeyCode::Left, KeyCode::Left, KeyCode::Left, KeyCode::Left}));
    EXPECT_EQ(touches_.size(), 2u) << "only Enter's tap";
}

TEST_F(SdlWindowTest, MinimisingAndRestoringCallTheHandlersOnceEach)
{
    // Minimising and losing focus arrive together and both could mean background; the second must
    // not call the handler again. The same goes for restoring and gaining focus below.
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(window_->pollEvents(0));
    EXPECT_TRUE(window_->isInBackground());
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(window_->pollEvents(0));
    EXPECT_EQ(states_, (std::vector<std::string>{"background", "foreground"}));
}

TEST_F(SdlWindowTest, ClosingRunsTheBackgroundHandlerFirst)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // False tells the caller to stop its loop; the handler has already run by the time it returns.
    EXPECT_FALSE(window_->pollEvents(0));
    EXPECT_EQ(states_, (std::vector<std::string>{"background"}));
}

} // namespace

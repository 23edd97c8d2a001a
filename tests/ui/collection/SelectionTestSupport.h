// Shared by the skin selection tests: the meta fixture (a headless director on the game's assets,
// a recording host and audio back end) with a new player's record, a finger that touches through
// the event dispatcher as the platform's input does, and the screen built as the hub builds it.
#pragma once

#include "ui/meta/MetaTestSupport.h"

#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/io/FileUtils.h"
#include "game/ui/collection/ZovuvuSelectionLayer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace selectiontest {

// One finger: each call is one event of the platform's.
class Finger {
public:
    explicit Finger(int id) : id_(id) {}
    void down(engine::Vec2 at)
    {
        touch_.begin(id_, at);
        dispatcher().dispatchTouchBegan(touch_);
    }
    void moveTo(engine::Vec2 at)
    {
        touch_.moveTo(at);
        dispatcher().dispatchTouchMoved(touch_);
    }
    void up() { dispatcher().dispatchTouchEnded(touch_); }
    void cancel() { dispatcher().dispatchTouchCancelled(touch_); }

private:
    static engine::EventDispatcher& dispatcher()
    {
        return engine::Director::getInstance()->getEventDispatcher();
    }
    int id_;
    engine::Touch touch_;
};

inline void pressKey(engine::KeyCode key)
{
    auto& dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher.dispatchKey(key, true);
    dispatcher.dispatchKey(key, false);
}

class SelectionFixture : public metatest::MetaFixture {
protected:
    void SetUp() override
    {
        MetaFixture::SetUp();
        record().init(); // a new player: skin 0 and the golden fish, skin 0 worn
        record().language = gillwick::LanguageCode::English;
    }

    static gillwick::UserInfo& record() { return UserInfo(); }

    // Builds the screen (create, initMainLayer) and opens it (initScrolls, showLayer), then lets
    // the move to the current choice finish.
    gillwick::ZovuvuSelectionLayer* open()
    {
        if (!screen) {
            auto made = gillwick::ZovuvuSelectionLayer::create();
            made->initMainLayer();
            made->setCloseCallback([this](engine::Node* sender) {
                closes.push_back(sender ? sender->getTag() : -1);
            });
            made->setShareCallback([this] { ++shares; });
            scene->addChild(made, 100);
            screen = made.get();
        }
        screen->initScrolls();
        screen->showLayer();
        settle();
        return screen;
    }
    // Lets every move of the strip and the items end.
    void settle() { step(30); }
    // Brings item `item` to the centre as the arrow keys do, and waits.
    void centre(int item)
    {
        screen->directMoveScrollToIndex(item - 1);
        settle();
    }
    // Taps a button where it shows on screen.
    void tapButton(const engine::Node* button)
    {
        Finger finger(++touchId);
        finger.down(gillwick::ZovuvuSelectionLayer::worldCentreOf(button));
        finger.up();
    }
    engine::Vec2 screenCentre() const
    {
        const engine::Size size = director()->getVisibleSize();
        return director()->getVisibleOrigin() + engine::Vec2(size.width / 2, size.height / 2);
    }

    // The files played since the last clear, in order, as the game names them.
    std::vector<std::string> played() const
    {
        const std::string root = engine::FileUtils::getInstance().getAssetRoot() + "/";
        std::vector<std::string> paths;
        for (const auto& sound : audio.sounds()) {
            const bool under = sound.path.compare(0, root.size(), root) == 0;
            paths.push_back(under ? sound.path.substr(root.size()) : sound.path);
        }
        return paths;
    }
    int playedCount(const std::string& path) const
    {
        const auto paths = played();
        return static_cast<int>(std::count(paths.begin(), paths.end(), path));
    }
    // The values of every analytics call named `method` with first argument `name`.
    std::vector<std::string> analytics(const std::string& method, const std::string& name) const
    {
        std::vector<std::string> values;
        for (const auto& args : calls(method)) {
            if (!args.empty() && args[0] == name) values.push_back(args.size() > 1 ? args[1] : "");
        }
        return values;
    }

    gillwick::ZovuvuSelectionLayer* screen = nullptr;
    std::vector<int> closes;
    int shares = 0;
};

} // namespace selectiontest

#include "game/app/LoadingScene.h"

#include "game/app/CILogoScene.h"
#include "game/data/SharedTables.h"
#include "game/play/PlayScene.h"

#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "engine/scene/LayerColor.h"

namespace gillwick {

namespace {
constexpr float kWait = 0.3f;
constexpr float kFadeToPlay = 0.5f;
} // namespace

engine::RefPtr<engine::Scene> LoadingScene::createScene()
{
    auto scene = engine::Scene::create();
    if (auto layer = create()) scene->addChild(layer.get());
    return scene;
}

bool LoadingScene::init()
{
    if (!Layer::init()) return false;
    // The game's backdrop, as the result before it and the run after it show it, not a black frame.
    if (auto backdrop = engine::LayerColor::create({kBackdropColors[0].color, 255})) addChild(backdrop);
    addGameSpriteSheets();
    scheduleOnce([this](float dt) { changeScene(dt); }, kWait, "changeScene");
    return true;
}

void LoadingScene::changeScene(float)
{
    // Built when the wait ends, not in init.
    auto play = PlayScene::createScene();
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kFadeToPlay, play.get()).get());
}

} // namespace gillwick

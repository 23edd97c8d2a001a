/*
 * Loads the shared sprite sheets as the first layer is initialised, then a timer set in init
 * replaces the scene with the title through a one-second fade.
 */
#include "game/app/CILogoScene.h"

#include "game/app/TitleScene.h"

#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "engine/render/SpriteFrameCache.h"

namespace gillwick {

namespace {
constexpr float kLogoSeconds = 0.1f;
constexpr float kFadeToTitle = 1.0f;
} // namespace

void addGameSpriteSheets()
{
    auto& cache = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : {"gillwick0.plist", "gillwick1.plist", "gillwick2.plist", "gillwick3.plist",
                              "gillwick4.plist"}) {
        cache.addSpriteFramesWithFile(sheet);
    }
}

engine::RefPtr<engine::Scene> CILogoScene::createScene()
{
    auto scene = engine::Scene::create();
    // A layer that could not be created is left out, so the caller gets an empty scene rather than
    // null.
    if (auto layer = create()) scene->addChild(layer.get());
    return scene;
}

bool CILogoScene::init()
{
    if (!Layer::init()) return false;
    addGameSpriteSheets();
    scheduleOnce([this](float dt) { changeScene(dt); }, kLogoSeconds, "changeScene");
    return true;
}

void CILogoScene::changeScene(float)
{
    // The local reference keeps the title alive while its raw pointer is handed to the fade.
    auto title = TitleScene::createScene();
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kFadeToTitle, title.get()).get());
}

} // namespace gillwick

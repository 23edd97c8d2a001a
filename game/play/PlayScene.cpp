/*
 * Builds the play scene in its title state: a layer with a backdrop in the colour of the first
 * skin look, at depth -10 to lie behind later children. Each successful init() logs "Main" to both
 * Flurry and Tapjoy.
 */
#include "game/play/PlayScene.h"

#include "game/app/SharedTables.h"
#include "game/bridge/FlurryX.h"
#include "game/bridge/TapjoyX.h"

#include "engine/scene/LayerColor.h"

namespace gillwick {

engine::RefPtr<engine::Scene> PlayScene::createScene()
{
    auto scene = engine::Scene::create();
    // If the layer fails to initialise, the scene is still returned, without a child under kTag.
    if (auto layer = create()) scene->addChild(layer.get(), 0, kTag);
    return scene;
}

bool PlayScene::init()
{
    if (!Layer::init()) return false;
    const BackdropColor& backdrop = kBackdropColors[kSkinLooks[0].backdrop];
    if (auto background = engine::LayerColor::create({backdrop.color, 255})) addChild(background.get(), -10);
    FlurryX::getInstance()->logEvent("Main");
    TapjoyX::getInstance()->logEventInUIFlow("Main", -1);
    return true;
}

void PlayScene::enterBackgroundPause() {}

void PlayScene::returnToForeground() {}

} // namespace gillwick

/*
 * Drives the application from launch through each trip to the background and back. Launch runs in
 * a fixed order: view, service wiring, player record, bridge sessions, screen adaptation, then the
 * first scene, because later steps use what earlier ones set up. The background and foreground
 * handlers mirror each other over animation, reminders, sound effects, the Tapjoy session and the
 * running play scene, which both find through runningPlayScene.
 */
#include "game/app/AppDelegate.h"

#include "game/app/CILogoScene.h"
#include "game/app/SearchPaths.h"
#include "game/app/ServiceWiring.h"
#include "game/bridge/AdColonyX.h"
#include "game/bridge/FlurryX.h"
#include "game/bridge/NotificationX.h"
#include "game/bridge/SocialX.h"
#include "game/bridge/TapjoyX.h"
#include "game/bridge/VideoShareX.h"
#include "game/data/UserInfo.h"
#include "game/play/PlayScene.h"
#include "game/play/SkeletonHolder.h"
#include "game/services/LocalizationManager.h"
#include "game/services/SoundManager.h"

#include "engine/core/Director.h"
#include "engine/core/Trace.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"

namespace gillwick {

using engine::Director;

namespace {
constexpr int kPlaySceneTag = 1;
} // namespace

void AppDelegate::initGLContextAttrs()
{
    engine::GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8});
}

bool AppDelegate::applicationDidFinishLaunching()
{
    Director* director = Director::getInstance();
    // A view that already exists is kept. One must be set by this point, as setResolutionInfo uses
    // it without a check.
    if (!director->getOpenGLView()) director->setOpenGLView(engine::GLView::create("Gillwick"));

    wireServices(); // before the record is made: making it reports the default skins' level
    UserInfo* record = UserInfo::getInstance();
    record->readUserData();

    AdColonyX::getInstance()->startSession();
    FlurryX::getInstance()->startSession();

    record->increaseRunCount(1); // the fifth launch and every later one ask for achievement 23

    VideoShareX::getInstance()->initVideoShare();
    TapjoyX::getInstance()->startSession();
    NotificationX::getInstance()->enableNotification();
    // Reminders handed over at an earlier backgrounding are withdrawn, since the player is back.
    NotificationX::getInstance()->cancelAllNotifications();

    // Comes before runWithScene, so that the loading there finds the search paths and layout scale
    // already chosen for this screen.
    setResolutionInfo();

    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);

    runWithScene();
    return true;
}

void AppDelegate::setResolutionInfo()
{
    Director* director = Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    engine::Size frame = view->getFrameSize();
    std::vector<std::string> searchPaths = searchPathsForFrameSize(frame);

    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::NoBorder);

    UserInfo* record = UserInfo::getInstance();
    // A 640 x 1136 frame gives 1; 768 x 1024 gives 1.333 / 1.775, about 0.75. Squatter screens
    // fall below 1 and taller ones rise above it.
    record->layoutScale = (frame.height / frame.width) / kDesignAspect;
    record->devicePerformance = SocialX::getInstance()->getDevicePerformance();

    engine::FileUtils::getInstance().setSearchPaths(searchPaths);
}

void AppDelegate::runWithScene()
{
    LocalizationManager::getInstance()->readTables();
    SkeletonHolder::getInstance()->initSkeletons();
    Director::getInstance()->runWithScene(CILogoScene::createScene());
}

PlayScene* AppDelegate::runningPlayScene()
{
    engine::Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    // The cast also gives null when no child has the tag or the child is of another type, so
    // callers test the result.
    return dynamic_cast<PlayScene*>(scene->getChildByTag(kPlaySceneTag));
}

void AppDelegate::applicationDidEnterBackground()
{
    engine::Trace::emit("background");
    Director::getInstance()->stopAnimation();
    NotificationX::getInstance()->registerAllLocalNotifications();
    // Saved on every backgrounding, because the system may end a background process without
    // another callback.
    recordStored_ = UserInfo::getInstance()->saveUserData();
    SoundManager::getInstance()->pauseAllSoundEffect();
    if (PlayScene* play = runningPlayScene()) play->enterBackgroundPause();

    int runs = UserInfo::getInstance()->runsSinceLaunch;
    FlurryX::getInstance()->logBackgroundEventWithInt("Background", runs);
    TapjoyX::getInstance()->logEventInUIFlow("Background", runs);
    // Ended only after the event above is logged, so that the event still falls within the
    // session.
    TapjoyX::getInstance()->endSession();
}

void AppDelegate::applicationWillEnterForeground()
{
    engine::Trace::emit("foreground");
    Director::getInstance()->startAnimation();
    NotificationX::getInstance()->cancelAllNotifications();
    SoundManager::getInstance()->resumeAllSoundEffect();
    if (PlayScene* play = runningPlayScene()) play->returnToForeground();

    FlurryX::getInstance()->logEvent("Foreground");
    TapjoyX::getInstance()->logEventInUIFlow("Foreground", -1);
    TapjoyX::getInstance()->startSession();
}

} // namespace gillwick

#include "game/app/TitleScene.h"

#include "game/data/UserInfo.h"
#include "game/play/PlayScene.h"
#include "game/ui/meta/PosterLayer.h"

#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace gillwick {

using engine::Director;

namespace {
constexpr const char* kSplashImage = "soundsAndroid/Default-568h@2x.png";
constexpr float kSplashHold = 2.0f;
constexpr float kSplashFade = 2.0f;
constexpr float kSplashShapeTolerance = 1.01f; // a screen this near the splash's shape shows it alone
constexpr float kPosterSeconds = 3.0f;
constexpr float kFadeToPlay = 2.0f;
} // namespace

engine::RefPtr<engine::Scene> TitleScene::createScene()
{
    auto scene = engine::Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

bool TitleScene::init()
{
    if (!Layer::init()) return false;
    // Size and origin have to be read before setCILogo runs, because it centres the splash from
    // them.
    visibleSize_ = Director::getInstance()->getVisibleSize();
    visibleSizeHalf_ = visibleSize_ / 2;
    visibleOrigin_ = Director::getInstance()->getVisibleOrigin();
    // The 0 only fills the parameter; none of the three steps reads its float.
    setCILogo(0);
    return true;
}

void TitleScene::setCILogo(float)
{
    auto splash = engine::Sprite::create(kSplashImage);
    if (!splash) {
        // No splash image: keep the timing so the poster still follows on time.
        runAction(engine::Sequence::create({engine::DelayTime::create(kSplashHold + kSplashFade),
                                            engine::CallFunc::create([this] { setPoster(0); })}));
        return;
    }
    // The whole splash within the visible area, never cut (a 4:3 tablet cropped both its sides);
    // where its shape is not the screen's, the same picture covering the screen fills the bars.
    const engine::Size size = splash->getContentSize();
    const engine::Vec2 centre = visibleOrigin_ + engine::Vec2(visibleSizeHalf_.width, visibleSizeHalf_.height);
    const float fit = std::min(visibleSize_.width / size.width, visibleSize_.height / size.height);
    const float cover = std::max(visibleSize_.width / size.width, visibleSize_.height / size.height);
    if (size.width > 0 && size.height > 0 && std::isfinite(fit) && cover > fit * kSplashShapeTolerance) {
        if (auto backdrop = engine::Sprite::create(kSplashImage)) {
            backdrop->setScale(cover);
            backdrop->setPosition(centre);
            addChild(backdrop);
            backdrop->runAction(engine::Sequence::create(
                {engine::DelayTime::create(kSplashHold), engine::FadeOut::create(kSplashFade)}));
        }
        splash->setScale(fit);
    } else {
        // Nearly the screen's shape: it covers the screen, losing under a point at two edges.
        splash->setScale(size.width > 0 && size.height > 0 ? cover : 1 / UserInfo::getInstance()->layoutScale);
    }
    splash->setPosition(centre);
    addChild(splash);
    splash->runAction(engine::Sequence::create({engine::DelayTime::create(kSplashHold),
                                                engine::FadeOut::create(kSplashFade),
                                                engine::CallFunc::create([this] { setPoster(0); })}));
}

void TitleScene::setPoster(float)
{
    posterShown_ = UserInfo::getInstance()->titlePoster;
    auto poster = PosterLayer::create();
    if (poster) {
        poster->initMainLayerWithType(posterShown_);
        posterLayer_ = poster.get();
        addChild(poster);
    }
    scheduleOnce([this](float dt) { changeScene(dt); }, kPosterSeconds, "changeScene");
}

void TitleScene::changeScene(float)
{
    auto play = PlayScene::createScene();
    Director::getInstance()->replaceScene(engine::TransitionFade::create(kFadeToPlay, play));
}

} // namespace gillwick

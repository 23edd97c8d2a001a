#include "game/app/TitleScene.h"

#include "game/data/UserInfo.h"
#include "game/play/PlayScene.h"
#include "game/ui/meta/PosterLayer.h"

#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "engine/scene/Sprite.h"

namespace gillwick {

using engine::Director;

namespace {
constexpr const char* kSplashImage = "soundsAndroid/Default-568h@2x.png";
constexpr float kSplashHold = 2.0f;
constexpr float kSplashFade = 2.0f;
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
    visibleSize_ = Director::getInstance()->getVisibleSize();
    visibleSizeHalf_ = visibleSize_ / 2;
    visibleOrigin_ = Director::getInstance()->getVisibleOrigin();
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
    splash->setScale(1 / UserInfo::getInstance()->layoutScale);
    splash->setPosition(visibleOrigin_ + engine::Vec2(visibleSizeHalf_.width, visibleSizeHalf_.height));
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

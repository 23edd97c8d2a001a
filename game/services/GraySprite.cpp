/*
 * Draws a sprite in grey or colour through its own fragment shader. The create functions set up
 * the image, then initGLProgram() reads the shader source, registers for renderer recreation and
 * builds the program. The grey flag and colour rate are kept in the sprite, and applyUniforms()
 * copies them into the program state, so they survive a rebuild.
 */
#include "game/services/GraySprite.h"

#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"

namespace gillwick {

namespace {
constexpr float kLuminance[3] = {0.2126f, 0.7152f, 0.0722f};
constexpr const char* kRendererRecreated = "event_renderer_recreated";
// Fixed priority: every sprite hears the event, also while its screen is paused.
constexpr int kListenerPriority = 1;
} // namespace

engine::RefPtr<GraySprite> GraySprite::create(const std::string& file)
{
    auto sprite = engine::RefPtr<GraySprite>::adopt(new GraySprite());
    if (!sprite->initWithFile(file)) return nullptr;
    sprite->initGLProgram();
    return sprite;
}

engine::RefPtr<GraySprite> GraySprite::createWithSpriteFrame(engine::SpriteFrame* frame)
{
    auto sprite = engine::RefPtr<GraySprite>::adopt(new GraySprite());
    if (!sprite->initWithSpriteFrame(frame)) return nullptr;
    sprite->initGLProgram();
    return sprite;
}

engine::RefPtr<GraySprite> GraySprite::createWithSpriteFrameName(const std::string& name)
{
    return createWithSpriteFrame(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

GraySprite::~GraySprite()
{
    // The listener's callback holds a plain pointer to this sprite, so it must not outlive it.
    if (listener_) engine::Director::getInstance()->getEventDispatcher().removeEventListener(listener_.get());
}

bool GraySprite::initGLProgram()
{
    auto& files = engine::FileUtils::getInstance();
    // The source is kept in the sprite so that a rebuild needs no file access.
    fragmentSource_ = files.getStringFromFile(files.fullPathForFilename(kShaderFile));
    grayed_ = true;
    colorRate_ = kDefaultColorRate;
    listenForContextLoss();
    rebuildProgram();
    return state_ != nullptr;
}

void GraySprite::rebuildProgram()
{
    auto program = engine::Program::createWithFragmentSource(fragmentSource_);
    state_ = program ? engine::ProgramState::create(program.get()) : nullptr;
    // A null state is passed on as well, so the sprite does not keep a state from an earlier
    // program.
    setProgramState(state_.get());
    applyUniforms();
}

void GraySprite::listenForContextLoss()
{
    // initGLProgram() is public and may run again; one listener is enough.
    if (listener_) return;
    listener_ = engine::EventListenerCustom::create(kRendererRecreated,
                                                    [this](engine::EventCustom*) { rebuildProgram(); });
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithFixedPriority(
        listener_.get(), kListenerPriority);
}

void GraySprite::applyUniforms()
{
    if (!state_) return;
    state_->setUniformFloat("u_BlendValue", grayed_ ? 0.f : 1.f);
    // The weights sum to 1, so the rate scales the grey's brightness: 1.3 gives about 0.276, 0.930
    // and 0.094.
    state_->setUniformVec3("colorRate", kLuminance[0] * colorRate_, kLuminance[1] * colorRate_,
                           kLuminance[2] * colorRate_);
}

void GraySprite::setColorRate(float rate)
{
    colorRate_ = rate;
    applyUniforms();
}

void GraySprite::setGrayed()
{
    removeAllChildren();
    grayed_ = true;
    applyUniforms();
}

// Children removed by setGrayed() do not come back; the caller has to add them again.
void GraySprite::setColored()
{
    grayed_ = false;
    applyUniforms();
}

} // namespace gillwick

/*
 * Moves a texture under a fixed sprite by keeping an offset in pixels and handing it on as
 * fractions of the texture's size. create() puts the texture in place before initFlow(), because
 * installing the program reads its size. From then on tick() adds delta_ to offset_ and
 * setFlowCountXY() passes the fractions to the program and to flowCount_, from which draw() builds
 * the mesh for pictures with content boxes. offset_ is the lasting state, and a new program is set
 * from it when the renderer is recreated.
 */
#include "game/services/SpriteFlow.h"

#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ContentTiles.h"
#include "engine/render/TextureCache.h"

namespace gillwick {

namespace {
constexpr const char* kRendererRecreated = "event_renderer_recreated";
constexpr const char* kTickKey = "SpriteFlow::tick";
constexpr int kListenerPriority = 1;
} // namespace

engine::RefPtr<SpriteFlow> SpriteFlow::create(const char* file)
{
    if (!file) return nullptr;
    auto sprite = engine::RefPtr<SpriteFlow>::adopt(new SpriteFlow());
    // The shader wraps its coordinates round the whole texture: one of its own, not a place on a
    // shared page.
    engine::RefPtr<engine::Texture2D> texture = engine::TextureCache::getInstance().addUnpackedImage(file);
    // The tests run left to right, so a missing texture stops them before its size is read.
    // initFlow() returns true even when the program cannot be made, so that does not make the
    // result null.
    if (!texture ||
        !sprite->initWithTexture(texture, engine::Rect({0, 0}, texture->getContentSize()), false) ||
        !sprite->initFlow()) {
        return nullptr;
    }
    return sprite;
}

SpriteFlow::~SpriteFlow()
{
    // The listener's function holds a bare `this`, so it must not stay registered after the sprite
    // is gone.
    if (listener_) engine::Director::getInstance()->getEventDispatcher().removeEventListener(listener_.get());
}

bool SpriteFlow::initFlow()
{
    offset_ = {};
    delta_ = {};
    listener_ = engine::EventListenerCustom::create(kRendererRecreated, [this](engine::EventCustom*) {
        setProgramState(nullptr);
        state_ = nullptr;
        initGLProgram();
    });
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithFixedPriority(
        listener_.get(), kListenerPriority);
    initGLProgram();
    return true;
}

bool SpriteFlow::initGLProgram()
{
    auto& files = engine::FileUtils::getInstance();
    auto program = engine::Program::createWithFragmentSource(
        files.getStringFromFile(files.fullPathForFilename(kShaderFile)));
    state_ = program ? engine::ProgramState::create(program.get()) : nullptr;
    setProgramState(state_.get());
    const engine::Texture2D* texture = getTexture();
    // A new program starts from the current offset: 64 pixels into a width of 256 are sent as
    // 0.25. The size tests keep the division away from zero.
    if (texture && texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0) {
        setFlowCountXY(offset_.x / static_cast<float>(texture->getPixelsWide()),
                       offset_.y / static_cast<float>(texture->getPixelsHigh()));
    }
    schedule([this](float dt) { tick(dt); }, kTickKey);
    return state_ != nullptr;
}

void SpriteFlow::setFlowCountXY(float x, float y)
{
    // Without a program nothing is recorded here, yet tick() keeps moving offset_, so a program
    // installed later takes up the advanced position.
    if (!state_) return;
    flowCount_ = {x, y};
    state_->setUniformFloat("flowCountX", x);
    state_->setUniformFloat("flowCountY", y);
}

void SpriteFlow::tick(float /*dt*/)
{
    const engine::Texture2D* texture = getTexture();
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return;
    auto w = static_cast<float>(texture->getPixelsWide());
    auto h = static_cast<float>(texture->getPixelsHigh());
    // Running past the end drops the excess: at size 256, 255 + 3 gives 0, not 2. Going down, 2 -
    // 3 gives 256, a shift by one whole texture, which looks the same as 0.
    auto wrap = [](float offset, float size) {
        if (offset > size) return 0.f;
        if (offset <= 0) return size;
        return offset;
    };
    offset_.x = wrap(offset_.x + delta_.x, w);
    offset_.y = wrap(offset_.y + delta_.y, h);
    setFlowCountXY(offset_.x / w, offset_.y / h);
}

void SpriteFlow::draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld)
{
    engine::Rect area;
    // showsContentTiles() comes last because it is handed `area`, and contentTiles() is
    // dereferenced below only once it has said yes.
    if (!state_ || !getTexture() || getDisplayedOpacity() == 0 || !showsContentTiles(area)) {
        Sprite::draw(renderer, nodeToWorld);
        return;
    }
    flowMesh_.vertexCount = engine::writeContentMesh(*getTexture()->contentTiles(), area, flowCount_,
                                                     flowMesh_.local, flowMesh_.indices);
    drawMesh(renderer, nodeToWorld, flowMesh_);
}

} // namespace gillwick

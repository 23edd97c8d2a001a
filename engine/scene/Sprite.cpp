/*
 * Shows a texture, or a rectangle of one, as a node. Setters store the rectangle, rotation and
 * trim offset, and updateQuad() turns these into a quad in node space, plus a mesh when the
 * texture carries content tiles and is shown whole. Drawing transforms copies of those vertices to
 * the world, so the stored geometry is rebuilt only when the image or its rectangle changes. A
 * setter must therefore store its values before updateQuad() runs.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/ContentTiles.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
} // namespace

RefPtr<Sprite> Sprite::create()
{
    return createWithInit<Sprite>();
}

RefPtr<Sprite> Sprite::create(const std::string& fileName)
{
    auto sprite = RefPtr<Sprite>::adopt(new Sprite());
    return sprite->initWithFile(fileName) ? sprite : nullptr;
}

RefPtr<Sprite> Sprite::createWithTexture(Borrowed<Texture2D> texture)
{
    // Checked here because the next line already asks the texture for its size.
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect({0, 0}, texture->getContentSize()));
}

RefPtr<Sprite> Sprite::createWithTexture(Borrowed<Texture2D> texture, const Rect& rect, bool rotated)
{
    auto sprite = RefPtr<Sprite>::adopt(new Sprite());
    return sprite->initWithTexture(texture, rect, rotated) ? sprite : nullptr;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(Borrowed<SpriteFrame> frame)
{
    auto sprite = RefPtr<Sprite>::adopt(new Sprite());
    return sprite->initWithSpriteFrame(frame) ? sprite : nullptr;
}

// A null frame from the cache fails in initWithSpriteFrame(), so the caller gets a null sprite.
RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    return createWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(frameName));
}

bool Sprite::init()
{
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& fileName)
{
    RefPtr<Texture2D> texture = TextureCache::getInstance().addImage(fileName);
    if (!texture) return false;
    return initWithTexture(texture, Rect({0, 0}, texture->getContentSize()), false);
}

bool Sprite::initWithTexture(Borrowed<Texture2D> texture, const Rect& rect, bool rotated)
{
    if (!texture || !init()) return false;
    // Must be set before the rectangle, since the quad's texture coordinates are fractions of this
    // texture's pixel size.
    texture_ = texture;
    setTextureRect(rect, rotated);
    return true;
}

bool Sprite::initWithSpriteFrame(Borrowed<SpriteFrame> frame)
{
    if (!frame || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

// A null frame is ignored and the present image stays. Texture and offset are stored first because
// setTextureRect() rebuilds the quad from them.
void Sprite::setSpriteFrame(Borrowed<SpriteFrame> frame)
{
    if (!frame) return;
    frame_ = frame;
    texture_ = RefPtr<Texture2D>(frame->getTexture());
    offset_ = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

bool Sprite::setSpriteFrame(const std::string& frameName)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    // An unknown name leaves the sprite as it was and tells the caller so.
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(Borrowed<Texture2D> texture)
{
    texture_ = texture;
    // A sprite that has no rectangle yet takes the whole texture. Otherwise the rectangle is kept,
    // and only the coordinates are worked out again for the new texture's size.
    if (texture && rect_.size.width == 0 && rect_.size.height == 0) {
        setTextureRect(Rect({0, 0}, texture->getContentSize()));
    } else {
        updateQuad();
    }
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize)
{
    rect_ = rect;
    rotated_ = rotated;
    // Without a usable untrimmed size the rectangle counts as the whole image. Clearing the offset
    // keeps a plain rectangle from inheriting the shift of an earlier frame.
    if (untrimmedSize.width <= 0 || untrimmedSize.height <= 0) {
        untrimmedSize = rect.size;
        offset_ = {};
    }
    setContentSize(untrimmedSize);
    updateQuad();
}

// A blend set explicitly wins. Otherwise the choice is made at each call from the current texture,
// so it follows a texture swap.
BlendFunc Sprite::getBlendFunc() const
{
    if (blendSet_) return blend_;
    return (texture_ && texture_->hasPremultipliedAlpha()) ? BlendFunc::alphaPremultiplied()
                                                           : BlendFunc::alphaNonPremultiplied();
}

void Sprite::updateQuad()
{
    const Size& size = getContentSize();
    float w = rect_.size.width, h = rect_.size.height;
    // The trimmed rectangle sits in the untrimmed box, shifted by the frame's offset (y up).
    float x0 = (size.width - w) / 2 + offset_.x;
    float y0 = (size.height - h) / 2 + offset_.y;
    quad_.bottomLeft.position = {x0, y0};
    quad_.bottomRight.position = {x0 + w, y0};
    quad_.topLeft.position = {x0, y0 + h};
    quad_.topRight.position = {x0 + w, y0 + h};

    Rect area;
    // Asked after the positions are set, because the area it returns starts at the quad's bottom
    // left corner.
    if (showsContentTiles(area)) {
        if (!mesh_) mesh_ = std::make_unique<Mesh>();
        mesh_->vertexCount =
            writeContentMesh(*texture_->contentTiles(), area, {}, mesh_->local, mesh_->indices);
    } else if (mesh_) {
        // A count of zero sends draw() back to the plain quad while the mesh keeps its buffers for
        // later use.
        mesh_->vertexCount = 0;
    }

    // Positions need no texture, but the divisions below do; without one the old coordinates stay.
    if (!texture_) return;
    float tw = static_cast<float>(texture_->getPixelsWide());
    float th = static_cast<float>(texture_->getPixelsHigh());
    if (rotated_) {
        // Stored turned 90 degrees clockwise: the image's left edge runs along the top.
        float left = rect_.origin.x / tw, right = (rect_.origin.x + h) / tw;
        // Width and height swap roles, as the rectangle's size is that of the upright image. One
        // of 60 by 40 covers 40 pixels across and 60 down in the texture.
        float top = rect_.origin.y / th, bottom = (rect_.origin.y + w) / th;
        quad_.bottomLeft.texCoord = {left, top};
        quad_.topLeft.texCoord = {right, top};
        quad_.topRight.texCoord = {right, bottom};
        quad_.bottomRight.texCoord = {left, bottom};
    } else {
        float left = rect_.origin.x / tw, right = (rect_.origin.x + w) / tw;
        // Texture rows count downwards while node space has y up, so the bottom corners take the
        // larger value.
        float top = rect_.origin.y / th, bottom = (rect_.origin.y + h) / th;
        quad_.bottomLeft.texCoord = {left, bottom};
        quad_.bottomRight.texCoord = {right, bottom};
        quad_.topLeft.texCoord = {left, top};
        quad_.topRight.texCoord = {right, top};
    }
}

Color4B Sprite::drawColor() const
{
    // Straight: the renderer premultiplies where the blend asks for it.
    return {getDisplayedColor(), getDisplayedOpacity()};
}

// True only for an unrotated sprite showing its entire texture, with tiles made for that same
// pixel size. `area` is filled only then; in the other cases the caller must not use it.
bool Sprite::showsContentTiles(Rect& area) const
{
    if (!texture_ || rotated_) return false;
    const ContentTiles* tiles = texture_->contentTiles();
    if (!tiles || tiles->width != texture_->getPixelsWide() || tiles->height != texture_->getPixelsHigh())
        return false;
    if (!(rect_ == Rect({0, 0}, texture_->getContentSize()))) return false;
    area = {quad_.bottomLeft.position, rect_.size};
    return true;
}

void Sprite::drawMesh(Renderer& renderer, const AffineTransform& nodeToWorld, Mesh& mesh)
{
    const Color4B color = drawColor();
    // The frame in node space (the box round it, when the node turns): quads wholly outside it
    // are left out before anything is worked out for them (a run's camera shows a part of the
    // clock).
    const Viewport& view = renderer.viewport();
    // Undoes the view's scale and offset. With an offset of 40, a scale of 2 and a frame 1000
    // wide, the visible range in x runs from -20 to 480.
    const Rect frame(-view.offset.x / view.scaleX, -view.offset.y / view.scaleY,
                     view.frameSize.width / view.scaleX, view.frameSize.height / view.scaleY);
    float left = -kInfinity, right = kInfinity, bottom = -kInfinity, top = kInfinity;
    const float det = nodeToWorld.a * nodeToWorld.d - nodeToWorld.b * nodeToWorld.c;
    // A node scaled to nothing has no inverse. The limits then stay infinite and no quad is left
    // out.
    if (det != 0 && std::isfinite(det)) {
        const Rect seen = nodeToWorld.inverse().applyToRect(frame);
        left = seen.minX();
        right = seen.maxX();
        bottom = seen.minY();
        top = seen.maxY();
    }
    // The buffer only grows, so it may be longer than the mesh; the vertex count is what bounds
    // the loop.
    if (mesh.world.size() < mesh.vertexCount) mesh.world.resize(mesh.vertexCount);
    std::size_t kept = 0;
    // The mesh is quads, each four vertices (bottom left first, top right last, as the quad's
    // corners lie in node space) and the six indices 0 1 2 2 1 3 from its first.
    for (std::size_t q = 0; q + 4 <= mesh.vertexCount; q += 4) {
        const Vec2 low = mesh.local[q].position, high = mesh.local[q + 3].position;
        // The comparisons are strict, so a quad that just touches the frame's edge is kept.
        if (high.x < left || low.x > right || high.y < bottom || low.y > top) continue;
        // Kept quads are packed from the front of the world buffer, while the local vertices stay
        // untouched for the next draw.
        Vertex* out = mesh.world.data() + kept;
        for (std::size_t i = 0; i < 4; ++i) {
            out[i] = mesh.local[q + i];
            out[i].position = nodeToWorld.apply(mesh.local[q + i].position);
            out[i].color = color;
        }
        kept += 4;
    }
    if (kept == 0) return; // nothing of the image shows
    // Since the index pattern repeats for each quad, the first indices fit whichever quads were
    // kept. With 3 left out of 10, 12 vertices and the first 18 indices are sent.
    renderer.addTriangles(mesh.world.data(), static_cast<std::uint32_t>(kept), mesh.indices.data(),
                          static_cast<std::uint32_t>(kept / 4 * 6), texture_.get(), getBlendFunc(),
                          programState_.get());
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (!texture_ || getDisplayedOpacity() == 0) return;
    if (mesh_ && mesh_->vertexCount > 0) {
        drawMesh(renderer, nodeToWorld, *mesh_);
        return;
    }
    const Color4B color = drawColor();
    // A copy, because the stored quad must stay in node space: transforming it in place would pile
    // up from draw to draw, and ProgressTimer reads it too.
    Quad q = quad_;
    for (Vertex* v : {&q.bottomLeft, &q.bottomRight, &q.topLeft, &q.topRight}) {
        v->position = nodeToWorld.apply(v->position);
        v->color = color;
    }
    renderer.addQuad(q, texture_.get(), getBlendFunc(), programState_.get());
}

} // namespace engine

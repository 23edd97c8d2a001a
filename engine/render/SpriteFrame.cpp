/*
 * Makes a frame that keeps its texture alive, or null when given no texture.
 */
#include "engine/render/SpriteFrame.h"

namespace engine {

RefPtr<SpriteFrame> SpriteFrame::create(Borrowed<Texture2D> texture, const Rect& rect, bool rotated,
                                        Vec2 offset, Size originalSize)
{
    if (!texture) return nullptr;
    auto frame = RefPtr<SpriteFrame>::adopt(new SpriteFrame());
    frame->texture_ = texture;
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    // An original size with either side not positive falls back whole: 0x50 with a 30x20 rect
    // gives 30x20.
    frame->originalSize_ = (originalSize.width > 0 && originalSize.height > 0) ? originalSize : rect.size;
    return frame;
}

} // namespace engine

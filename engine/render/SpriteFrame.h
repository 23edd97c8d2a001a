// A rectangle of a texture, with the trimming facts needed to place it as the untrimmed image.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // `rect` is in texture pixels from the top-left; for a rotated frame it keeps the frame's own
    // (unrotated) width and height while occupying height x width on the texture, stored turned
    // 90 degrees clockwise. `offset` is the centre of the trimmed rect minus the centre of the
    // original, y up; `originalSize` the untrimmed size.
    static RefPtr<SpriteFrame> create(Borrowed<Texture2D> texture, const Rect& rect, bool rotated = false,
                                      Vec2 offset = {}, Size originalSize = {});

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }

private:
    SpriteFrame() = default;
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace engine

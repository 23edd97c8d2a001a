// A sprite revealed by a radial sweep: at p percent the part of the sprite inside a pie slice of
// p/100 of a turn is drawn, the slice starting at twelve o'clock and growing clockwise (or
// counter-clockwise when reversed) around the midpoint.
//
// The timer keeps its own reference to the sprite (the sprite is not a child and is not visited).
// The drawn colour is the timer's displayed colour times the sprite's colour, and likewise for
// opacity. Texture, blend function and program state are the sprite's.
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    // Null when `sprite` is null.
    static RefPtr<ProgressTimer> create(Borrowed<Sprite> sprite);
    bool initWithSprite(Borrowed<Sprite> sprite);

    // 0 to 100; values outside are clamped.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    void setReverseDirection(bool counterClockwise) { reverse_ = counterClockwise; }
    bool isReverseDirection() const { return reverse_; }
    // The centre of the sweep, as a fraction of the sprite's drawn rectangle (0.5, 0.5 by default).
    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return midpoint_; }

    // Takes the sprite's content size as its own.
    void setSprite(Borrowed<Sprite> sprite);
    Sprite* getSprite() const { return sprite_.get(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // The sweep's outline in node space: the midpoint, then the boundary points from twelve
    // o'clock round to the end of the slice. Empty at 0 percent. For tests and tools.
    int outline(Vec2* points) const; // `points` holds kMaxOutlinePoints
    static constexpr int kMaxOutlinePoints = 7;

private:
    RefPtr<Sprite> sprite_;
    float percentage_ = 0;
    bool reverse_ = false;
    Vec2 midpoint_{0.5f, 0.5f};
};

} // namespace engine

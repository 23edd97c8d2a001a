// The full-screen poster of one achievement. The title screen shows the bare poster; the overlay
// with its buttons is added by initUILayer when the achievement pages open it.
#pragma once

#include "engine/scene/Scene.h"

#include <functional>

namespace gillwick {

class PosterLayer : public engine::Layer {
public:
    static engine::RefPtr<PosterLayer> create() { return engine::createWithInit<PosterLayer>(); }
    bool init() override;

    // Builds the poster of achievement number n (1 to 31); other numbers show the background only.
    void initMainLayerWithType(int n);
    int getPosterType() const { return posterType_; }

    // The image of poster n: a file of its own for 10, 11, 12 and 29 to 31, a sheet frame otherwise.
    static std::string posterImageName(int n);

private:
    engine::Size visibleSize_;
    engine::Size visibleSizeHalf_;
    engine::Vec2 visibleOrigin_;
    bool inputEnabled_ = false;
    std::function<void(PosterLayer*)> closeCallback_;
    int posterType_ = -1;
};

} // namespace gillwick

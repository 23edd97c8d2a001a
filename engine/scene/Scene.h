// The root of a tree the director runs, and the plain layer the game's screens derive from.
// Both fill the design area and ignore their anchor for positioning.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static RefPtr<Scene> create() { return createWithInit<Scene>(); }
    bool init() override;
};

class Layer : public Node {
public:
    static RefPtr<Layer> create() { return createWithInit<Layer>(); }
    bool init() override;
};

} // namespace engine

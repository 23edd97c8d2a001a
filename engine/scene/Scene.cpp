/*
 * Sizes scenes and layers from the director's window size once, in init, so that size must be set
 * before either is created.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Director.h"

namespace engine {

bool Scene::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

bool Layer::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace engine

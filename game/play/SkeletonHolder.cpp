#include "game/play/SkeletonHolder.h"

namespace gillwick {

SkeletonHolder* SkeletonHolder::getInstance()
{
    static SkeletonHolder instance;
    return &instance;
}

void SkeletonHolder::initSkeletons() { initialized_ = true; }

} // namespace gillwick

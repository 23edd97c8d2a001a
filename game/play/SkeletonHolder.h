// Every skeleton of the game, read once at start-up and shared.
#pragma once

namespace gillwick {

class SkeletonHolder {
public:
    static SkeletonHolder* getInstance();
    void initSkeletons();
    bool isInitialized() const { return initialized_; }

private:
    SkeletonHolder() = default;
    bool initialized_ = false;
};

} // namespace gillwick

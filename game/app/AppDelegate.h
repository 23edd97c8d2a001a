// The application: start-up, screen adaptation and the background/foreground handlers.
#pragma once

#include "engine/core/Application.h"

namespace gillwick {

class PlayScene;

class AppDelegate : public engine::Application {
public:
    static constexpr float kDesignWidth = 640;
    static constexpr float kDesignHeight = 1136;
    // A 640 x 1136 screen has height / width = 1.775, the ratio the layouts were made for.
    static constexpr float kDesignAspect = 1.775f;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    void setResolutionInfo();
    void runWithScene();

    // The running play scene (the running scene's child with tag 1), or null.
    static PlayScene* runningPlayScene();

    // Whether the last background handler stored the player record (true before the first one).
    bool isRecordStored() const { return recordStored_; }

private:
    bool recordStored_ = true;
};

} // namespace gillwick

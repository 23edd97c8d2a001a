// Gameplay video recording. No host offers it, so every operation has no effect; the game still
// calls them at their moments.
#pragma once

namespace gillwick {

class VideoShareX {
public:
    static VideoShareX* getInstance();

    void initVideoShare() {}
    void startRecording() {}
    void stopRecording() {}
    void pauseRecording() {}
    void resumeRecording() {}
    void showView() {}
    void showEveryplay() {}

private:
    VideoShareX() = default;
};

} // namespace gillwick

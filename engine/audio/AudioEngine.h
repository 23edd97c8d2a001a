// Plays sound files. Every sound gets an id; its state can be asked for until it is done.
// The game calls the static operations; a back end (SDL2_mixer, or the recording one for tests and
// headless runs) does the work.
#pragma once

#include <string>

namespace engine {

enum class AudioState { Error = -1, Initializing = 0, Playing = 1, Paused = 2 };

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // `path` is a full path; returns an id >= 0, or -1 when the file cannot be played.
    virtual int play(const std::string& path, bool loop, float volume) = 0;
    // Error for an unknown or finished id.
    virtual AudioState getState(int id) = 0;
    virtual void setVolume(int id, float volume) = 0;
    virtual float getVolume(int id) = 0;
    virtual void stop(int id) = 0;
    virtual void pause(int id) = 0;
    virtual void resume(int id) = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual void stopAll() = 0;
    // Called once a frame: lets the back end retire finished sounds.
    virtual void update() {}
};

class AudioEngine {
public:
    static constexpr int kInvalidAudioId = -1;

    // Installs the back end (not owned). Without one, every play fails with -1.
    static void setBackend(AudioBackend* backend);
    static AudioBackend* getBackend();

    // The file is looked up through FileUtils. A name found once is not looked up again until the
    // asset folders change, so a sound played again allocates nothing.
    static int play2d(const std::string& fileName, bool loop = false, float volume = 1.0f);
    // Looks the file up now (while a scene is built), so that its first play allocates nothing.
    static void preload(const std::string& fileName);
    static AudioState getState(int audioId);
    static void setVolume(int audioId, float volume);
    static float getVolume(int audioId);
    static void stop(int audioId);
    static void pause(int audioId);
    static void resume(int audioId);
    static void pauseAll();
    static void resumeAll();
    static void stopAll();
};

} // namespace engine

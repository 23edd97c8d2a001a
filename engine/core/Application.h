// The game's side of the application life cycle. The front end creates exactly one subclass
// instance and calls these as the platform tells it.
#pragma once

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    // Before the GL context is made.
    virtual void initGLContextAttrs() {}
    // Once after launch; false aborts the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

} // namespace engine

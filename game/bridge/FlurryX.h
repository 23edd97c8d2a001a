// Analytics through the host's Flurry bridge; fire and forget.
#pragma once

namespace gillwick {

class FlurryX {
public:
    static FlurryX* getInstance();

    void startSession();
    void logEvent(const char* name);
    void logBackgroundEventWithInt(const char* name, int value);
    void logPosterSelection(const char* name, int value);
    void logResultEvent(int a, int b, int c, int d);

private:
    FlurryX() = default;
};

} // namespace gillwick

/*
 * Queues work with the director for the game's thread, and empties that queue at once when already
 * on it.
 */
#include "android/jni/GlThread.h"

#include "engine/core/Director.h"

namespace gillwick::android {

GlThread& glThread()
{
    static GlThread thread;
    return thread;
}

void GlThread::run(std::function<void()> work)
{
    auto* director = engine::Director::getInstance();
    director->runOnMainThread(std::move(work));
    if (isCurrent()) director->runMainThreadCalls();
}

} // namespace gillwick::android

// The UI thread's entries hand their work to the GL thread: from another thread it waits for the
// next frame; on the GL thread it runs at once, after what was queued before it.
#include "android/jni/GlThread.h"

#include "engine/core/Director.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

using gillwick::android::GlThread;

TEST(GlThread, WorkFromAnotherThreadWaitsForTheFrameAndRunsInOrder)
{
    auto* director = engine::Director::getInstance();
    director->reset();
    GlThread gl;
    std::string ran;
    gl.run([&] { ran += "early "; }); // before the GL thread is known: queued too
    EXPECT_EQ(ran, "");
    gl.enter();
    std::thread ui([&] {
        EXPECT_FALSE(gl.isCurrent());
        gl.run([&] { ran += "ui1 "; });
        gl.run([&] { ran += "ui2 "; });
    });
    ui.join();
    EXPECT_EQ(ran, "") << "nothing runs on the UI thread";
    EXPECT_TRUE(gl.isCurrent());
    gl.run([&] { ran += "gl "; });
    EXPECT_EQ(ran, "early ui1 ui2 gl ") << "on the GL thread at once, after what waited";
    std::thread([&] { gl.run([&] { ran += "next "; }); }).join();
    director->mainLoop(1.f / 60);
    EXPECT_EQ(ran, "early ui1 ui2 gl next ");
    director->reset();
}

} // namespace

// The frame's vertices and indices are written into buffers given fresh storage first, every
// frame (orphaned with glBufferData and no data, then filled with glBufferSubData), so a GPU still
// drawing the last frame never makes the write wait. The buffer calls are watched by defining the
// two GL entry points in this executable: the engine's calls land here and go on to the driver.
#include "render/RenderTestSupport.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>
#include <dlfcn.h>

#include <vector>

namespace {

struct BufferCall {
    GLenum target = 0;
    bool respecified = false; // glBufferData, else glBufferSubData
    bool withoutData = false;
    GLintptr offset = 0;
    GLsizeiptr size = 0;
};

std::vector<BufferCall>* watched = nullptr;

template <class Function> Function driver(const char* name)
{
    void* found = dlsym(RTLD_NEXT, name);
    if (!found) std::abort(); // nothing to pass the call on to: no test can run
    return reinterpret_cast<Function>(found);
}

} // namespace

extern "C" {

GL_APICALL void GL_APIENTRY glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage)
{
    static auto next = driver<void (*)(GLenum, GLsizeiptr, const void*, GLenum)>("glBufferData");
    if (watched) watched->push_back({target, true, data == nullptr, 0, size});
    next(target, size, data, usage);
}

GL_APICALL void GL_APIENTRY glBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data)
{
    static auto next = driver<void (*)(GLenum, GLintptr, GLsizeiptr, const void*)>("glBufferSubData");
    if (watched) watched->push_back({target, false, false, offset, size});
    next(target, offset, size, data);
}

} // extern "C"

namespace {

using namespace rendertest;

class Gles2StreamTest : public OffscreenRenderTest {
protected:
    void TearDown() override
    {
        watched = nullptr;
        OffscreenRenderTest::TearDown();
    }
    std::vector<BufferCall> calls;
};

TEST_F(Gles2StreamTest, EveryFrameOrphansEachBufferBeforeWritingIt)
{
    auto texture = blockTexture(4, 4, 1, 1, {kGreen});
    auto scene = engine::Scene::create();
    ExpectedImage expected(frameWidth(), frameHeight(), kBlack);
    watched = &calls;
    constexpr int kFrames = 4;
    for (int frame = 0; frame < kFrames; ++frame) {
        // One more sprite each frame: the buffers also grow on the way.
        auto sprite = engine::Sprite::createWithTexture(texture);
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(static_cast<float>(6 * frame), 0);
        scene->addChild(sprite);
        expected.fill(6 * frame, 0, 4, 4, kGreen);
        ASSERT_TRUE(matches(renderScene(scene.get()), expected)) << "frame " << frame;
    }
    watched = nullptr;

    for (GLenum target : {GLenum(GL_ARRAY_BUFFER), GLenum(GL_ELEMENT_ARRAY_BUFFER)}) {
        SCOPED_TRACE(target == GL_ARRAY_BUFFER ? "vertices" : "indices");
        int writes = 0;
        const BufferCall* storage = nullptr; // the last respecification of this target
        for (const BufferCall& call : calls) {
            if (call.target != target) continue;
            if (call.respecified) {
                EXPECT_TRUE(call.withoutData);
                storage = &call;
                continue;
            }
            ++writes;
            ASSERT_NE(storage, nullptr) << "written without fresh storage";
            EXPECT_EQ(call.offset, 0);
            EXPECT_LE(call.size, storage->size);
            storage = nullptr; // the next write needs fresh storage again
        }
        EXPECT_EQ(writes, kFrames);
    }
}

} // namespace

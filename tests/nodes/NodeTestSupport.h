// Shared by the node tests: a fresh headless director per case with a scene running, a temporary
// asset folder, and property-list text for particle definitions.
#pragma once

#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <unistd.h>

namespace nodetest {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        director = engine::Director::getInstance();
        director->reset();
        director->setOpenGLView(engine::GLView::create("nodes").get());
        director->getRenderer().setBackend(nullptr);
        scene = engine::Scene::create();
        director->runWithScene(scene.get());

        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        assets = std::filesystem::temp_directory_path() /
                 ("gillwick-nodes-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(assets);
        std::filesystem::create_directories(assets);
        savedRoot = engine::FileUtils::getInstance().getAssetRoot();
        engine::FileUtils::getInstance().setAssetRoot(assets.string());
    }
    void TearDown() override
    {
        director->reset();
        engine::FileUtils::getInstance().setAssetRoot(savedRoot);
        std::filesystem::remove_all(assets);
    }

    void writeAsset(const std::string& name, const std::string& bytes)
    {
        std::filesystem::create_directories((assets / name).parent_path());
        std::ofstream(assets / name, std::ios::binary) << bytes;
    }
    // One frame of `dt`, then the frame's command list.
    const engine::Renderer& frame(float dt = 1.f / 60)
    {
        director->mainLoop(dt);
        return director->getRenderer();
    }

    engine::Director* director = nullptr;
    engine::RefPtr<engine::Scene> scene;
    std::filesystem::path assets;
    std::string savedRoot;
};

// A particle property list: `entries` maps keys to their XML value elements, e.g. "<real>2</real>".
inline std::string particlePlist(const std::map<std::string, std::string>& entries)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : entries)
        xml += "  <key>" + key + "</key>" + value + "\n";
    return xml + "</dict>\n</plist>\n";
}

inline std::string real(double v)
{
    return "<real>" + std::to_string(v) + "</real>";
}
inline std::string integer(long v)
{
    return "<integer>" + std::to_string(v) + "</integer>";
}
inline std::string string(const std::string& s)
{
    return "<string>" + s + "</string>";
}

} // namespace nodetest

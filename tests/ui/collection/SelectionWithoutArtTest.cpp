// The skin selection with no art at all (no sheets, skeletons, fonts or strings): a process of its
// own, so the skeleton cache stays empty. The screen still opens, scrolls, chooses and closes.
#include "ui/collection/SelectionTestSupport.h"

#include "support/EngineFixture.h"

#include "engine/io/FileUtils.h"
#include "game/data/UserInfo.h"

#include <filesystem>
#include <unistd.h>

namespace {

using gillwick::ZovuvuSelectionLayer;
using selectiontest::Finger;
using selectiontest::pressKey;

class SelectionWithoutArtTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The process id in the name keeps two runs at the same time out of each other's
        // directory.
        empty = std::filesystem::temp_directory_path() / ("gillwick-no-art-" + std::to_string(::getpid()));
        std::filesystem::create_directories(empty);
        savedRoot = engine::FileUtils::getInstance().getAssetRoot();
        // The root must point at the empty directory before the record and the scene are made, so
        // that nothing they load comes from the real assets.
        engine::FileUtils::getInstance().setAssetRoot(empty.string());
        gillwick::UserInfo::getInstance()->init();
        scene = runScene();
    }
    void TearDown() override
    {
        // The base tears down first, while the root is still the empty directory; the real root
        // goes back after that, and the directory is deleted once the root no longer points at it.
        EngineFixture::TearDown();
        engine::FileUtils::getInstance().setAssetRoot(savedRoot);
        std::filesystem::remove_all(empty);
    }
    std::filesystem::path empty;
    std::string savedRoot;
    engine::Scene* scene = nullptr;
};

TEST_F(SelectionWithoutArtTest, WithoutItsArtTheScreenStillScrollsChoosesAndCloses)
{
    auto screen = ZovuvuSelectionLayer::create();
    ASSERT_TRUE(screen);
    screen->initMainLayer();
    std::vector<int> closes;
    screen->setCloseCallback([&](engine::Node* sender) { closes.push_back(sender->getTag()); });
    scene->addChild(screen);
    screen->initScrolls();
    screen->showLayer();
    step(30);
    EXPECT_EQ(screen->getContent()->getChildrenCount(), 0u) << "no fish without skeletons";
    EXPECT_EQ(screen->getLiftedNode(), nullptr);
    EXPECT_EQ(screen->getShownItem(), 1) << "the items are still there to choose";

    Finger finger(1);
    finger.down({320, 568});
    // 21 moves of 15 points make 315, just past two item spacings of 157, so the strip goes from
    // item 1 to item 3.
    for (int i = 1; i <= 21; ++i) finger.moveTo({320.f - 15 * i, 568});
    finger.up();
    step(30);
    EXPECT_EQ(screen->getShownItem(), 3);
    // The two presses come without a frame between them and both must count, taking item 3 back to
    // item 1.
    pressKey(engine::KeyCode::Left);
    pressKey(engine::KeyCode::Left);
    step(30);
    EXPECT_EQ(screen->getShownItem(), 1);
    EXPECT_EQ(screen->getMainButton(), nullptr) << "no button images";
    pressKey(engine::KeyCode::Enter); // there is no button to press
    EXPECT_TRUE(closes.empty());
    pressKey(engine::KeyCode::Back);
    EXPECT_EQ(closes, std::vector<int>{ZovuvuSelectionLayer::kClosedPlainTag});
    // After the callback it is the owner that empties the strip and hides the layer, in this
    // order.
    screen->destroyScrolls();
    screen->hideLayer();
    EXPECT_FALSE(screen->isShown());
}

} // namespace

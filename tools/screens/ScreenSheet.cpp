// gillwick_screens --out DIR [--assets DIR]
//
// Opens every screen on a play scene of its own, as a player reaches it, at three shapes (the
// design's 640 x 1136, a 20:9 phone, a 4:3 tablet) and in the four languages, draws each through
// an offscreen GLES2 context, and writes one contact sheet a language: DIR/screens-LANG.png, a row
// a shape, a column a screen, each labelled. The single frames stay in DIR/frames.
#include "game/play/BGLayer.h"
#include "game/play/FishLayer.h"
#include "game/play/PlayScene.h"
#include "game/play/RunSpeed.h"
#include "game/play/SkeletonHolder.h"
#include "game/data/UserInfo.h"
#include "game/services/IconButton.h"
#include "game/services/LocalizationManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/collection/ZovuvuSelectionLayer.h"
#include "game/ui/hub/ResultMainLayer.h"
#include "game/ui/hub/ResultOffer.h"
#include "game/ui/hub/ResultUIButtonLayer.h"
#include "game/ui/hub/UILayer.h"
#include "game/ui/meta/AchievementSelectionLayer.h"
#include "game/ui/meta/CreditLayer.h"
#include "game/ui/meta/OptionLayer.h"
#include "game/ui/meta/PageViewlayer.h"
#include "game/ui/meta/TutorialLayer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Clock.h"
#include "engine/platform/GLView.h"
#include "engine/platform/RecordingHost.h"
#include "engine/platform/egl/OffscreenGraphics.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Menu.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace gillwick;
namespace fs = std::filesystem;

// One row of a contact sheet. The name is only the row label; the frame size in pixels sets the
// size of the drawing context, the view and the frame's file name.
struct Shape {
    const char* name;
    engine::Size frame;
};
const Shape kShapes[] = {{"640x1136", {640, 1136}}, {"1080x2400 (20:9)", {1080, 2400}}, {"1536x2048 (4:3)", {1536, 2048}}};
struct Language {
    const char* code;
    int language;
};
// The code goes into the file names and row labels, the enum value into the user record. Each
// entry yields one sheet.
const Language kLanguages[] = {{"en", LanguageCode::English},
                               {"ko", LanguageCode::Korean},
                               {"zh", LanguageCode::Chinese},
                               {"ja", LanguageCode::Japanese}};

engine::Director* director() { return engine::Director::getInstance(); }

// One play scene at a time, on frames of 1/60 s, with clocks that move only with them.
class Session {
public:
    // The backend is borrowed: the caller keeps it alive for as long as the session draws.
    explicit Session(engine::RenderBackend* backend) : backend_(backend) {}

    // Rebuilds view, renderer backend, user record and scene from nothing, so that no screen
    // inherits state from the one before. The clock and the touch numbers are not rewound and run
    // on through the whole session.
    void start(engine::Size frame, int language, int forcedOffer)
    {
        director()->reset();
        auto view = engine::GLView::create("Gillwick");
        view->setFrameSize(frame);
        view->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::NoBorder);
        director()->setOpenGLView(view.get());
        director()->getRenderer().setBackend(backend_);
        UserInfo* record = UserInfo::getInstance();
        record->init();
        // 1.775 is 1136 / 640, the design's own proportion, so the design shape gets 1.0. 1080 x
        // 2400 gets 2.222 / 1.775, about 1.25, and 1536 x 2048 gets 1.333 / 1.775, about 0.75.
        record->layoutScale = (frame.height / frame.width) / 1.775f;
        record->language = language;
        // Marked as seen for every screen; the tutorial columns open it themselves through
        // showTutorial.
        record->tutorialSeen = true;
        record->coins = 250;
        // Has to be set on each start, with -1 too, because the value is static and would
        // otherwise carry over from the previous screen.
        ResultMainLayer::setForcedResultType(forcedOffer);
        auto holder = PlayScene::createScene();
        // The play scene is a tagged child of the holder that is run. The pointer is not owned and
        // goes stale at the next start, which resets the director.
        play = dynamic_cast<PlayScene*>(holder->getChildByTag(PlayScene::kTag));
        director()->runWithScene(holder);
        frames(2);
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the loop runs, so code that reads the time during a frame
            // sees the same 1/60 s step that the loop is given.
            clock.advance(1.0 / 60);
            director()->mainLoop(1.f / 60);
        }
    }
    // Simulated time, not a real wait. The fraction of a frame is cut off: 1.5 s is 90 frames.
    void seconds(float s) { frames(static_cast<int>(s * 60)); }
    void tap(engine::Vec2 at)
    {
        engine::Touch touch;
        // Each tap has a new touch id, counted from 1. Began and ended are sent with no frame
        // between them, so the effect shows only once the caller runs frames.
        touch.begin(++touchId, at);
        director()->getEventDispatcher().dispatchTouchBegan(touch);
        director()->getEventDispatcher().dispatchTouchEnded(touch);
    }
    void press(const engine::Node* node)
    {
        // A node's position is in its parent's space, so the parent does the conversion. With a
        // null node nothing is tapped, but the second still passes, which keeps the timing of the
        // steps the same.
        if (node) tap(node->getParent()->convertToWorldSpace(node->getPosition()));
        seconds(1);
    }
    engine::Vec2 centre() const
    {
        const engine::Size v = director()->getVisibleSize();
        // The visible area need not begin at zero, hence the origin is added.
        return director()->getVisibleOrigin() + engine::Vec2(v.width / 2, v.height / 2);
    }
    // Runs frames one at a time until the condition holds, at most `limit` of them. The condition
    // is asked before each frame, so one that already holds costs none, and once more at the end,
    // so a change in the very last frame still counts.
    bool until(const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit && !done(); ++i)
            frames(1);
        return done();
    }
    // A run that Zirur ends at once, until its result screen has come in whole.
    bool endRun()
    {
        tap(centre());
        // The first tap starts the run; 600 frames allow it ten simulated seconds to reach the
        // running state. Half a second more then passes before the background is touched.
        if (!until([this] { return play->getGameState() == kStateRunning; }, 600)) return false;
        frames(30);
        // The angle still to go from the background's rotation to the fish layer's track, stopped
        // 3 degrees short. With the track at 90 and the background at 20 this is 67 degrees,
        // passed on in radians.
        const float d = play->getFishLayer()->getTrackDegrees() - play->getBGLayer()->getDegrees() - 3;
        play->getBGLayer()->setNextBg(d * kDegreesToRadians, false);
        UILayer* ui = hub();
        // Visible is not enough: the intro must have finished and the buttons must all have
        // arrived, or the frame would catch them in motion. The limit of 1200 frames is twenty
        // simulated seconds.
        const bool shown = until(
            [ui] {
                return ui->getResultMain()->isVisible() && !ui->getResultMain()->isIntroRunning() &&
                       ui->getResultButtons()->haveAllArrived();
            },
            60 * 20);
        seconds(1);
        return shown;
    }
    UILayer* hub() const { return play->getUILayer(); }
    // The next drawn frame into `file`.
    bool capture(const fs::path& file)
    {
        bool written = false;
        // The request is only queued up here; the single frame below has to run for the callback
        // to report. It writes to a local by reference, and without a report the result stays
        // false.
        engine::captureScreen([&written](bool ok, const std::string&) { written = ok; }, file.string());
        frames(1);
        return written;
    }

    // Fixed starting values, so that each session begins at the same time whatever the machine's
    // clock says. Public because main installs it as the engine's clock.
    engine::ManualClock clock{1700000000, 100000};
    PlayScene* play = nullptr;

private:
    engine::RenderBackend* backend_;
    int touchId = 0;
};

// One column of the sheet: how to bring a freshly started session to the screen. `open` returns
// nothing, so a frame is captured in whatever state it leaves.
struct Screen {
    const char* name;
    int offer; // the result's forced offer, -1 for none
    std::function<void(Session&)> open;
};

// Built once. Its order is the column order, and writeSheet relies on each row of frames having
// been filled in the same order.
const std::vector<Screen>& screens()
{
    static const std::vector<Screen> list = {
        {"title", -1, [](Session& s) { s.seconds(2); }},
        {"tutorial 1", -1,
         [](Session& s) {
             s.hub()->showTutorial(nullptr);
             s.seconds(1);
         }},
        {"tutorial 4", -1,
         [](Session& s) {
             s.hub()->showTutorial(nullptr);
             s.seconds(1);
             // Three presses lead from page 1 to page 4. The tutorial is looked up anew each time
             // and the loop ends if it is gone.
             for (int k = 0; k < 3 && s.hub()->getTutorial(); ++k)
                 s.press(s.hub()->getTutorial()->getNextButton());
         }},
        {"skin selection", -1, [](Session& s) { s.press(s.hub()->getSkinButtonMenu()->getChildren().front()); }},
        {"achievements", -1, [](Session& s) { s.press(s.hub()->getPosterButtonMenu()->getChildren().front()); }},
        {"tooltip", -1,
         [](Session& s) {
             s.press(s.hub()->getPosterButtonMenu()->getChildren().front());
             if (AchievementSelectionLayer* pages = s.hub()->getPosterSelection())
                 s.press(pages->getPageView()->getSlotBox(0));
         }},
        {"options", -1,
         [](Session& s) {
             s.hub()->showOptionLayer();
             s.seconds(1);
         }},
        {"credits", -1,
         [](Session& s) {
             s.hub()->showOptionLayer();
             s.seconds(1);
             s.press(s.hub()->getOptionScreen()->getControl(OptionLayer::kCreditTag));
             // The roll's delay and its full length, plus one second, so the frame shows the
             // credits at the end of their movement.
             s.seconds(CreditLayer::kRollDelaySeconds + CreditLayer::kRollSeconds + 1);
         }},
        {"result gift", kResultGift2, [](Session& s) { s.endRun(); }},
        {"result draw", kResultDraw1, [](Session& s) { s.endRun(); }},
        {"result like", kResultFacebook, [](Session& s) { s.endRun(); }},
        {"vending machine", kResultDraw1,
         [](Session& s) {
             engine::Vec2 at;
             // The offer can be tapped only after the result has come in, so a failed run or a
             // missing offer point ends the steps here.
             if (!s.endRun() || !s.hub()->getOfferPoint(at)) return;
             s.tap(at);
             s.seconds(1.5f);
         }},
        {"free gift", kResultGift1,
         [](Session& s) {
             engine::Vec2 at;
             if (!s.endRun() || !s.hub()->getOfferPoint(at)) return;
             s.tap(at);
             s.seconds(1.5f);
             // The second tap needs a new point, asked for only after the first has had 1.5 s to
             // take effect. Without one the wait still runs.
             if (s.hub()->getScreenPoint(at)) s.tap(at);
             s.seconds(2);
         }},
    };
    return list;
}

// One sheet: a row a shape, a column a screen, each frame scaled to a common height.
bool writeSheet(const fs::path& file, const std::vector<std::vector<fs::path>>& frames,
                const std::vector<std::string>& rowNames)
{
    constexpr double kCellHeight = 400, kLabel = 22, kGap = 12;
    const std::size_t columns = screens().size();
    // The widest scaled frame of each column over all rows. At 400 high the three shapes come to
    // about 225, 180 and 300, so a column with all of them is 300 wide.
    std::vector<double> widths(columns, 0);
    std::vector<std::vector<cairo_surface_t*>> images(frames.size());
    for (std::size_t r = 0; r < frames.size(); ++r)
        for (std::size_t c = 0; c < columns; ++c) {
            cairo_surface_t* image = cairo_image_surface_create_from_png(frames[r][c].string().c_str());
            // Cairo returns an error surface rather than null, and that too must be destroyed. A
            // null takes its place to keep the column index right; the cell is then left blank
            // under its label.
            if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
                cairo_surface_destroy(image);
                image = nullptr;
            }
            images[r].push_back(image);
            if (image)
                widths[c] = std::max(widths[c], kCellHeight * cairo_image_surface_get_width(image) /
                                                    cairo_image_surface_get_height(image));
        }
    // Columns are at least 120 wide to leave room for the label, and the drawing loop must advance
    // by the same rule. Thirteen columns of 300 give 12 + 13 * 312 = 4068.
    double width = kGap;
    for (double w : widths)
        width += std::max(w, 120.0) + kGap;
    // Two label lines, the frame and a gap: 44 + 400 + 12 = 456. Three rows with the top gap make
    // 1380.
    const double rowHeight = kLabel * 2 + kCellHeight + kGap;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width),
                                                        static_cast<int>(rowHeight * static_cast<double>(frames.size()) + kGap));
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.22);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 16);
    for (std::size_t r = 0; r < frames.size(); ++r) {
        const double top = kGap + rowHeight * static_cast<double>(r);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_move_to(cr, kGap, top + 16);
        cairo_show_text(cr, rowNames[r].c_str());
        double x = kGap;
        for (std::size_t c = 0; c < columns; ++c) {
            cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
            cairo_move_to(cr, x, top + kLabel + 16);
            cairo_show_text(cr, screens()[c].name);
            if (cairo_surface_t* image = images[r][c]) {
                const double scale = kCellHeight / cairo_image_surface_get_height(image);
                cairo_save(cr);
                // Moved before it is scaled, so the offset stays in sheet pixels.
                cairo_translate(cr, x, top + 2 * kLabel);
                cairo_scale(cr, scale, scale);
                cairo_set_source_surface(cr, image, 0, 0);
                // The filter belongs to the source pattern, so it can only be set after the
                // source.
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
                cairo_paint(cr);
                cairo_restore(cr);
                // Freed here as each cell is drawn; the restore above has already dropped the
                // context's own hold on it.
                cairo_surface_destroy(image);
            }
            x += std::max(widths[c], 120.0) + kGap;
        }
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(sheet, file.string().c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // The default is three levels up from the program's path: repo/build/bin/gillwick_screens
    // looks in repo/assets.
    fs::path out, assets = fs::path(argv[0]).parent_path().parent_path().parent_path() / "assets";
    // Stops one short of the end because each option reads the argument after it. A last "--out"
    // with no value is therefore ignored and leads to the usage text.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
        if (std::strcmp(argv[i], "--assets") == 0) assets = argv[i + 1];
    }
    assets = fs::absolute(assets);
    if (out.empty()) {
        std::fprintf(stderr, "usage: gillwick_screens --out DIR [--assets DIR]\n");
        return 2;
    }
    std::error_code ec;
    fs::create_directories(out / "frames", ec);
    if (ec) {
        std::fprintf(stderr, "gillwick_screens: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    auto& files = engine::FileUtils::getInstance();
    files.setAssetRoot(assets.string());
    files.setSearchPaths({"iphonehd5"});
    // One known sheet is looked up as a probe, so a wrong asset folder ends the program before any
    // drawing.
    if (!files.isFileExist("gillwick0.plist")) {
        std::fprintf(stderr, "gillwick_screens: no game assets under %s\n", assets.c_str());
        return 1;
    }
    engine::RecordingHost host;
    engine::Host::install(&host);
    engine::RecordingAudioBackend audio;
    engine::AudioEngine::setBackend(&audio);
    SoundManager::getInstance()->setMute(true);

    bool ok = true;
    for (const Language& language : kLanguages) {
        std::vector<std::vector<fs::path>> frames;
        std::vector<std::string> rows;
        for (const Shape& shape : kShapes) {
            std::string error;
            auto graphics = engine::OffscreenGraphics::create(static_cast<int>(shape.frame.width),
                                                              static_cast<int>(shape.frame.height), &error);
            if (!graphics) {
                std::fprintf(stderr, "gillwick_screens: no offscreen drawing (%s)\n", error.c_str());
                return 1;
            }
            // Declared after the graphics, so it is destroyed first. One session serves all the
            // screens of a shape.
            Session session(graphics->backend.get());
            engine::Clock::install(&session.clock);
            static bool loaded = false;
            // Done once for the whole program, on the first shape of the first language. The view
            // and backend are set first because start has not run yet.
            if (!loaded) {
                director()->setOpenGLView(engine::GLView::create("Gillwick").get());
                director()->getRenderer().setBackend(graphics->backend.get());
                for (const char* sheet : {"gillwick0.plist", "gillwick1.plist", "gillwick2.plist", "gillwick3.plist",
                                          "gillwick4.plist"})
                    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
                SkeletonHolder::getInstance()->initSkeletons();
                LocalizationManager::getInstance()->readTables();
                loaded = true;
            }
            rows.push_back(std::string(language.code) + "  " + shape.name);
            frames.emplace_back();
            for (const Screen& screen : screens()) {
                session.start(shape.frame, language.language, screen.offer);
                screen.open(session);
                // Built from the pixel size, since the shape's label holds a colon and brackets.
                // An example is en-1080x2400-tutorial-4.png, once the spaces are replaced.
                std::string name = std::string(language.code) + "-" + std::to_string(static_cast<int>(shape.frame.width)) +
                                   "x" + std::to_string(static_cast<int>(shape.frame.height)) + "-" + screen.name + ".png";
                for (char& c : name)
                    if (c == ' ') c = '-';
                const fs::path file = fs::absolute(out / "frames" / name);
                if (!session.capture(file)) {
                    std::fprintf(stderr, "gillwick_screens: could not draw %s\n", file.c_str());
                    ok = false;
                }
                // Added even after a failed capture: writeSheet indexes each row by screen and
                // needs an entry for every column.
                frames.back().push_back(file);
            }
            // The scene, backend and clock are let go while they still exist; the session and
            // graphics are destroyed at the end of this pass.
            director()->reset();
            director()->getRenderer().setBackend(nullptr);
            engine::Clock::install(nullptr);
        }
        const fs::path sheet = out / (std::string("screens-") + language.code + ".png");
        if (!writeSheet(sheet, frames, rows)) {
            std::fprintf(stderr, "gillwick_screens: could not write %s\n", sheet.c_str());
            ok = false;
        } else {
            std::fprintf(stderr, "gillwick_screens: wrote %s\n", sheet.c_str());
        }
    }
    // Undoes the static settings, and takes back the host and audio pointers before those locals
    // go out of scope.
    ResultMainLayer::setForcedResultType(-1);
    engine::AudioEngine::setBackend(nullptr);
    engine::Host::install(nullptr);
    // A frame or sheet that failed does not stop the rest but makes the exit code 1; missing
    // arguments give 2.
    return ok ? 0 : 1;
}

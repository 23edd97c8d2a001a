/*
 * Opens an SDL window with an OpenGL ES 2 context and turns SDL's events into the engine's
 * touches, keys and background or foreground calls. The caller's loop runs pollEvents(), which
 * hands each event to handleEvent(); that converts positions to design points and passes the input
 * to the director's dispatcher at once. Closing also travels as an event, so every way out takes
 * the same path. The render backend lives inside the GL context: it is made after it, told when it
 * is replaced, and destroyed before it.
 */
#include "engine/platform/sdl/SdlWindow.h"

#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/platform/FingerTouches.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace engine {

namespace {

constexpr double kScreenShare = 0.9; // of the usable screen the window may take

// SDL keeps these attributes globally and reads them when a context is created, so they must be
// set before each attempt. Both branches write the robustness settings, since a plain retry would
// otherwise inherit those of the failed attempt.
void setContextAttributes(bool robust)
{
    const GLContextAttrs& attrs = GLView::getGLContextAttrs();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Asking to be told of a reset is what lets a lost context be noticed and rebuilt.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, robust ? SDL_GL_CONTEXT_ROBUST_ACCESS_FLAG : 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_RESET_NOTIFICATION,
                        robust ? SDL_GL_CONTEXT_RESET_LOSE_CONTEXT : SDL_GL_CONTEXT_RESET_NO_NOTIFICATION);
}

bool isBackKey(SDL_Keycode key)
{
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

// A player at a keyboard expects a key to jump: these tap the middle of the screen.
bool isTapKey(SDL_Keycode key)
{
    return key == SDLK_SPACE || key == SDLK_RETURN || key == SDLK_KP_ENTER;
}

bool isEnterKey(SDL_Keycode key)
{
    return key == SDLK_RETURN || key == SDLK_KP_ENTER;
}

// The arrow keys that step a strip of items; KeyCode::None for any other key.
KeyCode arrowKey(SDL_Keycode key)
{
    switch (key) {
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    default: return KeyCode::None;
    }
}

// A wheel spun far in one event still steps a few items, not the whole strip.
constexpr int kMaxWheelSteps = 5;

} // namespace

// State that depends on SDL or GL types. The mouse and the keyboard tap each have their own Touch,
// so a key pressed during a mouse drag does not overwrite the drag.
struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    PFNGLGETGRAPHICSRESETSTATUSEXTPROC resetStatus = nullptr;
    Touch mouse;
    bool mouseDown = false;
    Touch keyTap;
    // Bound to the director's dispatcher on construction. It also issues the touch ids for the
    // mouse and the keyboard, so all three sources draw from one supply.
    FingerTouches fingers{Director::getInstance()->getEventDispatcher()};

    bool createContext(std::string* error)
    {
        // A robust context is tried first because only that kind can report a reset. Drivers that
        // refuse it get a plain one, and only a second failure is an error.
        setContextAttributes(true);
        context = SDL_GL_CreateContext(window);
        if (!context) {
            setContextAttributes(false);
            context = SDL_GL_CreateContext(window);
        }
        if (!context) {
            if (error) *error = std::string("no OpenGL ES 2 context: ") + SDL_GetError();
            return false;
        }
        SDL_GL_MakeCurrent(window, context);
        // The extension list and the function lookup need the new context to be current. A null
        // resetStatus means resets cannot be detected, and recoverLostContext() then does nothing.
        const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        bool robust = extensions && (std::strstr(extensions, "GL_EXT_robustness") ||
                                     std::strstr(extensions, "GL_KHR_robustness"));
        resetStatus = robust ? reinterpret_cast<PFNGLGETGRAPHICSRESETSTATUSEXTPROC>(
                                   SDL_GL_GetProcAddress("glGetGraphicsResetStatusEXT"))
                             : nullptr;
        return true;
    }
};

SdlWindow::SdlWindow() : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& title, Size frameSize, std::string* error)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // With no display SDL falls back to drivers that show nothing; a window nobody can see or
    // close is no window. They still serve when asked for by name (SDL_VIDEODRIVER).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // The driver's name is held against it only when the variable is unset or empty. No SdlWindow
    // exists yet to shut SDL down in its destructor, so this path does it by hand.
    if (driver && (!asked || !*asked) &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        if (error) *error = "no display";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    window->frameSize_ = frameSize;

    // The device frame, shrunk (never enlarged) to fit the screen with room for the decorations.
    double scale = 1;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // The tighter side decides. A 1000 x 2000 frame on a usable area of 1900 x 1000 gives 1.71
        // across and 0.45 down, so the scale is 0.45 and the window 450 x 900. If the bounds are
        // unknown, the scale stays 1.
        scale = std::min(
            {1.0, kScreenShare * usable.w / frameSize.width, kScreenShare * usable.h / frameSize.height});
    }
    int w = std::max(1, static_cast<int>(std::lround(frameSize.width * scale)));
    int h = std::max(1, static_cast<int>(std::lround(frameSize.height * scale)));
    window->impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                             h, SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->impl_->window) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    if (!window->impl_->createContext(error)) return nullptr;
    // The backend makes its GL objects in the current context, so this has to follow
    // createContext().
    window->backend_ = Gles2RenderBackend::create(error);
    if (!window->backend_) return nullptr;
    int dw = 0, dh = 0;
    // On a high-density screen the drawable has more pixels than the window has units, so the
    // output size is asked for rather than taken from w and h.
    SDL_GL_GetDrawableSize(window->impl_->window, &dw, &dh);
    window->backend_->setOutputSize(dw, dh);
    return window;
}

SdlWindow::~SdlWindow()
{
    if (impl_->context) {
        // The backend's GL objects can be released only while their context is current, hence the
        // order: make it current, drop the backend, delete the context, then the window. A window
        // whose creation failed halfway comes through here too, so each part is tested.
        SDL_GL_MakeCurrent(impl_->window, impl_->context);
        backend_.reset();
        SDL_GL_DeleteContext(impl_->context);
    }
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Seconds from an arbitrary start; only differences between two readings mean anything.
double SdlWindow::now()
{
    return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency();
}

// In Hz, or 0 when it is unknown. If the window's display cannot be told, the first display
// answers for it.
int SdlWindow::refreshRate() const
{
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(impl_->window);
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

bool SdlWindow::setVsync(bool on)
{
    // True only when vsync was asked for and granted. Switching it off gives false even on
    // success, so the result tells whether presenting will wait for the screen.
    return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on;
}

Size SdlWindow::windowSize() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Goes from window units to frame pixels, then lets the view map those to the design. In a window
// 450 wide showing a frame 1000 wide, x = 225 becomes 500 before the view sees it. Without a view
// or with an empty window the point comes back unconverted, which also avoids a division by zero.
Vec2 SdlWindow::windowToDesign(float x, float y) const
{
    Size window = windowSize();
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view || window.width <= 0 || window.height <= 0) return {x, y};
    Size frame = view->getFrameSize();
    return view->frameToDesign({x * frame.width / window.width, y * frame.height / window.height});
}

void SdlWindow::enterBackground()
{
    // One minimise can arrive as several events, such as minimised and focus lost. The flag lets
    // only the first through, so the handlers run in strict alternation, background before
    // foreground.
    if (background_) return;
    background_ = true;
    if (handlers_.background) handlers_.background();
}

void SdlWindow::enterForeground()
{
    if (!background_) return;
    background_ = false;
    if (handlers_.foreground) handlers_.foreground();
}

bool SdlWindow::ask(const std::string& title, const std::string& message, const std::string& confirm,
                    const std::string& cancel)
{
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, cancel.c_str()},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, confirm.c_str()},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = impl_->window;
    box.title = title.c_str();
    box.message = message.c_str();
    box.numbuttons = 2;
    box.buttons = buttons;
    int pressed = 0;
    // Only the confirm button counts as yes. Escape gives 0, and a box that could not be shown or
    // was closed another way also counts as no.
    return SDL_ShowMessageBox(&box, &pressed) == 0 && pressed == 1;
}

void SdlWindow::tell(const std::string& title, const std::string& message)
{
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), impl_->window);
}

void SdlWindow::requestClose()
{
    // Queued instead of setting quit_ directly, so the background handler runs first, just as when
    // the player closes the window.
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

bool SdlWindow::pollEvents(double waitSeconds)
{
    SDL_Event event;
    // Cut to whole milliseconds: 0.0167 s waits up to 16 ms, while 0.0005 s becomes 0 and only
    // polls. SDL reads a negative timeout as no limit, so negative waits are raised to 0.
    int waitMs = static_cast<int>(std::max(0.0, waitSeconds) * 1000);
    bool have = waitMs > 0 ? SDL_WaitEventTimeout(&event, waitMs) != 0 : SDL_PollEvent(&event) != 0;
    // Only the first event is waited for; the rest of the queue is drained without blocking. Once
    // quit_ is set, later events stay undelivered.
    while (have && !quit_) {
        handleEvent(&event);
        have = SDL_PollEvent(&event) != 0;
    }
    return !quit_;
}

void SdlWindow::handleEvent(const void* raw)
{
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    auto& dispatcher = Director::getInstance()->getEventDispatcher();
    Impl& s = *impl_;
    switch (e.type) {
    case SDL_QUIT:
        enterBackground(); // the record is stored on the way out
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_FOCUS_LOST: enterBackground(); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED: enterForeground(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // The event carries the size in window units, but the backend draws in pixels.
            int dw = 0, dh = 0;
            SDL_GL_GetDrawableSize(s.window, &dw, &dh);
            backend_->setOutputSize(dw, dh);
            break;
        }
        default: break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND: enterBackground(); break;
    case SDL_APP_DIDENTERFOREGROUND: enterForeground(); break;
    case SDL_KEYDOWN:
        // Back is passed on as a real press and release, the release coming with SDL_KEYUP.
        // Repeats are dropped so that holding the key gives one press.
        if (isBackKey(e.key.keysym.sym) && !e.key.repeat) dispatcher.dispatchKey(KeyCode::Back, true);
        if (isTapKey(e.key.keysym.sym) && !e.key.repeat) {
            // Held keys repeat; a jump is one press. The press is a whole tap: began and ended.
            Director* director = Director::getInstance();
            Size visible = director->getVisibleSize();
            // The middle of the visible area, whose origin need not be zero: an origin of (0, 100)
            // and a size of 640 x 960 give (320, 580).
            s.keyTap.begin(s.fingers.newTouchId(),
                           director->getVisibleOrigin() + Vec2(visible.width / 2, visible.height / 2));
            dispatcher.dispatchTouchBegan(s.keyTap);
            dispatcher.dispatchTouchEnded(s.keyTap);
        }
        // After its tap, so that a screen that chooses with Enter has seen the tap first.
        if (isEnterKey(e.key.keysym.sym) && !e.key.repeat) {
            dispatcher.dispatchKey(KeyCode::Enter, true);
            dispatcher.dispatchKey(KeyCode::Enter, false);
        }
        // Each press, held repeats included, is one step.
        if (KeyCode arrow = arrowKey(e.key.keysym.sym); arrow != KeyCode::None) {
            dispatcher.dispatchKey(arrow, true);
            dispatcher.dispatchKey(arrow, false);
        }
        break;
    case SDL_KEYUP:
        if (isBackKey(e.key.keysym.sym)) dispatcher.dispatchKey(KeyCode::Back, false);
        break;
    case SDL_MOUSEWHEEL: {
        // A notch down or to the right steps to the next item, up or to the left to the previous.
        int notches = e.wheel.x - e.wheel.y;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        const KeyCode arrow = notches > 0 ? KeyCode::Right : KeyCode::Left;
        for (int i = std::min(std::abs(notches), kMaxWheelSteps); i > 0; --i) {
            dispatcher.dispatchKey(arrow, true);
            dispatcher.dispatchKey(arrow, false);
        }
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        // Fingers arrive as finger events too; their mouse echo is dropped.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || s.mouseDown) break;
        // Set for as long as the left button holds a touch. It makes a second press without a
        // release do nothing, and it keeps motion or a release from reaching a touch that never
        // began.
        s.mouseDown = true;
        s.mouse.begin(s.fingers.newTouchId(),
                      windowToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        dispatcher.dispatchTouchBegan(s.mouse);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !s.mouseDown) break;
        s.mouse.moveTo(windowToDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        dispatcher.dispatchTouchMoved(s.mouse);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !s.mouseDown) break;
        s.mouseDown = false;
        // The release carries its own position, so the touch is moved there first and ends where
        // the button was let go.
        s.mouse.moveTo(windowToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        dispatcher.dispatchTouchEnded(s.mouse);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        Size window = windowSize();
        // SDL gives finger positions as fractions of the window, so 0.5 in a window 450 wide is
        // 225 before the conversion to design points.
        Vec2 at = windowToDesign(e.tfinger.x * window.width, e.tfinger.y * window.height);
        if (e.type == SDL_FINGERDOWN) {
            s.fingers.down(e.tfinger.fingerId, at);
        } else if (e.type == SDL_FINGERMOTION) {
            s.fingers.moved(e.tfinger.fingerId, at);
        } else {
            s.fingers.up(e.tfinger.fingerId, at);
        }
        break;
    }
    default: break;
    }
}

void SdlWindow::recoverLostContext()
{
    Impl& s = *impl_;
    // Any status other than GL_NO_ERROR means the context was reset, whichever context caused it.
    if (!s.resetStatus || s.resetStatus() == GL_NO_ERROR) return;
    // The old context and everything in it are gone: a new one, and the backend starts over.
    SDL_GL_DeleteContext(s.context);
    s.context = nullptr;
    s.resetStatus = nullptr;
    if (!s.createContext(nullptr)) return;
    // Comes after createContext() has made the new context current, because names from the old
    // context mean nothing in it.
    backend_->contextRecreated();
}

void SdlWindow::present()
{
    SDL_GL_SwapWindow(impl_->window);
}

} // namespace engine

#include "engine/platform/web/WebCanvas.h"

#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/platform/FingerTouches.h"
#include "engine/platform/GLView.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

// The page's measures, which the html5 API does not give directly.
// clang-format off
EM_JS(double, gillwick_window_width, (), { return window.innerWidth; });
EM_JS(double, gillwick_window_height, (), { return window.innerHeight; });
EM_JS(double, gillwick_element_left, (const char* selector), {
    var e = document.querySelector(UTF8ToString(selector));
    return e ? e.getBoundingClientRect().left : 0;
});
EM_JS(double, gillwick_element_top, (const char* selector), {
    var e = document.querySelector(UTF8ToString(selector));
    return e ? e.getBoundingClientRect().top : 0;
});
// clang-format on

namespace engine {

namespace {

WebCanvas* self(void* userData)
{
    return static_cast<WebCanvas*>(userData);
}

EM_BOOL mouseCallback(int type, const EmscriptenMouseEvent* e, void* userData)
{
    return self(userData)->onMouse(type, e);
}
EM_BOOL touchCallback(int type, const EmscriptenTouchEvent* e, void* userData)
{
    return self(userData)->onTouch(type, e);
}
EM_BOOL keyCallback(int type, const EmscriptenKeyboardEvent* e, void* userData)
{
    return self(userData)->onKey(type, e);
}
EM_BOOL wheelCallback(int, const EmscriptenWheelEvent* e, void* userData)
{
    return self(userData)->onWheel(e);
}
EM_BOOL visibilityCallback(int, const EmscriptenVisibilityChangeEvent* e, void* userData)
{
    self(userData)->onVisibility(e->hidden);
    return EM_FALSE;
}
EM_BOOL resizeCallback(int, const EmscriptenUiEvent*, void* userData)
{
    self(userData)->fitToWindow();
    return EM_FALSE;
}
EM_BOOL contextLostCallback(int, const void*, void* userData)
{
    self(userData)->onContextLost();
    return EM_TRUE; // prevents the default, without which the browser never restores it
}
EM_BOOL contextRestoredCallback(int, const void*, void* userData)
{
    self(userData)->onContextRestored();
    return EM_TRUE;
}

bool isBackKey(const EmscriptenKeyboardEvent& e)
{
    return std::strcmp(e.key, "Escape") == 0 || std::strcmp(e.key, "Backspace") == 0;
}

bool isEnterKey(const EmscriptenKeyboardEvent& e)
{
    return std::strcmp(e.key, "Enter") == 0;
}

// A player at a keyboard expects a key to jump: these tap the middle of the screen, as on the desktop.
bool isTapKey(const EmscriptenKeyboardEvent& e)
{
    return std::strcmp(e.key, " ") == 0 || isEnterKey(e);
}

// The arrow keys that step a strip of items; KeyCode::None for any other key.
KeyCode arrowKey(const EmscriptenKeyboardEvent& e)
{
    if (std::strcmp(e.key, "ArrowLeft") == 0) return KeyCode::Left;
    if (std::strcmp(e.key, "ArrowRight") == 0) return KeyCode::Right;
    return KeyCode::None;
}

// A wheel spun far in one event still steps a few items, not the whole strip.
constexpr int kMaxWheelSteps = 5;
// What a browser reports for one notch of a mouse wheel, in pixels.
constexpr double kPixelsPerNotch = 100;

} // namespace

struct WebCanvas::Impl {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    Touch mouse;
    Touch keyTap;
    bool mouseDown = false;
    double wheelPixels = 0; // what the wheel turned short of a notch
    FingerTouches fingers{Director::getInstance()->getEventDispatcher()};
};

WebCanvas::WebCanvas() : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<WebCanvas> WebCanvas::create(const std::string& selector, Size frameSize, std::string* error)
{
    std::unique_ptr<WebCanvas> canvas(new WebCanvas());
    canvas->selector_ = selector;
    canvas->frameSize_ = frameSize;

    const GLContextAttrs& wanted = GLView::getGLContextAttrs();
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    // The game draws every pixel opaque; an alpha channel would only let the page show through.
    attrs.alpha = EM_FALSE;
    attrs.depth = wanted.depthBits > 0;
    attrs.stencil = wanted.stencilBits > 0;
    // Drawn as on the phone and offscreen: no multisampling.
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_TRUE;
    attrs.preserveDrawingBuffer = EM_FALSE;
    // Software WebGL is slow but plays; refusing it would leave such machines with nothing.
    attrs.failIfMajorPerformanceCaveat = EM_FALSE;
    canvas->impl_->context = emscripten_webgl_create_context(selector.c_str(), &attrs);
    if (canvas->impl_->context <= 0) {
        if (error) *error = "no WebGL 1 context on " + selector;
        return nullptr;
    }
    emscripten_webgl_make_context_current(canvas->impl_->context);
    canvas->backend_ = Gles2RenderBackend::create(error);
    if (!canvas->backend_) return nullptr;
    canvas->fitToWindow();

    const char* target = canvas->selector_.c_str();
    void* me = canvas.get();
    emscripten_set_mousedown_callback(target, me, EM_TRUE, mouseCallback);
    // Moves and the release are followed outside the canvas too, so a press always ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, me, EM_TRUE, mouseCallback);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, me, EM_TRUE, mouseCallback);
    emscripten_set_touchstart_callback(target, me, EM_TRUE, touchCallback);
    emscripten_set_touchmove_callback(target, me, EM_TRUE, touchCallback);
    emscripten_set_touchend_callback(target, me, EM_TRUE, touchCallback);
    emscripten_set_touchcancel_callback(target, me, EM_TRUE, touchCallback);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, me, EM_TRUE, keyCallback);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, me, EM_TRUE, keyCallback);
    emscripten_set_wheel_callback(target, me, EM_TRUE, wheelCallback);
    emscripten_set_visibilitychange_callback(me, EM_FALSE, visibilityCallback);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, me, EM_FALSE, resizeCallback);
    emscripten_set_webglcontextlost_callback(target, me, EM_FALSE, contextLostCallback);
    emscripten_set_webglcontextrestored_callback(target, me, EM_FALSE, contextRestoredCallback);
    return canvas;
}

WebCanvas::~WebCanvas()
{
    const char* target = selector_.c_str();
    emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_wheel_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextlost_callback(target, nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextrestored_callback(target, nullptr, EM_FALSE, nullptr);
    if (impl_->context > 0) {
        emscripten_webgl_make_context_current(impl_->context);
        backend_.reset();
        emscripten_webgl_destroy_context(impl_->context);
    }
}

void WebCanvas::fitToWindow()
{
    double windowW = std::max(1.0, gillwick_window_width());
    double windowH = std::max(1.0, gillwick_window_height());
    double aspect = frameSize_.width / frameSize_.height;
    // Whole CSS pixels, the side that fills the window exact and the other rounded within it.
    double w = windowW, h = std::min(windowH, std::round(windowW / aspect));
    if (windowW / windowH > aspect) {
        h = windowH;
        w = std::min(windowW, std::round(windowH * aspect));
    }
    double ratio = emscripten_get_device_pixel_ratio();
    if (!std::isfinite(ratio) || ratio <= 0) ratio = 1;
    cssWidth_ = std::max(1.0, std::floor(w));
    cssHeight_ = std::max(1.0, std::floor(h));
    // The art has the frame's pixels and no more: a drawing buffer beyond them only fills more
    // pixels (a phone at ratio 3 fills 2.8 times as many, at a third of the frame rate).
    ratio = std::min(ratio, frameSize_.width / cssWidth_);
    pixelWidth_ = std::max(1, static_cast<int>(std::lround(cssWidth_ * ratio)));
    pixelHeight_ = std::max(1, static_cast<int>(std::lround(cssHeight_ * ratio)));
    emscripten_set_element_css_size(selector_.c_str(), cssWidth_, cssHeight_);
    emscripten_set_canvas_element_size(selector_.c_str(), pixelWidth_, pixelHeight_);
    if (backend_) backend_->setOutputSize(pixelWidth_, pixelHeight_);
}

Vec2 WebCanvas::cssToDesign(double x, double y) const
{
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view || cssWidth_ <= 0 || cssHeight_ <= 0) return {static_cast<float>(x), static_cast<float>(y)};
    Size frame = view->getFrameSize();
    return view->frameToDesign(
        {static_cast<float>(x * frame.width / cssWidth_), static_cast<float>(y * frame.height / cssHeight_)});
}

void WebCanvas::gesture()
{
    if (handlers_.gesture) handlers_.gesture();
}

bool WebCanvas::onMouse(int type, const void* raw)
{
    const auto& e = *static_cast<const EmscriptenMouseEvent*>(raw);
    Impl& s = *impl_;
    auto& dispatcher = Director::getInstance()->getEventDispatcher();
    // Window events are measured from the window; the canvas's own from the canvas.
    double x = e.clientX - gillwick_element_left(selector_.c_str());
    double y = e.clientY - gillwick_element_top(selector_.c_str());
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        if (e.button != 0) return false;
        gesture();
        if (s.mouseDown) return true;
        s.mouseDown = true;
        s.mouse.begin(s.fingers.newTouchId(), cssToDesign(x, y));
        ++touchesBegun_;
        dispatcher.dispatchTouchBegan(s.mouse);
        return true;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        if (!s.mouseDown) return false;
        s.mouse.moveTo(cssToDesign(x, y));
        dispatcher.dispatchTouchMoved(s.mouse);
        return true;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        if (e.button != 0 || !s.mouseDown) return false;
        s.mouseDown = false;
        s.mouse.moveTo(cssToDesign(x, y));
        dispatcher.dispatchTouchEnded(s.mouse);
        return true;
    default: return false;
    }
}

bool WebCanvas::onTouch(int type, const void* raw)
{
    const auto& e = *static_cast<const EmscriptenTouchEvent*>(raw);
    Impl& s = *impl_;
    gesture();
    for (int i = 0; i < e.numTouches; ++i) {
        const EmscriptenTouchPoint& point = e.touches[i];
        if (!point.isChanged) continue;
        Vec2 at = cssToDesign(static_cast<double>(point.targetX), static_cast<double>(point.targetY));
        switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            ++touchesBegun_;
            s.fingers.down(point.identifier, at);
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE: s.fingers.moved(point.identifier, at); break;
        case EMSCRIPTEN_EVENT_TOUCHEND: s.fingers.up(point.identifier, at); break;
        // The browser took the finger for a gesture of its own: nothing under it may activate.
        case EMSCRIPTEN_EVENT_TOUCHCANCEL: s.fingers.cancelled(point.identifier, at); break;
        default: break;
        }
    }
    // Taken: the browser must not also scroll, zoom or make mouse events of it.
    return true;
}

bool WebCanvas::onKey(int type, const void* raw)
{
    const auto& e = *static_cast<const EmscriptenKeyboardEvent*>(raw);
    const KeyCode arrow = arrowKey(e);
    if (!isBackKey(e) && !isTapKey(e) && arrow == KeyCode::None) return false;
    gesture();
    auto& dispatcher = Director::getInstance()->getEventDispatcher();
    const bool press = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (isBackKey(e)) {
        if (press && !e.repeat) dispatcher.dispatchKey(KeyCode::Back, true);
        if (type == EMSCRIPTEN_EVENT_KEYUP) dispatcher.dispatchKey(KeyCode::Back, false);
    }
    if (isTapKey(e) && press && !e.repeat) {
        // Held keys repeat; a jump is one press. The press is a whole tap: began and ended.
        Director* director = Director::getInstance();
        Size visible = director->getVisibleSize();
        Impl& s = *impl_;
        s.keyTap.begin(s.fingers.newTouchId(), director->getVisibleOrigin() + Vec2(visible.width / 2, visible.height / 2));
        ++keyTaps_;
        dispatcher.dispatchTouchBegan(s.keyTap);
        dispatcher.dispatchTouchEnded(s.keyTap);
        // After its tap, so that a screen that chooses with Enter has seen the tap first.
        if (isEnterKey(e)) {
            dispatcher.dispatchKey(KeyCode::Enter, true);
            dispatcher.dispatchKey(KeyCode::Enter, false);
        }
    }
    // Each press, held repeats included, is one step.
    if (arrow != KeyCode::None && press) {
        ++steps_;
        dispatcher.dispatchKey(arrow, true);
        dispatcher.dispatchKey(arrow, false);
    }
    return true; // Backspace must not take the browser back a page, nor Space scroll it
}

bool WebCanvas::onWheel(const void* raw)
{
    const auto& e = *static_cast<const EmscriptenWheelEvent*>(raw);
    Impl& s = *impl_;
    // Lines and pages count as notches; pixels add up to one.
    double amount = e.deltaX + e.deltaY;
    if (e.deltaMode == DOM_DELTA_PIXEL) {
        s.wheelPixels += amount;
        amount = std::trunc(s.wheelPixels / kPixelsPerNotch);
        s.wheelPixels -= amount * kPixelsPerNotch;
    } else {
        amount = amount > 0 ? std::ceil(amount) : std::floor(amount);
    }
    if (!std::isfinite(amount) || amount == 0) return true;
    // A notch down or to the right steps to the next item, up or to the left to the previous.
    const KeyCode arrow = amount > 0 ? KeyCode::Right : KeyCode::Left;
    auto& dispatcher = Director::getInstance()->getEventDispatcher();
    for (int i = static_cast<int>(std::min(std::fabs(amount), static_cast<double>(kMaxWheelSteps))); i > 0; --i) {
        ++steps_;
        dispatcher.dispatchKey(arrow, true);
        dispatcher.dispatchKey(arrow, false);
    }
    return true; // the page must not scroll
}

void WebCanvas::onVisibility(bool hidden)
{
    if (hidden) {
        enterBackground();
    } else {
        enterForeground();
    }
}

void WebCanvas::enterBackground()
{
    if (background_) return;
    background_ = true;
    if (handlers_.background) handlers_.background();
}

void WebCanvas::enterForeground()
{
    if (!background_) return;
    background_ = false;
    if (handlers_.foreground) handlers_.foreground();
}

void WebCanvas::onContextLost()
{
    contextLost_ = true;
}

void WebCanvas::onContextRestored()
{
    if (!contextLost_) return;
    contextLost_ = false;
    // The old GL names are gone with the old context; the backend forgets and rebuilds them.
    emscripten_webgl_make_context_current(impl_->context);
    backend_->contextRecreated();
}

} // namespace engine

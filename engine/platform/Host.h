// Calls into the host application around the game (on Android, static Java methods reached
// through JNI). A call names the host class by role, the method and its JNI type signature.
//
// Without a host every call answers "missing": no effect, false or 0. That is the normal state on
// the desktop, where the host offers only what the desktop itself can answer (the boot clock).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

namespace engine {

enum class HostClass { Activity, RewardedVideo, Analytics, Offers, Social, GameServices };

// One argument or result of a host call.
struct HostValue {
    enum class Kind { None, Bool, Int, Long, Float, String } kind = Kind::None;
    bool boolValue = false;
    std::int64_t intValue = 0; // Int and Long
    float floatValue = 0;
    const char* stringValue = nullptr; // Null passes as a null Java string.

    static HostValue ofBool(bool v) { HostValue h; h.kind = Kind::Bool; h.boolValue = v; return h; }
    static HostValue ofInt(std::int32_t v) { HostValue h; h.kind = Kind::Int; h.intValue = v; return h; }
    static HostValue ofLong(std::int64_t v) { HostValue h; h.kind = Kind::Long; h.intValue = v; return h; }
    static HostValue ofFloat(float v) { HostValue h; h.kind = Kind::Float; h.floatValue = v; return h; }
    static HostValue ofString(const char* v) { HostValue h; h.kind = Kind::String; h.stringValue = v; return h; }
};

class Host {
public:
    virtual ~Host() = default;

    // Invokes the method; false when the class or method is missing (`result` is then untouched).
    // The result kind follows the signature's return type.
    virtual bool call(HostClass hostClass, const char* method, const char* signature,
                      std::initializer_list<HostValue> args, HostValue* result) = 0;

    // The host in use: "no host" until one is installed.
    static Host& get();
    // Installs `host` (not owned; must outlive its use). Null restores "no host".
    static void install(Host* host);

    // Typed helpers following the missing-method rule.
    static void callVoid(HostClass c, const char* method, const char* signature,
                         std::initializer_list<HostValue> args = {});
    static bool callBool(HostClass c, const char* method, const char* signature,
                         std::initializer_list<HostValue> args = {});
    static float callFloat(HostClass c, const char* method, const char* signature,
                           std::initializer_list<HostValue> args = {});
};

// Answers every call as missing.
class NoHost final : public Host {
public:
    bool call(HostClass, const char*, const char*, std::initializer_list<HostValue>, HostValue*) override
    {
        return false;
    }
};

// The desktop's host: what a desktop can do of the host's work, in place of the phone's services.
// It tells the boot clock (from engine::Clock); shares by writing the message, and the picture when
// there is one, into a folder the player can open (shareFolder(), under the data folder) and says
// where; opens the studio's web pages in the browser; records local notifications in the trace
// (the desktop shows none); and hands the exit dialog to the front end. Everything else is
// missing, as on a device without that service: no video is ever available.
class DesktopHost final : public Host {
public:
    // Opens a web page; false when it could not.
    using UrlOpener = std::function<bool(const std::string& url)>;
    // Shows the exit dialog: the front end's, since only it has a window.
    using ExitDialog = std::function<void()>;
    // A line for the player (where a share went, what failed).
    using Notice = std::function<void(const std::string& line)>;

    DesktopHost();

    bool call(HostClass hostClass, const char* method, const char* signature,
              std::initializer_list<HostValue> args, HostValue* result) override;

    // By default pages open through openInBrowser.
    void setUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }
    // Without a dialog the exit dialog is missing.
    void setExitDialog(ExitDialog dialog) { exitDialog_ = std::move(dialog); }
    // By default notices go to standard error.
    void setNotice(Notice notice) { notice_ = std::move(notice); }
    // "shared" in the writable folder unless set.
    void setShareFolder(std::string folder) { shareFolder_ = std::move(folder); }
    std::string shareFolder() const;

    // The page behind a social call ("rateApp", "openFacebookPage", ...), or null.
    static const char* urlFor(const char* method);
    // Starts xdg-open with `url` as its one argument, never through a shell; false when it cannot
    // be started. The browser's own failures are xdg-open's to report.
    static bool openInBrowser(const std::string& url);

private:
    void share(const char* message, const char* imagePath);
    void say(const std::string& line) const;

    UrlOpener urlOpener_;
    ExitDialog exitDialog_;
    Notice notice_;
    std::string shareFolder_;
};

} // namespace engine

// What the host tells the game. The UI hub implements all three and registers itself with the
// facades. Strings passed in are valid only during the call.
#pragma once

namespace gillwick {

class AdColonyXDelegate {
public:
    virtual ~AdColonyXDelegate() = default;
    virtual void onAdColonyAdStartedInZone(const char* /*zoneId*/) {}
    virtual void onAdColonyAdAttemptFinished(bool /*success*/, const char* /*zoneId*/) {}
    virtual void onAdColonyAdAvailabilityChange(bool /*available*/, const char* /*zoneId*/) {}
};

class SocialXDelegate {
public:
    virtual ~SocialXDelegate() = default;
    virtual void onCancelCallback() {}
    virtual void onFinishLoading() {}
};

class TapjoyXDelegate {
public:
    virtual ~TapjoyXDelegate() = default;
    virtual void onCancelCallback() {}
    virtual void requestDidSucceed() {}
    virtual void requestDidFail() {}
    virtual void contentIsReady(const char* /*placement*/) {}
    virtual void contentDidAppear() {}
    virtual void contentDidDisappear(const char* /*placement*/) {}
};

} // namespace gillwick

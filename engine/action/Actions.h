// The actions the game uses: movement, scale, rotation, fades, tint, blink, show and hide,
// delay, call-function, and the composites sequence, spawn, repeat and repeat-forever.
// Each `create` returns null for arguments it cannot run (a null child, an empty sequence).
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace engine {

class MoveBy : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(duration_, delta_); }

protected:
    Vec2 delta_, start_, previous_;
};

class MoveTo : public MoveBy {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    RefPtr<Action> clone() const override { return create(duration_, end_); }

private:
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float scale) { return create(duration, scale, scale); }
    static RefPtr<ScaleTo> create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(duration_, endX_, endY_); }

protected:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1, deltaX_ = 0, deltaY_ = 0;
};

class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(float duration, float scale) { return create(duration, scale, scale); }
    static RefPtr<ScaleBy> create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    RefPtr<Action> clone() const override { return create(duration_, endX_, endY_); }
};

// Rotation in degrees, clockwise.
class RotateBy : public ActionInterval {
public:
    static RefPtr<RotateBy> create(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(duration_, delta_); }

protected:
    float delta_ = 0, start_ = 0;
};

// Turns the short way round to the given angle.
class RotateTo : public RotateBy {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    RefPtr<Action> clone() const override { return create(duration_, end_); }

private:
    float end_ = 0;
};

class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(duration_, to_); }

protected:
    std::uint8_t from_ = 255, to_ = 255;
};

class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float duration);
    RefPtr<Action> clone() const override { return create(duration_); }
};

class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float duration);
    RefPtr<Action> clone() const override { return create(duration_); }
};

class TintTo : public ActionInterval {
public:
    static RefPtr<TintTo> create(float duration, Color3B color);
    static RefPtr<TintTo> create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        return create(duration, Color3B{r, g, b});
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(duration_, to_); }

private:
    Color3B from_, to_;
};

// Toggles visibility `times` times over the duration; restores the original visibility at the end.
class Blink : public ActionInterval {
public:
    static RefPtr<Blink> create(float duration, int times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override { return create(duration_, times_); }

private:
    int times_ = 1;
    bool originalVisible_ = true;
};

class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float duration);
    RefPtr<Action> clone() const override { return create(duration_); }
};

class Show : public ActionInstant {
public:
    static RefPtr<Show> create();
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(); }
};

class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create();
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(); }
};

// Removes its target from its parent (with cleanup).
class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create();
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(); }
};

// Calls a function; the one taking a node receives the action's target as `sender`.
class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> func);
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(func_); }

private:
    std::function<void()> func_;
};

class CallFuncN : public ActionInstant {
public:
    static RefPtr<CallFuncN> create(std::function<void(Node*)> func);
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(func_); }

private:
    std::function<void(Node*)> func_;
};

// Runs its actions one after another; time left over by one carries into the next.
class Sequence : public ActionInterval {
public:
    static RefPtr<Sequence> create(std::initializer_list<Borrowed<FiniteTimeAction>> actions);
    static RefPtr<Sequence> create(const std::vector<RefPtr<FiniteTimeAction>>& actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<float> ends_; // end time of each action
    std::size_t next_ = 0;    // first action not finished
    bool started_ = false;    // actions_[next_] has been started
    std::size_t lastTimed_ = 0; // the last action with a length (actions_.size() if none has)
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static RefPtr<Spawn> create(std::initializer_list<Borrowed<FiniteTimeAction>> actions);
    static RefPtr<Spawn> create(const std::vector<RefPtr<FiniteTimeAction>>& actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

// Runs an action `times` times.
class Repeat : public ActionInterval {
public:
    static RefPtr<Repeat> create(Borrowed<FiniteTimeAction> action, unsigned times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override;

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned completed_ = 0;
};

// Runs an interval action again and again until stopped.
class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(Borrowed<ActionInterval> action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    RefPtr<Action> clone() const override;

private:
    RefPtr<ActionInterval> inner_;
};

} // namespace engine

// Easing: an ease runs its inner action with time reshaped by a curve.
#pragma once

#include "engine/action/Action.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    bool initWithAction(Borrowed<ActionInterval> action);
    // A fresh ease of type T around `action`; null without an action.
    template <class T> static RefPtr<T> wrap(Borrowed<ActionInterval> action)
    {
        auto ease = RefPtr<T>::adopt(new T());
        return ease->initWithAction(action) ? ease : nullptr;
    }
    virtual float ease(float t) const = 0;
    RefPtr<ActionInterval> inner_;
};

class EaseSineIn : public ActionEase {
public:
    static RefPtr<EaseSineIn> create(Borrowed<ActionInterval> action);
    RefPtr<Action> clone() const override;

protected:
    float ease(float t) const override;
};

class EaseSineOut : public ActionEase {
public:
    static RefPtr<EaseSineOut> create(Borrowed<ActionInterval> action);
    RefPtr<Action> clone() const override;

protected:
    float ease(float t) const override;
};

// Overshoots and settles like a spring; `period` sets how fast it swings (0.3 by default).
class EaseElasticOut : public ActionEase {
public:
    static RefPtr<EaseElasticOut> create(Borrowed<ActionInterval> action, float period = 0.3f);
    RefPtr<Action> clone() const override;

protected:
    float ease(float t) const override;

private:
    float period_ = 0.3f;
};

class EaseBounceOut : public ActionEase {
public:
    static RefPtr<EaseBounceOut> create(Borrowed<ActionInterval> action);
    RefPtr<Action> clone() const override;

protected:
    float ease(float t) const override;
};

// t^(1/rate): fast start, slow end for rate > 1.
class EaseOut : public ActionEase {
public:
    static RefPtr<EaseOut> create(Borrowed<ActionInterval> action, float rate);
    RefPtr<Action> clone() const override;

protected:
    float ease(float t) const override;

private:
    float rate_ = 2;
};

namespace easing {
float sineIn(float t);
float sineOut(float t);
float elasticOut(float t, float period);
float bounceOut(float t);
float easeOut(float t, float rate);
} // namespace easing

} // namespace engine

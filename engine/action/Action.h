// Actions change a node over time. An action object runs on one node at a time: the action
// manager refuses it a second target while it runs, and steps it every frame while its target
// is running and not paused. Run a clone() to run the same change on another node.
//
// Timing: step(dt) advances by dt and applies update(t) with t in [0, 1]. An action of length zero
// completes in the step in which it starts.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual void step(float dt) = 0;
    // Applies progress t (0 start, 1 end).
    virtual void update(float /*t*/) {}
    virtual bool isDone() const = 0;
    // A fresh copy, not started.
    virtual RefPtr<Action> clone() const = 0;

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    int tag_ = kInvalidTag;

private:
    friend class ActionManager;
    bool scheduled_ = false; // in an action manager's list
};

// An action with a known length.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }

protected:
    float duration_ = 0;
};

// An action spread over its duration.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // Frame deltas do not sum exactly; an action within this much of its end is done.
    static constexpr float kTimeSlack = 1e-5f;
    bool isDone() const override { return elapsed_ + kTimeSlack >= duration_; }
    float getElapsed() const { return static_cast<float>(elapsed_); }

protected:
    bool initWithDuration(float duration);
    // A fresh action of type T lasting `duration`.
    template <class T>
    static RefPtr<T> make(float duration)
    {
        auto action = RefPtr<T>::adopt(new T());
        action->initWithDuration(duration);
        return action;
    }
    double elapsed_ = 0;
};

// An action that happens at once.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override
    {
        FiniteTimeAction::startWithTarget(target);
        done_ = false;
    }
    void step(float) override
    {
        update(1);
        done_ = true;
    }
    bool isDone() const override { return done_; }

private:
    bool done_ = false;
};

template <class T>
RefPtr<T> cloneAs(const T& action)
{
    RefPtr<Action> copy = action.clone();
    return RefPtr<T>(static_cast<T*>(copy.get()));
}

} // namespace engine

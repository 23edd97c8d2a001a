// Runs every action of every node. Actions may be added or removed, and nodes removed, from
// inside an action's update or stop: the manager keeps the current target and action alive
// meanwhile and never writes a list it is not sure still holds them. An action added during
// update() takes its first step on the next frame, whichever node it runs on.
#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // False, and nothing changes, for an action already running (on this node or another).
    bool addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    // For a target that goes: its entry goes too.
    void removeAllActionsFromTarget(const Node* target);
    // For a live target (Node::stopAllActions): it keeps its entry, and the lists their room, so
    // that stopping everything and starting again allocates nothing once warm.
    void stopAllActionsOf(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);

private:
    struct Entry {
        Node* target = nullptr;
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
        bool dead = false;
        // How many of `actions` this frame's update steps: those there when it began.
        std::size_t stepping = 0;
    };
    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    void compact();

    std::vector<Entry> entries_;
    std::unordered_map<const Node*, std::size_t> index_;
    // Emptied action lists kept for their room; stopAllActionsOf swaps one in and one out.
    std::vector<std::vector<RefPtr<Action>>> spareLists_;
    bool updating_ = false;
    bool needsCompaction_ = false;
};

} // namespace engine

#include "engine/action/ActionManager.h"

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
    for (auto& e : entries_) {
        for (auto& a : e.actions) {
            if (a) a->scheduled_ = false;
        }
    }
}

ActionManager::Entry* ActionManager::find(const Node* target)
{
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

const ActionManager::Entry* ActionManager::find(const Node* target) const
{
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

bool ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) return false;
    // A second target would restart it under the first one's feet; a clone runs anywhere.
    assert(!action->scheduled_ && "an action runs on one node at a time");
    if (action->scheduled_) return false;
    Entry* entry = find(target);
    if (!entry) {
        index_[target] = entries_.size();
        entries_.push_back(Entry{target, {}, paused, false, 0});
        entry = &entries_.back();
    } else if (entry->dead) {
        // Emptied earlier this frame, perhaps for a node that has died since and left its
        // address to this one: nothing of the old entry carries over.
        entry->dead = false;
        entry->paused = paused;
    }
    entry->actions.emplace_back(action);
    action->scheduled_ = true;
    action->startWithTarget(target);
    return true;
}

// Removing an action may run its stop() and free it, and either may reach back into the manager
// (an action starting another, a released callback freeing the last reference to a node). So the
// manager first takes the actions out and puts itself in order, and only then stops and lets go.

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    Entry* entry = find(action->getTarget());
    if (!entry) return;
    RefPtr<Action> removed;
    for (auto& a : entry->actions) {
        if (a.get() == action) {
            removed = std::move(a);
            removed->scheduled_ = false;
            needsCompaction_ = true;
            break;
        }
    }
    if (!removed) return;
    if (!updating_) compact();
    removed->stop();
}

void ActionManager::removeActionByTag(int tag, const Node* target)
{
    Entry* entry = find(target);
    if (!entry) return;
    RefPtr<Action> removed;
    for (auto& a : entry->actions) {
        if (a && a->getTag() == tag) {
            removed = std::move(a);
            removed->scheduled_ = false;
            needsCompaction_ = true;
            break;
        }
    }
    if (!removed) return;
    if (!updating_) compact();
    removed->stop();
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    Entry* entry = find(target);
    if (!entry) return;
    std::vector<RefPtr<Action>> removed;
    removed.swap(entry->actions);
    entry->stepping = 0;
    entry->dead = true;
    needsCompaction_ = true;
    if (!updating_) compact();
    for (auto& a : removed) {
        if (a) a->scheduled_ = false;
    }
    for (auto& a : removed) {
        if (a) a->stop();
    }
}

void ActionManager::stopAllActionsOf(const Node* target)
{
    Entry* entry = find(target);
    if (!entry || entry->dead || entry->actions.empty()) return;
    std::vector<RefPtr<Action>> removed;
    if (!spareLists_.empty()) {
        removed = std::move(spareLists_.back());
        spareLists_.pop_back();
    }
    removed.swap(entry->actions); // `entry` may move from here on: a stop() may add entries
    entry->stepping = 0;
    for (auto& a : removed) {
        if (a) a->scheduled_ = false;
    }
    for (auto& a : removed) {
        if (a) a->stop();
    }
    removed.clear();
    spareLists_.push_back(std::move(removed));
}

void ActionManager::removeAllActions()
{
    std::vector<const Node*> targets;
    targets.reserve(entries_.size());
    for (const auto& e : entries_) {
        if (!e.dead) targets.push_back(e.target);
    }
    // One target at a time: a stop() may free a later target, whose entry then goes with it.
    for (const Node* target : targets)
        removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    const Entry* entry = find(target);
    if (!entry || entry->dead) return nullptr;
    for (const auto& a : entry->actions) {
        if (a && a->getTag() == tag) return a.get();
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    const Entry* entry = find(target);
    if (!entry || entry->dead) return 0;
    return static_cast<std::size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                                  [](const RefPtr<Action>& a) { return a && !a->isDone(); }));
}

void ActionManager::pauseTarget(const Node* target)
{
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(const Node* target)
{
    if (Entry* entry = find(target)) entry->paused = false;
}

void ActionManager::compact()
{
    needsCompaction_ = false;
    std::size_t out = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        std::erase_if(e.actions, [](const RefPtr<Action>& a) { return !a; });
        // A live target keeps its entry when its actions end: its next action then allocates
        // nothing. The entry goes when the target stops all its actions or dies.
        if (e.dead) {
            index_.erase(e.target);
            continue;
        }
        if (out != i) entries_[out] = std::move(e);
        index_[entries_[out].target] = out;
        ++out;
    }
    entries_.resize(out);
}

void ActionManager::update(float dt)
{
    updating_ = true;
    // Each entry steps what it held when the walk began: whatever a callback starts, on any
    // node, earlier or later in the walk or new, begins on the next frame.
    for (Entry& e : entries_)
        e.stepping = e.actions.size();
    std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].dead || entries_[i].paused || entries_[i].stepping == 0) continue;
        RefPtr<Node> keepTarget(entries_[i].target);
        // Index again on every use: a callback may add entries (moving them) or swap this list.
        for (std::size_t j = 0; j < entries_[i].stepping; ++j) {
            RefPtr<Action> action = entries_[i].actions[j];
            if (!action) continue;
            action->step(dt);
            if (entries_[i].dead) break;
            if (!action->isDone()) continue;
            // Out of the list before its stop(), which may end the target or empty its list; a
            // step that stopped every action of the target has taken it out already.
            if (j < entries_[i].actions.size() && entries_[i].actions[j] == action) {
                entries_[i].actions[j].reset();
                action->scheduled_ = false;
                needsCompaction_ = true;
                action->stop();
            }
        }
    }
    updating_ = false;
    if (needsCompaction_) compact();
}

} // namespace engine

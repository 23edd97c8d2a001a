/*
 * Turns the events of a run into named trace records with their fields. Each call checks
 * Trace::isOn() before it builds a field list or string, and a new event must keep that order to
 * cost nothing while the trace is off. Events that carry only a lap and a position go through
 * onTrack, and booster types pass through boosterName, so that they read the same in each record.
 */
#include "game/play/RunTrace.h"

#include "game/play/ObstacleLayer.h"

#include "engine/core/Trace.h"

#include <string>

namespace gillwick {

using engine::Trace;

namespace {

const char* boosterName(int type)
{
    switch (type) {
    case kBoosterFever: return "fever";
    case kBoosterCoins: return "coins";
    case kBoosterSlow: return "slow";
    case kBoosterScore: return "score";
    case kBoosterShield: return "shield";
    // Also takes the -1 of an empty capsule, as well as any type not listed above.
    default: return "empty";
    }
}

void onTrack(const char* event, int lap, float fishDegrees)
{
    if (!Trace::isOn()) return;
    Trace::emit(event, {{"lap", lap}, {"degrees", static_cast<double>(fishDegrees)}});
}

} // namespace

void RunTrace::state(int gameState)
{
    if (Trace::isOn()) Trace::emit("state", {{"value", gameState}});
}

void RunTrace::jump(int lap, float fishDegrees)
{
    onTrack("jump", lap, fishDegrees);
}
void RunTrace::land(int lap, float fishDegrees)
{
    onTrack("land", lap, fishDegrees);
}
void RunTrace::crash(int lap, float fishDegrees)
{
    onTrack("crash", lap, fishDegrees);
}
void RunTrace::shield(int lap, float fishDegrees)
{
    onTrack("shield", lap, fishDegrees);
}
void RunTrace::smash(int lap, float fishDegrees)
{
    onTrack("smash", lap, fishDegrees);
}

void RunTrace::coin(int coins)
{
    if (Trace::isOn()) Trace::emit("coin", {{"coins", coins}});
}

void RunTrace::capsule(int boosterType, int lap)
{
    if (Trace::isOn()) Trace::emit("capsule", {{"booster", boosterName(boosterType)}, {"lap", lap}});
}

void RunTrace::booster(bool started, int boosterType)
{
    if (!Trace::isOn()) return;
    Trace::emit("booster", {{"phase", started ? "start" : "end"}, {"type", boosterName(boosterType)}});
}

void RunTrace::traps(int lap, const ObstacleLayer& obstacles)
{
    if (!Trace::isOn()) return;
    std::string list = "[";
    // The cursor itself is included. A negative cursor skips the loop and the record carries an
    // empty array, "[]".
    for (int i = 0; i <= obstacles.getCursor(); ++i) {
        const Obstacle* obstacle = obstacles.getObstacle(i);
        if (!obstacle || !obstacle->isPlaced()) continue;
        // Tests the text and not i: obstacles that are missing or not placed are skipped, so the
        // first one written may have a later index. Beyond the opening bracket, any text means an
        // entry came before.
        if (list.size() > 1) list += ',';
        // A nameless Field is made just for its value text, so degrees are formatted here as in
        // the other events.
        list += "{\"degrees\":" + Trace::Field("", static_cast<double>(obstacle->getTrackDegrees())).value;
        list += ",\"kind\":\"";
        // Any kind other than a coin is reported as a trap.
        list += obstacle->getKind() == kObstacleCoin ? "coin" : "trap";
        list += "\"}";
    }
    list += ']';
    // The list is already JSON text, so it goes in through raw and not as an ordinary string
    // value.
    Trace::emit("traps", {{"lap", lap}, Trace::Field::raw("obstacles", list)});
}

void RunTrace::lap(int lap, int score)
{
    if (Trace::isOn()) Trace::emit("lap", {{"lap", lap}, {"score", score}});
}

void RunTrace::zirur(int state)
{
    if (Trace::isOn()) Trace::emit("zirur", {{"state", state}});
}

void RunTrace::died(const char* cause, int lap, int score, bool inAir)
{
    if (!Trace::isOn()) return;
    Trace::emit("died", {{"cause", cause}, {"lap", lap}, {"score", score}, {"inAir", inAir}});
}

} // namespace gillwick

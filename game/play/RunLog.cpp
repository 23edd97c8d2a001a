/*
 * Stores each ended run before telling the listener, so the first is number 1.
 */
#include "game/play/RunLog.h"

namespace gillwick {

RunLog& RunLog::getInstance()
{
    static RunLog log;
    return log;
}

void RunLog::add(const EndedRun& run)
{
    runs_.push_back(run);
    if (listener_) listener_(run, runs_.size());
}

} // namespace gillwick

/*
 * Keeps one process-wide record of asset complaints behind a single mutex. Both reporting calls
 * build a key and go through sayOnce, which prints and stores a line only when its key is new. The
 * queries return copies made under the lock, so a caller can walk them while other threads go on
 * reporting.
 */
#include "engine/io/AssetReport.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace engine {

namespace {

struct Said {
    std::mutex mutex;
    std::set<std::string> keys; // what was said, so that it is said once
    std::vector<std::string> failures;
    std::vector<std::string> lines;
};

Said& said()
{
    static Said instance;
    return instance;
}

// Says `line` unless `key` was said before; true when it was said now.
bool sayOnce(const std::string& key, const std::string& line)
{
    Said& s = said();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.keys.insert(key).second) return false;
    std::fprintf(stderr, "gillwick: %s\n", line.c_str());
    s.lines.push_back(line);
    return true;
}

} // namespace

void AssetReport::failed(const std::string& file, const std::string& reason)
{
    // The key leaves the reason out, so a second failure of the same file is dropped even when its
    // reason differs. sayOnce has let go of the mutex by the time it returns; holding it across
    // both steps would deadlock, as std::mutex is not recursive.
    if (!sayOnce("failed\n" + file, "the asset " + file + " cannot be loaded: " + reason)) return;
    Said& s = said();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.failures.push_back(file + ": " + reason);
}

void AssetReport::ignored(const std::string& file, const std::string& key, const std::string& what)
{
    sayOnce("ignored\n" + file + "\n" + key, "the asset " + file + " has " + key + ", which is not read: " + what);
}

std::vector<std::string> AssetReport::failures()
{
    Said& s = said();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.failures;
}

std::size_t AssetReport::failureCount()
{
    Said& s = said();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.failures.size();
}

std::vector<std::string> AssetReport::lines()
{
    Said& s = said();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.lines;
}

void AssetReport::clear()
{
    Said& s = said();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.keys.clear();
    s.failures.clear();
    s.lines.clear();
}

} // namespace engine

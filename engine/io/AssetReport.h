// The one place where the engine says what it could not take from an asset: a file that failed to
// load (and why), or a part of a real file a reader leaves out (and which key). Each is said once
// on standard error, naming the file, however often the file is asked for; failures are also
// counted, so that a run can end saying it went without some of its assets.
//
// Reports may come from any thread (images decode on workers).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class AssetReport {
public:
    // `file` could not be loaded, for `reason` ("is cut short", "is not a PNG image"...).
    static void failed(const std::string& file, const std::string& reason);
    // `file` holds `key`, which the reader does not take, and what is lost by it.
    static void ignored(const std::string& file, const std::string& key, const std::string& what);

    // The failures said so far, as "file: reason", in order.
    static std::vector<std::string> failures();
    static std::size_t failureCount();
    // Every line said so far (failures and ignored keys), for tests.
    static std::vector<std::string> lines();
    // Forgets everything said (a test's fresh start, or a new game).
    static void clear();
};

} // namespace engine

// A host that remembers every call, for tests. It answers calls from a table of prepared
// results; everything else is "missing", as on a device without that service.
#pragma once

#include "engine/platform/Host.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class RecordingHost final : public Host {
public:
    struct Call {
        HostClass hostClass;
        std::string method;
        std::string signature;
        std::vector<std::string> args; // strings as they are ("<null>" for null), numbers in decimal
    };

    bool call(HostClass hostClass, const char* method, const char* signature,
              std::initializer_list<HostValue> args, HostValue* result) override;

    // The method answers `value` from now on.
    void answer(const std::string& method, HostValue value) { answers_[method] = value; }

    const std::vector<Call>& calls() const { return calls_; }
    // The method names called, in order.
    std::vector<std::string> methods() const;
    void clear() { calls_.clear(); }

private:
    std::vector<Call> calls_;
    std::map<std::string, HostValue> answers_;
};

} // namespace engine

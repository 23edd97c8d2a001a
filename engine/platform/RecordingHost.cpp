/*
 * Logs each host call as text and then answers it from the prepared table. Logging comes first, so
 * calls reported as missing are recorded too.
 */
#include "engine/platform/RecordingHost.h"

namespace engine {

bool RecordingHost::call(HostClass hostClass, const char* method, const char* signature,
                         std::initializer_list<HostValue> args, HostValue* result)
{
    Call call{hostClass, method, signature, {}};
    for (const HostValue& a : args) {
        switch (a.kind) {
        case HostValue::Kind::String: call.args.emplace_back(a.stringValue ? a.stringValue : "<null>"); break;
        case HostValue::Kind::Bool: call.args.emplace_back(a.boolValue ? "true" : "false"); break;
        // std::to_string writes six decimals, so 0.5 is recorded as "0.500000".
        case HostValue::Kind::Float: call.args.push_back(std::to_string(a.floatValue)); break;
        case HostValue::Kind::Int:
        case HostValue::Kind::Long: call.args.push_back(std::to_string(a.intValue)); break;
        // An empty entry keeps later arguments at their positions.
        case HostValue::Kind::None: call.args.emplace_back(); break;
        }
    }
    calls_.push_back(std::move(call));
    // The lookup uses the method name alone; host class and signature do not matter. A string
    // answer is copied as a pointer, so its text must outlive the calls.
    auto it = answers_.find(method);
    if (it == answers_.end()) return false;
    if (result) *result = it->second;
    return true;
}

std::vector<std::string> RecordingHost::methods() const
{
    std::vector<std::string> names;
    for (const auto& c : calls_) names.push_back(c.method);
    return names;
}

} // namespace engine

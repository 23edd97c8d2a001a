#include "engine/core/Trace.h"

#include "engine/core/Director.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
std::FILE* traceFile = nullptr;
}

Trace::Field::Field(const char* k, double v) : key(k), value(nlohmann::json(v).dump()), isJson(true) {}

bool Trace::open(const std::string& path)
{
    close();
    traceFile = std::fopen(path.c_str(), "w");
    return traceFile != nullptr;
}

void Trace::close()
{
    if (traceFile) std::fclose(traceFile);
    traceFile = nullptr;
}

bool Trace::isOn()
{
    return traceFile != nullptr;
}

void Trace::emit(const char* event, std::initializer_list<Field> fields)
{
    if (!traceFile) return;
    nlohmann::ordered_json line;
    // Rounded to the microsecond so that traces compare equal run to run.
    double t =
        static_cast<double>(static_cast<long long>(Director::getInstance()->getTotalTime() * 1e6 + 0.5)) /
        1e6;
    line["t"] = t;
    line["event"] = event;
    for (const auto& f : fields) {
        if (f.isJson) {
            line[f.key] = nlohmann::json::parse(f.value, nullptr, false);
        } else {
            line[f.key] = f.value;
        }
    }
    std::fputs(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str(), traceFile);
    std::fputc('\n', traceFile);
    std::fflush(traceFile);
}

} // namespace engine

/*
 * Writes events as lines of JSON to one file shared by the whole program; a null handle means
 * tracing is off and emit() returns at once. A failed write does not stop later ones: the reason
 * is kept, and close() reports it.
 */
#include "engine/core/Trace.h"

#include "engine/core/Director.h"

#include <cerrno>
#include <nlohmann/json.hpp>
#include <system_error>

namespace engine {

namespace {
std::FILE* traceFile = nullptr;
std::string failure; // why a write failed, "" while none has

// Keeps the first reason only, as later failures often follow from it. An error of 0, when the
// call left errno unset, is recorded as EIO.
void noteFailure(int error)
{
    if (failure.empty()) failure = std::error_code(error ? error : EIO, std::generic_category()).message();
}
} // namespace

Trace::Field::Field(const char* k, double v) : key(k), value(nlohmann::json(v).dump()), isJson(true) {}

bool Trace::open(const std::string& path)
{
    // Closing comes before the clearing, so a failure in closing the previous file is not charged
    // to the new one.
    close();
    failure.clear();
    errno = 0;
    traceFile = std::fopen(path.c_str(), "w");
    if (!traceFile) noteFailure(errno);
    return traceFile != nullptr;
}

bool Trace::close()
{
    if (traceFile) {
        errno = 0;
        if (std::fclose(traceFile) != 0) noteFailure(errno);
    }
    traceFile = nullptr;
    return failure.empty();
}

const std::string& Trace::error()
{
    return failure;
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
    errno = 0;
    // Invalid UTF-8 is replaced instead of making dump() throw. Flushing each line brings a write
    // error to light here.
    const bool written =
        std::fputs(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str(), traceFile) >= 0 &&
        std::fputc('\n', traceFile) != EOF && std::fflush(traceFile) == 0;
    if (!written) noteFailure(errno);
}

} // namespace engine

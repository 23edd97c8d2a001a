// The game's event trace: one JSON object a line, each with `t` (simulated seconds, the director's
// total time) and `event`. Off until a file is opened; then every event is written at once.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

namespace engine {

class Trace {
public:
    // A field: its value is written as a JSON number when it is one, else as a string.
    struct Field {
        const char* key;
        std::string value;
        bool isJson; // `value` is JSON text (a number, or what raw() was given)
        Field(const char* k, const std::string& v) : key(k), value(v), isJson(false) {}
        Field(const char* k, const char* v) : key(k), value(v), isJson(false) {}
        Field(const char* k, double v);
        Field(const char* k, int v) : key(k), value(std::to_string(v)), isJson(true) {}
        Field(const char* k, long long v) : key(k), value(std::to_string(v)), isJson(true) {}
        Field(const char* k, bool v) : key(k), value(v ? "true" : "false"), isJson(true) {}
        // A value that is already JSON text (an array, an object), written as it stands.
        static Field raw(const char* k, std::string json)
        {
            Field f(k, std::move(json));
            f.isJson = true;
            return f;
        }
    };

    static bool open(const std::string& path);
    // Closes the file; false when a line could not be written whole since it was opened, with
    // error() saying why (the system's reason).
    static bool close();
    static const std::string& error();
    static bool isOn();
    static void emit(const char* event, std::initializer_list<Field> fields = {});
};

} // namespace engine

// Shared scaffolding for the player-record tests: a store file of the test's own, a manual clock,
// and a host that answers the boot clock and records every call the record makes (through the
// services the app wires to it).
#pragma once

#include "game/app/ServiceWiring.h"
#include "game/data/UserInfo.h"

#include "engine/io/UserDefault.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace gillwick::testing {

struct HostCall {
    std::string method;
    std::vector<long long> ints;
};

class RecordingHost final : public engine::Host {
public:
    bool call(engine::HostClass hostClass, const char* method, const char* signature,
              std::initializer_list<engine::HostValue> args, engine::HostValue* result) override
    {
        HostCall recorded{method, {}};
        for (const auto& arg : args) {
            if (arg.kind == engine::HostValue::Kind::Int || arg.kind == engine::HostValue::Kind::Long) {
                recorded.ints.push_back(arg.intValue);
            }
        }
        calls.push_back(recorded);
        return desktop.call(hostClass, method, signature, args, result);
    }

    // The arguments of every setUserLevel call, in order.
    std::vector<long long> userLevels() const
    {
        std::vector<long long> levels;
        for (const auto& c : calls) {
            if (c.method == "setUserLevel" && !c.ints.empty()) levels.push_back(c.ints[0]);
        }
        return levels;
    }

    std::vector<HostCall> calls;

private:
    engine::DesktopHost desktop;
};

// Points the key-value store at a fresh file and installs the clock and host; undoes it after.
class RecordEnvironment {
public:
    explicit RecordEnvironment(double wall = 1'700'000'000.0, double boot = 5000.0) : clock(wall, boot)
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "record";
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        folder = std::filesystem::temp_directory_path() /
                 ("gillwick-data-test-" + std::to_string(::getpid())) / name;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::UserDefault::getInstance().setFilePath((folder / "UserDefault.json").string());
        engine::Clock::install(&clock);
        engine::Host::install(&host);
        wireServices(); // the record's calls reach the host as they do in the game
        // The game's own record exists before any other is read; what making it reports is not
        // the test's.
        UserInfo::getInstance();
        host.calls.clear();
    }
    ~RecordEnvironment()
    {
        engine::Host::install(nullptr);
        engine::Clock::install(nullptr);
        engine::UserDefault::getInstance().setFilePath((folder / "unused.json").string());
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    RecordEnvironment(const RecordEnvironment&) = delete;
    RecordEnvironment& operator=(const RecordEnvironment&) = delete;

    std::string storeFile() const { return (folder / "UserDefault.json").string(); }
    // Forgets what the store holds in memory, as a new process would.
    void reloadStore() const { engine::UserDefault::getInstance().setFilePath(storeFile()); }

    engine::ManualClock clock;
    RecordingHost host;
    std::filesystem::path folder;
};

} // namespace gillwick::testing

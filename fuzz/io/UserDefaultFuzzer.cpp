// Feeds arbitrary bytes to the key-value store as its file. Read-only, the store must take or refuse
// the file without changing it; read-write, whatever it took must survive a flush and a new read.
//
// Input: one mode byte (bit 0: read-write), then the file.
#include "engine/io/UserDefault.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path& folder()
{
    static const fs::path path = [] {
        fs::path p = fs::temp_directory_path() / ("gillwick-store-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(p);
        return p;
    }();
    // Registered once the path is made, so it runs before the path goes.
    static const bool removedAtExit = (std::atexit([] {
                                           std::error_code ignored;
                                           fs::remove_all(path, ignored);
                                       }),
                                       true);
    (void)removedAtExit;
    return path;
}

std::string contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The keys a store file of the game holds, and one that is never there.
constexpr const char* kKeys[] = {"DATA", "HASH", "", "missing"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (size == 0) return 0;
    const bool readWrite = bytes[0] & 1;
    const std::string file(reinterpret_cast<const char*>(bytes + 1), size - 1);
    const fs::path path = folder() / engine::UserDefault::kFileName;
    fs::remove_all(folder());
    fs::create_directories(folder());
    std::ofstream(path, std::ios::binary) << file;

    engine::UserDefault& store = engine::UserDefault::getInstance();
    using Access = engine::UserDefault::Access;
    store.setFilePath(path.string(), readWrite ? Access::ReadWrite : Access::ReadOnly);
    std::string values[std::size(kKeys)];
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        values[i] = store.getStringForKey(kKeys[i]);
        (void)store.getIntegerForKey(kKeys[i], -1);
        (void)store.getBoolForKey(kKeys[i], true);
    }
    if (!readWrite) {
        if (store.flush() || contents(path) != file) __builtin_trap(); // a read-only store never writes
        return 0;
    }
    if (store.loadState() != engine::UserDefault::LoadState::Loaded) return 0;
    // Invalid UTF-8 may be replaced on the way out, so a value is compared only where it is
    // plain ASCII.
    store.setStringForKey("fuzz", file);
    if (!store.flush()) __builtin_trap();
    store.setFilePath(path.string(), Access::ReadOnly);
    if (store.loadState() != engine::UserDefault::LoadState::Loaded) __builtin_trap();
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        bool ascii = true;
        for (unsigned char c : values[i])
            ascii &= c < 0x80;
        if (ascii && store.getStringForKey(kKeys[i]) != values[i]) __builtin_trap();
    }
    return 0;
}

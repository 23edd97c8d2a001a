// Writes every asset of the game into one folder: gillwick_assetgen --out DIR
// Or draws a contact sheet of a generated folder: gillwick_assetgen --contact-sheet FILE.png --assets DIR
#include "tools/assetgen/Generators.h"
#include "tools/assetgen/art/ContactSheet.h"

#include <cstdio>
#include <cstring>
#include <system_error>

// Exit codes: 0 for success, 1 when something could not be produced, 2 for missing arguments.
int main(int argc, char** argv)
{
    const char* out = nullptr;
    const char* contactSheet = nullptr;
    const char* assets = nullptr;
    // Stopping one short of the end keeps argv[i + 1] a real argument, so a flag given last
    // without a value is ignored. A repeated flag takes its last value.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
        if (std::strcmp(argv[i], "--contact-sheet") == 0) contactSheet = argv[i + 1];
        if (std::strcmp(argv[i], "--assets") == 0) assets = argv[i + 1];
    }
    // The contact sheet wins over --out when both are given, and nothing is generated then.
    if (contactSheet && assets) return assetgen::writeContactSheet(contactSheet, assets) ? 0 : 1;
    if (!out) {
        std::fprintf(stderr, "usage: gillwick_assetgen --out DIR\n"
                             "       gillwick_assetgen --contact-sheet FILE.png --assets DIR\n");
        return 2;
    }
    std::filesystem::path root(out);
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot create %s: %s\n", out, ec.message().c_str());
        return 1;
    }
    bool ok = assetgen::generateArt(root);
    // The call stands left of `&&`, so a failed generator does not stop the later ones but still
    // fails the run.
    ok = assetgen::generateSkeletons(root) && ok;
    ok = assetgen::generateAudio(root) && ok;
    ok = assetgen::generateText(root) && ok;
    return ok ? 0 : 1;
}

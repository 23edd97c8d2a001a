// The particle property lists: each parses as a flat plist with every key of the format, its
// values in range, a texture the engine can find, and an emitter that actually emits.
#include "assets/text/AssetFolder.h"

#include <pugixml.hpp>
#include <zlib.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace {

using namespace assettest;

// Reads each listed effect's plist into a map of numbers and a map of strings, then checks them in
// two passes: one for keys and ranges, one for the texture. An embedded texture goes through
// unbase64, gunzip and isPng in that order, and a stream that does not unpack comes out empty,
// which isPng refuses. Callers must look at the plist's error before its maps, since a failed read
// can leave them partly filled.
const char* const kEffects[] = {
    "particle/jump/particle_jump.plist",
    "particle/crash/particle_texture.plist",
    "particle/idle/particle_texture.plist",
    "particle/GoldFish_particle/goldfish_particle.plist",
    "particle/GoldFish_particle/goldfish_twinkle.plist",
    "particle/coin_rain_particle/coin_particle.plist",
    "particle/VendingMachinePopper_particle/VendingMachinePopper_particle.plist",
    "particle/party_popper_particle/party popper.plist",
};

// Each of these has to be stored as a real or an integer. One written as a string lands in the
// other map and is reported missing.
const char* const kNumberKeys[] = {
    "maxParticles",
    "duration",
    "emitterType",
    "angle",
    "angleVariance",
    "particleLifespan",
    "particleLifespanVariance",
    "sourcePositionx",
    "sourcePositiony",
    "sourcePositionVariancex",
    "sourcePositionVariancey",
    "startParticleSize",
    "startParticleSizeVariance",
    "finishParticleSize",
    "finishParticleSizeVariance",
    "startColorRed",
    "startColorGreen",
    "startColorBlue",
    "startColorAlpha",
    "startColorVarianceRed",
    "startColorVarianceGreen",
    "startColorVarianceBlue",
    "startColorVarianceAlpha",
    "finishColorRed",
    "finishColorGreen",
    "finishColorBlue",
    "finishColorAlpha",
    "finishColorVarianceRed",
    "finishColorVarianceGreen",
    "finishColorVarianceBlue",
    "finishColorVarianceAlpha",
    "rotationStart",
    "rotationStartVariance",
    "rotationEnd",
    "rotationEndVariance",
    "blendFuncSource",
    "blendFuncDestination",
    "speed",
    "speedVariance",
    "gravityx",
    "gravityy",
    "radialAcceleration",
    "radialAccelVariance",
    "tangentialAcceleration",
    "tangentialAccelVariance",
    "maxRadius",
    "maxRadiusVariance",
    "minRadius",
    "minRadiusVariance",
    "rotatePerSecond",
    "rotatePerSecondVariance",
};

struct Plist {
    // Empty when the whole dictionary was read.
    std::string error;
    std::map<std::string, double> numbers;
    std::map<std::string, std::string> strings;
};

Plist readPlist(const std::filesystem::path& path)
{
    Plist p;
    pugi::xml_document doc;
    // The comma operator sets the error first and then yields p as the returned value.
    if (!doc.load_file(path.string().c_str())) return p.error = "not XML (or missing)", p;
    const pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) return p.error = "no <plist><dict>", p;
    // Keys and values alternate as siblings, so the value is the node right after its key, and the
    // step to the next key passes over it. A repeated key keeps its last value.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node value = key.next_sibling();
        const std::string type = value.name();
        // Nested dictionaries, arrays and booleans are refused, which keeps the list flat. A key
        // with nothing after it has an empty type name and ends up in the error branch too.
        if (type == "real" || type == "integer")
            p.numbers[key.text().get()] = value.text().as_double();
        else if (type == "string")
            p.strings[key.text().get()] = value.text().get();
        else
            return p.error = std::string("unexpected <") + type + "> for " + key.text().get(), p;
    }
    return p;
}

std::vector<unsigned char> unbase64(const std::string& s)
{
    std::vector<unsigned char> out;
    unsigned acc = 0;
    int bits = 0;
    for (char c : s) {
        int v = c >= 'A' && c <= 'Z'   ? c - 'A'
                : c >= 'a' && c <= 'z' ? c - 'a' + 26
                : c >= '0' && c <= '9' ? c - '0' + 52
                : c == '+'             ? 62
                : c == '/'             ? 63
                                       : -1;
        // Padding, line breaks and indentation inside the XML text are skipped, as is any other
        // character outside the alphabet.
        if (v < 0) continue;
        acc = (acc << 6) | static_cast<unsigned>(v);
        bits += 6;
        // A byte is taken as soon as eight bits wait; the cast drops older bits still in acc. For
        // "TWFu", 19 and 22 give 1238 with 12 bits, so 1238 >> 4 = 77, 'M', and four bits stay for
        // the next byte. Bits left at the end are dropped.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>(acc >> bits));
        }
    }
    return out;
}

std::vector<unsigned char> gunzip(const std::vector<unsigned char>& in)
{
    z_stream z{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own
    // format.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return {};
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    std::vector<unsigned char> out;
    unsigned char chunk[16384];
    int rc = Z_OK;
    // A full chunk leaves rc at Z_OK and the loop goes round again. Input that ends early gives
    // Z_BUF_ERROR once no progress is possible, so a cut stream cannot loop for ever.
    while (rc == Z_OK) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
    }
    inflateEnd(&z);
    // Only a stream that reached its end counts; what was unpacked before an error is thrown away.
    return rc == Z_STREAM_END ? out : std::vector<unsigned char>{};
}

bool isPng(const std::vector<unsigned char>& b)
{
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size test comes first so that the comparison never reads past a short buffer; it also
    // demands at least one byte after the signature.
    return b.size() > 8 && std::equal(kSignature, kSignature + 8, b.begin());
}

class ParticlePlists : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::is_directory(assetRoot())) << "no generated assets at " << assetRoot();
    }
};

TEST_F(ParticlePlists, EveryEffectHasEveryKeyInRange)
{
    // Held as doubles because readPlist stores every number so; whole numbers this small compare
    // exactly.
    const std::set<double> blends = {0, 1, 768, 769, 770, 771, 772, 773, 774, 775, 776};
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        const Plist p = readPlist(assetRoot() / name);
        ASSERT_EQ(p.error, "");
        for (const char* key : kNumberKeys)
            EXPECT_TRUE(p.numbers.count(key)) << "missing " << key;
        ASSERT_TRUE(p.strings.count("textureFileName")) << "missing textureFileName";
        // A missing key gives NaN instead of an exception from at(), and the comparisons with NaN
        // below are false, so the remaining checks still run.
        auto n = [&](const char* k) { return p.numbers.count(k) ? p.numbers.at(k) : NAN; };
        EXPECT_GT(n("maxParticles"), 0);
        // Zero is refused. A duration of -1 passes and is exempt from the burst check at the end
        // of the loop.
        EXPECT_TRUE(n("duration") == -1 || n("duration") > 0);
        EXPECT_TRUE(n("emitterType") == 0 || n("emitterType") == 1);
        EXPECT_GT(n("particleLifespan"), 0);
        EXPECT_GT(n("startParticleSize"), 0);
        EXPECT_TRUE(blends.count(n("blendFuncSource")) && blends.count(n("blendFuncDestination")));
        for (const char* part : {"Red", "Green", "Blue", "Alpha"}) {
            for (const char* which : {"startColor", "finishColor"}) {
                const double c = n((std::string(which) + part).c_str());
                EXPECT_TRUE(c >= 0 && c <= 1) << which << part << " = " << c;
            }
        }
        // Emission runs at maxParticles / lifespan a second: a burst must last long enough to
        // let at least a few particles out, or the effect shows nothing.
        if (n("duration") > 0) {
            // For example, 40 particles living 1 second and emitted for 0.125 seconds make 40 / 1
            // * 0.125 = 5, which just passes.
            EXPECT_GE(n("maxParticles") / n("particleLifespan") * n("duration"), 5.0);
        }
    }
}

// Each texture is a PNG beside the plist or embedded as gzip + base64; both forms occur.
TEST_F(ParticlePlists, TexturesAreFilesOrEmbeddedPngs)
{
    int files = 0, embedded = 0;
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        const std::filesystem::path path = assetRoot() / name;
        const Plist p = readPlist(path);
        ASSERT_EQ(p.error, "");
        ASSERT_TRUE(p.strings.count("textureFileName"));
        // The name is resolved against the plist's own folder, not the asset root.
        const std::filesystem::path file = path.parent_path() / p.strings.at("textureFileName");
        // A file on disk wins: embedded data is looked at only when there is none.
        if (std::filesystem::is_regular_file(file)) {
            EXPECT_TRUE(isPng(readBytes(file))) << file;
            ++files;
            continue;
        }
        ASSERT_TRUE(p.strings.count("textureImageData")) << "neither a texture file nor embedded data";
        const std::string& data = p.strings.at("textureImageData");
        // Searching backwards from position 0 is a starts-with test. Leading white space fails it,
        // although unbase64 would skip it.
        EXPECT_EQ(data.rfind("H4sI", 0), 0u) << "embedded data is not gzip + base64";
        EXPECT_TRUE(isPng(gunzip(unbase64(data)))) << "embedded data is not a gzip'd PNG";
        ++embedded;
    }
    // Both counts must be above zero, or one of the two branches would go untested.
    EXPECT_GT(files, 0);
    EXPECT_GT(embedded, 0);
}

} // namespace

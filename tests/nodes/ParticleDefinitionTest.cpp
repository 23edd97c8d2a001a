// Reading Particle Designer property lists, and the embedded-image decoding they rely on.
#include "nodes/NodeTestSupport.h"

#include "engine/io/PropertyList.h"
#include "engine/render/PngWriter.h"
#include "engine/render/particles/EmbeddedImage.h"
#include "engine/render/particles/ParticleDefinition.h"

#include <cmath>
#include <zlib.h>

namespace {

using engine::ParticleDefinition;
using engine::ParticleEmitterMode;
using namespace nodetest;

// Feeds property lists written as text to the definition reader and compares the resulting fields,
// then does the same for the decoder of embedded images. This helper wraps a map of keys in a
// list, parses it and returns the definition, so most cases are one call and a few comparisons.
// Its check is an EXPECT because an ASSERT cannot be used in a function that returns a value. The
// image tests make their input with the Base64 and gzip helpers below, so a decoder is compared
// with bytes packed here or with fixed text.
ParticleDefinition read(const std::map<std::string, std::string>& entries)
{
    ParticleDefinition d;
    EXPECT_TRUE(ParticleDefinition::fromPlist(engine::PlistValue::parse(particlePlist(entries)), d));
    return d;
}

// Encodes three bytes as four characters of six bits each, then pads the tail. "Man" is 0x4D616E,
// which splits into 19, 22, 5 and 46 and gives "TWFu".
std::string base64(const std::vector<std::uint8_t>& bytes)
{
    static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Stops with i at the first byte that has no full group, so the branches below can tell one
    // left-over byte from two, or none.
    for (; i + 2 < bytes.size(); i += 3) {
        std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        for (int s = 18; s >= 0; s -= 6)
            out += a[(v >> s) & 63];
    }
    // One byte fills two characters, the second with four zero bits at its end: "M" gives 19 and
    // 16, so "TQ==".
    if (i + 1 == bytes.size()) {
        std::uint32_t v = bytes[i] << 16;
        out += a[(v >> 18) & 63];
        out += a[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        // Two bytes are 16 bits and need three characters, the last ending in two zero bits: "Ma"
        // gives "TWE=".
        std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += a[(v >> 18) & 63];
        out += a[(v >> 12) & 63];
        out += a[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

// Packs the bytes in one deflate call into a gzip stream, the form in which the embedded images
// here are stored.
std::vector<std::uint8_t> gzip(const std::vector<std::uint8_t>& bytes)
{
    z_stream zs{};
    // Adding 16 to the window bits of 15 asks zlib for a gzip header and trailer instead of its
    // own.
    EXPECT_EQ(deflateInit2(&zs, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound gives the largest size the output can need, so a single Z_FINISH call can
    // complete; the 32 is slack.
    std::vector<std::uint8_t> out(deflateBound(&zs, bytes.size()) + 32);
    // Older zlib declarations take a pointer to non-const input, though deflate does not write
    // through it.
    zs.next_in = const_cast<Bytef*>(bytes.data());
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    // Z_STREAM_END means the whole stream, trailer included, fitted into the buffer; any other
    // result would leave it cut short.
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

TEST(ParticleDefinition, ReadsEveryKeyOfTheFormat)
{
    // Within a group, such as x and y, a value and its variance, or the four colour channels, the
    // numbers differ, so a key read into its neighbour's field fails the test.
    ParticleDefinition d = read({
        {"maxParticles", integer(120)},
        {"duration", real(2.5)},
        {"emitterType", integer(1)},
        {"angle", real(90)},
        {"angleVariance", real(10)},
        {"particleLifespan", real(1.5)},
        {"particleLifespanVariance", real(0.25)},
        {"sourcePositionx", real(100)},
        {"sourcePositiony", real(200)},
        {"sourcePositionVariancex", real(7)},
        {"sourcePositionVariancey", real(8)},
        {"startParticleSize", real(32)},
        {"startParticleSizeVariance", real(4)},
        {"finishParticleSize", real(-1)},
        {"finishParticleSizeVariance", real(2)},
        {"startColorRed", real(0.1)},
        {"startColorGreen", real(0.2)},
        {"startColorBlue", real(0.3)},
        {"startColorAlpha", real(0.4)},
        {"startColorVarianceRed", real(0.01)},
        {"startColorVarianceGreen", real(0.02)},
        {"startColorVarianceBlue", real(0.03)},
        {"startColorVarianceAlpha", real(0.04)},
        {"finishColorRed", real(0.5)},
        {"finishColorGreen", real(0.6)},
        {"finishColorBlue", real(0.7)},
        {"finishColorAlpha", real(0.8)},
        {"finishColorVarianceRed", real(0.05)},
        {"finishColorVarianceGreen", real(0.06)},
        {"finishColorVarianceBlue", real(0.07)},
        {"finishColorVarianceAlpha", real(0.08)},
        {"rotationStart", real(15)},
        {"rotationStartVariance", real(5)},
        {"rotationEnd", real(180)},
        {"rotationEndVariance", real(6)},
        {"blendFuncSource", integer(1)},
        {"blendFuncDestination", integer(771)},
        {"gravityx", real(-3)},
        {"gravityy", real(-9.5)},
        {"speed", real(150)},
        {"speedVariance", real(12)},
        {"radialAcceleration", real(20)},
        {"radialAccelVariance", real(2)},
        {"tangentialAcceleration", real(-30)},
        {"tangentialAccelVariance", real(3)},
        {"maxRadius", real(60)},
        {"maxRadiusVariance", real(6)},
        {"minRadius", real(-1)},
        {"minRadiusVariance", real(1)},
        {"rotatePerSecond", real(45)},
        {"rotatePerSecondVariance", real(4.5)},
        {"textureFileName", string("spark.png")},
        {"textureImageData", string("H4sIAAAA")},
        {"configName", string("sparks")},
        {"yCoordFlipped", integer(-1)},
        {"rotationIsDir", "<true/>"},
    });
    EXPECT_EQ(d.maxParticles, 120);
    EXPECT_FLOAT_EQ(d.duration, 2.5f);
    EXPECT_EQ(d.mode, ParticleEmitterMode::Radius);
    EXPECT_FLOAT_EQ(d.angle, 90);
    EXPECT_FLOAT_EQ(d.angleVariance, 10);
    EXPECT_FLOAT_EQ(d.lifespan, 1.5f);
    EXPECT_FLOAT_EQ(d.lifespanVariance, 0.25f);
    EXPECT_EQ(d.sourcePosition, engine::Vec2(100, 200));
    EXPECT_EQ(d.sourcePositionVariance, engine::Vec2(7, 8));
    EXPECT_FLOAT_EQ(d.startSize, 32);
    EXPECT_FLOAT_EQ(d.startSizeVariance, 4);
    // A finish size of -1 in the file is a marker, not a size: the particle keeps the size it
    // started with.
    EXPECT_FLOAT_EQ(d.finishSize, ParticleDefinition::kSizeKeepsStart);
    EXPECT_FLOAT_EQ(d.finishSizeVariance, 2);
    EXPECT_EQ(d.startColor, engine::Color4F(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(d.startColorVariance, engine::Color4F(0.01f, 0.02f, 0.03f, 0.04f));
    EXPECT_EQ(d.finishColor, engine::Color4F(0.5f, 0.6f, 0.7f, 0.8f));
    EXPECT_EQ(d.finishColorVariance, engine::Color4F(0.05f, 0.06f, 0.07f, 0.08f));
    EXPECT_FLOAT_EQ(d.rotationStart, 15);
    EXPECT_FLOAT_EQ(d.rotationStartVariance, 5);
    EXPECT_FLOAT_EQ(d.rotationEnd, 180);
    EXPECT_FLOAT_EQ(d.rotationEndVariance, 6);
    // In GL terms 1 is one and 771 is one minus source alpha, the pair for premultiplied colour.
    EXPECT_EQ(d.blend, engine::BlendFunc::alphaPremultiplied());
    EXPECT_EQ(d.gravity, engine::Vec2(-3, -9.5f));
    EXPECT_FLOAT_EQ(d.speed, 150);
    EXPECT_FLOAT_EQ(d.speedVariance, 12);
    EXPECT_FLOAT_EQ(d.radialAcceleration, 20);
    EXPECT_FLOAT_EQ(d.radialAccelerationVariance, 2);
    EXPECT_FLOAT_EQ(d.tangentialAcceleration, -30);
    EXPECT_FLOAT_EQ(d.tangentialAccelerationVariance, 3);
    // The file's maximum radius is where a particle starts and its minimum radius is where it
    // ends, so the names change here.
    EXPECT_FLOAT_EQ(d.startRadius, 60);
    EXPECT_FLOAT_EQ(d.startRadiusVariance, 6);
    // As with the finish size, -1 means that the radius stays as it started.
    EXPECT_FLOAT_EQ(d.endRadius, ParticleDefinition::kRadiusKeepsStart);
    EXPECT_FLOAT_EQ(d.endRadiusVariance, 1);
    EXPECT_FLOAT_EQ(d.rotatePerSecond, 45);
    EXPECT_FLOAT_EQ(d.rotatePerSecondVariance, 4.5f);
    EXPECT_EQ(d.textureFileName, "spark.png");
    EXPECT_EQ(d.textureImageData, "H4sIAAAA");
    EXPECT_EQ(d.configName, "sparks");
    // The key holds a sign, not a yes or no: -1 means flipped.
    EXPECT_TRUE(d.yCoordFlipped);
    EXPECT_TRUE(d.rotationIsDir);
}

TEST(ParticleDefinition, AcceptsIntegersRealsAndNumericStringsAlike)
{
    // The same element goes into an integer, a float and an enum field, so each of them must take
    // every spelling of 40, the exponent form 4e1 included.
    for (const std::string& value : {integer(40), real(40), string("40"), std::string("<real>4e1</real>")}) {
        SCOPED_TRACE(value);
        ParticleDefinition d = read({{"maxParticles", value}, {"speed", value}, {"emitterType", value}});
        EXPECT_EQ(d.maxParticles, 40);
        EXPECT_FLOAT_EQ(d.speed, 40);
        EXPECT_EQ(d.mode, ParticleEmitterMode::Gravity); // only 1 means radius
    }
}

TEST(ParticleDefinition, GuardsAgainstValuesThatWouldBreakTheSystem)
{
    ParticleDefinition d = read({{"maxParticles", integer(100000000)},
                                 {"particleLifespan", real(-2)},
                                 {"blendFuncSource", integer(12345)},
                                 {"blendFuncDestination", integer(1)},
                                 {"speed", string("nan")}});
    // The count sizes the particle pool, so a huge value is cut to the limit instead of being
    // taken as it is.
    EXPECT_EQ(d.maxParticles, ParticleDefinition::kMaxParticlesLimit);
    // A negative lifespan is raised to 0, which the emission rate treats as filling the pool at
    // once.
    EXPECT_FLOAT_EQ(d.lifespan, 0);
    // An unknown GL enum keeps the default blending rather than a half-valid pair.
    EXPECT_EQ(d.blend, engine::BlendFunc::alphaNonPremultiplied());
    // A NaN speed would spread into every position worked out from it, so it is read as 0.
    EXPECT_FLOAT_EQ(d.speed, 0);
    EXPECT_FALSE(d.yCoordFlipped);
    // A negative count becomes an empty pool.
    EXPECT_EQ(read({{"maxParticles", integer(-5)}}).maxParticles, 0);
}

// Blend factors beyond what an unsigned GL enum can hold never become one (converting them would
// be undefined): the factor keeps its default.
TEST(ParticleDefinition, BlendFactorsOutsideTheEnumRangeKeepTheDefault)
{
    const engine::BlendFunc defaults = engine::BlendFunc::alphaNonPremultiplied();
    // Two values are negative, two are too large (4294967296 is 2 to the power 32, one past the
    // largest 32-bit value), two are not finite, and 770.5 is in range but not whole.
    for (const char* value : {"-71", "-1", "1e20", "4294967296", "nan", "-inf", "770.5"}) {
        SCOPED_TRACE(value);
        const std::string element = std::string("<real>") + value + "</real>";
        // The other factor is a valid 1, and only the bad one is compared: each factor is tried in
        // both places, source here and destination next.
        EXPECT_EQ(read({{"blendFuncSource", element}, {"blendFuncDestination", integer(1)}}).blend.src,
                  defaults.src);
        EXPECT_EQ(read({{"blendFuncSource", integer(1)}, {"blendFuncDestination", element}}).blend.dst,
                  defaults.dst);
    }
}

TEST(ParticleDefinition, MissingKeysKeepTheDefaultsAndANonDictionaryFails)
{
    // An empty dictionary is still a valid definition, as read() expects success.
    ParticleDefinition d = read({});
    ParticleDefinition defaults;
    EXPECT_EQ(d.maxParticles, defaults.maxParticles);
    EXPECT_FLOAT_EQ(d.duration, ParticleDefinition::kDurationForever);
    EXPECT_EQ(d.blend, defaults.blend);
    EXPECT_EQ(d.startColor, defaults.startColor);

    ParticleDefinition out;
    // Well-formed XML with an array at the root is refused just like text that is not XML: the
    // reader needs a dictionary. Both return false and do not throw.
    EXPECT_FALSE(ParticleDefinition::fromPlist(engine::PlistValue::parse("<plist><array/></plist>"), out));
    EXPECT_FALSE(ParticleDefinition::fromPlist(engine::PlistValue::parse("not xml"), out));
}

TEST(ParticleDefinition, ReadsThePositionTypeAndTakesAnyOtherValueAsFree)
{
    using Type = engine::ParticlePositionType;
    // Beside the three known values, these cover a missing key, a real, a numeric string, a number
    // past the last type and a fraction. The last two must give Free and not be rounded to a
    // neighbour.
    const std::pair<std::map<std::string, std::string>, Type> cases[] = {
        {{}, Type::Free},
        {{{"positionType", integer(0)}}, Type::Free},
        {{{"positionType", integer(1)}}, Type::Relative},
        {{{"positionType", integer(2)}}, Type::Grouped},
        {{{"positionType", real(2)}}, Type::Grouped},
        {{{"positionType", string("1")}}, Type::Relative},
        {{{"positionType", integer(3)}}, Type::Free},
        {{{"positionType", real(1.5)}}, Type::Free},
    };
    for (const auto& [entries, type] : cases) {
        // The absent case has an empty map, whose begin() must not be dereferenced, so it is
        // labelled by hand.
        SCOPED_TRACE(entries.empty() ? std::string("absent") : entries.begin()->second);
        EXPECT_EQ(read(entries).positionType, type);
    }
}

TEST(ParticleDefinition, EmissionRateIsThePoolOverTheLifespan)
{
    ParticleDefinition d;
    d.maxParticles = 50;
    d.lifespan = 2;
    // 50 particles that live 2 s each need 25 a second to keep the pool full.
    EXPECT_FLOAT_EQ(d.emissionRate(), 25);
    d.lifespan = 0;
    // With no lifespan the division by zero gives infinity, which the particle system takes as
    // every free slot in each frame.
    EXPECT_TRUE(std::isinf(d.emissionRate()));
}

TEST(EmbeddedImage, DecodesBase64WithAndWithoutPaddingAndSkipsWhitespace)
{
    // Each case pairs Base64 text with the bytes expected from it; "TQ" and "TQ==" must give the
    // same single byte.
    struct Case {
        std::string text;
        std::string bytes;
    } cases[] = {{"", ""},
                 {"TQ==", "M"},
                 {"TQ", "M"},
                 {"TWE=", "Ma"},
                 {"TWFu", "Man"},
                 {"TW\nFu\r\n", "Man"},
                 {"SGVsbG8sIHdvcmxk", "Hello, world"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto bytes = engine::decodeBase64(c.text);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes);
    }
    // A lone "T" holds six bits and cannot make a byte, and "TWFuT" ends in the same way. "TQ=x"
    // goes on after its padding, and "!" is outside the alphabet. Bad text gives an empty result,
    // the same as empty text does.
    for (const char* bad : {"T", "TQ=x", "TW!u", "TWFuT"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(engine::decodeBase64(bad).empty());
    }
}

TEST(EmbeddedImage, InflatesGzipAndZlibAndPassesPlainImagesThrough)
{
    // One red and one blue pixel, four bytes each.
    std::vector<std::uint8_t> png = engine::encodePng(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(engine::decodeEmbeddedImage(base64(gzip(png))), png);
    // compress() writes zlib's own wrapper, not gzip's. The size goes in as the room available and
    // comes back as the length written, so the buffer must be cut to it.
    std::vector<std::uint8_t> zlibbed(compressBound(png.size()));
    uLongf size = zlibbed.size();
    ASSERT_EQ(compress(zlibbed.data(), &size, png.data(), png.size()), Z_OK);
    zlibbed.resize(size);
    EXPECT_EQ(engine::decodeEmbeddedImage(base64(zlibbed)), png);
    // Bytes with no compression wrapper come back unchanged.
    EXPECT_EQ(engine::decodeEmbeddedImage(base64(png)), png);
    // A gzip stream begins 1f 8b 08, which is "H4sI" in Base64; this also checks that the helper
    // above writes real gzip.
    EXPECT_EQ(base64(gzip(png)).substr(0, 4), "H4sI");
}

TEST(EmbeddedImage, RejectsCorruptTruncatedAndOversizedStreams)
{
    // One repeated byte packs very small, so a short text stands for 1048576 bytes.
    std::vector<std::uint8_t> big(1 << 20, 7);
    std::vector<std::uint8_t> packed = gzip(big);
    // With a limit of 1000 the result is empty, not the first 1000 bytes; the next line shows that
    // the same stream is fine without that limit.
    EXPECT_TRUE(engine::decodeEmbeddedImage(base64(packed), 1000).empty());
    EXPECT_EQ(engine::decodeEmbeddedImage(base64(packed)).size(), big.size());

    std::vector<std::uint8_t> truncated(packed.begin(),
                                        packed.begin() + static_cast<long>(packed.size() / 2));
    // The header is intact but the end is missing; what could be inflated up to there is not
    // returned.
    EXPECT_TRUE(engine::decodeEmbeddedImage(base64(truncated)).empty());
    std::vector<std::uint8_t> corrupt = packed;
    // Starts past the ten-byte gzip header, so the stream is still recognised as gzip and must
    // fail while it is being inflated.
    for (std::size_t i = 12; i < corrupt.size(); i += 7)
        corrupt[i] ^= 0x5a;
    EXPECT_TRUE(engine::decodeEmbeddedImage(base64(corrupt)).empty());
}

} // namespace

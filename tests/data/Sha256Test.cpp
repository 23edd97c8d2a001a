/*
 * Tests Sha256 against published NIST response files and against OpenSSL. The files are parsed
 * line by line, hex messages become bytes, and the digests are compared as hex text. The file
 * vectors use the one-shot digest call, while the Monte Carlo and OpenSSL tests feed update in
 * pieces before finish.
 */
#include "game/data/Sha256.h"

#include <gtest/gtest.h>
#include <openssl/sha.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace gillwick {
namespace {

// Takes two digits at a time; a single digit left over at the end is ignored.
std::vector<std::uint8_t> fromHex(const std::string& hex)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// The length is in bits, as the files give it. The digest stays hex text and is compared exactly
// with toHex, so it has to be lower case.
struct Vector {
    std::size_t bits;
    std::vector<std::uint8_t> message;
    std::string digest;
};

std::string vectorFile(const char* name)
{
    return std::string(GILLWICK_NIST_SHA2_DIR) + "/" + name;
}

// Reads a CAVP response file: "Len = ", "Msg = ", "MD = " triples.
std::vector<Vector> readVectors(const std::string& path)
{
    std::ifstream in(path);
    std::vector<Vector> vectors;
    std::string line;
    Vector current{};
    while (std::getline(in, line)) {
        // A carriage return left in place would become part of the digest text, and no comparison
        // could match.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("Len = ", 0) == 0)
            current = Vector{std::stoul(line.substr(6)), {}, {}};
        else if (line.rfind("Msg = ", 0) == 0)
            current.message = fromHex(line.substr(6));
        else if (line.rfind("MD = ", 0) == 0) {
            // The MD line ends a triple, so the vector is stored here, once Len and Msg have been
            // read. Headings and blank lines match none of the prefixes and are skipped.
            current.digest = line.substr(5);
            current.message.resize(current.bits / 8); // "Len = 0" still lists one byte "00"
            vectors.push_back(current);
        }
    }
    return vectors;
}

class NistVectors : public ::testing::TestWithParam<const char*> {};

TEST_P(NistVectors, EveryMessageGivesItsPublishedDigest)
{
    const auto vectors = readVectors(vectorFile(GetParam()));
    // A file that cannot be opened reads as no vectors, and the loop below would then pass without
    // testing anything.
    ASSERT_GT(vectors.size(), 60u) << "NIST SHA-256 vectors missing at " << vectorFile(GetParam())
                                   << " (Debian package python3-cryptography-vectors)";
    for (const auto& v : vectors) {
        SCOPED_TRACE("Len = " + std::to_string(v.bits));
        ASSERT_EQ(v.bits % 8, 0u);
        EXPECT_EQ(Sha256::toHex(Sha256::digest(v.message.data(), v.message.size())), v.digest);
    }
}

INSTANTIATE_TEST_SUITE_P(ShortAndLong, NistVectors,
                         ::testing::Values("SHA256ShortMsg.rsp", "SHA256LongMsg.rsp"));

// The CAVP Monte Carlo test: each digest feeds the next three-digest message, 100 checkpoints of
// 1000 rounds each.
TEST(Sha256Monte, CheckpointsMatchThePublishedChain)
{
    std::ifstream in(vectorFile("SHA256Monte.rsp"));
    ASSERT_TRUE(in) << "NIST SHA-256 Monte Carlo vectors missing";
    std::string line;
    std::vector<std::uint8_t> seed;
    std::vector<std::string> checkpoints;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("Seed = ", 0) == 0) seed = fromHex(line.substr(7));
        if (line.rfind("MD = ", 0) == 0) checkpoints.push_back(line.substr(5));
    }
    ASSERT_EQ(checkpoints.size(), 100u);
    // The copy below writes into an array of this fixed size, so a longer seed would run past its
    // end.
    ASSERT_EQ(seed.size(), Sha256::kDigestSize);

    Sha256::Digest md[3];
    std::copy(seed.begin(), seed.end(), md[0].begin());
    for (const auto& expected : checkpoints) {
        // Each checkpoint starts with three copies of its seed. A round hashes the three digests
        // in order, 96 bytes, then drops the oldest and appends the new one, so md[2] holds the
        // latest.
        md[1] = md[2] = md[0];
        for (int i = 0; i < 1000; ++i) {
            Sha256 hasher;
            for (const auto& part : md)
                hasher.update(part.data(), part.size());
            Sha256::Digest next = hasher.finish();
            md[0] = md[1];
            md[1] = md[2];
            md[2] = next;
        }
        // Stops at the first mismatch, since each later checkpoint is computed from this one.
        ASSERT_EQ(Sha256::toHex(md[2]), expected);
        md[0] = md[2];
    }
}

// Random lengths around the block and padding boundaries, fed in random pieces, against OpenSSL.
TEST(Sha256, AgreesWithOpenSslForAnyLengthAndAnySplit)
{
    std::mt19937 random(12345);
    // Padding takes at least nine bytes, so a message of 55 bytes still fits one 64-byte block and
    // one of 56 needs a second. Lengths up to 299 cross that edge four times.
    for (std::size_t length = 0; length < 300; ++length) {
        std::vector<std::uint8_t> message(length);
        for (auto& b : message)
            b = static_cast<std::uint8_t>(random());
        unsigned char reference[SHA256_DIGEST_LENGTH];
        SHA256(message.data(), message.size(), reference);

        Sha256 hasher;
        std::size_t at = 0;
        while (at < length) {
            // A piece has 0 to 69 bytes: an empty one must change nothing, and one above 64 spans
            // more than a block.
            std::size_t piece = std::min<std::size_t>(length - at, random() % 70);
            hasher.update(message.data() + at, piece);
            at += piece;
        }
        Sha256::Digest ours = hasher.finish();
        SCOPED_TRACE("length " + std::to_string(length));
        EXPECT_TRUE(std::equal(ours.begin(), ours.end(), reference));
    }
}

TEST(Sha256, ResetStartsAnewAndHexIsLowercase)
{
    Sha256 hasher;
    hasher.update("something else");
    // Anything left over from the first text would change the digest of abc.
    hasher.reset();
    hasher.update("abc");
    EXPECT_EQ(Sha256::toHex(hasher.finish()),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256::hexDigest(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

} // namespace
} // namespace gillwick

/*
 * Computes SHA-256 digests, which detectFormat compares as hex text with the stored hash. Bytes
 * pass through update, which hands full 64-byte blocks to compress and keeps the remainder in a
 * buffer; finish pads that remainder, compresses it and serialises the eight state words. Between
 * calls the buffer holds fewer than 64 bytes, and both update and finish rely on that.
 */
#include "game/data/Sha256.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace gillwick {

namespace {

// One word per round of compress. Changing any of them changes the digests, and records already
// stored would no longer match.
constexpr std::array<std::uint32_t, 64> kRoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr std::array<std::uint32_t, 8> kInitialState = {
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19,
};

std::uint32_t loadBigEndian(const std::uint8_t* p)
{
    // Each byte is widened before its shift: a plain uint8_t would promote to signed int, and a
    // byte of 0x80 or more shifted by 24 would reach the sign bit.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

} // namespace

void Sha256::reset()
{
    state_ = kInitialState;
    buffered_ = 0;
    totalBytes_ = 0;
}

// Mixes one 64-byte block into state_. The caller must supply all 64 bytes; buffered_ and
// totalBytes_ are left to update and finish.
void Sha256::compress(const std::uint8_t* block)
{
    std::array<std::uint32_t, 64> w;
    for (int t = 0; t < 16; ++t)
        w[t] = loadBigEndian(block + 4 * t);
    // Stretches the 16 message words to 64, each built from earlier ones: w[16] uses w[0], w[1],
    // w[9] and w[14]. Unsigned sums wrap modulo 2^32, as the algorithm requires.
    for (int t = 16; t < 64; ++t) {
        std::uint32_t s0 = std::rotr(w[t - 15], 7) ^ std::rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
        std::uint32_t s1 = std::rotr(w[t - 2], 17) ^ std::rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
        w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }

    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    std::uint32_t e = state_[4], f = state_[5], g = state_[6], h = state_[7];
    for (int t = 0; t < 64; ++t) {
        std::uint32_t bigSigma1 = std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25);
        std::uint32_t choose = (e & f) ^ (~e & g);
        std::uint32_t t1 = h + bigSigma1 + choose + kRoundConstants[t] + w[t];
        std::uint32_t bigSigma0 = std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22);
        std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        std::uint32_t t2 = bigSigma0 + majority;
        // The shift runs from h down to a so that each variable is read before it is overwritten;
        // t1 and t2 were taken from the old values.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // Adding to the old state, not replacing it, chains this block to those before it.
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
    state_[4] += e;
    state_[5] += f;
    state_[6] += g;
    state_[7] += h;
}

void Sha256::update(const std::uint8_t* bytes, std::size_t length)
{
    // An empty string_view may carry a null pointer, which must not reach memcpy.
    if (length == 0) return;
    totalBytes_ += length;
    // Tops up a partial block first, since bytes must be compressed in message order. With 60
    // bytes buffered and 10 arriving, 4 complete the block and 6 go on to the code below.
    if (buffered_ > 0) {
        std::size_t take = std::min(length, buffer_.size() - buffered_);
        std::memcpy(buffer_.data() + buffered_, bytes, take);
        buffered_ += take;
        bytes += take;
        length -= take;
        if (buffered_ < buffer_.size()) return;
        compress(buffer_.data());
        buffered_ = 0;
    }
    for (; length >= buffer_.size(); bytes += buffer_.size(), length -= buffer_.size())
        compress(bytes);
    if (length > 0) {
        std::memcpy(buffer_.data(), bytes, length);
        buffered_ = length;
    }
}

Sha256::Digest Sha256::finish()
{
    // Taken from the message bytes alone; the padding added below must not count towards the
    // length.
    const std::uint64_t bitLength = totalBytes_ * 8;
    // Padding: a single 1 bit, zeros up to 56 bytes mod 64, then the 64-bit big-endian length.
    buffer_[buffered_++] = 0x80;
    // The length needs the last 8 bytes. A 55-byte remainder becomes 56 with the marker and just
    // fits; a 56-byte one becomes 57, so this block is zero-filled and the length goes into a
    // further one.
    if (buffered_ > 56) {
        std::memset(buffer_.data() + buffered_, 0, buffer_.size() - buffered_);
        compress(buffer_.data());
        buffered_ = 0;
    }
    std::memset(buffer_.data() + buffered_, 0, 56 - buffered_);
    for (int i = 0; i < 8; ++i)
        buffer_[56 + i] = static_cast<std::uint8_t>(bitLength >> (56 - 8 * i));
    compress(buffer_.data());
    buffered_ = 0;

    Digest out;
    for (int i = 0; i < 8; ++i) {
        out[4 * i] = static_cast<std::uint8_t>(state_[i] >> 24);
        out[4 * i + 1] = static_cast<std::uint8_t>(state_[i] >> 16);
        out[4 * i + 2] = static_cast<std::uint8_t>(state_[i] >> 8);
        out[4 * i + 3] = static_cast<std::uint8_t>(state_[i]);
    }
    // Clears the message tail and padding from the object; state_ keeps its final value until
    // reset().
    buffer_.fill(0);
    return out;
}

Sha256::Digest Sha256::digest(const std::uint8_t* bytes, std::size_t length)
{
    Sha256 hasher;
    hasher.update(bytes, length);
    return hasher.finish();
}

Sha256::Digest Sha256::digest(std::string_view text)
{
    return digest(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::string Sha256::toHex(const Digest& digest)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text(2 * kDigestSize, '0');
    for (std::size_t i = 0; i < kDigestSize; ++i) {
        // High nibble first, so byte 0x0a becomes "0a".
        text[2 * i] = kHex[digest[i] >> 4];
        text[2 * i + 1] = kHex[digest[i] & 0xF];
    }
    return text;
}

std::string Sha256::hexDigest(std::string_view text)
{
    return toHex(digest(text));
}

} // namespace gillwick

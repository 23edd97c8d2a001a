// SHA-256 (FIPS 180-4) for the player record's digest. Byte-oriented: messages are whole bytes.
//
// Feed the message with update() in as many pieces as convenient, then call finish() once; the
// object is spent after that until reset(). digest() and hexDigest() do it in one call.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gillwick {

class Sha256 {
public:
    static constexpr std::size_t kDigestSize = 32;
    using Digest = std::array<std::uint8_t, kDigestSize>;

    Sha256() { reset(); }

    void reset();
    void update(const std::uint8_t* bytes, std::size_t length);
    void update(std::string_view text)
    {
        update(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }
    Digest finish();

    static Digest digest(const std::uint8_t* bytes, std::size_t length);
    static Digest digest(std::string_view text);
    // The digest as 64 lowercase hexadecimal characters.
    static std::string hexDigest(std::string_view text);
    static std::string toHex(const Digest& digest);

private:
    void compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_{};
    std::array<std::uint8_t, 64> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t totalBytes_ = 0;
};

} // namespace gillwick

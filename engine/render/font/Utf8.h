// UTF-8 to code points. Malformed sequences (bad lead or continuation bytes, overlong forms,
// surrogates, values past U+10FFFF) each become one U+FFFD, and decoding goes on after them.
#pragma once

#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

std::u32string decodeUtf8(std::string_view text);
// The same into `out`, reusing its storage (no allocation once it is large enough).
void decodeUtf8(std::string_view text, std::u32string& out);

} // namespace engine

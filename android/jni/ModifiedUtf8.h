// JNI speaks "modified UTF-8": NUL is written C0 80, and a character past U+FFFF is its UTF-16
// surrogate pair, each half as three bytes. Standard UTF-8 with a four-byte character handed to
// NewStringUTF is undefined (CheckJNI aborts), so every string crosses through these.
//
// Both directions replace what they cannot read (a stray byte, a lone surrogate, an overlong or
// truncated sequence) with U+FFFD, so what reaches the other side is always well formed.
#pragma once

#include <string>
#include <string_view>

namespace gillwick::android {

// Standard UTF-8 to modified UTF-8 (without a NUL terminator of its own: c_str() adds it).
std::string toModifiedUtf8(std::string_view utf8);
// Modified UTF-8 (as GetStringUTFChars gives it) to standard UTF-8; C0 80 becomes a NUL byte.
std::string fromModifiedUtf8(std::string_view modified);

} // namespace gillwick::android

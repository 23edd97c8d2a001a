// Encodes a mono sound as Ogg Vorbis with libvorbisenc. The stream's serial number is fixed by
// the caller and no comment carries a date, so the same samples always give the same bytes.
#pragma once

#include "tools/assetgen/audio/synth/Sound.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// The encoded file, or an empty vector (and `error` set) when the encoder refused.
std::vector<unsigned char> encodeOggVorbis(const synth::Sound& sound, std::uint32_t serial, float quality,
                                           std::string& error);

// Encodes and writes `path` (creating its folder); false with a message on stderr on failure.
bool writeOggVorbis(const std::filesystem::path& path, const synth::Sound& sound, std::uint32_t serial,
                    float quality);

} // namespace assetgen

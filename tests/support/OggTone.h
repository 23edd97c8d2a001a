// Small Ogg Vorbis files for the audio back ends' tests, written with vorbisenc.
#pragma once

#include <filesystem>

// A mono 440 Hz sine tone of `seconds` at 22050 Hz, encoded as Ogg Vorbis; of that loudness (0 is
// silence).
bool writeOggTone(const std::filesystem::path& path, float seconds, float amplitude = 0.3f);

// Small Ogg Vorbis files for the audio back ends' tests, written with vorbisenc.
#pragma once

#include <filesystem>

// A mono 440 Hz sine tone of `seconds` at 22050 Hz, encoded as Ogg Vorbis.
bool writeOggTone(const std::filesystem::path& path, float seconds);

// Feeds arbitrary bytes to the particle-file reader: the property list, the definition read from
// it, its embedded texture (base64, gzip, then the image decoder), and a system that runs and draws
// the definition for a few frames, so hostile numbers reach the simulation and the vertices too.
#include "engine/core/Director.h"
#include "engine/io/PropertyList.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/particles/EmbeddedImage.h"
#include "engine/render/particles/ParticleDefinition.h"
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Enough particles for every code path; the file's own limit is the reader's to enforce, and is
// tested elsewhere, but a full pool of it per input would slow the search a thousandfold.
constexpr int kMaxFuzzParticles = 2048;
// A few megabytes of embedded image are as good as the reader's 32 MiB for finding faults.
constexpr std::size_t kMaxFuzzImageBytes = 4u << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    static engine::Renderer renderer;
    engine::PlistValue plist =
        engine::PlistValue::parse(std::string_view(reinterpret_cast<const char*>(bytes), size));
    engine::ParticleDefinition definition;
    if (!engine::ParticleDefinition::fromPlist(plist, definition)) return 0;

    engine::RefPtr<engine::Texture2D> texture;
    if (!definition.textureImageData.empty()) {
        std::vector<std::uint8_t> image =
            engine::decodeEmbeddedImage(definition.textureImageData, kMaxFuzzImageBytes);
        texture = engine::Texture2D::createWithImageData(image.data(), image.size());
    }

    definition.maxParticles = std::min(definition.maxParticles, kMaxFuzzParticles);
    auto system = engine::ParticleSystem::createWithDefinition(definition, texture);
    if (!system) return 0;
    for (float dt : {0.f, 1.f / 60, 0.5f, 1.f / 60, 3.f}) {
        system->update(dt);
        renderer.beginFrame();
        system->draw(renderer, engine::AffineTransform::identity());
    }
    return 0;
}

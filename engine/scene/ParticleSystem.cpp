/*
 * Turns a particle definition, read from a property list or passed in, into a scene node that
 * emits, moves and draws particles. Each update first works out how many particles the elapsed
 * time owes, hands that number to the simulation with a start point, then advances the simulation.
 * Drawing has the simulation write four vertices a particle into a buffer sized with the capacity
 * and sends them to the renderer in index-limited batches. The space in which start points are
 * recorded and the transform used to draw them both follow the position type, so the two switches
 * must agree.
 */
#include "engine/scene/ParticleSystem.h"

#include "engine/io/AssetReport.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PropertyList.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/particles/EmbeddedImage.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// 16-bit indices: one batch holds at most 65536 vertices.
constexpr int kQuadsPerBatch = 65536 / 4;

// Built once, on the first call, and shared by all systems. The last quad starts at vertex 16383 *
// 4 = 65532 and ends at 65535, the largest value an index can hold, so the casts lose nothing.
const std::uint16_t* quadIndices()
{
    static const std::vector<std::uint16_t> indices = [] {
        std::vector<std::uint16_t> v(static_cast<std::size_t>(kQuadsPerBatch) * 6);
        for (int q = 0; q < kQuadsPerBatch; ++q) {
            auto base = static_cast<std::uint16_t>(q * 4);
            std::uint16_t* i = &v[static_cast<std::size_t>(q) * 6];
            i[0] = base;
            i[1] = static_cast<std::uint16_t>(base + 1);
            i[2] = static_cast<std::uint16_t>(base + 2);
            i[3] = static_cast<std::uint16_t>(base + 2);
            i[4] = static_cast<std::uint16_t>(base + 1);
            i[5] = static_cast<std::uint16_t>(base + 3);
        }
        return v;
    }();
    return indices.data();
}

// Keeps the trailing slash so that a file name can be appended directly: "fx/fire.plist" gives
// "fx/", and a bare "fire.plist" gives an empty string.
std::string folderOf(const std::string& file)
{
    auto slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// Only a negative duration is endless. Zero is finite: emission stops in the first update that
// emits and moves time forward.
bool emitsForever(float duration)
{
    return duration < 0;
}

} // namespace

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& plistFile)
{
    auto system = RefPtr<ParticleSystem>::adopt(new ParticleSystem());
    return system->initWithFile(plistFile) ? system : nullptr;
}

RefPtr<ParticleSystem> ParticleSystem::createWithDefinition(const ParticleDefinition& definition,
                                                            Borrowed<Texture2D> texture)
{
    auto system = RefPtr<ParticleSystem>::adopt(new ParticleSystem());
    return system->initWithDefinition(definition, texture) ? system : nullptr;
}

// Fails only when the definition cannot be read. Unknown keys and a texture that cannot be had are
// reported, and the system is still built.
bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    ParticleDefinition definition;
    std::vector<std::string> unread;
    if (!ParticleDefinition::fromPlist(PlistValue::parseFile(plistFile), definition, &unread)) {
        AssetReport::failed(plistFile, FileUtils::getInstance().isFileExist(plistFile)
                                           ? "it is no particle property list (damaged or cut short)"
                                           : "it is not found");
        return false;
    }
    for (const std::string& key : unread)
        AssetReport::ignored(plistFile, key, "it is none of the particle format's keys; the effect may look otherwise");
    return initWithDefinition(definition, loadTexture(definition, plistFile));
}

bool ParticleSystem::initWithDefinition(const ParticleDefinition& definition, Borrowed<Texture2D> texture)
{
    if (!init()) return false;
    // Sets capacity, mode and emission rate in one go, so the first scheduled update finds them
    // ready.
    setDefinition(definition);
    texture_ = texture;
    setPosition(definition.sourcePosition);
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    scheduleUpdate();
    return true;
}

RefPtr<Texture2D> ParticleSystem::loadTexture(const ParticleDefinition& definition, const std::string& plistFile)
{
    TextureCache& cache = TextureCache::getInstance();
    const FileUtils& files = FileUtils::getInstance();
    const std::string folder = folderOf(plistFile);
    const std::string& name = definition.textureFileName;
    // The file beside the plist, else anywhere, else the image the file carries: only a texture
    // none of them gives is missing.
    if (!name.empty()) {
        // For "fx/fire.plist" naming "spark.png" this tries "fx/spark.png", then "spark.png". With
        // an empty folder both paths are the same, so the second test is skipped.
        if (files.isFileExist(folder + name)) return cache.addImage(folder + name);
        if (!folder.empty() && files.isFileExist(name)) return cache.addImage(name);
    }
    if (definition.textureImageData.empty()) {
        AssetReport::failed(plistFile, name.empty() ? "it names no texture and embeds none; its particles draw as squares"
                                                    : "its texture " + name +
                                                          " is not found and it embeds none; its particles draw as squares");
        return nullptr;
    }
    // Keyed by the bytes themselves: systems with the same image share it, and two files naming
    // the same missing file with images of their own each get their own.
    const std::string key = "#textureImageData:" + definition.textureImageData;
    if (RefPtr<Texture2D> cached = cache.getTextureForKey(key)) return cached;
    std::vector<std::uint8_t> bytes = decodeEmbeddedImage(definition.textureImageData);
    std::string why;
    // With no bytes the decoder is not called and `why` stays empty, which is why the report below
    // supplies its own reason in that case.
    auto texture = bytes.empty() ? nullptr : Texture2D::createWithImageData(bytes.data(), bytes.size(), &why);
    if (!texture) {
        AssetReport::failed(plistFile, "its embedded texture cannot be decoded (" +
                                           (bytes.empty() ? std::string("not base64 of an image, or too large") : why) +
                                           "); its particles draw as squares");
        return nullptr;
    }
    // Stored under the key looked up above, so the next system with the same image skips the
    // decoding.
    cache.addTexture(key, texture);
    return texture;
}

// Works on a clamped copy, leaving the caller's definition as it was. The emission rate is taken
// last, so it is derived from the limited particle count and lifespan and replaces a rate set
// earlier by hand.
void ParticleSystem::setDefinition(const ParticleDefinition& definition)
{
    definition_ = definition;
    definition_.maxParticles =
        std::clamp(definition_.maxParticles, 0, ParticleDefinition::kMaxParticlesLimit);
    definition_.lifespan = std::max(0.f, definition_.lifespan);
    simulation_.setMode(definition_.mode);
    setTotalParticles(definition_.maxParticles);
    emissionRate_ = definition_.emissionRate();
}

void ParticleSystem::setTotalParticles(int count)
{
    count = std::clamp(count, 0, ParticleDefinition::kMaxParticlesLimit);
    definition_.maxParticles = count;
    // An unchanged count leaves the living particles alone; going on would resize the pool.
    if (count == simulation_.capacity()) return;
    simulation_.setCapacity(count);
    // draw() writes four vertices for each living particle without checking the size, so this
    // buffer must change together with the capacity.
    vertices_.resize(static_cast<std::size_t>(count) * 4);
    vertices_.shrink_to_fit();
}

void ParticleSystem::resetSystem()
{
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    simulation_.clear();
}

// Ends emission only: update() goes on advancing the simulation, so living particles play out. The
// counter is cleared so that no owed fraction survives.
void ParticleSystem::stopSystem()
{
    active_ = false;
    elapsed_ = definition_.duration;
    emitCounter_ = 0;
}

void ParticleSystem::update(float dt)
{
    // A rate of 0 also holds the clock, so a system that cannot emit uses up none of its duration.
    if (active_ && emissionRate_ > 0) {
        emit(dt);
        elapsed_ += dt;
        // The test is strict and follows the emission. With a duration of 1 and steps of 0.25, the
        // fourth step reaches exactly 1 and goes on; the fifth still emits, then stops at 1.25.
        if (!emitsForever(definition_.duration) && definition_.duration < elapsed_) stopSystem();
    }
    simulation_.update(definition_, dt);
}

void ParticleSystem::emit(float dt)
{
    int room = simulation_.capacity() - simulation_.count();
    // Returns before time is added, so a full pool builds up no backlog to burst out once
    // particles die.
    if (room <= 0) return;
    emitCounter_ += dt;
    int n = room;
    if (std::isinf(emissionRate_)) {
        // An infinite rate fills all the room at once; the counter arithmetic below would have no
        // meaning for it.
        emitCounter_ = 0;
    } else {
        // A hair of slack so that a rate matching the frame rate emits once a frame, not 0 then 2.
        double due = std::floor(static_cast<double>(emitCounter_) * emissionRate_ + 1e-4);
        // Limited to the room while still a double, since a huge value would not fit an int. The
        // lower bound covers a counter that the slack has left just under zero.
        n = static_cast<int>(std::min<double>(room, std::max(0.0, due)));
        // Only the time paid for by the emitted particles is removed, and the rest carries over.
        // At 10 a second with steps of 0.25, the first step emits 2 and keeps 0.05 s; the next has
        // 0.30 s and emits 3.
        emitCounter_ -= static_cast<float>(n / static_cast<double>(emissionRate_));
    }
    if (n > 0) simulation_.emit(definition_, n, emissionPoint(), random_);
}

// Gives the node's origin in the space where starts are kept: the world for Free, the parent for
// Relative, the node itself for Grouped. Free and Relative particles therefore stay behind when
// the emitter moves.
Vec2 ParticleSystem::emissionPoint() const
{
    switch (definition_.positionType) {
    case PositionType::Free: return getNodeToWorldTransform().apply({0, 0});
    case PositionType::Relative: return getNodeToParentTransform().apply({0, 0});
    case PositionType::Grouped: break;
    }
    return {};
}

void ParticleSystem::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty)
{
    // draw() is handed only the node's own transform, while Relative particles need the parent's,
    // so it is saved before the base class visit.
    parentToWorld_ = parentToWorld;
    Node::visit(renderer, parentToWorld, parentDirty);
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    const int n = simulation_.count();
    if (n == 0 || getDisplayedOpacity() == 0) return;

    ParticleTransform t;
    t.a = nodeToWorld.a;
    t.b = nodeToWorld.b;
    t.c = nodeToWorld.c;
    t.d = nodeToWorld.d;
    Vec2 origin{nodeToWorld.tx, nodeToWorld.ty};
    switch (definition_.positionType) {
    case PositionType::Free:
        // Starts are world points already.
        t.sa = t.sd = 1;
        break;
    case PositionType::Relative: {
        // Starts are points in the parent; the parent's transform carries them to the world.
        const AffineTransform& p = parentToWorld_;
        t.sa = p.a;
        t.sb = p.b;
        t.sc = p.c;
        t.sd = p.d;
        Vec2 originInParent = getNodeToParentTransform().apply({0, 0});
        // Taking the parent's turn and scale of the node's origin away from its world position
        // leaves the parent's translation. With a parent scaled by 2 and moved by (100, 0), an
        // origin at (10, 5) lies at (120, 10) in the world, and (120, 10) - (20, 10) = (100, 0).
        t.offset = origin - p.applyToVector(originInParent);
        break;
    }
    case PositionType::Grouped: t.offset = origin; break;
    }

    if (definition_.yCoordFlipped) t.mirrorY = -1;
    ParticleTexCoords tex;
    // Straight colours: the renderer premultiplies where the blend asks for it.
    simulation_.writeQuads(vertices_.data(), t, tex, getDisplayedOpacity() / 255.f);

    // Each batch passes a pointer to its own first vertex, so the same indices, counted from 0,
    // serve all of them. 20000 particles would go out as 16384 and then 3616 quads.
    for (int first = 0; first < n; first += kQuadsPerBatch) {
        int quads = std::min(kQuadsPerBatch, n - first);
        renderer.addTriangles(&vertices_[static_cast<std::size_t>(first) * 4],
                              static_cast<std::uint32_t>(quads * 4), quadIndices(),
                              static_cast<std::uint32_t>(quads * 6), texture_.get(), definition_.blend);
    }
}

} // namespace engine

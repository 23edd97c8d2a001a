#include "engine/render/Texture2D.h"

#include "engine/io/FileUtils.h"
#include "engine/io/ImageDecoder.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

namespace {
std::uint64_t nextTextureId = 1;
bool decodeAhead = false;

std::vector<TextureReleaseListener*>& releaseListeners()
{
    static std::vector<TextureReleaseListener*> listeners;
    return listeners;
}
} // namespace

// One decode of a file's bytes, shared by the texture and the worker doing it: a texture that goes
// away first simply leaves the worker's result to be freed with it.
struct Texture2D::Decode {
    std::mutex mutex;
    std::condition_variable finished;
    bool started = false;
    bool done = false;
    bool ok = false;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> rgba;
    ImageInfo info;

    void run()
    {
        ImageInfo decoded;
        std::vector<std::uint8_t> pixels;
        bool success = decodeImage(bytes.data(), bytes.size(), decoded, pixels);
        std::lock_guard<std::mutex> lock(mutex);
        bytes = {};
        rgba = std::move(pixels);
        info = decoded;
        ok = success;
        done = true;
        finished.notify_all();
    }
};

Texture2D::Texture2D() : id_(nextTextureId++) {}

Texture2D::~Texture2D()
{
    for (TextureReleaseListener* listener : releaseListeners())
        listener->textureReleased(id_);
}

void Texture2D::addReleaseListener(TextureReleaseListener* listener)
{
    auto& listeners = releaseListeners();
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void Texture2D::removeReleaseListener(TextureReleaseListener* listener)
{
    auto& listeners = releaseListeners();
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

RefPtr<Texture2D> Texture2D::createWithImageData(const std::uint8_t* bytes, std::size_t size)
{
    ImageInfo info;
    std::vector<std::uint8_t> rgba;
    if (!decodeImage(bytes, size, info, rgba)) return nullptr;
    return createWithPixels(info.width, info.height, std::move(rgba));
}

RefPtr<Texture2D> Texture2D::createWithImageFile(const std::string& path)
{
    std::vector<std::uint8_t> bytes = FileUtils::getInstance().getDataFromFile(path);
    ImageInfo info;
    if (!readImageInfo(bytes.data(), bytes.size(), info)) return nullptr;
    auto texture = RefPtr<Texture2D>::adopt(new Texture2D());
    texture->width_ = info.width;
    texture->height_ = info.height;
    texture->sourceFile_ = path;
    return texture;
}

void Texture2D::setDecodeAhead(bool on)
{
    decodeAhead = on;
}

bool Texture2D::isDecodeAhead()
{
    return decodeAhead;
}

RefPtr<Texture2D> Texture2D::createWithPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                              bool premultiplied)
{
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        return nullptr;
    auto texture = RefPtr<Texture2D>::adopt(new Texture2D());
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = std::move(rgba);
    texture->premultiplied_ = premultiplied;
    return texture;
}

void Texture2D::prefetchPixels() const
{
    if (!decodeAhead || hasPixels() || !canReloadPixels() || pendingDecode_ || released_) return;
    auto decode = std::make_shared<Decode>();
    decode->bytes = FileUtils::getInstance().getDataFromFile(sourceFile_);
    pendingDecode_ = decode;
    decode->started = true;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A browser build without threads cannot start one (it would abort): decode when drawn.
    decode->started = false;
#else
    try {
        // Detached: a worker never touches the texture, only the decode they share, so neither
        // the texture's end nor the process's has to wait for it.
        std::thread([decode] { decode->run(); }).detach();
    } catch (const std::system_error&) {
        decode->started = false; // no thread to be had: loadPixels decodes on this one
    }
#endif
}

bool Texture2D::takeDecoded() const
{
    std::shared_ptr<Decode> decode = std::move(pendingDecode_);
    pendingDecode_.reset();
    if (!decode->started) {
        decode->started = true;
        decode->run();
    }
    std::unique_lock<std::mutex> lock(decode->mutex);
    decode->finished.wait(lock, [&] { return decode->done; });
    // The file may have changed since its header was read: only the promised image will do.
    if (!decode->ok || decode->info.width != width_ || decode->info.height != height_) return false;
    pixels_ = std::move(decode->rgba);
    return true;
}

bool Texture2D::loadPixels() const
{
    if (hasPixels()) return true;
    if (!canReloadPixels()) return false;
    if (!pendingDecode_) {
        pendingDecode_ = std::make_shared<Decode>();
        pendingDecode_->bytes = FileUtils::getInstance().getDataFromFile(sourceFile_);
    }
    return takeDecoded();
}

void Texture2D::releasePixels() const
{
    if (!canReloadPixels()) return;
    pixels_ = {};
    pendingDecode_.reset();
    released_ = true;
}

void Texture2D::updatePixels(int width, int height, std::vector<std::uint8_t> rgba)
{
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return;
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    sourceFile_.clear();
    pendingDecode_.reset();
    ++revision_;
}

bool Texture2D::updateRegion(const Region& region, const std::uint8_t* rgba, std::size_t size)
{
    const Region& r = region;
    if (!rgba || r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 || r.x > width_ - r.width ||
        r.y > height_ - r.height || size != static_cast<std::size_t>(r.width) * r.height * 4 ||
        pixels_.size() != static_cast<std::size_t>(width_) * height_ * 4) {
        return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(r.width) * 4;
    for (int row = 0; row < r.height; ++row) {
        std::memcpy(pixels_.data() + (static_cast<std::size_t>(r.y + row) * width_ + r.x) * 4,
                    rgba + row * rowBytes, rowBytes);
    }
    // Enough for a screenful of new glyphs between two frames; past it a backend sends it all.
    constexpr std::size_t kRememberedRegions = 256;
    if (regionChanges_.size() == kRememberedRegions) regionChanges_.erase(regionChanges_.begin());
    regionChanges_.push_back({r, ++revision_});
    return true;
}

bool Texture2D::regionsSince(std::uint64_t revision, std::vector<Region>& out) const
{
    out.clear();
    if (revision > revision_) return false;
    // Every revision after `revision` must be a remembered region, or something else changed.
    const std::uint64_t changes = revision_ - revision;
    if (changes > regionChanges_.size()) return false;
    auto first = regionChanges_.end() - static_cast<std::ptrdiff_t>(changes);
    if (changes > 0 && first->revision != revision + 1) return false;
    for (auto it = first; it != regionChanges_.end(); ++it)
        out.push_back(it->region);
    return true;
}

} // namespace engine

#include "engine/render/Texture2D.h"

#include "engine/io/AssetReport.h"
#include "engine/io/FileUtils.h"
#include "engine/io/ImageDecoder.h"
#include "engine/render/DecodePool.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {
std::uint64_t nextTextureId = 1;
bool decodeAhead = false;

// Never destroyed: textures held by other statics (the cache) still go after it at exit.
std::vector<TextureReleaseListener*>& releaseListeners()
{
    static auto* listeners = new std::vector<TextureReleaseListener*>();
    return *listeners;
}
} // namespace

// One decode of a file's bytes, shared by the texture and the pool: a texture that goes away first
// simply leaves the worker's result to be freed with it. Whoever claims it first decodes it.
struct Texture2D::Decode final : DecodePool::Job {
    std::mutex mutex;
    std::condition_variable finished;
    bool claimed = false;
    bool queued = false; // on the pool, so some worker will finish it
    bool done = false;
    bool ok = false;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> rgba;
    ImageInfo info;
    std::string why; // when it failed

    bool claim()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return !std::exchange(claimed, true);
    }
    void runOnWorker() override
    {
        if (claim()) run();
    }
    bool finishedOrUnqueued()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return done || !queued;
    }
    // Waits for the result, decoding on this thread when nobody has begun.
    void finish()
    {
        if (claim()) run();
        std::unique_lock<std::mutex> lock(mutex);
        finished.wait(lock, [&] { return done; });
    }

    void run()
    {
        ImageInfo decoded;
        std::vector<std::uint8_t> pixels;
        std::string failure;
        bool success = decodeImage(bytes.data(), bytes.size(), decoded, pixels, &failure);
        std::lock_guard<std::mutex> lock(mutex);
        bytes = {};
        rgba = std::move(pixels);
        info = decoded;
        why = std::move(failure);
        ok = success;
        done = true;
        finished.notify_all();
    }
};

Texture2D::Texture2D() : id_(nextTextureId++) {}

Texture2D::~Texture2D()
{
    // A listener must not add or remove listeners from this call, since that would invalidate the
    // loop's iterators.
    for (TextureReleaseListener* listener : releaseListeners())
        listener->textureReleased(id_);
}

void Texture2D::addReleaseListener(TextureReleaseListener* listener)
{
    auto& listeners = releaseListeners();
    // Null and repeated listeners are ignored, so a single removal is enough to end the calls.
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void Texture2D::removeReleaseListener(TextureReleaseListener* listener)
{
    auto& listeners = releaseListeners();
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

RefPtr<Texture2D> Texture2D::createWithImageData(const std::uint8_t* bytes, std::size_t size, std::string* why)
{
    ImageInfo info;
    std::vector<std::uint8_t> rgba;
    if (!decodeImage(bytes, size, info, rgba, why)) return nullptr;
    return createWithPixels(info.width, info.height, std::move(rgba));
}

RefPtr<Texture2D> Texture2D::createWithImageFile(const std::string& path, std::string* why)
{
    std::vector<std::uint8_t> bytes = FileUtils::getInstance().getDataFromFile(path);
    ImageInfo info;
    if (!readImageInfo(bytes.data(), bytes.size(), info, why)) return nullptr;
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

RefPtr<Texture2D> Texture2D::createPage(int width, int height)
{
    if (width <= 0 || height <= 0) return nullptr;
    auto page = RefPtr<Texture2D>::adopt(new Texture2D());
    page->width_ = width;
    page->height_ = height;
    page->page_.isPage = true;
    return page;
}

// Reads the file now and queues its decoding on the pool (where it has no thread, it decodes
// when taken).
std::shared_ptr<Texture2D::Decode> Texture2D::startDecode(const std::string& path)
{
    auto decode = std::make_shared<Decode>();
    decode->bytes = FileUtils::getInstance().getDataFromFile(path);
    decode->queued = DecodePool::instance().submit(decode);
    return decode;
}

void Texture2D::prefetchPixels() const
{
    // What draws a texture placed on a page is the page.
    if (page_.page) {
        page_.page->prefetchPixels();
        return;
    }
    if (!decodeAhead || hasPixels() || !canReloadPixels() || released_) return;
    if (page_.isPage) {
        for (const PageImage& image : page_.images)
            if (!image.pendingDecode) image.pendingDecode = startDecode(image.path);
        return;
    }
    if (!pendingDecode_) pendingDecode_ = startDecode(sourceFile_);
}

bool Texture2D::takeDecoded() const
{
    std::shared_ptr<Decode> decode = std::move(pendingDecode_);
    pendingDecode_.reset();
    decode->finish();
    std::lock_guard<std::mutex> lock(decode->mutex);
    // The file may have changed since its header was read: only the promised image will do.
    if (!decode->ok || decode->info.width != width_ || decode->info.height != height_) {
        AssetReport::failed(sourceFile_, decode->ok ? "it changed size since it was first read" : decode->why);
        return false;
    }
    pixels_ = std::move(decode->rgba);
    return true;
}

bool Texture2D::loadPixels() const
{
    if (page_.isPage) return loadPage(false);
    if (hasPixels()) return true;
    if (!canReloadPixels()) return false;
    if (!pendingDecode_) {
        pendingDecode_ = std::make_shared<Decode>();
        pendingDecode_->bytes = FileUtils::getInstance().getDataFromFile(sourceFile_);
    }
    return takeDecoded();
}

bool Texture2D::decodesDone(bool regionsOnly) const
{
    if (page_.isPage) {
        for (const PageImage& image : page_.images) {
            if (image.inPixels || (regionsOnly && !image.added)) continue;
            if (!image.pendingDecode) image.pendingDecode = startDecode(image.path);
            if (!image.pendingDecode->finishedOrUnqueued()) return false;
        }
        return true;
    }
    if (hasPixels() || !canReloadPixels()) return true;
    if (!pendingDecode_) pendingDecode_ = startDecode(sourceFile_);
    return pendingDecode_->finishedOrUnqueued();
}

bool Texture2D::loadRegionPixels() const
{
    if (page_.isPage) return loadPage(true);
    return hasPixels();
}

void Texture2D::releasePixels() const
{
    if (!canReloadPixels()) return;
    // Assigning {} would keep the buffer: every uploaded image would stay in memory.
    std::vector<std::uint8_t>().swap(pixels_);
    pendingDecode_.reset();
    for (const PageImage& image : page_.images) {
        image.pendingDecode.reset();
        image.inPixels = image.added = false;
    }
    released_ = true;
}

// Each image not yet there in its place (with `addedOnly`, only those added since the page was
// last released), its border repeating its edge; the images already there are not decoded again.
// An image whose file no longer reads as the image its header declared leaves its place empty and
// says so: the page's other images still draw.
bool Texture2D::loadPage(bool addedOnly) const
{
    const std::size_t stride = static_cast<std::size_t>(width_) * 4;
    if (pixels_.empty()) {
        pixels_.assign(stride * static_cast<std::size_t>(height_), 0);
        for (const PageImage& image : page_.images)
            image.inPixels = false;
    }
    for (const PageImage& image : page_.images) {
        if (image.inPixels || (addedOnly && !image.added)) continue;
        image.inPixels = true;
        std::shared_ptr<Decode> decode = std::move(image.pendingDecode);
        image.pendingDecode.reset();
        if (!decode) {
            decode = std::make_shared<Decode>();
            decode->bytes = FileUtils::getInstance().getDataFromFile(image.path);
        }
        decode->finish();
        std::lock_guard<std::mutex> lock(decode->mutex);
        const Region& at = image.at;
        if (!decode->ok || decode->info.width != at.width || decode->info.height != at.height) {
            AssetReport::failed(image.path, (decode->ok ? std::string("it no longer decodes as the image it was")
                                                        : decode->why) +
                                                "; its place on a page stays empty");
            continue;
        }
        const std::uint8_t* source = decode->rgba.data();
        const std::size_t rowBytes = static_cast<std::size_t>(at.width) * 4;
        // The border, where it lies inside the page (outside, edge clamping stands in for it).
        const bool left = at.x > 0, right = at.x + at.width < width_;
        for (int row = -1; row <= at.height; ++row) {
            const int y = at.y + row;
            if (y < 0 || y >= height_) continue;
            const int from = std::clamp(row, 0, at.height - 1);
            std::uint8_t* out =
                pixels_.data() + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(at.x) * 4;
            const std::uint8_t* in = source + static_cast<std::size_t>(from) * rowBytes;
            std::memcpy(out, in, rowBytes);
            if (left) std::memcpy(out - 4, in, 4);
            if (right) std::memcpy(out + rowBytes, in + rowBytes - 4, 4);
        }
    }
    return true;
}

bool Texture2D::addPageImage(const std::string& path, const Region& at)
{
    if (!page_.isPage || at.width <= 0 || at.height <= 0 || at.x < 0 || at.y < 0 ||
        at.x + at.width > width_ || at.y + at.height > height_) {
        return false;
    }
    // A page already drawn changes only in the new image's place (its border included): the
    // others stay as they are, in memory and on the device, and are not decoded again.
    const bool drawn = released_ || hasPixels();
    page_.images.push_back({path, at, nullptr, false, drawn});
    if (!drawn) {
        ++revision_;
        return true;
    }
    const int x0 = std::max(0, at.x - 1), y0 = std::max(0, at.y - 1);
    const int x1 = std::min(width_, at.x + at.width + 1), y1 = std::min(height_, at.y + at.height + 1);
    rememberRegion({x0, y0, x1 - x0, y1 - y0});
    if (decodeAhead) page_.images.back().pendingDecode = startDecode(path);
    return true;
}

bool Texture2D::setPageHeight(int height)
{
    if (!page_.isPage || height <= 0) return false;
    for (const PageImage& image : page_.images)
        if (image.at.y + image.at.height > height) return false;
    // Rows run from the top: the images keep their texels, the new rows are empty.
    if (!pixels_.empty()) pixels_.resize(static_cast<std::size_t>(width_) * 4 * static_cast<std::size_t>(height), 0);
    height_ = height;
    ++revision_;
    return true;
}

void Texture2D::setPage(Borrowed<Texture2D> page, const Region& at)
{
    page_.page = page;
    page_.at = at;
}

void Texture2D::updatePixels(int width, int height, std::vector<std::uint8_t> rgba)
{
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return;
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    sourceFile_.clear();
    pendingDecode_.reset();
    contentTiles_.reset();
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
    contentTiles_.reset();
    rememberRegion(r);
    return true;
}

void Texture2D::rememberRegion(const Region& region)
{
    // Enough for a screenful of new glyphs between two frames; past it a backend sends it all.
    constexpr std::size_t kRememberedRegions = 256;
    if (regionChanges_.size() == kRememberedRegions) regionChanges_.erase(regionChanges_.begin());
    regionChanges_.push_back({region, ++revision_});
}

void Texture2D::setWhiteTexel(int x, int y)
{
    const bool inside = x >= 0 && y >= 0 && x < width_ && y < height_;
    whiteX_ = inside ? x : -1;
    whiteY_ = inside ? y : -1;
}

Vec2 Texture2D::whiteTexCoord() const
{
    if (whiteX_ < 0 || width_ <= 0 || height_ <= 0) return {};
    return {(static_cast<float>(whiteX_) + 0.5f) / static_cast<float>(width_),
            (static_cast<float>(whiteY_) + 0.5f) / static_cast<float>(height_)};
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

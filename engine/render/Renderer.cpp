#include "engine/render/Renderer.h"

#include "engine/render/PngWriter.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <filesystem>

namespace engine {

namespace {
constexpr std::uint32_t kMaxBatchVertices = 65536; // 16-bit indices
constexpr std::uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
} // namespace

Renderer::Renderer()
{
    vertices_.reserve(4096);
    indices_.reserve(6144);
    batches_.reserve(256);
}

void Renderer::setBackend(RenderBackend* backend)
{
    backend_ = backend;
    Texture2D::setDecodeAhead(backend && backend->usesPixels());
}

void Renderer::beginFrame(Color4F clearColor)
{
    clearColor_ = clearColor;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    scissors_.clear();
    scissorStack_.clear();
}

DrawBatch& Renderer::batchFor(const Texture2D* texture, BlendFunc blend, const ProgramState* programState,
                              std::uint32_t vertexCount)
{
    int scissor = scissorStack_.empty() ? -1 : scissorStack_.back();
    if (!batches_.empty()) {
        DrawBatch& last = batches_.back();
        if (last.texture == texture && last.programState == programState && last.blend == blend &&
            last.scissor == scissor && last.vertexCount + vertexCount <= kMaxBatchVertices) {
            return last;
        }
    }
    DrawBatch batch;
    batch.texture = texture;
    batch.programState = programState;
    batch.blend = blend;
    batch.scissor = scissor;
    batch.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    batch.firstIndex = static_cast<std::uint32_t>(indices_.size());
    batches_.push_back(batch);
    return batches_.back();
}

void Renderer::addQuad(const Quad& quad, const Texture2D* texture, BlendFunc blend,
                       const ProgramState* programState)
{
    addTriangles(&quad.bottomLeft, 4, kQuadIndices, 6, texture, blend, programState);
}

void Renderer::addTriangles(const Vertex* vertices, std::uint32_t vertexCount, const std::uint16_t* indices,
                            std::uint32_t indexCount, const Texture2D* texture, BlendFunc blend,
                            const ProgramState* programState)
{
    if (vertexCount == 0 || indexCount == 0 || vertexCount > kMaxBatchVertices) return;
    DrawBatch& batch = batchFor(texture, blend, programState, vertexCount);
    auto base = static_cast<std::uint16_t>(batch.vertexCount);
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    // Grown once, then filled by a plain loop the compiler vectorises (particle batches are large).
    std::size_t at = indices_.size();
    indices_.resize(at + indexCount);
    std::uint16_t* out = indices_.data() + at;
    for (std::uint32_t i = 0; i < indexCount; ++i)
        out[i] = static_cast<std::uint16_t>(base + indices[i]);
    batch.vertexCount += vertexCount;
    batch.indexCount += indexCount;
}

void Renderer::pushScissor(const Rect& designRect)
{
    Rect clip = designRect;
    if (!scissorStack_.empty()) {
        const Rect& outer = scissors_[static_cast<std::size_t>(scissorStack_.back())];
        float x0 = std::max(clip.minX(), outer.minX());
        float y0 = std::max(clip.minY(), outer.minY());
        float x1 = std::min(clip.maxX(), outer.maxX());
        float y1 = std::min(clip.maxY(), outer.maxY());
        clip = Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
    }
    scissors_.push_back(clip);
    scissorStack_.push_back(static_cast<int>(scissors_.size()) - 1);
}

void Renderer::popScissor()
{
    if (!scissorStack_.empty()) scissorStack_.pop_back();
}

void Renderer::endFrame()
{
    if (backend_) backend_->render(*this);
    if (!captures_.empty()) writeCaptures();
}

void Renderer::requestCapture(std::function<void(bool, const std::string&)> done, std::string path)
{
    captures_.push_back({std::move(done), std::move(path)});
}

void Renderer::writeCaptures()
{
    // Callbacks may ask for another capture: that one waits for the next frame.
    std::vector<Capture> due;
    due.swap(captures_);
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    bool haveFrame = backend_ && backend_->readPixels(rgba, width, height);
    for (Capture& capture : due) {
        bool ok = haveFrame;
        if (ok) {
            std::error_code ignored;
            auto folder = std::filesystem::path(capture.path).parent_path();
            if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
            ok = writePng(capture.path, width, height, rgba);
        }
        if (capture.done) capture.done(ok, capture.path);
    }
}

int Renderer::maxTextureSize() const
{
    int limit = backend_ ? backend_->maxTextureSize() : 0;
    return limit > 0 ? limit : kDefaultMaxTextureSize;
}

TextureUpload planTextureUpload(const Texture2D& texture, const UploadedTexture& uploaded,
                                std::vector<Texture2D::Region>& regions)
{
    regions.clear();
    if (uploaded.present && uploaded.revision == texture.revision()) return TextureUpload::None;
    if (!uploaded.present || uploaded.width != texture.getPixelsWide() ||
        uploaded.height != texture.getPixelsHigh() || !texture.regionsSince(uploaded.revision, regions)) {
        return TextureUpload::Whole;
    }
    return TextureUpload::Regions;
}

NullRenderBackend::NullRenderBackend()
{
    Program::addReleaseListener(this);
    Texture2D::addReleaseListener(this);
}

NullRenderBackend::~NullRenderBackend()
{
    Program::removeReleaseListener(this);
    Texture2D::removeReleaseListener(this);
}

void NullRenderBackend::textureReleased(std::uint64_t textureId)
{
    uploaded_.erase(textureId);
}

void NullRenderBackend::render(const Renderer& frame)
{
    ++frames;
    lastDrawCalls = frame.batches().size();
    drawCalls += lastDrawCalls;
    lastTriangles = frame.indices().size() / 3;
    countPrograms(frame);
    countTextureUploads(frame);
}

void NullRenderBackend::countPrograms(const Renderer& frame)
{
    const Program* last = nullptr;
    for (const DrawBatch& batch : frame.batches()) {
        const Program* program = batch.programState ? batch.programState->getProgram() : nullptr;
        if (!program || program == last) continue;
        last = program;
        if (std::find(programs_.begin(), programs_.end(), program->id()) != programs_.end()) continue;
        programs_.push_back(program->id());
        ++programsBuilt_;
    }
}

void NullRenderBackend::programReleased(std::uint64_t programId)
{
    auto it = std::find(programs_.begin(), programs_.end(), programId);
    if (it == programs_.end()) return;
    programs_.erase(it);
    ++programsFreed_;
}

void NullRenderBackend::countTextureUploads(const Renderer& frame)
{
    const Texture2D* previous = nullptr;
    for (const DrawBatch& batch : frame.batches()) {
        if (!batch.texture || batch.texture == previous) continue;
        previous = batch.texture;
        const Texture2D& texture = *batch.texture;
        UploadedTexture& uploaded = uploaded_[texture.id()];
        switch (planTextureUpload(texture, uploaded, regions_)) {
        case TextureUpload::None: continue;
        case TextureUpload::Whole:
            ++wholeTextureUploads;
            uploadedTextureBytes +=
                static_cast<std::uint64_t>(texture.getPixelsWide()) * texture.getPixelsHigh() * 4;
            break;
        case TextureUpload::Regions:
            for (const Texture2D::Region& region : regions_) {
                ++textureRegionUploads;
                uploadedTextureBytes += static_cast<std::uint64_t>(region.width) * region.height * 4;
            }
            break;
        }
        uploaded = {true, texture.revision(), texture.getPixelsWide(), texture.getPixelsHigh()};
    }
}

} // namespace engine

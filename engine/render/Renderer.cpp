/*
 * Gathers a frame's triangles into few batches without changing what ends up on top, then passes
 * them to a backend. beginFrame empties the lists; addTriangles settles blend and program, looks
 * back for a batch to join, and appends the vertices and indices as a run linked to that batch.
 * When a batch other than the last grows, its runs lie apart until settle copies them together,
 * which the accessors do on demand. endFrame renders, then serves waiting captures. The null
 * backend at the end draws nothing and counts the draw calls, programs and uploads instead.
 */
#include "engine/render/Renderer.h"

#include "engine/render/AlphaRule.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <filesystem>
#include <limits>

namespace engine {
namespace {
constexpr std::uint32_t kMaxBatchVertices = 65536; // 16-bit indices
// In the order of Quad's members: bottom left, bottom right, top left, then top left, bottom
// right, top right.
constexpr std::uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Exact comparison is enough, as the bounds are copied from these same positions.
bool sameCorner(Vec2 a, Vec2 b)
{
    return a.x == b.x && a.y == b.y;
}
} // namespace

void Renderer::Bounds::add(const Bounds& o)
{
    // An empty extent can have crossed edges after a clip, and adding those would stretch this one
    // over ground nothing covers.
    if (o.empty()) return;
    minX = std::min(minX, o.minX);
    minY = std::min(minY, o.minY);
    maxX = std::max(maxX, o.maxX);
    maxY = std::max(maxY, o.maxY);
}

void Renderer::Bounds::clip(const Rect& r)
{
    // A box wholly outside comes out with its edges crossed: 0 to 10 clipped to 20 to 30 gives 20
    // to 10.
    minX = std::max(minX, r.minX());
    minY = std::max(minY, r.minY());
    maxX = std::min(maxX, r.maxX());
    maxY = std::min(maxY, r.maxY());
}

Renderer::Renderer()
{
    // 4096 vertices and 6144 indices are 1024 quads, matching the 1024 runs. Clearing a vector
    // keeps its memory, so later frames reuse what earlier ones grew.
    vertices_.reserve(4096);
    indices_.reserve(6144);
    settledVertices_.reserve(4096);
    settledIndices_.reserve(6144);
    batches_.reserve(256);
    covers_.reserve(256);
    runs_.reserve(1024);
}

void Renderer::setBackend(RenderBackend* backend)
{
    backend_ = backend;
    // Without a backend, or with one that does not use pixels, decoding ahead is turned off.
    Texture2D::setDecodeAhead(backend && backend->usesPixels());
}

void Renderer::beginFrame(Color4F clearColor)
{
    clearColor_ = clearColor;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    covers_.clear();
    runs_.clear();
    scattered_ = false;
    // The stack goes too, so a push left without its pop does not clip the next frame.
    scissors_.clear();
    scissorStack_.clear();
}

// Like the two accessors below, this settles first, so that a batch's first vertex, first index
// and counts describe one unbroken range. Adding more triangles may scatter the ranges again.
const std::vector<Vertex>& Renderer::vertices() const
{
    settle();
    return vertices_;
}

const std::vector<std::uint16_t>& Renderer::indices() const
{
    settle();
    return indices_;
}

const std::vector<DrawBatch>& Renderer::batches() const
{
    settle();
    return batches_;
}

// Says whether new triangles may go into this batch, and which side must then draw from a white
// texel. Blend, scissor and program must agree in every case, since a batch is drawn with one of
// each.
Renderer::Join Renderer::joinOf(const DrawBatch& batch, const Texture2D* texture, BlendFunc blend,
                                const ProgramState* programState, int scissor,
                                std::uint32_t vertexCount) const
{
    // The sum may reach 65536 exactly, which makes the highest index 65535.
    if (!(batch.blend == blend) || batch.scissor != scissor ||
        batch.vertexCount + vertexCount > kMaxBatchVertices) {
        return Join::No;
    }
    // Two states may be different objects as long as they draw alike; a state never matches the
    // lack of one.
    if (!(batch.programState == programState) &&
        (!batch.programState || !programState || !batch.programState->drawsLike(*programState))) {
        return Join::No;
    }
    if (batch.texture == texture) return Join::Same;
    // A custom program may read its texture coordinates in its own way: only the engine's
    // program treats a white texel as no texture.
    if (programState) return Join::No;
    // The textures differ at this point, so when one is null the other is not. Two different real
    // textures never join.
    if (!texture && batch.texture->hasWhiteTexel()) return Join::ColourOnTexture;
    if (!batch.texture && texture->hasWhiteTexel()) return Join::TextureUnderColour;
    return Join::No;
}

// Only an opaque fill of every pixel qualifies: the blend then leaves nothing of what was there.
bool Renderer::becomesClear(const Vertex* vertices, std::uint32_t vertexCount, const std::uint16_t* indices,
                            std::uint32_t indexCount, const Texture2D* texture, BlendFunc blend,
                            const ProgramState* programState, const Bounds& bounds)
{
    // A clear paints the whole frame one flat colour, so a texture, a custom program or an active
    // scissor rules it out.
    if (texture || programState || !scissorStack_.empty() || vertexCount != 4 || indexCount != 6)
        return false;
    if (!std::equal(indices, indices + 6, kQuadIndices)) return false;
    // At alpha 255, SrcAlpha equals One and OneMinusSrcAlpha equals Zero, so all four pairs write
    // the source colour unchanged.
    const bool replaces = (blend.src == BlendFactor::One || blend.src == BlendFactor::SrcAlpha) &&
                          (blend.dst == BlendFactor::Zero || blend.dst == BlendFactor::OneMinusSrcAlpha);
    const Color4B colour = vertices[0].color;
    if (!replaces || colour.a != 255) return false;
    for (std::uint32_t i = 1; i < 4; ++i)
        if (!(vertices[i].color == colour)) return false;
    // Two triangles (0 1 2) and (2 1 3) fill the rectangle when 0 and 3 are opposite corners and
    // 1 and 2 the other two.
    const Vec2 lowLeft{bounds.minX, bounds.minY}, lowRight{bounds.maxX, bounds.minY};
    const Vec2 highLeft{bounds.minX, bounds.maxY}, highRight{bounds.maxX, bounds.maxY};
    const Vec2 a = vertices[0].position, b = vertices[1].position, c = vertices[2].position,
               d = vertices[3].position;
    // True when p and q sit on r and t, either way round.
    auto opposite = [](Vec2 p, Vec2 q, Vec2 r, Vec2 t) {
        return (sameCorner(p, r) && sameCorner(q, t)) || (sameCorner(p, t) && sameCorner(q, r));
    };
    const bool rectangle = (opposite(a, d, lowLeft, highRight) && opposite(b, c, lowRight, highLeft)) ||
                           (opposite(a, d, lowRight, highLeft) && opposite(b, c, lowLeft, highRight));
    if (!rectangle) return false;
    // In a frame 100 pixels wide the centres run from 0.5 to 99.5, so a fill from 0.2 to 99.8
    // still qualifies.
    const Viewport& v = viewport_;
    const float x0 = v.offset.x + bounds.minX * v.scaleX, x1 = v.offset.x + bounds.maxX * v.scaleX;
    const float y0 = v.offset.y + bounds.minY * v.scaleY, y1 = v.offset.y + bounds.maxY * v.scaleY;
    // The rasteriser fills a pixel when its centre is inside: a fill that reaches every centre
    // is the whole frame, whatever rounding left it a hair short of the edge.
    if (!(std::min(x0, x1) <= 0.5f && std::max(x0, x1) > v.frameSize.width - 0.5f &&
          std::min(y0, y1) <= 0.5f && std::max(y0, y1) > v.frameSize.height - 0.5f)) {
        return false;
    }
    // The caller asks only while there are no batches, so no earlier drawing is lost. A second
    // full fill simply replaces the colour of the first.
    clearColor_ = {colour.r / 255.f, colour.g / 255.f, colour.b / 255.f, 1.f};
    return true;
}

// The batch's untextured triangles so far draw from the white texel of the texture it takes on.
void Renderer::paintWhite(int batch, const Texture2D& texture)
{
    const Vec2 white = texture.whiteTexCoord();
    // The batch's runs need not be neighbours in the buffer, so they are followed by their links
    // instead of as one range.
    for (int r = covers_[static_cast<std::size_t>(batch)].firstRun; r >= 0;
         r = runs_[static_cast<std::size_t>(r)].next) {
        const Run& run = runs_[static_cast<std::size_t>(r)];
        for (std::uint32_t i = 0; i < run.vertexCount; ++i)
            vertices_[run.firstVertex + i].texCoord = white;
    }
    batches_[static_cast<std::size_t>(batch)].texture = RefPtr<const Texture2D>(&texture);
}

// Whether anything the batch draws may share a pixel with `bounds`: the batch's whole extent
// first, then its runs one by one (a batch of far-apart sprites covers little of its extent).
bool Renderer::covers(int batch, const Bounds& bounds) const
{
    const Cover& cover = covers_[static_cast<std::size_t>(batch)];
    if (!cover.bounds.overlaps(bounds)) return false;
    for (int r = cover.firstRun; r >= 0; r = runs_[static_cast<std::size_t>(r)].next)
        if (runs_[static_cast<std::size_t>(r)].bounds.overlaps(bounds)) return true;
    return false;
}

void Renderer::addQuad(const Quad& quad, const Texture2D* texture, BlendFunc blend,
                       const ProgramState* programState)
{
    // Reads the four members of Quad as an array, so their order there must stay in step with
    // kQuadIndices.
    addTriangles(&quad.bottomLeft, 4, kQuadIndices, 6, texture, blend, programState);
}

void Renderer::addTriangles(const Vertex* vertices, std::uint32_t vertexCount, const std::uint16_t* indices,
                            std::uint32_t indexCount, const Texture2D* texture, BlendFunc blend,
                            const ProgramState* programState)
{
    // A mesh too large for 16-bit indices is dropped whole, not split.
    if (vertexCount == 0 || indexCount == 0 || vertexCount > kMaxBatchVertices) return;
    // Comparisons skip NaN, so a bad vertex cannot hide the others' extent. Selects, not
    // branches: a mesh's corners go every way, and mispredicted branches cost more than the rest.
    Bounds bounds{kInfinity, kInfinity, -kInfinity, -kInfinity};
    for (std::uint32_t i = 0; i < vertexCount; ++i) {
        const Vec2 p = vertices[i].position;
        bounds.minX = p.x < bounds.minX ? p.x : bounds.minX;
        bounds.maxX = p.x > bounds.maxX ? p.x : bounds.maxX;
        bounds.minY = p.y < bounds.minY ? p.y : bounds.minY;
        bounds.maxY = p.y > bounds.maxY ? p.y : bounds.maxY;
    }
    // This comes before the texture and blend work, as a fill turned into the clear colour needs
    // no batch at all.
    if (batches_.empty() &&
        becomesClear(vertices, vertexCount, indices, indexCount, texture, blend, programState, bounds)) {
        return;
    }
    // First use: a texture no screen has drawn (a hidden one's) is never decoded.
    if (texture) texture->prefetchPixels();
    const Texture2D* placed = texture && texture->page() ? texture : nullptr;
    // What is premultiplied is the image's own: a page holds straight and premultiplied ones.
    AlphaInput alpha;
    alpha.textured = texture != nullptr;
    alpha.premultipliedTexture = texture && texture->hasPremultipliedAlpha();
    alpha.customProgram = programState != nullptr;
    alpha.onPage = placed != nullptr;
    alpha.blend = blend;
    // From here on the texture is the page, so images on the same page can share a batch. The
    // image's own alpha facts had to be read before this.
    if (placed) texture = placed->page();
    const AlphaPlan plan = planAlpha(alpha);
    // The planned blend replaces the caller's before the search, so batches are compared by what
    // they will really draw with.
    blend = plan.blend;
    if (plan.premultiplyTexture) {
        // Made at first need and kept, so that all such drawing shares one state and can join by
        // pointer alone.
        if (!premultiplying_) {
            premultiplying_ = ProgramState::create(
                Program::createWithFragmentSource(Program::premultiplyingFragmentSource()));
        }
        programState = premultiplying_.get();
    }

    const int scissor = scissorStack_.empty() ? -1 : scissorStack_.back();
    // Nothing is drawn outside the scissor.
    if (scissor >= 0) bounds.clip(scissors_[static_cast<std::size_t>(scissor)]);
    const int last = static_cast<int>(batches_.size()) - 1;
    int target = -1;
    Join join = Join::No;
    // Goes from the newest batch back. Joining an older batch draws earlier, which is harmless
    // only if nothing in the batches passed over touches these bounds; hence the stop at the first
    // that does. With textures A, B, A on three sprites that lie apart, the third joins the first,
    // making two batches instead of three. The join is tried before the overlap test, because
    // drawing at the end of an overlapping batch still comes out on top of it.
    for (int b = last; b >= 0 && last - b <= kLookBack; --b) {
        join =
            joinOf(batches_[static_cast<std::size_t>(b)], texture, blend, programState, scissor, vertexCount);
        if (join != Join::No) {
            target = b;
            break;
        }
        if (covers(b, bounds)) break;
    }
    if (target < 0) {
        DrawBatch batch;
        batch.texture = RefPtr<const Texture2D>(texture);
        batch.programState = RefPtr<const ProgramState>(programState);
        batch.blend = blend;
        batch.scissor = scissor;
        // True for a new batch, whose first run goes at the end of the buffers; settle rewrites
        // both offsets if runs get scattered.
        batch.firstVertex = static_cast<std::uint32_t>(vertices_.size());
        batch.firstIndex = static_cast<std::uint32_t>(indices_.size());
        batches_.push_back(batch);
        // covers_ runs parallel to batches_, so both must grow together. The two -1 values mean no
        // runs yet.
        covers_.push_back({bounds, -1, -1});
        target = last + 1;
        join = Join::Same;
    } else if (target != last) {
        // A run added to the last batch lies straight after it unless an older batch has grown in
        // between, and then this flag is already set.
        scattered_ = true;
    }
    // Must come before the new run is linked in, or the new vertices would lose their own texture
    // coordinates too.
    if (join == Join::TextureUnderColour) paintWhite(target, *texture);

    DrawBatch& batch = batches_[static_cast<std::size_t>(target)];
    Cover& cover = covers_[static_cast<std::size_t>(target)];
    cover.bounds.add(bounds);
    const auto run = static_cast<int>(runs_.size());
    // Recorded before anything is appended, so the current sizes are the places where this run
    // will start.
    runs_.push_back({static_cast<std::uint32_t>(vertices_.size()), vertexCount,
                     static_cast<std::uint32_t>(indices_.size()), indexCount, -1, bounds});
    // Runs are chained by index, not by pointer, because runs_ may move as it grows. New ones go
    // at the tail to keep drawing order within the batch.
    if (cover.lastRun >= 0) runs_[static_cast<std::size_t>(cover.lastRun)].next = run;
    if (cover.firstRun < 0) cover.firstRun = run;
    cover.lastRun = run;

    const std::size_t firstNew = vertices_.size();
    // The changes below are made to these copies, so the caller's vertices stay as they were.
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    if (placed) {
        const Texture2D::Region& at = placed->pageRect();
        const float pageWidth = static_cast<float>(texture->getPixelsWide());
        const float pageHeight = static_cast<float>(texture->getPixelsHigh());
        // Maps the image's 0 to 1 onto its part of the page. An image at x 256, 128 wide, on a
        // page 1024 wide has u0 0.25 and du 0.125, so its middle, 0.5, becomes 0.3125.
        const float u0 = static_cast<float>(at.x) / pageWidth, du = static_cast<float>(at.width) / pageWidth;
        const float v0 = static_cast<float>(at.y) / pageHeight,
                    dv = static_cast<float>(at.height) / pageHeight;
        for (std::size_t i = firstNew; i < vertices_.size(); ++i) {
            Vec2& uv = vertices_[i].texCoord;
            uv = {u0 + uv.x * du, v0 + uv.y * dv};
        }
    }
    if (plan.premultiplyColour || plan.zeroAlpha) {
        // A sprite's vertices share one colour: worked out once.
        Color4B from = vertices_[firstNew].color, to = from;
        bool known = false;
        for (std::size_t i = firstNew; i < vertices_.size(); ++i) {
            Color4B& c = vertices_[i].color;
            // The flag forces the first vertex through the calculation, as it always equals the
            // starting value of from.
            if (!known || !(c == from)) {
                from = to = c;
                if (plan.premultiplyColour) {
                    // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 =
                    // 100, and 255 at alpha 255 stays 255.
                    const unsigned a = c.a;
                    to.r = static_cast<std::uint8_t>((c.r * a + 127) / 255);
                    to.g = static_cast<std::uint8_t>((c.g * a + 127) / 255);
                    to.b = static_cast<std::uint8_t>((c.b * a + 127) / 255);
                }
                // Under One and OneMinusSrcAlpha, zero alpha adds the colour and leaves what lies
                // beneath undimmed.
                if (plan.zeroAlpha) to.a = 0;
                known = true;
            }
            c = to;
        }
    }
    if (join == Join::ColourOnTexture) {
        // White times the vertex colour is the vertex colour, so the triangles look untextured
        // while using the batch's texture.
        const Vec2 white = batch.texture->whiteTexCoord();
        for (std::size_t i = firstNew; i < vertices_.size(); ++i)
            vertices_[i].texCoord = white;
    }
    // Indices count from the batch's first vertex as it will be once its runs are together.
    auto base = static_cast<std::uint16_t>(batch.vertexCount);
    // Grown once, then filled by a plain loop the compiler vectorises (particle batches are large).
    std::size_t at = indices_.size();
    // In a batch that already has 8 vertices, a quad's 0 1 2 2 1 3 is stored as 8 9 10 10 9 11.
    // The limit in joinOf keeps these sums within 16 bits.
    indices_.resize(at + indexCount);
    std::uint16_t* out = indices_.data() + at;
    for (std::uint32_t i = 0; i < indexCount; ++i)
        out[i] = static_cast<std::uint16_t>(base + indices[i]);
    batch.vertexCount += vertexCount;
    batch.indexCount += indexCount;
}

// Copies each batch's runs together, in batch order, into the spare buffers and swaps them in.
void Renderer::settle() const
{
    // Frames whose batches grew only at the end are already in order and are not copied.
    if (!scattered_) return;
    settledVertices_.clear();
    settledIndices_.clear();
    for (std::size_t b = 0; b < batches_.size(); ++b) {
        DrawBatch& batch = batches_[b];
        batch.firstVertex = static_cast<std::uint32_t>(settledVertices_.size());
        batch.firstIndex = static_cast<std::uint32_t>(settledIndices_.size());
        for (int r = covers_[b].firstRun; r >= 0; r = runs_[static_cast<std::size_t>(r)].next) {
            Run& run = runs_[static_cast<std::size_t>(r)];
            const auto vertexAt = static_cast<std::uint32_t>(settledVertices_.size());
            const auto indexAt = static_cast<std::uint32_t>(settledIndices_.size());
            settledVertices_.insert(settledVertices_.end(), vertices_.begin() + run.firstVertex,
                                    vertices_.begin() + run.firstVertex + run.vertexCount);
            // Copied without renumbering: they already count from the batch's first vertex, in the
            // same run order as the vertices just copied.
            settledIndices_.insert(settledIndices_.end(), indices_.begin() + run.firstIndex,
                                   indices_.begin() + run.firstIndex + run.indexCount);
            // The old places were needed for the copy and are wrong after the swap. With the new
            // ones stored, more triangles can still be added to the frame and settled again.
            run.firstVertex = vertexAt;
            run.firstIndex = indexAt;
        }
    }
    // The old buffers become the spare ones for the next time, so settling soon stops allocating.
    vertices_.swap(settledVertices_);
    indices_.swap(settledIndices_);
    scattered_ = false;
}

void Renderer::pushScissor(const Rect& designRect)
{
    Rect clip = designRect;
    if (!scissorStack_.empty()) {
        // Clipping to the scissor in force is enough for any depth, as that one was itself clipped
        // to those outside it. The reference must not be used after the push_back below, which may
        // move the list.
        const Rect& outer = scissors_[static_cast<std::size_t>(scissorStack_.back())];
        float x0 = std::max(clip.minX(), outer.minX());
        float y0 = std::max(clip.minY(), outer.minY());
        float x1 = std::min(clip.maxX(), outer.maxX());
        float y1 = std::min(clip.maxY(), outer.maxY());
        // Rectangles that do not meet give an empty clip, not a negative size: 150 to 200 inside 0
        // to 100 gives x0 150, x1 100 and width 0.
        clip = Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
    }
    // Entries stay until the next frame, since batches refer to them by index; popping shortens
    // only the stack.
    scissors_.push_back(clip);
    scissorStack_.push_back(static_cast<int>(scissors_.size()) - 1);
}

void Renderer::popScissor()
{
    // A pop without a push is ignored.
    if (!scissorStack_.empty()) scissorStack_.pop_back();
}

void Renderer::endFrame()
{
    if (backend_) backend_->render(*this);
    // After the render, so that the pixels read back are this frame's.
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
    // Read once for all waiting captures. Without a backend, or when reading fails, each of them
    // is reported as failed.
    bool haveFrame = backend_ && backend_->readPixels(rgba, width, height);
    for (Capture& capture : due) {
        bool ok = haveFrame;
        if (ok) {
            std::error_code ignored;
            auto folder = std::filesystem::path(capture.path).parent_path();
            // An error here is not reported by itself: if the folder is missing, the write below
            // fails and gives the result.
            if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
            ok = writePng(capture.path, width, height, rgba);
        }
        // Called on failure as well, so that whoever asked is not left waiting.
        if (capture.done) capture.done(ok, capture.path);
    }
}

int Renderer::maxTextureSize() const
{
    int limit = backend_ ? backend_->maxTextureSize() : 0;
    // Covers both no backend and one that reports zero or less.
    return limit > 0 ? limit : kDefaultMaxTextureSize;
}

// Decides how to bring a backend's copy up to date: not at all, in full, or by the changed
// regions, which are left in the list for the caller.
TextureUpload planTextureUpload(const Texture2D& texture, const UploadedTexture& uploaded,
                                std::vector<Texture2D::Region>& regions)
{
    regions.clear();
    if (uploaded.present && uploaded.revision == texture.revision()) return TextureUpload::None;
    // The size is compared before regions are asked for, because a copy of another size cannot be
    // patched. When regionsSince cannot answer for the copy's revision, the whole image goes.
    if (!uploaded.present || uploaded.width != texture.getPixelsWide() ||
        uploaded.height != texture.getPixelsHigh() || !texture.regionsSince(uploaded.revision, regions)) {
        return TextureUpload::Whole;
    }
    return TextureUpload::Regions;
}

NullRenderBackend::NullRenderBackend()
{
    // Paired with the destructor: the listener lists hold bare pointers, so this object must leave
    // them before it goes.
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
    // Three indices make a triangle.
    lastTriangles = frame.indices().size() / 3;
    countPrograms(frame);
    countTextureUploads(frame);
}

void NullRenderBackend::countPrograms(const Renderer& frame)
{
    // Batches in a row with the same program are looked up once. Those without a state of their
    // own are not counted.
    const Program* last = nullptr;
    for (const DrawBatch& batch : frame.batches()) {
        const Program* program = batch.programState ? batch.programState->getProgram() : nullptr;
        if (!program || program == last) continue;
        last = program;
        if (std::find(programIds_.begin(), programIds_.end(), program->id()) != programIds_.end()) continue;
        programIds_.push_back(program->id());
        // Sources are remembered even after a program is released, so one made again from the same
        // text has a new id but does not count as built twice.
        if (std::find(sources_.begin(), sources_.end(), program->fragmentSource()) != sources_.end()) continue;
        sources_.push_back(program->fragmentSource());
        ++programsBuilt_;
    }
}

void NullRenderBackend::programReleased(std::uint64_t programId)
{
    auto it = std::find(programIds_.begin(), programIds_.end(), programId);
    // Only the id is forgotten; the source stays in sources_.
    if (it != programIds_.end()) programIds_.erase(it);
}

void NullRenderBackend::countTextureUploads(const Renderer& frame)
{
    const Texture2D* previous = nullptr;
    for (const DrawBatch& batch : frame.batches()) {
        if (!batch.texture || batch.texture == previous) continue;
        previous = batch.texture.get();
        const Texture2D& texture = *batch.texture;
        // A texture not met before gets a fresh entry here, which is filled in once its upload has
        // been counted.
        UploadedTexture& uploaded = uploaded_[texture.id()];
        switch (planTextureUpload(texture, uploaded, regions_)) {
        // Goes on to the next batch, not just out of the switch, so the record below is left
        // alone.
        case TextureUpload::None: continue;
        case TextureUpload::Whole:
            ++wholeTextureUploads;
            // Four bytes a pixel: a 64 by 64 image adds 16384.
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
        // Stored after the counting, so the next batch or frame with this texture at the same
        // revision uploads nothing.
        uploaded = {true, texture.revision(), texture.getPixelsWide(), texture.getPixelsHigh()};
    }
}

} // namespace engine

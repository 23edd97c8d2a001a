// The frame's command list. Nodes append triangles while the scene is visited; triangles with the
// same texture, program state, blend function and scissor join one batch, so a sheet of sprites
// becomes one draw call:
// - consecutive triangles of one state join the last batch;
// - triangles may also join an earlier batch of their state when they overlap (by bounding box)
//   nothing drawn since, so labels between sprites of one sheet do not split the sheet's batch.
//   The picture is the same: only triangles that cover different pixels change places;
// - untextured triangles (solid colour, engine program) join a batch whose texture keeps a white
//   texel (Texture2D::setWhiteTexel), drawing from it, and the other way round;
// - an opaque untextured rectangle over the whole frame, drawn first, becomes the clear colour;
// - a texture placed on a page (Texture2D::page) draws from that page;
// - premultiplied alpha is decided here for every node, by the rule in AlphaRule.h: vertex
//   colours arrive straight.
//
// The buffers are kept from frame to frame: once they have grown to a scene's size, building a
// frame allocates nothing.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Program.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class ProgramState;
class RenderBackend;

// A batch holds its texture and program state until the next frame begins: a node freed while the
// scene is visited (or by a capture's callback) leaves nothing dangling for the backend.
struct DrawBatch {
    RefPtr<const Texture2D> texture;         // null: solid colour
    RefPtr<const ProgramState> programState; // null: the engine's default program
    BlendFunc blend;
    int scissor = -1; // index into scissors(), -1 for none
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t firstIndex = 0; // indices are relative to firstVertex
    std::uint32_t indexCount = 0;
};

// How design coordinates map onto the framebuffer.
struct Viewport {
    Size frameSize{640, 1136}; // framebuffer pixels
    Size designSize{640, 1136};
    float scaleX = 1, scaleY = 1; // design points to pixels
    Vec2 offset;                  // pixel position of the design origin
};

class Renderer {
public:
    Renderer();

    // Also tells textures whether to decode their files ahead (only a backend that uploads
    // pixels needs them).
    void setBackend(RenderBackend* backend);
    RenderBackend* getBackend() const { return backend_; }
    void setViewport(const Viewport& viewport) { viewport_ = viewport; }
    const Viewport& viewport() const { return viewport_; }

    void beginFrame(Color4F clearColor = {0, 0, 0, 1});
    // Texture coordinates run 0 to 1 over `texture`; for a texture placed on a page, over its
    // place there.
    void addQuad(const Quad& quad, const Texture2D* texture, BlendFunc blend,
                 const ProgramState* programState = nullptr);
    void addTriangles(const Vertex* vertices, std::uint32_t vertexCount, const std::uint16_t* indices,
                      std::uint32_t indexCount, const Texture2D* texture, BlendFunc blend,
                      const ProgramState* programState = nullptr);
    // Clips what follows to a rectangle in design coordinates (intersected with the enclosing one).
    void pushScissor(const Rect& designRect);
    void popScissor();
    // Hands the frame to the backend, then writes the captures asked for since the last frame.
    void endFrame();

    // The largest texture side to make: the backend's device limit, else a size every GLES2
    // device takes.
    static constexpr int kDefaultMaxTextureSize = 2048;
    int maxTextureSize() const;

    // After the next frame the backend draws, its pixels go to `path` as a PNG and `done` is told
    // whether that worked (see engine::captureScreen).
    void requestCapture(std::function<void(bool, const std::string&)> done, std::string path);

    // The frame so far, each batch's vertices and indices together (indices count from the
    // batch's first vertex).
    const std::vector<Vertex>& vertices() const;
    const std::vector<std::uint16_t>& indices() const;
    const std::vector<DrawBatch>& batches() const;
    const std::vector<Rect>& scissors() const { return scissors_; }
    Color4F clearColor() const { return clearColor_; }

    // How many batches back triangles may go to join one of their state.
    static constexpr int kLookBack = 16;

private:
    struct Bounds {
        float minX, minY, maxX, maxY;
        bool empty() const { return !(minX <= maxX && minY <= maxY); }
        // Touching counts: a shared edge may share pixels.
        bool overlaps(const Bounds& o) const
        {
            return !empty() && !o.empty() && minX <= o.maxX && o.minX <= maxX && minY <= o.maxY &&
                   o.minY <= maxY;
        }
        void add(const Bounds& o);
        void clip(const Rect& r);
    };
    // One addTriangles call, where its vertices and indices are while the frame is built.
    struct Run {
        std::uint32_t firstVertex, vertexCount, firstIndex, indexCount;
        int next; // the batch's next run, -1 for its last
        Bounds bounds;
    };
    // What a batch covers (all its runs together) and its runs in order, beside batches_.
    struct Cover {
        Bounds bounds;
        int firstRun, lastRun;
    };
    enum class Join { No, Same, ColourOnTexture, TextureUnderColour };

    Join joinOf(const DrawBatch& batch, const Texture2D* texture, BlendFunc blend,
                const ProgramState* programState, int scissor, std::uint32_t vertexCount) const;
    bool becomesClear(const Vertex* vertices, std::uint32_t vertexCount, const std::uint16_t* indices,
                      std::uint32_t indexCount, const Texture2D* texture, BlendFunc blend,
                      const ProgramState* programState, const Bounds& bounds);
    void paintWhite(int batch, const Texture2D& texture);
    bool covers(int batch, const Bounds& bounds) const;
    void settle() const;

    RenderBackend* backend_ = nullptr;
    Viewport viewport_;
    Color4F clearColor_;
    // Mutable: a frame whose batches took triangles out of order is put in order when read.
    mutable std::vector<Vertex> vertices_;
    mutable std::vector<std::uint16_t> indices_;
    mutable std::vector<DrawBatch> batches_;
    mutable std::vector<Run> runs_;
    mutable bool scattered_ = false; // some batch's runs are not together
    mutable std::vector<Vertex> settledVertices_;
    mutable std::vector<std::uint16_t> settledIndices_;
    std::vector<Cover> covers_;
    RefPtr<ProgramState> premultiplying_; // made when first needed
    std::vector<Rect> scissors_;
    std::vector<int> scissorStack_;

    struct Capture {
        std::function<void(bool, const std::string&)> done;
        std::string path;
    };
    void writeCaptures();
    std::vector<Capture> captures_;
};

// What draws a finished frame: GLES2 on screen or offscreen, or nothing at all.
//
// Textures go to the device when first drawn and again when they change: whole when their size
// or pixels were replaced, otherwise only the regions written since (Texture2D::updateRegion),
// as planTextureUpload decides.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void render(const Renderer& frame) = 0;
    // Whether it reads textures' pixels (to upload them); a backend that does not lets file
    // textures go without ever decoding them.
    virtual bool usesPixels() const { return false; }
    // The largest texture side the device takes; 0 when unknown.
    virtual int maxTextureSize() const { return 0; }
    // Reads the last rendered frame back as RGBA8 rows from the top; false when it cannot.
    virtual bool readPixels(std::vector<std::uint8_t>& /*rgba*/, int& /*width*/, int& /*height*/)
    {
        return false;
    }
};

// What a backend has of one texture on the device.
struct UploadedTexture {
    bool present = false;
    std::uint64_t revision = 0;
    int width = 0, height = 0;
};

enum class TextureUpload { None, Regions, Whole };

// What must go to the device of `texture`, given what is there: nothing, the regions written since
// (then in `regions`), or the whole texture. Every backend that uploads follows it.
TextureUpload planTextureUpload(const Texture2D& texture, const UploadedTexture& uploaded,
                                std::vector<Texture2D::Region>& regions);

// Draws nothing; counts what it was given. It counts the programs a GPU back end would compile
// (one a fragment source, kept for the back end's life) and the texture bytes it would upload.
class NullRenderBackend final : public RenderBackend,
                                private ProgramReleaseListener,
                                private TextureReleaseListener {
public:
    NullRenderBackend();
    ~NullRenderBackend() override;
    NullRenderBackend(const NullRenderBackend&) = delete;
    NullRenderBackend& operator=(const NullRenderBackend&) = delete;

    void render(const Renderer& frame) override;
    int maxTextureSize() const override { return deviceMaxTextureSize; }

    std::uint64_t frames = 0;
    std::uint64_t drawCalls = 0;     // over all frames
    std::uint64_t lastDrawCalls = 0; // in the last frame
    std::uint64_t lastTriangles = 0;
    // Textures sent whole, regions sent, and their bytes (RGBA8), over all frames.
    std::uint64_t wholeTextureUploads = 0;
    std::uint64_t textureRegionUploads = 0;
    std::uint64_t uploadedTextureBytes = 0;
    // The device limit it reports (0: unknown), so that tests can play a small device.
    int deviceMaxTextureSize = 0;

    // Fragment sources drawn with so far, each built once.
    std::size_t programsHeld() const { return sources_.size(); }
    std::uint64_t programsBuilt() const { return programsBuilt_; }

private:
    void programReleased(std::uint64_t programId) override;
    void textureReleased(std::uint64_t textureId) override;
    void countPrograms(const Renderer& frame);
    void countTextureUploads(const Renderer& frame);

    std::vector<std::uint64_t> programIds_; // Programs alive whose source is built
    std::vector<std::string> sources_;
    std::uint64_t programsBuilt_ = 0;
    std::unordered_map<std::uint64_t, UploadedTexture> uploaded_;
    std::vector<Texture2D::Region> regions_;
};

} // namespace engine

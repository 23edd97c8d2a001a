/*
 * Turns a frame's batches into GL calls, with caches in front of the costly steps. State holds the
 * current context's GL names and looks them up by texture id, program id and fragment source.
 * render() uploads the frame's vertices and indices in one go, then for each batch resolves a
 * texture and a program, sets only the state that differs from the last drawn batch, and draws.
 * Release callbacks only queue or unlink; the GL deletions wait for the next render(). After a
 * lost context, forgetAll() has to run before createObjects(), which overwrites names without
 * deleting them.
 */
#include "engine/render/gles2/Gles2RenderBackend.h"

#include "engine/core/Director.h"
#include "engine/render/Program.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Fixed locations shared by the programs linked here, so render() can enable the arrays once and
// switch programs without asking where an attribute went.
constexpr GLuint kPositionAttrib = 0;
constexpr GLuint kTexCoordAttrib = 1;
constexpr GLuint kColorAttrib = 2;
constexpr const char* kRecreatedEvent = "event_renderer_recreated";

// 20 bytes are two floats of position (8), two of texture coordinate (8) and four color bytes (4).
// The size is also the stride, so a new member in Vertex needs the attribute setup in render()
// checked.
static_assert(sizeof(Vertex) == 20, "the vertex layout below assumes packed floats and bytes");

// Returns 0 on failure, with the driver's message in `log` when one is given. The failed shader
// object is deleted here, so the caller has nothing to release.
GLuint compileShader(GLenum type, const char* source, std::string* log)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    if (log) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        log->assign(static_cast<std::size_t>(std::max(length, 1)), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log->data());
    }
    glDeleteShader(shader);
    return 0;
}

// Pairs a fragment shader with the engine's single vertex shader. Returns 0 when either shader or
// the link fails, and the objects made on the way are deleted.
GLuint linkProgram(const char* fragmentSource, std::string* log)
{
    GLuint vertex = compileShader(GL_VERTEX_SHADER, Program::vertexSource(), log);
    if (!vertex) return 0;
    GLuint fragment = compileShader(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!fragment) {
        glDeleteShader(vertex);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Locations take effect at link time, so these calls must stay ahead of glLinkProgram.
    glBindAttribLocation(program, kPositionAttrib, "a_position");
    glBindAttribLocation(program, kTexCoordAttrib, "a_texCoord");
    glBindAttribLocation(program, kColorAttrib, "a_color");
    glLinkProgram(program);
    // An attached shader is only marked for deletion: GL frees it together with the program, so
    // there is no shader name to keep.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    if (log) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        log->assign(static_cast<std::size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, log->data());
    }
    glDeleteProgram(program);
    return 0;
}

// Design points to clip space: the viewport's scale and offset, then the frame's pixels to -1..1.
void projectionFor(const Viewport& v, float out[16])
{
    // A frame without a size is treated as 1 pixel, which avoids a division by zero.
    float fw = v.frameSize.width > 0 ? v.frameSize.width : 1;
    float fh = v.frameSize.height > 0 ? v.frameSize.height : 1;
    for (int i = 0; i < 16; ++i)
        out[i] = 0;
    // Column-major, as glUniformMatrix4fv expects: scale on the diagonal, translation in elements
    // 12 and 13. With a frame 1000 wide, scaleX 2 and offset.x 20, element 0 is 0.004 and element
    // 12 is -0.96, so x = 0 lands at -0.96 and x = 480 at 0.96, leaving equal margins.
    out[0] = 2 * v.scaleX / fw;
    out[5] = 2 * v.scaleY / fh;
    out[10] = 1;
    out[12] = 2 * v.offset.x / fw - 1;
    out[13] = 2 * v.offset.y / fh - 1;
    out[15] = 1;
}

} // namespace

// What the back end holds on the device, and the bookkeeping for it. The GL names are valid only
// in the context that made them, so they are dropped together in forgetAll().
struct Gles2RenderBackend::State {
    struct ProgramEntry {
        // 0 marks a source that failed to build. The entry is kept all the same, so the source is
        // not compiled again.
        GLuint name = 0;
        GLint projection = -1, texture = -1, time = -1;
        std::vector<std::pair<std::string, GLint>> uniforms; // looked up on first use
        std::uint64_t frameStamp = 0;                        // frame whose projection it holds

        // A linear search through the names this program was asked for. A location of -1 is
        // remembered too, so a uniform the shader lacks costs one GL query and not one a frame.
        GLint uniformLocation(const std::string& uniform)
        {
            for (const auto& [n, location] : uniforms)
                if (n == uniform) return location;
            GLint location = glGetUniformLocation(name, uniform.c_str());
            uniforms.emplace_back(uniform, location);
            return location;
        }
    };
    // What the device has of one texture. `revision` is the engine revision last uploaded or
    // refused; a different one on the Texture2D sends textureFor() past its early returns.
    struct TextureEntry {
        GLuint name = 0;
        std::uint64_t revision = 0;
        int width = 0, height = 0;
        bool refused = false; // for this revision
    };

    ProgramEntry defaultProgram;
    // Owns the compiled entries. programsById only points into it, so an entry must not be erased
    // from here while an id still leads to it.
    std::unordered_map<std::string, ProgramEntry> programs;        // by fragment source
    std::unordered_map<std::uint64_t, ProgramEntry*> programsById; // Programs alive now
    std::uint64_t programsCompiled = 0;
    std::unordered_map<std::uint64_t, TextureEntry> textures;
    // Ids waiting for deleteReleasedTextures().
    std::vector<std::uint64_t> releasedTextures;
    std::vector<Texture2D::Region> regions; // kept between frames, as is the packing buffer
    std::vector<std::uint8_t> regionPixels;
    GLuint whiteTexture = 0;
    GLuint vertexBuffer = 0, indexBuffer = 0;
    std::size_t vertexCapacity = 0, indexCapacity = 0;
    int lastWidth = 0, lastHeight = 0;
    GLint maxTextureSize = 0;
    std::uint64_t refusedTextures = 0;
    bool defersDecoding = false;
    std::uint64_t textureBytes = 0, peakTextureBytes = 0; // RGBA8 on the device

    // Adds or takes away an entry's size, from the width and height it holds at that moment: call
    // it before changing them to subtract and after to add. A 1024 x 1024 texture counts 4,194,304
    // bytes. The subtraction stops at zero, as the unsigned total would otherwise wrap round.
    void deviceBytes(const TextureEntry& entry, bool add)
    {
        const std::uint64_t bytes = static_cast<std::uint64_t>(entry.width) * entry.height * 4;
        textureBytes = add ? textureBytes + bytes : textureBytes - std::min(textureBytes, bytes);
        peakTextureBytes = std::max(peakTextureBytes, textureBytes);
    }

    // Resets the entry first, so a failed build leaves the name 0 that programFor() and render()
    // test for. Uniforms the shader does not use get location -1.
    bool setUpProgram(ProgramEntry& entry, const char* fragmentSource, std::string* log)
    {
        entry = ProgramEntry{};
        entry.name = linkProgram(fragmentSource, log);
        if (!entry.name) return false;
        entry.projection = glGetUniformLocation(entry.name, "u_projection");
        entry.texture = glGetUniformLocation(entry.name, "u_texture");
        entry.time = glGetUniformLocation(entry.name, "u_time");
        return true;
    }

    // Looks up by program id first, then by source, and compiles only when both miss: a second
    // Program with the same source just adds an id for the existing entry. It falls back to the
    // engine's program when there is no state, no program or a failed build, so the result has a
    // usable name as long as defaultProgram has one.
    ProgramEntry& programFor(const ProgramState* state)
    {
        const Program* program = state ? state->getProgram() : nullptr;
        if (!program) return defaultProgram;
        auto known = programsById.find(program->id());
        if (known == programsById.end()) {
            auto it = programs.find(program->fragmentSource());
            if (it == programs.end()) {
                ProgramEntry entry;
                std::string log;
                ++programsCompiled;
                if (!setUpProgram(entry, program->fragmentSource().c_str(), &log)) {
                    // A shader this GPU rejects draws as a plain sprite rather than not at all.
                    std::fprintf(stderr, "gillwick: a fragment shader failed to build: %s\n", log.c_str());
                }
                // Stored even when the build failed, so that the message appears once for a source
                // in this context and not once a frame.
                it = programs.emplace(program->fragmentSource(), std::move(entry)).first;
            }
            // Map nodes stay where they are: the pointer lives as long as the context's entry.
            known = programsById.emplace(program->id(), &it->second).first;
        }
        return known->second->name ? *known->second : defaultProgram;
    }

    // 0 when the texture is refused: its batch is not drawn.
    GLuint textureFor(const Texture2D* texture)
    {
        if (!texture) return whiteTexture;
        // Creates an empty entry on first sight; its name 0 and size 0 x 0 lead to a full upload
        // below.
        TextureEntry& entry = textures[texture->id()];
        if (entry.revision == texture->revision() && entry.refused) return 0;
        if (entry.revision == texture->revision() && entry.name) return entry.name;
        entry.refused = false;
        // Asked before uploadRegions() and refusal(), since both load pixels and could wait for
        // the decode. The entry's revision is left as it was, so the next frame asks again.
        if (defersDecoding && !decodedEnough(*texture, entry)) {
            // Meanwhile what the device has, when it still fits; else the batch waits a frame.
            const bool fits = entry.width == texture->getPixelsWide() && entry.height == texture->getPixelsHigh();
            return fits ? entry.name : 0;
        }
        // Regions go up only to a texture of the same size already there, so passed the limits.
        if (uploadRegions(*texture, entry)) return entry.name;
        // Passing this check also brings the pixels into memory for the upload below, because
        // refusal() loads them.
        if (const char* why = refusal(*texture)) {
            std::fprintf(stderr, "gillwick: a %d x %d texture%s%s is not drawn: %s\n",
                         texture->getPixelsWide(), texture->getPixelsHigh(),
                         texture->path().empty() ? "" : " from ", texture->path().c_str(), why);
            ++refusedTextures;
            // The refusal is tied to this revision: later frames return 0 at the top without
            // another message, and a new revision gets a new attempt.
            entry.refused = true;
            entry.revision = texture->revision();
            return 0; // nor is what an earlier revision uploaded
        }
        bool fresh = entry.name == 0;
        if (fresh) glGenTextures(1, &entry.name);
        glBindTexture(GL_TEXTURE_2D, entry.name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
        // Rows from the top go up as rows from t = 0, so v = 0 is the image's top.
        if (!fresh && entry.width == w && entry.height == h) {
            // Same size as before: the storage is reused and only its contents are replaced.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                            texture->pixels().data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         texture->pixels().data());
        }
        // GL's default minifying filter expects mipmaps. None are uploaded here, so without
        // setting a filter the texture would be incomplete and would not sample its image.
        GLint filter = texture->isAntiAlias() ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        // Sizes need not be powers of two in ES 2 when nothing repeats and nothing is mipmapped.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        entry.revision = texture->revision();
        // The byte count moves only with the size: the old size comes off before the entry takes
        // the new one. A fresh entry is 0 x 0 and takes nothing off.
        if (entry.width != w || entry.height != h) {
            deviceBytes(entry, false);
            entry.width = w;
            entry.height = h;
            deviceBytes(entry, true);
        }
        // The GPU has them now; a file texture reads them again if the context is lost.
        if (texture->canReloadPixels()) texture->releasePixels();
        return entry.name;
    }

    // Gives the reason as text, or null when the texture may be uploaded. The size is tested
    // first, so an image too large for the device is not loaded just to be turned down.
    const char* refusal(const Texture2D& texture) const
    {
        if (texture.getPixelsWide() > maxTextureSize || texture.getPixelsHigh() > maxTextureSize)
            return "larger than this device's GL_MAX_TEXTURE_SIZE";
        if (!texture.loadPixels()) return "its image file no longer decodes";
        return nullptr;
    }

    // Asks the texture whether its decodes are finished, telling it whether written regions are
    // enough or the whole image is needed. The plan uses the shared `regions` as its output, so
    // that list is not kept across this call.
    bool decodedEnough(const Texture2D& texture, const TextureEntry& entry)
    {
        UploadedTexture uploaded{entry.name != 0, entry.revision, entry.width, entry.height};
        return texture.decodesDone(planTextureUpload(texture, uploaded, regions) == TextureUpload::Regions);
    }

    // Sends only the regions written since the last upload, when that is all that changed.
    bool uploadRegions(const Texture2D& texture, TextureEntry& entry)
    {
        UploadedTexture uploaded{entry.name != 0, entry.revision, entry.width, entry.height};
        // Each false return comes before the first GL call, so textureFor() can go on to a whole
        // upload with nothing half done.
        if (planTextureUpload(texture, uploaded, regions) != TextureUpload::Regions) return false;
        if (!texture.loadRegionPixels()) return false;
        const std::size_t stride = static_cast<std::size_t>(texture.getPixelsWide()) * 4;
        if (texture.pixels().size() != stride * static_cast<std::size_t>(texture.getPixelsHigh()))
            return false;
        glBindTexture(GL_TEXTURE_2D, entry.name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const std::uint8_t* pixels = texture.pixels().data();
        for (const Texture2D::Region& r : regions) {
            // ES 2 has no GL_UNPACK_ROW_LENGTH: a region narrower than the texture is packed first.
            const std::uint8_t* source = pixels + static_cast<std::size_t>(r.y) * stride;
            // For a texture 1024 wide the stride is 4096. A region at (10, 20) of 30 x 5 pixels
            // has rows of 120 bytes, packed into 600, the first copied from offset 20 * 4096 + 40
            // = 81960. A full-width region is already contiguous and goes up straight from the
            // texture's pixels.
            if (r.width != texture.getPixelsWide()) {
                const std::size_t rowBytes = static_cast<std::size_t>(r.width) * 4;
                regionPixels.resize(rowBytes * static_cast<std::size_t>(r.height));
                for (int row = 0; row < r.height; ++row) {
                    std::memcpy(regionPixels.data() + row * rowBytes,
                                pixels + (static_cast<std::size_t>(r.y) + row) * stride +
                                    static_cast<std::size_t>(r.x) * 4,
                                rowBytes);
                }
                source = regionPixels.data();
            }
            glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE, source);
        }
        entry.revision = texture.revision();
        // A page's pixels, as after a whole upload: its files give them again.
        if (texture.isPage()) texture.releasePixels();
        return true;
    }

    // Runs at the start of render(), before a batch can look up a texture. An id without an entry
    // is skipped, and the bytes are subtracted before the erase because they come from the entry's
    // size.
    void deleteReleasedTextures()
    {
        for (std::uint64_t id : releasedTextures) {
            auto it = textures.find(id);
            if (it == textures.end()) continue;
            glDeleteTextures(1, &it->second.name);
            deviceBytes(it->second, false);
            textures.erase(it);
        }
        releasedTextures.clear();
    }

    // Needs the owning context current. Refused textures may have name 0, which glDeleteTextures
    // ignores.
    void deleteAll()
    {
        for (auto& [id, entry] : textures)
            glDeleteTextures(1, &entry.name);
        for (auto& [source, entry] : programs)
            if (entry.name) glDeleteProgram(entry.name);
        if (defaultProgram.name) glDeleteProgram(defaultProgram.name);
        if (whiteTexture) glDeleteTextures(1, &whiteTexture);
        if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
        if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
        forgetAll();
    }

    // After a context loss the names are gone with the context: drop them without deleting.
    void forgetAll()
    {
        // A new context may hand out the same numbers again, so deleting an old name there could
        // destroy a new object. The queue of released ids goes for the same reason. The peak byte
        // count and the number of refused textures are kept, and so run on across contexts.
        textures.clear();
        textureBytes = 0;
        programs.clear();
        programsById.clear();
        programsCompiled = 0;
        releasedTextures.clear();
        defaultProgram = ProgramEntry{};
        whiteTexture = vertexBuffer = indexBuffer = 0;
        vertexCapacity = indexCapacity = 0;
    }

    // Orphans the buffer before writing: new storage of the same size lets the driver keep the old
    // one for draws still in flight, where writing into it would wait for them (tile-based phone
    // GPUs draw a frame well after it was submitted).
    void upload(GLenum target, GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes)
    {
        glBindBuffer(target, buffer);
        // Grows to at least double: from 1000 bytes, a need of 1200 gives 2000 and a need of 5000
        // gives 5000. It does not shrink, so frames of similar size soon ask for the same storage
        // every time. `capacity` must belong to this buffer and go back to zero with it.
        if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }
};

Gles2RenderBackend::Gles2RenderBackend() : state_(std::make_unique<State>()) {}

std::unique_ptr<Gles2RenderBackend> Gles2RenderBackend::create(std::string* error)
{
    std::unique_ptr<Gles2RenderBackend> backend(new Gles2RenderBackend());
    if (!backend->createObjects(error)) return nullptr;
    // Listening starts only once the GL objects exist; a failed create() returns before this.
    Texture2D::addReleaseListener(backend.get());
    Program::addReleaseListener(backend.get());
    return backend;
}

Gles2RenderBackend::~Gles2RenderBackend()
{
    // Stops the callbacks before the state they write to is torn down.
    Texture2D::removeReleaseListener(this);
    Program::removeReleaseListener(this);
    state_->deleteAll();
}

// Expects a State without GL names: a new one, or one just emptied by forgetAll(). On failure
// defaultProgram has name 0, which makes render() return at once.
bool Gles2RenderBackend::createObjects(std::string* error)
{
    State& s = *state_;
    std::string log;
    if (!s.setUpProgram(s.defaultProgram, Program::defaultFragmentSource(), &log)) {
        if (error) *error = "the engine's shader does not build: " + log;
        return false;
    }
    // Read for each context, as the limit may differ in a new one.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &s.maxTextureSize);
    // Untextured batches sample white, so one program serves both.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &s.whiteTexture);
    glBindTexture(GL_TEXTURE_2D, s.whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // Without this the 1 x 1 texture would lack the mipmaps the default filter wants, and
    // untextured batches would not come out white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenBuffers(1, &s.vertexBuffer);
    glGenBuffers(1, &s.indexBuffer);
    return true;
}

bool Gles2RenderBackend::contextRecreated()
{
    state_->forgetAll();
    if (!createObjects(nullptr)) return false;
    // Sent last, so listeners find the new objects in place. A failed rebuild sends no event.
    Director::getInstance()->getEventDispatcher().dispatchCustomEvent(kRecreatedEvent);
    return true;
}

void Gles2RenderBackend::textureReleased(std::uint64_t textureId)
{
    // Deleted at the next frame, when the context is surely current.
    if (state_->textures.count(textureId)) state_->releasedTextures.push_back(textureId);
}

int Gles2RenderBackend::maxTextureSize() const
{
    return state_->maxTextureSize;
}

std::uint64_t Gles2RenderBackend::refusedTextures() const
{
    return state_->refusedTextures;
}

void Gles2RenderBackend::programReleased(std::uint64_t programId)
{
    // Its compiled program stays, for the next Program of the same source.
    state_->programsById.erase(programId);
}

bool Gles2RenderBackend::objectsLive() const
{
    // Names belong to one context: a new one has never made this program.
    GLuint name = state_->defaultProgram.name;
    return name != 0 && glIsProgram(name) == GL_TRUE;
}

std::uint64_t Gles2RenderBackend::textureBytes() const
{
    return state_->textureBytes;
}

std::uint64_t Gles2RenderBackend::peakTextureBytes() const
{
    return state_->peakTextureBytes;
}

void Gles2RenderBackend::setDefersDecoding(bool on)
{
    state_->defersDecoding = on;
}

std::size_t Gles2RenderBackend::programCount() const
{
    // Failed builds stay in the map with name 0 and are left out here, while programsCompiled()
    // counts them as attempts.
    std::size_t built = 0;
    for (const auto& [source, entry] : state_->programs)
        built += entry.name ? 1 : 0;
    return built;
}

std::uint64_t Gles2RenderBackend::programsCompiled() const
{
    return state_->programsCompiled;
}

void Gles2RenderBackend::setOutputSize(int width, int height)
{
    // Negative sizes become 0. render() uses the output size only when both sides are above zero,
    // so one zero side is enough to fall back to the frame's own size.
    outputWidth_ = std::max(0, width);
    outputHeight_ = std::max(0, height);
}

void Gles2RenderBackend::render(const Renderer& frame)
{
    State& s = *state_;
    // Without the engine's program (a new context that could not build it) there is nothing to draw with.
    if (!s.defaultProgram.name) return;
    // Counted up before drawing, so the first frame is number 1 and cannot match the frameStamp 0
    // of a new program entry.
    ++frames_;
    s.deleteReleasedTextures();

    const Viewport& viewport = frame.viewport();
    bool scaled = outputWidth_ > 0 && outputHeight_ > 0;
    int width = scaled ? outputWidth_ : static_cast<int>(std::lround(viewport.frameSize.width));
    int height = scaled ? outputHeight_ : static_cast<int>(std::lround(viewport.frameSize.height));
    // Frame pixels to output pixels (the projection works in fractions of the frame already).
    float toOutputX = viewport.frameSize.width > 0 ? static_cast<float>(width) / viewport.frameSize.width : 1;
    float toOutputY =
        viewport.frameSize.height > 0 ? static_cast<float>(height) / viewport.frameSize.height : 1;
    s.lastWidth = width;
    s.lastHeight = height;
    glViewport(0, 0, width, height);
    // The scissor test also limits glClear, so a clip left enabled would leave part of the
    // framebuffer uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    Color4F clear = frame.clearColor();
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    const auto& batches = frame.batches();
    // Reset before the early return, so an empty frame reports 0 draw calls and not those of the
    // frame before.
    lastDrawCalls_ = 0;
    if (batches.empty()) return;

    s.upload(GL_ARRAY_BUFFER, s.vertexBuffer, s.vertexCapacity, frame.vertices().data(),
             frame.vertices().size() * sizeof(Vertex));
    s.upload(GL_ELEMENT_ARRAY_BUFFER, s.indexBuffer, s.indexCapacity, frame.indices().data(),
             frame.indices().size() * sizeof(std::uint16_t));
    glEnableVertexAttribArray(kPositionAttrib);
    glEnableVertexAttribArray(kTexCoordAttrib);
    glEnableVertexAttribArray(kColorAttrib);
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);

    float projection[16];
    projectionFor(viewport, projection);
    auto time = static_cast<float>(Director::getInstance()->getTotalTime());

    // These mirror the GL state so that repeated calls can be skipped. 0 is not a valid program
    // name, so the first drawn batch always selects its program.
    GLuint boundProgram = 0, boundTexture = 0;
    const ProgramState* appliedState = nullptr;
    // True until a batch is really drawn. The starting values of `blend` and `scissor` may equal
    // the first batch's while GL holds something else, so that batch sets them regardless.
    bool firstBatch = true;
    BlendFunc blend;
    int scissor = -1;
    for (const DrawBatch& batch : batches) {
        GLuint texture = s.textureFor(batch.texture.get());
        // Skipped before any tracked state changes, so the next batch compares with the last one
        // drawn.
        if (!texture) continue;
        State::ProgramEntry& program = s.programFor(batch.programState.get());
        if (program.name != boundProgram) {
            glUseProgram(program.name);
            boundProgram = program.name;
            // Uniform values belong to the program object, so after a switch the batch's state has
            // to send its own again.
            appliedState = nullptr;
            // Projection, texture unit and time are the same for the whole frame and stay in the
            // program, so one upload per program and frame is enough, however often batches switch
            // back to it.
            if (program.frameStamp != frames_) {
                program.frameStamp = frames_;
                glUniformMatrix4fv(program.projection, 1, GL_FALSE, projection);
                if (program.texture >= 0) glUniform1i(program.texture, 0);
                if (program.time >= 0) glUniform1f(program.time, time);
            }
        }
        // A batch that fell back to the engine's program skips its uniforms, as they were meant
        // for another shader.
        if (batch.programState && !(batch.programState == appliedState) && &program != &s.defaultProgram) {
            for (const UniformValue& u : batch.programState->uniforms()) {
                GLint location = program.uniformLocation(u.name);
                if (location < 0) continue;
                switch (u.components) {
                case 1: glUniform1f(location, u.values[0]); break;
                case 2: glUniform2f(location, u.values[0], u.values[1]); break;
                case 3: glUniform3f(location, u.values[0], u.values[1], u.values[2]); break;
                default: glUniform4f(location, u.values[0], u.values[1], u.values[2], u.values[3]); break;
                }
            }
            appliedState = batch.programState.get();
        }
        // textureFor() may itself bind a texture while uploading. It then returns that same name,
        // so this comparison still sees a change and `boundTexture` stays right.
        if (texture != boundTexture || firstBatch) {
            glBindTexture(GL_TEXTURE_2D, texture);
            boundTexture = texture;
        }
        if (firstBatch || !(batch.blend == blend)) {
            glBlendFunc(batch.blend.src, batch.blend.dst);
            blend = batch.blend;
        }
        if (firstBatch || batch.scissor != scissor) {
            scissor = batch.scissor;
            if (scissor < 0) {
                glDisable(GL_SCISSOR_TEST);
            } else {
                const Rect& r = frame.scissors()[static_cast<std::size_t>(scissor)];
                // Both edges are rounded, not the width, so clips that share an edge meet without
                // a gap. With offset.x 10, scaleX 2, toOutputX 0.5 and a rect from 5 to 30.2, x0
                // is 10 and x1 is 35 (35.2 rounded), a width of 25; a neighbour starting at 30.2
                // begins at 35.
                long x0 = std::lround((viewport.offset.x + r.minX() * viewport.scaleX) * toOutputX);
                long y0 = std::lround((viewport.offset.y + r.minY() * viewport.scaleY) * toOutputY);
                long x1 = std::lround((viewport.offset.x + r.maxX() * viewport.scaleX) * toOutputX);
                long y1 = std::lround((viewport.offset.y + r.maxY() * viewport.scaleY) * toOutputY);
                glEnable(GL_SCISSOR_TEST);
                glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0),
                          static_cast<GLsizei>(std::max(0L, x1 - x0)),
                          static_cast<GLsizei>(std::max(0L, y1 - y0)));
            }
        }
        firstBatch = false;

        // Each batch's indices count from its first vertex, so the attributes start there.
        auto base = static_cast<std::uintptr_t>(batch.firstVertex) * sizeof(Vertex);
        glVertexAttribPointer(kPositionAttrib, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(base + offsetof(Vertex, position)));
        glVertexAttribPointer(kTexCoordAttrib, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(base + offsetof(Vertex, texCoord)));
        // GL_TRUE normalizes the bytes, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(kColorAttrib, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<const void*>(base + offsetof(Vertex, color)));
        // The offset is in bytes, two per index: firstIndex 300 starts at byte 600. The factor
        // must change together with the index type.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(batch.firstIndex) * 2));
        ++lastDrawCalls_;
    }
    drawCalls_ += lastDrawCalls_;
    // Keeps the last batch's clip from cutting into whatever is cleared or drawn next.
    glDisable(GL_SCISSOR_TEST);
}

// Reads the framebuffer bound now, at the size of the last render(), and returns false if nothing
// with a size was rendered yet. When the read itself fails, `rgba`, `width` and `height` have
// already been changed.
bool Gles2RenderBackend::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height)
{
    State& s = *state_;
    if (s.lastWidth <= 0 || s.lastHeight <= 0) return false;
    width = s.lastWidth;
    height = s.lastHeight;
    auto rowBytes = static_cast<std::size_t>(width) * 4;
    rgba.resize(rowBytes * static_cast<std::size_t>(height));
    // Errors left by earlier calls are taken out first, so the check after glReadPixels reports on
    // that read.
    while (glGetError() != GL_NO_ERROR) {}
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL reads from the bottom row up; callers get rows from the top.
    std::vector<std::uint8_t> row(rowBytes);
    // Swaps rows from the outside in, through one spare row. With a height of 5, rows 0 and 4 and
    // rows 1 and 3 change places, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = rgba.data() + static_cast<std::size_t>(y) * rowBytes;
        std::uint8_t* b = rgba.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes;
        std::copy(a, a + rowBytes, row.data());
        std::copy(b, b + rowBytes, a);
        std::copy(row.data(), row.data() + rowBytes, b);
    }
    return true;
}

} // namespace engine

// Shader programs: the engine's vertex shader with a fragment shader of the game's, and the
// per-node uniform values a program is drawn with.
//
// One program per source: every sprite asking for the same fragment shader shares one Program
// (and so one compiled GPU program), which goes away with its last holder; back ends hear of it
// and free what they built. Uniform values live in each node's ProgramState, never in the Program.
//
// The vertex shader provides `varying vec2 v_texCoord; varying vec4 v_fragmentColor;` and the
// sampler `uniform sampler2D u_texture;`; `uniform float u_time;` carries the director's running
// time in seconds. A fragment shader may declare more uniforms, set per node via ProgramState.
#pragma once

#include "engine/base/Ref.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Told when a program goes away, so a backend can free what it built for it.
class ProgramReleaseListener {
public:
    virtual void programReleased(std::uint64_t programId) = 0;

protected:
    ~ProgramReleaseListener() = default;
};

class Program : public Ref {
public:
    static void addReleaseListener(ProgramReleaseListener* listener);
    static void removeReleaseListener(ProgramReleaseListener* listener);

    // The program for this fragment shader: the one already alive for the same source, else a new
    // one. Null for an empty source.
    static RefPtr<Program> createWithFragmentSource(std::string fragmentSource);
    // The fragment shader from an asset file; null when the file is missing or empty.
    static RefPtr<Program> createWithFragmentFile(const std::string& name);
    // Programs alive now: one per distinct source in use.
    static std::size_t liveCount();

    const std::string& fragmentSource() const { return fragmentSource_; }
    // Unique for the process, never reused: backends key their compiled programs by it.
    std::uint64_t id() const { return id_; }

    // The engine's vertex shader source (GLSL ES 1.00).
    static const char* vertexSource();
    // The engine's fragment shader: texture times vertex colour.
    static const char* defaultFragmentSource();
    // The same with the texture's colour multiplied by its alpha first: under the blend (1, 1 -
    // source alpha) it draws a straight-alpha texture as the default shader does under (source
    // alpha, 1 - source alpha), given the vertex colour premultiplied too, and adds it without
    // covering anything when the vertex alpha is 0. So one batch can hold both kinds of drawing.
    static const char* premultiplyingFragmentSource();

protected:
    ~Program() override;

private:
    Program();
    std::string fragmentSource_;
    std::uint64_t id_;
};

struct UniformValue {
    std::string name;
    int components = 1; // 1 to 4 floats
    std::array<float, 4> values{};
    bool operator==(const UniformValue&) const = default;
};

// A program with the uniform values of one node. Batches break where the state differs. Set every
// uniform the shader reads: the GPU program is shared, so one left unset keeps whatever value the
// last node drawn with the same shader gave it.
class ProgramState : public Ref {
public:
    static RefPtr<ProgramState> create(Borrowed<Program> program);

    Program* getProgram() const { return program_.get(); }

    void setUniformFloat(const std::string& name, float v);
    void setUniformVec2(const std::string& name, float x, float y);
    void setUniformVec3(const std::string& name, float x, float y, float z);
    void setUniformVec4(const std::string& name, float x, float y, float z, float w);
    const std::vector<UniformValue>& uniforms() const { return uniforms_; }
    // The same program with the same uniform values: the two draw alike, so may share a batch.
    bool drawsLike(const ProgramState& other) const;

private:
    ProgramState() = default;
    void set(const std::string& name, int components, std::array<float, 4> values);

    RefPtr<Program> program_;
    std::vector<UniformValue> uniforms_;
};

} // namespace engine

/*
 * Shares one Program among all who ask for the same fragment source, and holds the uniform values
 * a node draws with. A request looks the source up among the live programs and adds a holder to
 * the one found, or makes and lists a new one; the destructor unlists it and tells the listeners
 * its id. ProgramState pairs a program with an ordered list of named values that can be compared.
 * The tables and the id counter have no lock, so threads must not use them at the same time.
 */
#include "engine/render/Program.h"

#include "engine/io/FileUtils.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace engine {

namespace {
// Counts from 1, so no program has id 0.
std::uint64_t nextProgramId = 1;

// The live programs by their fragment source; the keys view each program's own copy. A program
// leaves in its destructor, so nothing here outlives what it points at. Neither table is ever
// destroyed: programs held by other statics (the director's scene) go at exit, in no set order.
std::unordered_map<std::string_view, Program*>& livePrograms()
{
    // Made on first use, so a static in another source file can ask for a program while it is
    // being built.
    static auto* programs = new std::unordered_map<std::string_view, Program*>();
    return *programs;
}

std::vector<ProgramReleaseListener*>& releaseListeners()
{
    static auto* listeners = new std::vector<ProgramReleaseListener*>();
    return *listeners;
}
} // namespace

Program::Program() : id_(nextProgramId++) {}

Program::~Program()
{
    // Must come while fragmentSource_ still exists: the table's key is a view of it.
    livePrograms().erase(fragmentSource_);
    // A listener must not add or remove listeners during this call, as that changes the vector
    // being walked.
    for (ProgramReleaseListener* listener : releaseListeners())
        listener->programReleased(id_);
}

void Program::addReleaseListener(ProgramReleaseListener* listener)
{
    auto& listeners = releaseListeners();
    // A listener added twice is kept once, so it hears of each release once.
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void Program::removeReleaseListener(ProgramReleaseListener* listener)
{
    auto& listeners = releaseListeners();
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

RefPtr<Program> Program::createWithFragmentSource(std::string fragmentSource)
{
    if (fragmentSource.empty()) return nullptr;
    auto& programs = livePrograms();
    if (auto it = programs.find(fragmentSource); it != programs.end()) return RefPtr<Program>(it->second);
    auto program = RefPtr<Program>::adopt(new Program());
    // The string must be in its final place before the entry is made, because the key views its
    // characters. Keying by the parameter would leave a dangling view once this function returns.
    program->fragmentSource_ = std::move(fragmentSource);
    programs.emplace(program->fragmentSource_, program.get());
    return program;
}

std::size_t Program::liveCount()
{
    return livePrograms().size();
}

RefPtr<Program> Program::createWithFragmentFile(const std::string& name)
{
    return createWithFragmentSource(FileUtils::getInstance().getStringFromFile(name));
}

const char* Program::vertexSource()
{
    return R"(attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_fragmentColor;
void main()
{
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_fragmentColor = a_color;
}
)";
}

const char* Program::defaultFragmentSource()
{
    // GLSL ES gives floats in a fragment shader no default precision, so one is set there; desktop
    // GLSL skips the line.
    return R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
varying vec4 v_fragmentColor;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";
}

const char* Program::premultiplyingFragmentSource()
{
    // A texel of (1, 0.5, 0) with alpha 0.5 becomes (0.5, 0.25, 0) with alpha 0.5 before the
    // vertex colour is applied.
    return R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
varying vec4 v_fragmentColor;
uniform sampler2D u_texture;
void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    gl_FragColor = v_fragmentColor * vec4(texel.rgb * texel.a, texel.a);
}
)";
}

RefPtr<ProgramState> ProgramState::create(Borrowed<Program> program)
{
    // Refused here so that every state made has a program.
    if (!program) return nullptr;
    auto state = RefPtr<ProgramState>::adopt(new ProgramState());
    state->program_ = program;
    return state;
}

bool ProgramState::drawsLike(const ProgramState& other) const
{
    // Values are compared as set, in the order set: a NaN never matches, which only costs a batch.
    return program_ == other.program_ && uniforms_ == other.uniforms_;
}

void ProgramState::set(const std::string& name, int components, std::array<float, 4> values)
{
    // A known name is updated in place, so changing a value each frame leaves the order that
    // drawsLike compares as it was. The setters fill unused components with 0, which lets all four
    // floats be compared.
    for (auto& u : uniforms_) {
        if (u.name == name) {
            u.components = components;
            u.values = values;
            return;
        }
    }
    uniforms_.push_back({name, components, values});
}

void ProgramState::setUniformFloat(const std::string& name, float v)
{
    set(name, 1, {v, 0, 0, 0});
}
void ProgramState::setUniformVec2(const std::string& name, float x, float y)
{
    set(name, 2, {x, y, 0, 0});
}
void ProgramState::setUniformVec3(const std::string& name, float x, float y, float z)
{
    set(name, 3, {x, y, z, 0});
}
void ProgramState::setUniformVec4(const std::string& name, float x, float y, float z, float w)
{
    set(name, 4, {x, y, z, w});
}

} // namespace engine

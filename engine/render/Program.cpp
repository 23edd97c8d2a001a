#include "engine/render/Program.h"

#include "engine/io/FileUtils.h"

namespace engine {

namespace {
std::uint64_t nextProgramId = 1;
}

Program::Program() : id_(nextProgramId++) {}

RefPtr<Program> Program::createWithFragmentSource(std::string fragmentSource)
{
    if (fragmentSource.empty()) return nullptr;
    auto program = RefPtr<Program>::adopt(new Program());
    program->fragmentSource_ = std::move(fragmentSource);
    return program;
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

RefPtr<ProgramState> ProgramState::create(Borrowed<Program> program)
{
    if (!program) return nullptr;
    auto state = RefPtr<ProgramState>::adopt(new ProgramState());
    state->program_ = program;
    return state;
}

void ProgramState::set(const std::string& name, int components, std::array<float, 4> values)
{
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

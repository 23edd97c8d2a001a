// Data files of this folder compiled into the generator (see CMakeLists.txt), so the generator
// needs no source tree at run time and rebuilds when a data file changes.
#pragma once

#include <cstddef>
#include <string_view>

namespace assetgen::embedded {

extern const unsigned char kStringsTsv[];
extern const std::size_t kStringsTsvSize;
extern const unsigned char kGreyShader[];
extern const std::size_t kGreyShaderSize;
extern const unsigned char kFlowShader[];
extern const std::size_t kFlowShaderSize;

inline std::string_view view(const unsigned char* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace assetgen::embedded

// The class name of an object, without namespaces ("TitleScene"), for traces and diagnostics.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

std::string className(const std::type_info& type);

template <class T>
std::string classNameOf(const T& object)
{
    return className(typeid(object));
}

} // namespace engine

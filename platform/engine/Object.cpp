/*
 * Gives each engine object its number and life record, and turns a C++ type into a short readable
 * name.
 */
#include "platform/engine/Object.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace Engine {
namespace {
int g_nextInstanceId = 1;
}

Object::Object()
    : instanceId_(g_nextInstanceId++)
    , life_(std::make_shared<ObjectLife>())
{
}

Object::~Object() = default;

std::string Object::TypeName() const
{
    return SimpleTypeName(typeid(*this));
}

std::string SimpleTypeName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? demangled.get() : type.name();
    // Template arguments go first, since a "::" inside them would be found as the last one:
    // `A::B<C::D>` gives `B`, not `D>`.
    if (auto angle = full.find('<'); angle != std::string::npos)
        full.resize(angle);
    if (auto colon = full.rfind("::"); colon != std::string::npos)
        full = full.substr(colon + 2);
    return full;
}

} // namespace Engine

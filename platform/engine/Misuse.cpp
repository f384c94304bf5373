/*
 * Reports wrong use of the engine: debug builds print and abort, while NDEBUG builds log and
 * continue.
 */
#include "platform/engine/Misuse.h"

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace Engine {

void ReportMisuse(std::string_view what)
{
    const std::string line = "Engine misuse: " + std::string(what);
#ifndef NDEBUG
    std::fprintf(stderr, "%s\n", line.c_str());
    std::abort();
#endif
    Log::Error(line);
}

void detail::NullRefDereferenced(const std::type_info& type)
{
    const std::string what = "a null Ref<" + SimpleTypeName(type) + "> was dereferenced";
    ReportMisuse(what);
    // Reached only in NDEBUG builds; the throw keeps the caller from using the null pointer.
    throw NullRefError(what);
}

} // namespace Engine

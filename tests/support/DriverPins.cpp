// Part of every program of a sanitizer build that can draw (the game, clipmaker, each test
// binary); never of a normal build. The GL stack loads its driver libraries with dlopen
// and unloads them when the context or the display goes, before the leak check at exit:
// the driver's allocations that it never frees then lie in no mapped library, so the
// leak check neither finds the pointers that reach them nor has a library name to
// suppress them by (the report shows "<unknown module>"). Loading the libraries once
// more here, for the life of the process (RTLD_NODELETE), keeps them mapped to the end.
#include <dlfcn.h>
#include <initializer_list>

namespace {

__attribute__((constructor)) void PinDriverLibraries()
{
    for (const char* library : { "libGL.so.1", "libEGL.so.1", "libGLX_mesa.so.0", "libEGL_mesa.so.0",
             "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so" })
        dlopen(library, RTLD_LAZY | RTLD_NODELETE); // a library that is missing is simply not pinned
}

} // namespace

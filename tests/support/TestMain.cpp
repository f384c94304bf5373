// The main of every test binary: sets the environment the tests expect (no display,
// the OpenAL null backend) unless the caller chose otherwise, then runs GoogleTest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>

// Leak detection is on for every test binary of a sanitizer build. The GL driver's own
// allocations that it never frees are named, library by library, in lsan.supp; nothing of
// the project is suppressed.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1";
}
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" QB_SOURCE_DIR "/tests/support/lsan.supp:print_suppressions=0";
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QB_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(QB_ASAN)
// The GL stack loads its driver libraries with dlopen and unloads them when the context
// goes; a leak from an unloaded library has no name to suppress by. Loading them once here
// for the life of the process (RTLD_NODELETE) keeps their names in the leak reports.
static void PinDriverLibraries()
{
    for (const char* library : { "libGL.so.1", "libEGL.so.1", "libGLX_mesa.so.0", "libEGL_mesa.so.0",
             "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so" })
        dlopen(library, RTLD_LAZY | RTLD_NODELETE);
}
#else
static void PinDriverLibraries() { }
#endif

int main(int argc, char** argv)
{
    PinDriverLibraries();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

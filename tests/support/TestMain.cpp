// The main of every test binary: sets the environment the tests expect (no display,
// the OpenAL null backend) unless the caller chose otherwise, then runs GoogleTest.
#include <gtest/gtest.h>

#include <cstdlib>

// Leak detection is on for every test binary of a sanitizer build, which keeps the GL
// driver libraries loaded to its exit (DriverPins.cpp). What lsan.supp names is the
// drivers' own; nothing of the project is suppressed.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1";
}
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" QB_SOURCE_DIR "/tests/support/lsan.supp:print_suppressions=0";
}

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

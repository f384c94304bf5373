// The main of every test binary: sets the environment the tests expect (no display,
// the OpenAL null backend) unless the caller chose otherwise, then runs GoogleTest.
#include <gtest/gtest.h>

#include <cstdlib>

// Mesa's GL driver leaks at exit; leak reports would drown the real faults.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

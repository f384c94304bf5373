// Application and screen information: product name, version, data directory, frame
// rate, screen sleep, network reachability, screen size, pause and quit.
#pragma once

#include <string>

namespace Engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Screen sleep timeout values, as the platform knows them.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

struct ApplicationState {
    std::string productName = "Quiz Bridge";
    std::string version = "0.1.0";
    std::string persistentDataPath;
    std::string platform = "Linux";
    int targetFrameRate = -1;
    int sleepTimeout = SleepTimeout::SystemSetting;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    int screenWidth = 1080;
    int screenHeight = 1920;
    float dpi = 160;
    bool isPaused = false;
    bool quitRequested = false;
    bool isEditor = false;
};

class Application {
public:
    static const std::string& productName();
    static const std::string& version();
    static const std::string& persistentDataPath();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static NetworkReachability internetReachability();
    static bool isPaused();
    static void Quit();
};

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);
};

} // namespace Engine

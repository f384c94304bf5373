// VibrationController: the haptics session, the real-time throttle and the shake setting.
#include "framework/audio/VibrationController.h"

#include "tests/framework/core/FrameworkFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/sdk/Haptics.h"

#include <gtest/gtest.h>

namespace {

using TernFramework::Core::HapticTypes;
using TernFramework::Core::VibrationController;

// Checks VibrationController through a recording haptics device that notes the impacts played and
// counts how often it was opened and released. SetUp installs the device before it creates the
// controller, because the controller opens the device on creation. The tests then step real time
// between impacts to see which ones pass the throttle.
class VibrationTest : public CoreTests::FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        auto recording = std::make_unique<Engine::RecordingHapticsDevice>();
        // The raw pointer is taken before the move; from then on the service owns the device and
        // this is just a view of it.
        device = recording.get();
        runtime->Service<Engine::HapticsService>().SetDevice(std::move(recording));
        controller = Engine::GameObject::Create("Vibration")->AddComponent<VibrationController>();
        Step();
    }

    Engine::RecordingHapticsDevice* device = nullptr;
    VibrationController* controller = nullptr;
};

TEST_F(VibrationTest, CreationOpensTheDeviceAndDestructionReleasesIt)
{
    EXPECT_EQ(VibrationController::instance, controller);
    EXPECT_TRUE(controller->vibrate);
    EXPECT_EQ(device->initializeCount, 1);
    EXPECT_EQ(device->releaseCount, 0);

    // Destroy takes effect at the end of the frame, hence the step before the checks.
    Engine::Destroy(controller->gameObject());
    Step();
    EXPECT_EQ(VibrationController::instance, nullptr);
    EXPECT_EQ(device->releaseCount, 1);
}

TEST_F(VibrationTest, ImpactsCloserThanTheDelayAreDropped)
{
    controller->Impact();
    Step(0.1);
    controller->Impact(HapticTypes::HeavyImpact); // 0.1 s after the first: dropped
    Step(0.1);
    // The delay counts from the last impact played, not the last one asked for. The dropped
    // HeavyImpact came only 0.1 s ago; had it restarted the clock, this one would be dropped too.
    controller->Impact(HapticTypes::Success); // 0.2 s after the first
    controller->Impact(HapticTypes::Failure); // same instant: dropped
    EXPECT_EQ(device->played, (std::vector<HapticTypes> { HapticTypes::LightImpact, HapticTypes::Success }));
    EXPECT_FLOAT_EQ(controller->timestamp, Engine::Time::realtimeSinceStartup());
}

TEST_F(VibrationTest, ThrottleRunsOnRealTimeWhateverTheTimeScale)
{
    Engine::Time::SetTimeScale(0.0f);
    controller->Impact();
    // At scale 0 no game time passes, so a throttle based on it would see both impacts at the same
    // instant and drop the second.
    Step(0.2);
    controller->Impact(HapticTypes::MediumImpact);
    EXPECT_EQ(device->played.size(), 2u);
}

TEST_F(VibrationTest, ShakeSettingOffPlaysNothingAndKeepsTheTimestamp)
{
    controller->vibrate = false;
    // The calls are 0.5 s apart, well beyond the throttle, so the silence can come only from the
    // setting.
    for (int i = 0; i < 3; ++i) {
        controller->Impact();
        Step(0.5);
    }
    EXPECT_TRUE(device->played.empty());
    // Still the starting value. It lies far enough in the past for a first impact to pass the
    // throttle, even right after start-up.
    EXPECT_FLOAT_EQ(controller->timestamp, -10.0f);

    // Switched back on, the next impact plays at once.
    controller->vibrate = true;
    controller->Impact(HapticTypes::Selection);
    EXPECT_EQ(device->played, std::vector<HapticTypes> { HapticTypes::Selection });
}

} // namespace

// A fresh runtime with the SDK services made as a test needs them, and the services'
// statics put back afterwards. The level progress the services read is the fixture's.
#pragma once

#include "framework/core/FrameworkStatics.h"
#include "platform/host/WallClock.h"
#include "services/ads/PellAdHelper.h"
#include "services/ads/SdkHelper.h"
#include "services/analytics/AnalysisHelper.h"
#include "services/analytics/LevelSource.h"
#include "tests/support/EngineTest.h"

class ServicesFixture : public TestSupport::EngineTest {
protected:
    void SetUp() override
    {
        TernFramework::Core::ResetFrameworkStatics();
        EngineTest::SetUp();
        Reset();
    }
    void TearDown() override
    {
        Tern::Sdk::Helper::SdkHelper::Shutdown();
        EngineTest::TearDown();
        TernFramework::Core::ResetFrameworkStatics();
        Reset();
    }
    static void Reset()
    {
        Tern::Sdk::Helper::PellAdHelper::Reset();
        Tern::Sdk::Helper::AnalysisHelper::Reset();
        Tern::Sdk::Helper::SdkHelper::options = {};
        Engine::WallClock::SetForTests({});
        levelProgress = -1;
        Tern::Sdk::Helper::LevelSource::levelProgress = [] { return levelProgress; };
    }
    // The level the services read, as the game would hand it in.
    static inline int32_t levelProgress = -1;
};

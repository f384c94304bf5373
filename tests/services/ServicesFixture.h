// A fresh runtime with the SDK services made as a test needs them, and the services'
// statics put back afterwards.
#pragma once

#include "framework/core/FrameworkStatics.h"
#include "game/data/GameDefine.h"
#include "platform/host/WallClock.h"
#include "services/ads/PellAdHelper.h"
#include "services/ads/SdkHelper.h"
#include "services/analytics/AnalysisHelper.h"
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
        GameDefine::level_progress = -1;
        GameDefine::level = 0;
    }
};

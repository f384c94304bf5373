// A started engine with the data manager and the "GlobalData" group, as the framework
// kit and the boot leave them, and the game statics at their start-up values.
#pragma once

#include "framework/data/DataManager.h"
#include "game/data/GameDefine.h"
#include "game/data/GameStatics.h"
#include "game/data/GlobalDataGroup.h"
#include "platform/engine/GameObject.h"
#include "tests/support/EngineTest.h"

class GameDataFixture : public TestSupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ResetGameStatics();
        StartData();
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        ResetGameStatics();
    }
    void StartData()
    {
        auto* object = Engine::GameObject::Create("DataManager");
        manager = object->AddComponent<TernFramework::Core::DataManager>();
        TernFramework::Core::DataManager::instance = manager;
        manager->Create();
        manager->CreateGroup(GlobalDataGroup::Name, true);
    }
    // Restart of the app: prefs flushed, new runtime, fresh statics and managers.
    void Restart()
    {
        Step();
        Boot();
        ResetGameStatics();
        StartData();
    }

    TernFramework::Core::DataManager* manager = nullptr;
};

// A started engine with the data manager and the "GlobalData" group, as the framework
// kit and the boot leave them, and GameDefine at its start-up values.
#pragma once

#include "framework/data/DataManager.h"
#include "game/data/GameDefine.h"
#include "game/data/GlobalDataGroup.h"
#include "platform/engine/GameObject.h"
#include "tests/support/EngineTest.h"

class GameDataFixture : public TestSupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ResetGameDefine();
        StartData();
    }
    // A new process: the statics start again at their defaults.
    static void ResetGameDefine()
    {
        GameDefine::level_progress = -1;
        GameDefine::level_once_begin = -1;
        GameDefine::level = 0;
        GameDefine::money = 0;
        GameDefine::title = 0;
        GameDefine::titleProgress = 0;
        GameDefine::PlayerSkinId = 0;
        GameDefine::PlayerDefaultSkinId = 0;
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
        ResetGameDefine();
        StartData();
    }

    TernFramework::Core::DataManager* manager = nullptr;
};

// The game's screens on a booted framework (UI manager, toasts, audio), with the screen
// templates, a global data document and a role table of the test's own.
#pragma once

#include "content/scenes/ScreenTemplates.h"
#include "framework/core/FrameworkMain.h"
#include "framework/core/NotifacitionManager.h"
#include "framework/data/DataManager.h"
#include "framework/data/StoreTools.h"
#include "game/data/GameDataHelper.h"
#include "game/data/GlobalDataGroup.h"
#include "game/data/RoleData.h"
#include "game/flow/GameScreens.h"
#include "platform/engine/GameObject.h"
#include "services/ads/SdkHelper.h"
#include "tests/game/flow/FlowFixture.h"
#include "tests/game/screens/ScriptedAds.h"

#include <string>
#include <vector>

// Boots the framework on top of FlowFixture and gives screen tests known data, scripted adverts
// and a record of the notifications sent. SetUp runs in dependency order: the advert backend and
// screen templates first, then the framework, then the data that needs it, and last the observers
// that fill the two logs. A test can then replace the prices or global values, open a screen by
// name and check what was logged.
class ScreensFixture : public FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        // Adverts go to a backend the test scripts (early closes, what was shown).
        using Tern::Sdk::Helper::SdkHelper;
        // The callback hands out a plain pointer to a member of this fixture, while the helper
        // sits in a static, so TearDown has to reset it before the fixture is destroyed.
        SdkHelper::Ad = std::make_unique<Tern::Sdk::Helper::AdHelper>([this] { return &ads; });
        SdkHelper::Ad->Init();
        Content::RegisterScreenTemplates();
        Engine::GameObject::Create("FrameworkMain")->AddComponent<TernFramework::Core::FrameworkMain>();
        // DataManager::instance is dereferenced straight after this, so the framework has to be up
        // by the end of this step.
        Step();
        TernFramework::Core::DataManager::instance->CreateGroup(GlobalDataGroup::Name, true);
        data = Engine::GameObject::Create("GameDataHelper")->AddComponent<GameDataHelper>();
        SetGlobalData(150, 50, 3);
        Roles({ 0, 500, 800 });
        using namespace TernFramework::Core;
        NotifacitionManager::AddObserver(NotifyType::Msg_GameCmd,
            EventListenerDelegate::FromCallable(this, [this](NotifyEvent* e) { commands.push_back(e->Cmd); }));
        // Each entry joins command and integer, so Cmd "X" with ParamsInt 1 is logged as "X=1".
        NotifacitionManager::AddObserver(NotifyType::Msg_SettingMsg,
            EventListenerDelegate::FromCallable(
                this, [this](NotifyEvent* e) { settings.push_back(e->Cmd + "=" + std::to_string(e->ParamsInt)); }));
        Step();
    }

    void SetGlobalData(int removeCost, int levelCoins, int adMultiple)
    {
        // The entries carry no key, so only their order tells the three values apart. A failed
        // parse ends this helper but not the calling test.
        ASSERT_TRUE(data->Parse("[{\"Data\": \"" + std::to_string(removeCost) + "\", \"Type\": \"int\"}, {\"Data\": \""
            + std::to_string(levelCoins) + "\", \"Type\": \"int\"}, {\"Data\": \"" + std::to_string(adMultiple)
            + "\", \"Type\": \"int\"}]"));
    }

    // A role table with these prices; the first skin is owned.
    std::shared_ptr<RoleData> Roles(const std::vector<int>& prices)
    {
        std::string doc = "[";
        for (size_t i = 0; i < prices.size(); ++i) {
            const std::string n = std::to_string(i);
            // With prices { 0, 500 } the second pass adds a comma, then Id 1, model
            // "Role/Model/Role_01" and price 500.
            doc += (i ? ", " : "") + std::string("{\"Id\": ") + n + ", \"Model\": \"Role/Model/Role_0" + n
                + "\", \"Texture\": \"Texture/Skin/Skin_0" + n + "\", \"Price\": " + std::to_string(prices[i])
                + ", \"Name\": \"R" + n + "\"}";
        }
        doc += "]";
        auto roles = std::make_shared<RoleData>();
        roles->Init(doc);
        EXPECT_EQ(RoleData::GetInstance(), roles);
        return roles;
    }

    // Opens a screen by name and steps until it is there.
    template <class T> T* Open(const char* name)
    {
        if (!GameScreens::Open(name))
            return nullptr;
        // Gives up after ten steps, so a screen that never appears yields null, just like a
        // refused open.
        for (int i = 0; i < 10 && !GameScreens::Get<T>(name); ++i)
            Step();
        return GameScreens::Get<T>(name);
    }

    [[nodiscard]] int Count(const std::string& cmd) const
    {
        return static_cast<int>(std::count(commands.begin(), commands.end(), cmd));
    }

    void TearDown() override
    {
        FlowFixture::TearDown();
        Tern::Sdk::Helper::SdkHelper::Ad.reset();
    }

    ScriptedAds ads;
    GameDataHelper* data = nullptr;
    std::vector<std::string> commands;
    std::vector<std::string> settings;
};

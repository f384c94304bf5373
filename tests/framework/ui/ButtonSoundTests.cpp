// Every button of a template clicks: the pass that gives each button its click component,
// leaving the switches (which sound by themselves) and buttons that already have one alone.
#include "tests/framework/ui/UIFrameworkFixture.h"

#include "framework/audio/SoundButtonClick.h"
#include "framework/core/NotifacitionManager.h"
#include "framework/core/NotifyEvent.h"
#include "framework/ui/ButtonSounds.h"
#include "framework/ui/UIControls.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

#include <gtest/gtest.h>

#include <vector>

namespace UIFrameworkTests {
namespace {

// Builds small UI trees and checks which buttons the sound pass equips, then presses them and
// listens on the sound channel for what is posted. The pass runs on a tree that is already built,
// and its return value is the number of click components it added. The wrapper test checks the
// same pass when it is chained behind a template's builder.
class ButtonSoundTest : public UIFrameworkTest { };

TEST_F(ButtonSoundTest, EveryButtonClicksOnceAndASwitchOnlyWithItsOwnSound)
{
    CreateRoot();
    Engine::GameObject* root = nullptr;
    Engine::Button *plain = nullptr, *hidden = nullptr, *own = nullptr;
    TernSwitchButton* sw = nullptr;
    {
        Engine::BuildScope scope;
        auto* rt = Engine::CreateUIObject("Screen", nullptr);
        root = rt->gameObject();
        plain = Engine::CreateUIObject("Btn_Next", rt)->gameObject()->AddComponent<Engine::Button>();
        auto* panel = Engine::CreateUIObject("Panel", rt);
        hidden = Engine::CreateUIObject("Btn_Close", panel)->gameObject()->AddComponent<Engine::Button>();
        // With its panel off this button is inactive in the hierarchy, and the pass must find it
        // all the same.
        panel->gameObject()->SetActive(false);
        own = Engine::CreateUIObject("Btn_Reward", rt)->gameObject()->AddComponent<Engine::Button>();
        // The button already has a click component with its own sound, so the pass must neither
        // add a second nor change the id.
        own->gameObject()->AddComponent<SoundButtonClick>()->id = SoundPack::Answer_Right;
        auto* swRt = Engine::CreateUIObject("Switch", rt);
        sw = swRt->gameObject()->AddComponent<TernSwitchButton>();
        // Being assigned to the switch is what sets these two buttons apart from ordinary ones;
        // the switch posts their sound itself.
        sw->buttonOn = Engine::CreateUIObject("On", swRt)->gameObject()->AddComponent<Engine::Button>();
        sw->buttonOff = Engine::CreateUIObject("Off", swRt)->gameObject()->AddComponent<Engine::Button>();
        EXPECT_EQ(AddButtonSounds(*root), 2); // the plain one and the hidden one
        EXPECT_EQ(AddButtonSounds(*root), 0); // a second pass adds nothing
    }
    Step();
    std::vector<int32_t> sounds;
    NotifacitionManager::AddObserver(NotifyType::Msg_SoundController,
        EventListenerDelegate::FromCallable(
            &sounds, [&sounds](NotifyEvent* evt) { sounds.push_back(evt->ParamsInt); }));
    plain->Press();
    own->Press();
    sw->buttonOff->Press(); // the switch turns on with its own click
    // The plain button posts 0, the reward button its own id 3, and the switch 0. Exactly three
    // entries also show that no button sounds twice.
    EXPECT_EQ(sounds, (std::vector<int32_t> { 0, 3, 0 }));
    // The click component was added while the panel was off, so this checks that it works after
    // activation: the press adds the fourth sound.
    hidden->transform()->parent()->gameObject()->SetActive(true);
    Step();
    hidden->Press();
    EXPECT_EQ(sounds.size(), 4u);
}

TEST_F(ButtonSoundTest, TheTemplateWrapperBuildsFirstThenAddsTheSounds)
{
    CreateRoot();
    // The order inside the wrapper matters, since the pass can only equip buttons that the builder
    // has already created.
    const Engine::Prefab::Builder build = WithButtonSounds([](Engine::GameObject& root) {
        Engine::CreateUIObject("Btn", dynamic_cast<Engine::RectTransform*>(root.transform()))
            ->gameObject()
            ->AddComponent<Engine::Button>();
    });
    Engine::BuildScope scope;
    auto* rt = Engine::CreateUIObject("Template", nullptr);
    build(*rt->gameObject());
    // The argument includes inactive objects in the search, and a count of exactly one rules out a
    // missing or doubled component.
    EXPECT_EQ(rt->gameObject()->GetComponentsInChildren<SoundButtonClick>(true).size(), 1u);
}

} // namespace
} // namespace UIFrameworkTests

// The consent panel: two explanation pages, a settings page with an analytics switch and
// an ads switch, partner lists and privacy links, a confirmation page and the small banner
// left after declining. The pages are objects of the panel (set in its template); the
// panel only shows and hides them and passes the choices to SDKGlobalData.
#pragma once

#include "framework/ui/UIBase.h"
#include "platform/engine/Object.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
class Label;
} // namespace Engine

namespace Tern::Sdk::Helper {

class SDKGlobalData;
class LinkItem;

enum class SettingNodeType : int32_t { Ad = 0, Analysis = 1 };

struct SettingNode {
    std::string name;
    std::string link;
    SettingNodeType type = SettingNodeType::Ad;
    bool active = true;
    bool name_show = true;
};

// The packaged configuration object "PrivacyViewSetting".
struct Setting {
    static constexpr const char* Path = "PrivacyViewSetting";
    std::vector<SettingNode> dataList;

    // A malformed document or entry is one warning naming it; what parsed is kept.
    [[nodiscard]] static Setting Parse(std::string_view text, std::string_view where);
    [[nodiscard]] static Setting Load();
};

class PrivacyPanel : public TernFramework::Core::UIBase {
public:
    Engine::Ref<Engine::GameObject> bg_trans;
    std::vector<Engine::Ref<Engine::GameObject>> allPanelTransList; // pages 0-4
    Engine::Ref<Engine::Label> text__tittle_1;
    Engine::Ref<Engine::Label> text__main_1;
    Engine::Ref<Engine::Label> text__tittle_2;
    Engine::Ref<Engine::Label> text__tittle_4;
    Engine::Ref<Engine::Label> adParter_text;
    Engine::Ref<Engine::Label> analyParter_text;
    Engine::Ref<Engine::GameObject> itemLinkTemplate;
    // The template copies of the link line are made from.
    std::string itemLinkPrefab = "Sdk/PrivacyLinkItem";
    Engine::Ref<Engine::GameObject> analyBtnTrans;
    Engine::Ref<Engine::GameObject> adsBtnTrans;
    bool isAnaOk = true;
    bool isAdsOk = true;
    std::vector<std::string> realPrivacyArray;
    Engine::Ref<SDKGlobalData> gameDataInstance;
    // The links asked for, oldest first.
    std::vector<std::string> openedLinks;

    void OnInit() override;
    // The texts with the product name, in the player's language (English until the language
    // table is in: the panel may show before it, at boot).
    void FillTexts();
    void Show();
    void Hide();
    void OnClickBtn(int32_t btnIndex);
    void OnClickLinkItem(LinkItem* item);

    void OnClick_YesBtn_Panel_1();
    void OnClick_NoBtn_Panel_1();
    void OnClick_YesBtn_Panel_2();
    void OnClick_NoBtn_Panel_2();
    void OnClick_AnalyticsBtn();
    void OnClick_ADSBtn();
    void OnClick_YesBtn_Panel_3();
    void OnClick_NoBtn_Panel_3();
    void OnClick_YesBtn_Panel_4();
    void OnClick_NoBtn_Panel_4();
    void OnClickFixSetting();

    // The visible page, or -1 (tests, the autoplay bot).
    [[nodiscard]] int32_t CurrentPage() const;
    [[nodiscard]] static std::string PartnerText(const Setting& setting, SettingNodeType type);

private:
    SDKGlobalData* Data();
    void Page(int32_t index, bool show);
    void Background(bool show);
    static void SwitchLook(Engine::GameObject* button, bool on);
    void Agree();
    bool built_ = false;
};

class LinkItem : public TernFramework::Core::UIBase {
public:
    int32_t itemIndex = 0;
    Engine::Ref<Engine::Label> text;
    Engine::Ref<PrivacyPanel> panel;
    void OnClick();
};

class SettingLinkButton : public TernFramework::Core::UIBase {
public:
    bool autoCheck = true;
    void OnInit() override;
    void CheckShow();
    void OnCall();
};

} // namespace Tern::Sdk::Helper

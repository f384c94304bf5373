/*
 * Builds the consent panel from the packaged partner list and runs it as a small state machine
 * over pages 0 to 4. Show builds the content once, copies the two switches from SDKGlobalData and
 * picks the opening page from its banner and settings flags. From there OnClickBtn maps button
 * numbers to handlers that hide one page, show the next, or record the answer and close.
 * SDKGlobalData holds the consent state, so the panel's isAnaOk and isAdsOk are working copies
 * refreshed by Show. The link lines and the settings button are small components that call back
 * into these two.
 */
#include "services/consent/PrivacyPanel.h"

#include "framework/audio/LocalizationManager.h"
#include "framework/core/TernDebug.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SafeJson.h"
#include "platform/engine/Transform.h"
#include "platform/sdk/LinkOpener.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "services/consent/SDKGlobalData.h"

#include <nlohmann/json.hpp>

namespace Tern::Sdk::Helper {

using TernFramework::Core::TernDebug;

// Bad input costs only what is bad: a broken document gives an empty list, a broken entry is
// skipped. With entries of type 0, 2 and 1, the first and third are kept.
Setting Setting::Parse(std::string_view text, std::string_view where)
{
    Setting s;
    auto parsed = Engine::SafeJson::Parse(text);
    if (!parsed.doc) {
        TernDebug::Warnning(std::string(where) + ": not JSON (" + parsed.error + "); no partners are listed");
        return s;
    }
    const nlohmann::json& doc = *parsed.doc;
    const nlohmann::json* list = nullptr;
    // The contains test must come first: operator[] on a const JSON object is undefined for a
    // missing key.
    if (doc.is_object() && doc.contains("dataList") && doc["dataList"].is_array())
        list = &doc["dataList"];
    if (!list) {
        TernDebug::Warnning(std::string(where) + ": no \"dataList\" array; no partners are listed");
        return s;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& e = (*list)[i];
        // value() throws on anything but an object, hence is_object first. A missing key yields
        // null, which fails the type test instead of throwing.
        const bool ok = e.is_object() && e.value("name", nlohmann::json()).is_string()
            && e.value("link", nlohmann::json()).is_string() && e.value("type", nlohmann::json()).is_number_integer();
        // The type is read only from an entry that passed; -1 stands in otherwise and matches
        // neither valid type.
        const int type = ok ? e["type"].get<int>() : -1;
        if (!ok || (type != 0 && type != 1)) {
            TernDebug::Warnning(std::string(where) + ": dataList[" + std::to_string(i)
                + "] needs a name, a link and a type 0 or 1; skipped");
            continue;
        }
        SettingNode node;
        node.name = e["name"].get<std::string>();
        node.link = e["link"].get<std::string>();
        node.type = static_cast<SettingNodeType>(type);
        // Both flags may be left out, so an entry with just name, link and type is active and
        // named.
        node.active = e.value("active", true);
        node.name_show = e.value("name_show", true);
        s.dataList.push_back(std::move(node));
    }
    return s;
}

Setting Setting::Load()
{
    auto asset = Engine::Resources::Load<Engine::TextAsset>(Path);
    if (!asset) {
        TernDebug::Warnning(std::string(Path) + ": missing; no partners are listed");
        return {};
    }
    return Parse(asset->text, Path);
}

// Joins the names of one type with commas, in list order. Ad entries A and C around an Analysis
// entry B give "A,C"; if C has name_show off, "A". No match gives an empty string.
std::string PrivacyPanel::PartnerText(const Setting& setting, SettingNodeType type)
{
    std::string out;
    for (const SettingNode& n : setting.dataList) {
        if (n.type != type || !n.active || !n.name_show)
            continue;
        if (!out.empty())
            out += ",";
        out += n.name;
    }
    return out;
}

// Looks the instance up until one is found, then keeps it. The result can still be null, so
// callers test it.
SDKGlobalData* PrivacyPanel::Data()
{
    if (!gameDataInstance)
        gameDataInstance = SDKGlobalData::instance;
    return gameDataInstance.Get();
}

void PrivacyPanel::FillTexts()
{
    const std::string& p = Engine::Application::productName();
    // The player's language; the English table holds these very texts.
    using Tern::Localization::LocalizationManager;
    if (auto* t = text__tittle_1.Get())
        t->text = LocalizationManager::TextOr("consent_title_1", "Make {0} better and keep it free!", p);
    if (auto* t = text__main_1.Get())
        t->text = LocalizationManager::TextOr("consent_main_1",
            "Hi! We hope you're excited to play {0}. Before you get started, we want to let you know that upon getting "
            "your consent, we're going to improve our game with your data. Specifically, we will be using your data to "
            "optimize the gameplay mechanics, performance, and relevant advertising. ",
            p);
    if (auto* t = text__tittle_2.Get())
        t->text = LocalizationManager::TextOr("consent_title_2", "How your data makes {0} Better!", p);
    if (auto* t = text__tittle_4.Get())
        t->text = LocalizationManager::TextOr("consent_title_4",
            "If you don't give us consent to use your data, you will be making our ability to support {0} harder, "
            "which may result in negatively affecting the user experience.",
            p);
}

void PrivacyPanel::OnInit()
{
    // Show calls this every time; without the guard each showing would add another set of link
    // lines.
    if (built_)
        return;
    built_ = true;
    FillTexts();
    const Setting setting = Setting::Load();
    if (auto* t = adParter_text.Get())
        t->text = PartnerText(setting, SettingNodeType::Ad);
    if (auto* t = analyParter_text.Get())
        t->text = PartnerText(setting, SettingNodeType::Analysis);
    // Holds the links of active entries, including those whose name_show is off. A line's
    // itemIndex is its position here, so the order must not change once the lines are built.
    realPrivacyArray.clear();
    for (const SettingNode& n : setting.dataList)
        if (n.active)
            realPrivacyArray.push_back(n.link);

    Engine::GameObject* first = itemLinkTemplate.Get();
    if (!first)
        return;
    auto prefab = Engine::Resources::Load<Engine::Prefab>(itemLinkPrefab);
    Engine::Transform* parent = first->transform()->parent();
    for (size_t i = 0; i < realPrivacyArray.size(); ++i) {
        Engine::GameObject* line = first;
        if (i > 0) {
            line = prefab ? Engine::Instantiate(prefab, parent) : nullptr;
            if (!line)
                break;
            // Each copy below the one before it.
            if (auto* rt = dynamic_cast<Engine::RectTransform*>(line->transform()))
                if (auto* firstRt = dynamic_cast<Engine::RectTransform*>(first->transform()))
                    rt->SetAnchoredPosition(firstRt->anchoredPosition()
                        - Engine::Vector2(0, firstRt->sizeDelta().y * static_cast<float>(i)));
        }
        if (auto* item = line->GetComponent<LinkItem>()) {
            item->itemIndex = static_cast<int32_t>(i);
            item->panel = Engine::Ref<PrivacyPanel>(this);
            if (auto* t = item->text.Get())
                t->text = realPrivacyArray[i];
        }
    }
    // With no links the template would otherwise remain visible as a line that leads nowhere.
    if (realPrivacyArray.empty())
        first->SetActive(false);
}

// The button's own image is made opaque for on and fully transparent for off, while child 0 is the
// off face and shows only when off.
void PrivacyPanel::SwitchLook(Engine::GameObject* button, bool on)
{
    if (!button)
        return;
    if (auto* image = button->GetComponent<Engine::Image>()) {
        Engine::Color c = image->color;
        c.a = on ? 1.0f : 0.0f;
        image->color = c;
    }
    Engine::Transform* t = button->transform();
    if (t->childCount() > 0)
        t->GetChild(0)->gameObject()->SetActive(!on);
    // A second child is the "on" face's knob and text, shown with it.
    if (t->childCount() > 1)
        t->GetChild(1)->gameObject()->SetActive(on);
}

// An index out of range or an unset page is ignored, so callers need no check of their own.
void PrivacyPanel::Page(int32_t index, bool show)
{
    if (index >= 0 && static_cast<size_t>(index) < allPanelTransList.size())
        if (Engine::GameObject* page = allPanelTransList[static_cast<size_t>(index)].Get())
            page->SetActive(show);
}

void PrivacyPanel::Background(bool show)
{
    if (Engine::GameObject* bg = bg_trans.Get())
        bg->SetActive(show);
}

int32_t PrivacyPanel::CurrentPage() const
{
    // A page keeps its own active flag while the panel is hidden, so the panel is tested first.
    if (!gameObject()->activeInHierarchy())
        return -1;
    for (size_t i = 0; i < allPanelTransList.size(); ++i)
        if (const Engine::GameObject* page = allPanelTransList[i].Get(); page && page->activeSelf())
            return static_cast<int32_t>(i);
    return -1;
}

void PrivacyPanel::Show()
{
    gameObject()->SetActive(true);
    OnInit();
    SDKGlobalData* data = Data();
    if (!data)
        return;
    isAnaOk = data->isAnalyticsOKAllow;
    isAdsOk = data->isADSAllow;
    SwitchLook(analyBtnTrans.Get(), isAnaOk);
    SwitchLook(adsBtnTrans.Get(), isAdsOk);
    data->isAleadyPrivacyPanelShow = true;
    // Clears whatever page an earlier showing left, so that just one is opened below.
    for (int32_t i = 0; i < 5; ++i)
        Page(i, false);
    // After declining, the banner page opens without the background, unless the player came from
    // the settings button: then the call falls through to OnClickFixSetting, which swaps page 4
    // for page 2. Before that, a plain showing starts at page 0 and one from the settings button
    // goes straight to page 2.
    if (data->isArriveGDPRBanner) {
        Background(false);
        Page(4, true);
        if (!data->isFromSetPanel)
            return;
    } else if (!data->isFromSetPanel) {
        Background(true);
        Page(0, true);
        return;
    }
    OnClickFixSetting();
}

// Clearing isFromSetPanel makes the next plain Show choose its page afresh; isArriveGDPRBanner is
// left alone.
void PrivacyPanel::Hide()
{
    gameObject()->SetActive(false);
    if (SDKGlobalData* data = Data()) {
        data->isAleadyPrivacyPanelShow = false;
        data->isFromSetPanel = false;
    }
}

void PrivacyPanel::Agree()
{
    if (SDKGlobalData* data = Data())
        data->IsAleadyAgree(true);
}

// Handler names count panels from 1 and pages count from 0: buttons 1 and 2 belong to page 0, 3
// and 4 to page 1, 7 and 8 to page 2, 9 and 10 to page 3. Buttons 5 and 6 are the switches, and 11
// opens the settings page.
void PrivacyPanel::OnClickBtn(int32_t btnIndex)
{
    switch (btnIndex) {
    case 1:
        OnClick_YesBtn_Panel_1();
        break;
    case 2:
        OnClick_NoBtn_Panel_1();
        break;
    case 3:
        OnClick_YesBtn_Panel_2();
        break;
    case 4:
        OnClick_NoBtn_Panel_2();
        break;
    case 5:
        OnClick_AnalyticsBtn();
        break;
    case 6:
        OnClick_ADSBtn();
        break;
    case 7:
        OnClick_YesBtn_Panel_3();
        break;
    case 8:
        OnClick_NoBtn_Panel_3();
        break;
    case 9:
        OnClick_YesBtn_Panel_4();
        break;
    case 10:
        OnClick_NoBtn_Panel_4();
        break;
    case 11:
        OnClickFixSetting();
        break;
    default:
        TernDebug::Warnning("PrivacyPanel: no button " + std::to_string(btnIndex));
        break;
    }
}

void PrivacyPanel::OnClick_YesBtn_Panel_1()
{
    Agree();
    Page(0, false);
    Hide();
}

// Refusing here does not decline yet; it leads to the second explanation, and refusing there leads
// to the settings page.
void PrivacyPanel::OnClick_NoBtn_Panel_1()
{
    Page(0, false);
    Page(1, true);
}

void PrivacyPanel::OnClick_YesBtn_Panel_2()
{
    Agree();
    Page(1, false);
    Hide();
}

void PrivacyPanel::OnClick_NoBtn_Panel_2()
{
    Page(1, false);
    Page(2, true);
}

// The choice is passed on at the flip, without waiting for the page to be confirmed.
void PrivacyPanel::OnClick_AnalyticsBtn()
{
    isAnaOk = !isAnaOk;
    SwitchLook(analyBtnTrans.Get(), isAnaOk);
    if (SDKGlobalData* data = Data())
        data->IsAnalyticsAllow(isAnaOk);
}

void PrivacyPanel::OnClick_ADSBtn()
{
    isAdsOk = !isAdsOk;
    SwitchLook(adsBtnTrans.Get(), isAdsOk);
    if (SDKGlobalData* data = Data())
        data->IsADAllow(isAdsOk);
}

// Agreement is recorded only with both switches on; with either off, the confirmation page comes
// first.
void PrivacyPanel::OnClick_YesBtn_Panel_3()
{
    Page(2, false);
    if (isAnaOk && isAdsOk) {
        Agree();
        Hide();
    } else {
        Page(3, true);
    }
}

void PrivacyPanel::OnClick_NoBtn_Panel_3()
{
    SDKGlobalData* data = Data();
    Page(2, false);
    // A player from the settings button or the banner did not come through page 1, so with both
    // switches on this ends like the yes button. On the first run it goes back to page 1 instead.
    if (isAnaOk && isAdsOk && data && (data->isFromSetPanel || data->isArriveGDPRBanner)) {
        Agree();
        Hide();
    } else if (isAnaOk && isAdsOk) {
        Page(1, true);
    } else {
        Page(3, true);
    }
}

// Returns to the settings page with the switches as the player left them.
void PrivacyPanel::OnClick_YesBtn_Panel_4()
{
    Page(3, false);
    Page(2, true);
}

// Declining records the refusal and leaves the panel active as the banner, so Hide is not called.
// That is why isFromSetPanel is cleared here: left set, the next Show would open the settings page
// over the banner.
void PrivacyPanel::OnClick_NoBtn_Panel_4()
{
    SDKGlobalData* data = Data();
    if (data)
        data->IsAleadyAgree(false);
    Page(3, false);
    Page(4, true);
    if (data)
        data->isArriveGDPRBanner = true;
    Background(false);
    if (data)
        data->isFromSetPanel = false;
}

// Shared by button 11 and Show. The background is turned back on because the banner runs without
// it.
void PrivacyPanel::OnClickFixSetting()
{
    Page(2, true);
    Page(4, false);
    Background(true);
}

void PrivacyPanel::OnClickLinkItem(LinkItem* item)
{
    if (!item || item->itemIndex < 0 || static_cast<size_t>(item->itemIndex) >= realPrivacyArray.size())
        return;
    const std::string& link = realPrivacyArray[static_cast<size_t>(item->itemIndex)];
    // Recorded before opening, so the list holds what was asked for whatever the opener does.
    openedLinks.push_back(link);
    Engine::Sdk::LinkOpener::Open(link);
}

void LinkItem::OnClick()
{
    if (PrivacyPanel* p = panel.Get())
        p->OnClickLinkItem(this);
}

void SettingLinkButton::OnInit()
{
    if (autoCheck)
        CheckShow();
}

// This only ever hides the button, so isGDPRUser must be settled before it runs. With autoCheck
// off, the owner has to call it.
void SettingLinkButton::CheckShow()
{
    SDKGlobalData* data = SDKGlobalData::instance.Get();
    if (!data || !data->isGDPRUser)
        gameObject()->SetActive(false);
}

void SettingLinkButton::OnCall()
{
    SDKGlobalData* data = SDKGlobalData::instance.Get();
    if (!data)
        return;
    // Must be set before the panel is shown, since PrivacyPanel::Show reads it to choose the
    // settings page.
    data->isFromSetPanel = true;
    data->Show();
}

} // namespace Tern::Sdk::Helper

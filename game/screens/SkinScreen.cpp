/*
 * Binds the skin cards under this object to the role table and turns a tap into wearing or buying
 * a skin. The list's Init gives card k the role at index k, so a card's id is also its table
 * index. A tap runs OnSelect on the card, which calls ChangeSelect on the list to move the
 * highlight, record the worn skin and announce it. ChangeSelect saves nothing itself; OnSelect
 * does that afterwards.
 */
#include "game/screens/SkinScreen.h"

#include "framework/audio/LocalizationManager.h"
#include "framework/audio/PellSoundPlay.h"
#include "framework/audio/VibrationController.h"
#include "framework/core/NotifacitionManager.h"
#include "framework/core/TernDebug.h"
#include "framework/ui/MoneyBar.h"
#include "framework/ui/NumberText.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITostaManager.h"
#include "framework/ui/UIUtilities.h"
#include "game/camera/CameraController.h"
#include "game/data/GameDefine.h"
#include "game/data/GameHelper.h"
#include "game/data/RoleData.h"
#include "game/flow/GameController.h"
#include "game/flow/GameResTools.h"
#include "game/roles/RoleController.h"
#include "game/roles/RoleManager.h"
#include "game/screens/GamePlayDisplay.h"
#include "game/screens/ResultScreens.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

using namespace TernFramework::Core;

// ---- card ----

void UIGame_Skin_CardItem::Init(int32_t _id, std::shared_ptr<Engine::Sprite> sprite, int32_t _price)
{
    id = _id;
    if (Engine::Image* picture = img.Get())
        picture->sprite = std::move(sprite);
    if (TernTextNumber* label = price.Get())
        label->SetNumber(_price);
    if (Engine::Label* badge = acitveFlag.Get())
        badge->text = ScreenText("home_active");
    auto roles = RoleData::GetInstance();
    // Without a role table the card counts as locked. FlushStatus reads both id and status, so
    // they are set before it runs.
    status = roles ? roles->GetStatus(id) : 0;
    FlushStatus();
    transform()->SetLocalScale(Engine::Vector3(1));
}

void UIGame_Skin_CardItem::FlushStatus()
{
    // The highlight follows the worn skin, not the list's CurrentId, so ChangeSelect must have
    // stored the new skin before a refresh.
    SelectStatus(id == GameDefine::PlayerSkinId);
    if (Engine::GameObject* tag = buy.Get())
        tag->SetActive(status == 0);
}

void UIGame_Skin_CardItem::SelectStatus(bool isSelect)
{
    UICommpentExtensionMethodes::SetAlpha(acitveFlag.Get(), isSelect ? 1.0f : 0.0f);
}

void UIGame_Skin_CardItem::OnSelect()
{
    UIGameSkin* list = gameSkin.Get();
    if (!list)
        return;
    if (status == 1) {
        list->ChangeSelect(id);
        GameHelper::SavePlayerData();
        return;
    }
    const TernTextNumber* label = price.Get();
    const RoleDataNode* role = RoleData::GetRole(id);
    // The number shown on the card is the one charged; the table price is used only when the card
    // has no label.
    const int32_t cost = label ? label->number() : (role ? role->Price : 0);
    // Having exactly the price is enough: 500 coins buy a 500-coin skin and leave 0.
    if (GameDefine::money < cost) {
        if (UITostaManager* toasts = UITostaManager::instance.Get())
            toasts->ShowToast(Tern::Localization::LocalizationManager::TextOr("toast_not_enough_coins", "Money Less!"));
        return;
    }
    // The worn skin and the balance both change before SavePlayerData below, so one call comes
    // after both.
    list->ChangeSelect(id);
    GameDefine::money -= cost;
    PellSoundPlay::Play(SoundPack::Skin_Get);
    if (VibrationController* haptics = VibrationController::instance)
        haptics->Impact(HapticTypes::Success);
    MoneyBar::Refresh();
    GameHelper::SavePlayerData();
    // Ownership is kept in the role table and saved separately from the player data.
    if (auto roles = RoleData::GetInstance()) {
        roles->SetStatus(id, 1);
        roles->SaveStatus();
    }
    // The card holds its own copy of the status; left at 0, the next tap would charge again.
    status = 1;
    FlushStatus();
    // A new skin is celebrated as a won one: the notice shows the character posing.
    if (UIManager* ui = UIManager::instance.Get())
        ui->OpenUI<UIGamePropGetInfo>(std::string("Skin"));
}

// ---- list ----

void UIGameSkin::Init(GameController* _controller)
{
    controller = Engine::Ref<GameController>(_controller);
    CurrentId = GameDefine::PlayerSkinId;
    // Emptied first so that a second Init does not list cards twice.
    uIGame_Skin_CardItems.clear();
    std::vector<UIGame_Skin_CardItem*> found;
    gameObject()->GetComponentsInChildren(found, true);
    auto roles = RoleData::GetInstance();
    const size_t count = roles ? roles->dataList.size() : 0;
    if (count == 0)
        TernDebug::Warnning("UIGameSkin: the role table is empty; no skin cards are shown");
    // With 14 cards and 12 roles, cards 12 and 13 are hidden and dropped. A missing table gives a
    // count of 0, which empties the list, so the loop below never touches a null table.
    if (found.size() > count) {
        TernDebug::Warnning("UIGameSkin: " + std::to_string(found.size()) + " cards for " + std::to_string(count)
            + " roles; the extra cards are hidden");
        for (size_t k = count; k < found.size(); ++k)
            found[k]->gameObject()->SetActive(false);
        found.resize(count);
    }
    for (size_t k = 0; k < found.size(); ++k) {
        UIGame_Skin_CardItem* card = found[k];
        card->gameSkin = Engine::Ref<UIGameSkin>(this);
        const RoleDataNode& role = roles->dataList[k];
        card->Init(static_cast<int32_t>(k), GameResTools::GetRoleTexture(role.Texture), role.Price);
        uIGame_Skin_CardItems.emplace_back(card);
        // Rows of six, centred in the container, from the start of the row.
        if (auto* rt = dynamic_cast<Engine::RectTransform*>(card->transform())) {
            // Card 7 has step 1 and row 1: x is (1 - 2.5) * 168 = -252 and y is 205 * (0.5 - 1) =
            // -102.5. Read from the right, its column is 4 and x is 252.
            const auto step = static_cast<float>(k % CardsPerRow);
            const float column = rightToLeft ? static_cast<float>(CardsPerRow - 1) - step : step;
            const auto row = static_cast<float>(k / CardsPerRow);
            rt->SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
            rt->SetAnchoredPosition(
                { (column - (CardsPerRow - 1) * 0.5f) * CardSpacing.x, CardSpacing.y * (0.5f - row) });
        }
    }
    if (content)
        content->gameObject()->SetActive(true);

    TernTextNumber* label = level.Get();
    if (!label)
        return;
    // "Lv.{0}" in English; the short level label of the player's language.
    label->format = Tern::Localization::LocalizationManager::TextOr("home_level_short", "Lv.{0}", "{0}");
    label->SetNumber(GameDefine::level + 1);
    LabelExtends::Outline(label, 0.1f, Engine::Color(0, 0, 0, 1), 0.05f);
    const RoleManager* crowd = _controller ? _controller->roleManager.Get() : nullptr;
    const RoleController* player = crowd ? crowd->player.Get() : nullptr;
    const CameraController* cc = _controller ? _controller->cameraController.Get() : nullptr;
    const Engine::Camera* camera = cc ? cc->camera.Get() : Engine::Camera::main();
    // The label is placed once per Init, above the player's position; without a player or camera
    // it stays where it was.
    if (player && camera) {
        Engine::Vector3 point
            = camera->WorldToScreenPoint(player->transform()->position() + Engine::Vector3(0, LabelHeight, 0));
        point.z = 0;
        label->transform()->SetPosition(point);
    }
}

UIGame_Skin_CardItem* UIGameSkin::Card(int32_t _id) const
{
    for (const auto& ref : uIGame_Skin_CardItems)
        if (UIGame_Skin_CardItem* card = ref.Get(); card && card->id == _id)
            return card;
    return nullptr;
}

void UIGameSkin::ChangeSelect(int32_t _id)
{
    if (_id == CurrentId)
        return;
    // The old card is looked up through CurrentId, so this comes before the overwrite.
    if (UIGame_Skin_CardItem* old = Card(CurrentId))
        old->SelectStatus(false);
    CurrentId = _id;
    if (UIGame_Skin_CardItem* card = Card(_id))
        card->SelectStatus(true);
    // Stored before the post, which carries no id, so a handler reading it finds the new skin.
    GameDefine::PlayerSkinId = _id;
    NotifacitionManager::Post(NotifyType::Msg_GameCmd, GameCmd::ChangeRole);
}

// True means the skin is worn afterwards, including when it already was; an unaffordable one gives
// false.
bool UIGameSkin::Choose(int32_t _id)
{
    UIGame_Skin_CardItem* card = Card(_id);
    if (!card)
        return false;
    card->OnSelect();
    return GameDefine::PlayerSkinId == _id;
}

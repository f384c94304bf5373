#include "platform/ui/SaveProblemNotice.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SaveHealth.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <atomic>

namespace Engine {

struct SaveProblemNotice::Signal {
    std::atomic<bool> failing { false };
    std::atomic<bool> pending { false }; // a new failing spell not shown yet
};

namespace {
Ref<SaveProblemNotice> installed;
}

SaveProblemNotice* SaveProblemNotice::Install()
{
    if (SaveProblemNotice* existing = installed.Get())
        return existing;
    RectTransform* root = CreateUIObject("SaveProblemNotice", nullptr);
    DontDestroyOnLoad(root->gameObject());
    auto* canvas = root->gameObject()->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    // Sized as the game's screens are (a 540 x 960 reference that fits inside the screen), so the
    // band under their top bar is the same band on every screen shape.
    auto* scaler = root->gameObject()->AddComponent<CanvasScaler>();
    scaler->referenceResolution = { kReferenceWidth, kReferenceHeight };
    scaler->screenMatchMode = ScreenMatchMode::Expand;
    auto* notice = root->gameObject()->AddComponent<SaveProblemNotice>();
    installed = notice;
    return notice;
}

void SaveProblemNotice::Awake()
{
    signal_ = std::make_shared<Signal>();
    std::weak_ptr<Signal> weak = signal_;
    listener_ = SaveHealth::AddListener([weak](SaveState state) {
        auto signal = weak.lock();
        if (!signal)
            return;
        const bool failing = state == SaveState::Failing;
        if (failing && !signal->failing.exchange(true))
            signal->pending = true;
        else if (!failing)
            signal->failing = false;
    });
    // Saving may have failed before the notice existed.
    if (SaveHealth::State() == SaveState::Failing) {
        signal_->failing = true;
        signal_->pending = true;
    }

    // A dark band across the screen just under the top bar (never over the level, coins
    // and settings controls), with the line on it.
    RectTransform* band = CreateUIObject("Band", gameObject()->transform());
    band->SetAnchorMin({ 0.0f, 1.0f });
    band->SetAnchorMax({ 1.0f, 1.0f });
    band->SetPivot({ 0.5f, 1.0f });
    band->SetAnchoredPosition({ 0.0f, -kTopBarHeight });
    band->SetSizeDelta({ 0.0f, kBandHeight });
    band->gameObject()->AddComponent<Image>()->color = { 0.0f, 0.0f, 0.0f, 0.6f };
    RectTransform* rect = CreateUIObject("Text", band);
    rect->SetAnchorMin({ 0.0f, 0.0f });
    rect->SetAnchorMax({ 1.0f, 1.0f });
    rect->SetSizeDelta({ -20.0f, 0.0f });
    label_ = rect->gameObject()->AddComponent<Label>();
    label_->text = kText;
    label_->fontSize = 28.0f;
    // Longer translations shrink to the band.
    label_->enableAutoSizing = true;
    label_->fontSizeMin = 16.0f;
    label_->fontSizeMax = 28.0f;
    label_->color = { 1.0f, 0.85f, 0.3f, 1.0f };
    label_->horizontalAlignment = HorizontalAlignment::Center;
    label_->verticalAlignment = VerticalAlignment::Middle;
    band_ = band->gameObject();
    band_->SetActive(false);
}

void SaveProblemNotice::Show()
{
    ++timesShown_;
    left_ = kShowSeconds;
    if (label_) {
        std::string text = textSource ? textSource() : std::string();
        label_->text = text.empty() ? std::string(kText) : std::move(text);
    }
    if (GameObject* band = band_.Get())
        band->SetActive(true);
}

bool SaveProblemNotice::showing() const
{
    const GameObject* band = band_.Get();
    return band && band->activeSelf();
}

void SaveProblemNotice::Update()
{
    if (signal_ && signal_->pending.exchange(false))
        Show();
    if (left_ > 0) {
        // The player's language may come in while it shows (a boot whose saves fail at
        // once shows it before the language table is there).
        if (std::string text = textSource ? textSource() : std::string();
            label_ && !text.empty() && text != label_->text)
            label_->text = std::move(text);
        left_ -= Time::unscaledDeltaTime();
        if (GameObject* band = band_.Get(); left_ <= 0 && band)
            band->SetActive(false);
    }
}

void SaveProblemNotice::OnDestroy()
{
    SaveHealth::RemoveListener(listener_);
    signal_.reset();
    label_ = nullptr;
}

} // namespace Engine

/*
 * Puts a line of text on a canvas of its own for a few seconds when saving starts to fail. Install
 * builds the object, and Awake registers a save-health listener and makes a hidden label. The
 * listener touches only the shared Signal, setting `pending` when working turns to failing. Update
 * takes that flag, calls Show and counts the display time down. OnDestroy removes the listener and
 * drops the Signal.
 */
#include "platform/ui/SaveProblemNotice.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SaveHealth.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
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
        // exchange returns the earlier value, so of the reports failing, failing, working, failing
        // only the first and last set `pending`.
        if (failing && !signal->failing.exchange(true))
            signal->pending = true;
        else if (!failing)
            signal->failing = false;
    });
    // Saving may have failed before the notice existed.
    if (SaveHealth::State() == SaveState::Failing) {
        // Checked after the listener is registered, so no failure slips in between; a flag set
        // twice still shows once.
        signal_->failing = true;
        signal_->pending = true;
    }

    RectTransform* rect = CreateUIObject("Text", gameObject()->transform());
    rect->SetAnchorMin({ 0.0f, 0.9f });
    rect->SetAnchorMax({ 1.0f, 0.97f });
    rect->SetSizeDelta({ 0, 0 });
    label_ = rect->gameObject()->AddComponent<Label>();
    label_->text = kText;
    label_->fontSize = 28.0f;
    label_->color = { 1.0f, 0.85f, 0.3f, 1.0f };
    label_->horizontalAlignment = HorizontalAlignment::Center;
    label_->verticalAlignment = VerticalAlignment::Middle;
    rect->gameObject()->SetActive(false);
}

void SaveProblemNotice::Show()
{
    ++timesShown_;
    // A new failing spell while the text is up restarts the full time.
    left_ = kShowSeconds;
    if (label_) {
        std::string text = textSource ? textSource() : std::string();
        label_->text = text.empty() ? std::string(kText) : std::move(text);
        label_->gameObject()->SetActive(true);
    }
}

bool SaveProblemNotice::showing() const
{
    return label_ && label_->gameObject()->activeSelf();
}

void SaveProblemNotice::Update()
{
    // Reads and clears in one step, so a signal arriving during Show waits for the next Update.
    if (signal_ && signal_->pending.exchange(false))
        Show();
    if (left_ > 0) {
        left_ -= Time::unscaledDeltaTime();
        if (left_ <= 0 && label_)
            label_->gameObject()->SetActive(false);
    }
}

void SaveProblemNotice::OnDestroy()
{
    SaveHealth::RemoveListener(listener_);
    signal_.reset();
    label_ = nullptr;
}

} // namespace Engine

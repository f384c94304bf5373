// Tells the player once on screen that progress cannot be saved: when the engine's save
// health turns to failing, a line of text shows on a canvas above every other for a few
// seconds. It shows again only after saving has worked and then failed anew. The game
// may route the same signal (SaveHealth) to its own toast instead.
#pragma once

#include "platform/engine/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {

class Label;

class SaveProblemNotice : public Behaviour {
public:
    static constexpr const char* kText = "Progress cannot be saved";
    static constexpr float kShowSeconds = 5.0f;
    // The text shown, asked for each time the notice shows (the game gives it the player's
    // language); kText when unset or empty.
    static inline std::function<std::string()> textSource;
    // Above any canvas the game makes.
    static constexpr int kSortingOrder = 32000;

    // The runtime's notice, made (kept across scenes) on the first call.
    static SaveProblemNotice* Install();

    [[nodiscard]] bool showing() const;
    [[nodiscard]] int timesShown() const { return timesShown_; }
    [[nodiscard]] Label* label() const { return label_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Signal; // shared with the listener, so a late call never reaches a destroyed notice
    void Show();
    std::shared_ptr<Signal> signal_;
    int listener_ = 0;
    Label* label_ = nullptr;
    float left_ = 0;
    int timesShown_ = 0;
};

} // namespace Engine

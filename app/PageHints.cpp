/*
 * Samples the live game and hands the result to the page as one JSON object. A hook run at the end
 * of a frame calls Collect, which reads the runtime, the open screens, the current chunk and the
 * scene's buttons afresh, so nothing is carried over from one sample to the next. The hook turns
 * the object into text, and the page parses it into a new window.qbHints that replaces the last.
 */
#include "app/PageHints.h"

#include "app/Autoplay.h"
#include "game/data/GameDefine.h"
#include "game/flow/GameController.h"
#include "game/flow/GameScreens.h"
#include "game/map/Chunk_AnswerBoard.h"
#include "game/map/MapChunk.h"
#include "game/map/MapManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

#include <nlohmann/json.hpp>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

nlohmann::json Point(const Engine::Vector2& p)
{
    return { p.x, p.y };
}

nlohmann::json Collect(Engine::Runtime& runtime)
{
    nlohmann::json hints;
    hints["frame"] = runtime.time().frameCount;
    hints["screen"] = { Engine::Screen::width(), Engine::Screen::height() };
    // The level is published counting from one: a stored 0 reads as 1.
    hints["level"] = GameDefine::level + 1;
    // Made an array explicitly, so that with no screen open the page gets [] rather than null.
    nlohmann::json screens = nlohmann::json::array();
    for (const char* name : { "UILoading", "UIChangeScene", "UIGameEnter", "UIGameWin", "UIGameFail", "UIGameLottery",
             "UIGamePropGetInfo" })
        if (GameScreens::IsOpen(name))
            screens.push_back(name);
    hints["screens"] = screens;

    Engine::GameObject* object = Engine::GameObject::Find("GameController");
    GameController* game = object ? object->GetComponent<GameController>() : nullptr;
    // -1 means that no GameController was found.
    hints["status"] = game ? game->status : -1;
    hints["canTouch"] = game && game->canTouch;
    MapChunk* chunk = game && game->mapManager ? game->mapManager->GetCurrentChunk() : nullptr;
    // Outside this state "right" and "wrong" are absent, not null; each is also left out when
    // BoardPoint returns false.
    if (game && game->canTouch && chunk) {
        Engine::Vector2 p;
        if (Chunk_AnswerBoard* right = chunk->GetRightAnswer(); right && BoardPoint(*game, *right, p))
            hints["right"] = Point(p);
        // The first other board that yields a point is enough; null entries are skipped.
        for (const auto& board : chunk->AnswerBoards)
            if (Chunk_AnswerBoard* b = board.Get(); b && b != chunk->GetRightAnswer() && BoardPoint(*game, *b, p)) {
                hints["wrong"] = Point(p);
                break;
            }
    }

    nlohmann::json buttons = nlohmann::json::array();
    runtime.scenes().ForEachObject([&](Engine::GameObject& o) {
        if (!o.activeInHierarchy())
            return;
        auto* button = o.GetComponent<Engine::Button>();
        auto* rect = o.GetComponent<Engine::RectTransform>();
        if (!button || !rect || !button->interactable() || !button->enabled())
            return;
        std::string text;
        // The first non-empty label names the button; with none, the text stays empty.
        for (Engine::Label* label : o.GetComponentsInChildren<Engine::Label>())
            if (!label->text.empty()) {
                text = label->text;
                break;
            }
        const Engine::Rect r = rect->WorldRect();
        buttons.push_back({ { "name", o.name() }, { "text", text }, { "rect", { r.x, r.y, r.width, r.height } } });
    });
    hints["buttons"] = buttons;
    return hints;
}

} // namespace

void InstallPageHints(Engine::Runtime& runtime)
{
    // The hook keeps this pointer, so the runtime must outlive it.
    Engine::Runtime* rt = &runtime;
    runtime.AddHook(Engine::FramePhase::EndOfFrame, [rt] {
        // Frames 0, 6, 12 and so on publish: ten times a second at 60 frames per second.
        if (rt->time().frameCount % 6 != 0)
            return;
        // dump() throws on invalid UTF-8, so object names and label texts must be valid.
        const std::string text = Collect(*rt).dump();
#ifdef __EMSCRIPTEN__
        // clang-format off
        EM_ASM({ window.qbHints = JSON.parse(UTF8ToString($0)); }, text.c_str());
        // clang-format on
#endif
    });
}

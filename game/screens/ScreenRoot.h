// The base of the game's animated screens: a template without its animation driver still
// opens and closes through the same steps (open end, close end), so a screen's hand-over
// (the next scene, the revival) never waits on a missing piece. A closing screen stops
// taking taps at once.
#pragma once

#include "framework/ui/UIRoot.h"

class GameScreenRoot : public TernFramework::Core::UIAnimationRoot {
public:
    void OnOpen(const std::any& data) override;
    void OnClose() override;
};

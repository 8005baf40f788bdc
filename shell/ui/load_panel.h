// shell/ui/load_panel.h
// The loading-hint panel: shows one gameplay hint, stays up for `panelDuration` seconds after its
// show animation, then starts hiding itself. The saved level number picks the hint: levels 2, 3
// and 4 always show hints 0, 1 and 2; any other level a random hint other than the one last
// recorded (level 4's, or the previous random pick). Exactly one hint object is active while it
// shows. The registry opens it by the tag the scene gives it; awaiting that Open waits the show
// animation plus the stay. The stay runs on if the panel is destroyed; the show animation's wait
// does not. The scene owns the hint objects. Main thread only.
//   panel->hints = {hintA, hintB, hintC, hintD};    // scene data; at least three
//   co_await UIController::Instance()->Open("LoadPanel");
#pragma once

#include <vector>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/task.h"
#include "framework/ui/internal/panel_base.h"

class LoadPanel : public Pelta::PanelBase {
public:
    // --- scene ---------------------------------------------------------------------------------
    std::vector<engine::Ref<engine::GameObject>> hints;
    float panelDuration = 3.f; // seconds up after the show animation

    engine::Task<> Show() override;

private:
    int ChooseHint(int levelTotal);

    int _lastLevel = -1; // the hint last chosen for level 4 or at random
};

// app/prefabs/win_stars.h
// Three stars on the win panel's card, between the line and the button: each waits as a dark
// outline until the win panel's show ends ("OnOpened", the show clip's event), then bursts in
// gold sparks and lights up, one after another; when all are lit the row swells once (the
// animator's "Trigger"). The continue button puts the stars out again, ready for the next win.
// Add after the panel's button is set. The scene owns the stars; the win panel's object carries
// the animation.
//   WinStars::Add(*winPanel);
#pragma once

#include "shell/animations/win_panel_animation.h"
#include "shell/ui/panel/win_panel.h"

class WinStars {
public:
    WinStars() = delete;

    static WinPanelAnimation& Add(Pelta::WinPanel& panel);
};

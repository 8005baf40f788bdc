// shell/ui/in_game_animation_event.h
// Lets an animation clip open and hide a bottom popup: clip events named "OpenBottomPopup" and
// "HideBottomPopup", played on this component's object, call the two methods (bound when the
// component is created). It does not own the popup. Main thread only.
//   relay->bottomPopup = popup;                  // scene data
//   clip->AddEvent(0.2f, "OpenBottomPopup");     // what the scene's clip does
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "shell/ui/bottom_popup.h"

namespace Pelta::_Game::Scripts::UI {

class InGameAnimationEvent : public engine::Component {
public:
    engine::Ref<BottomPopup> bottomPopup;

    void OpenBottomPopup();
    void HideBottomPopup();

protected:
    void Awake() override;
};

} // namespace Pelta::_Game::Scripts::UI

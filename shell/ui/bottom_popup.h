// shell/ui/bottom_popup.h
// A panel that slides up from a hidden marker to a shown height and back, in 0.5 s of scaled
// time, linear. Open jumps it to the hidden marker first (also when it is already up), switches
// it on and slides up; Hide slides down and then switches it off. The two do not stop each
// other: a Hide whose slide ends after a later Open began still switches the panel off. Both run
// on by themselves. The scene owns the markers; buttons or animation events call the two.
// Main thread only.
//   popup->open = shownMarker; popup->off = hiddenMarker;   // scene data
//   popup->Open();
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"
#include "engine/transform.h"

class BottomPopup : public engine::Component {
public:
    // --- scene ---------------------------------------------------------------------------------
    engine::Ref<engine::Transform> open; // its world height is the shown position
    engine::Ref<engine::Transform> off;  // its world position is the hidden position

    static constexpr float SlideDuration = 0.5f; // seconds

    void Open();
    void Hide();

private:
    engine::Task<> SlideIn();
    engine::Task<> SlideOut();
};

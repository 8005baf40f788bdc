// game/ui/cheat_ui.h
// The developer panel: present only while the saved developer flag is set. Its controls, bound
// in the scene, read and set the saved level index (the next level load plays it) and force a
// win of the running level.
//   cheat->SetLevel(cheat->Level() + 1);
//   cheat->Win();
#pragma once

#include "engine/component.h"

class CheatUI : public engine::Component {
public:
    int Level() const;
    // Stored as given; the next level load starts that level.
    void SetLevel(int value);
    void Win();

protected:
    void Awake() override;
};

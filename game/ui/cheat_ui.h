// game/ui/cheat_ui.h
// The developer panel: present only while the saved developer flag is set. Its controls, bound
// in the scene, step the saved level index (the next level load plays it; never below 0) and
// force a win of the running level. Its label follows the saved index whatever changes it, a
// win a frame after the click included.
//   previousButton->Bind(cheat, &CheatUI::Previous);
//   winButton->Bind(cheat, &CheatUI::Win);
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/text.h"

class CheatUI : public engine::Component {
public:
    engine::Ref<engine::Text> levelText; // scene: shows "Index {n}"

    int Level() const;
    // Stored as given; the next level load starts that level.
    void SetLevel(int value);
    // One index down; nothing at 0.
    void Previous();
    // One index up; an index below 0 counts as 0.
    void Next();
    void Win();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void ShowLevel();

    int _shown = 0;
    bool _hasShown = false;
};

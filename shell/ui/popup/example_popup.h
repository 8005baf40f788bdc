// shell/ui/popup/example_popup.h
// A template popup: each show writes a new random score (0 to 999) before the popup's own show
// runs, and it logs when it is created and around each hide. No code opens it; a scene that
// wants it gives it a tag and opens it through the registry. Its button is PopupBase's: it
// hides the popup once no show or hide is running. The scene owns the label. Main thread only.
//   popup->scoreText = label;                        // scene data
//   UIController::Instance()->Open("Example").Forget();
#pragma once

#include "engine/object.h"
#include "engine/task.h"
#include "engine/ui/text.h"
#include "framework/ui/internal/popup_base.h"

namespace Pelta {

class ExamplePopup : public PopupBase {
public:
    // --- scene ---------------------------------------------------------------------------------
    engine::Ref<engine::Text> scoreText;

    void Initialize() override;
    engine::Task<> Show() override;
    engine::Task<> Hide() override;
};

} // namespace Pelta

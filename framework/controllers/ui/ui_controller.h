// framework/controllers/ui/ui_controller.h
// The registry of UI elements in a scene. When it is created it empties the gold-changed event,
// gathers every UIBase on its object and below it (inactive ones too, in hierarchy order, after
// those the scene already listed in `bases`, none twice), calls Initialize on each and then
// ReAssign on each. Afterwards the game refreshes all elements with ReAssign and opens or hides
// one by its Tag (exact, case-sensitive; the first match in list order). A tag nobody carries
// does nothing. The list is built once: elements added later are not registered. It does not
// own the elements (the scene does) and is not kept across scene loads. Main thread only.
//   UIController::Instance()->ReAssign();
//   UIController::Instance()->Open("WinPanel").Forget();   // callers do not wait for the show
#pragma once

#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/task.h"
#include "framework/general/mono_singleton.h"
#include "framework/ui/internal/ui_base.h"

namespace Pelta {

class UIController : public MonoSingleton<UIController> {
public:
    // Registered elements in registration order; the scene may list some up front.
    std::vector<engine::Ref<UIBase>> bases;

    void ReAssign();
    // Completes when the element's show has ended (at once when no element has the tag); ends as
    // cancelled when the element is destroyed during its show.
    engine::Task<> Open(std::string tagName);
    // Starts the element's hide without waiting for it.
    void Hide(const std::string& tagName);

protected:
    void Awake() override;

private:
    void CreateUIBase();
    UIBase* Find(const std::string& tagName) const;
};

} // namespace Pelta

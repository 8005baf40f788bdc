#include "framework/controllers/ui/ui_controller.h"

#include <algorithm>

#include "engine/game_object.h"
#include "framework/controllers/ui/canvas_event_controller.h"

namespace Pelta {

void UIController::Awake() {
    // A duplicate registry goes on too: it still wires its own elements before it is removed.
    MonoSingleton::Awake();
    // Gold-counter listeners of an earlier scene go before this scene's elements subscribe.
    CanvasEventController::RemoveAllListeners();

    for (UIBase* element : gameObject().GetComponentsInChildren<UIBase>(true)) {
        bool listed =
            std::any_of(bases.begin(), bases.end(), [&](const engine::Ref<UIBase>& b) { return b.Is(element); });
        if (!listed) bases.emplace_back(element);
    }
    CreateUIBase();
    ReAssign();
}

void UIController::CreateUIBase() {
    // The count is read at every step, so an element that Initialize registers is initialised too.
    for (size_t i = 0; i < bases.size(); ++i)
        bases[i]->Initialize();
}

void UIController::ReAssign() {
    size_t count = bases.size();
    for (size_t i = 0; i < count; ++i)
        bases.at(i)->ReAssign();
}

UIBase* UIController::Find(const std::string& tagName) const {
    for (size_t i = 0; i < bases.size(); ++i)
        if (bases[i]->Tag() == tagName) return bases[i].get();
    return nullptr;
}

engine::Task<> UIController::Open(std::string tagName) {
    if (UIBase* element = Find(tagName)) co_await element->Show();
}

void UIController::Hide(const std::string& tagName) {
    if (UIBase* element = Find(tagName)) element->Hide().Forget();
}

} // namespace Pelta

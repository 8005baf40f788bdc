/*
 * Answers questions about a UI element by walking from its object up through the parents, to find
 * its outermost canvas or to combine its canvas groups. Nothing is cached, so each call reflects
 * the present hierarchy and costs a walk.
 */
#include "engine/ui/graphic.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

Canvas* Graphic::canvas() const {
    Canvas* found = nullptr;
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c; // the outermost wins
    return found;
}

CanvasGroupState Graphic::GroupStateOf(const GameObject& object) {
    CanvasGroupState state;
    for (Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const auto& component : t->gameObject().components()) {
            auto* group = dynamic_cast<CanvasGroup*>(component.get());
            if (!group || group->IsDestroyed() || !group->enabled()) continue;
            // Alphas of 0.5 on a panel and 0.5 on its parent give 0.25.
            state.alpha *= group->alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            stop = stop || group->ignoreParentGroups;
        }
        // Checked after all components, so every enabled group on the stopping object still
        // counts.
        if (stop) break;
    }
    return state;
}

} // namespace engine

// game/objects/box_grid_item.h
// The special child of a box cell: pieces kept behind glass that has hit points. Every clear of a
// run next to the box costs one point; the first hit it survives cracks the glass; at zero it
// waits until its cell is still, then puts its pieces into the cell (bottom first), starts the
// cell's match check (no action-end event) and goes away. A box breaks once, however many hits
// saw it reach zero. While it stands its cell reads IsBox and value 301 with an empty stack.
// The cell build makes and initialises it; the box owns its pieces until it breaks, the cell
// after. Effects are detached before they play, so they outlive the box (5 s each).
//   box->Init(cell, 3, {2, 2, 5});   // 2 at the bottom, 5 on top
//   box->Damage().Forget();          // a neighbouring clear
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/particle_system.h"
#include "engine/task.h"
#include "engine/transform.h"
#include "engine/ui/text.h"

class GridItem;
class IItemBase;

class BoxGridItem : public engine::Component {
public:
    // --- template ------------------------------------------------------------------------------
    engine::Ref<engine::Transform> glassObject;          // the intact glass
    engine::Ref<engine::Transform> brokenGlassObject;    // the cracked glass, inactive until the first survived hit
    engine::Ref<engine::ParticleSystem> glassParticle;   // the first crack
    engine::Ref<engine::ParticleSystem> destroyParticle; // the break
    engine::Ref<engine::Text> text;                      // the hit points left

    int boxHealth = 3;

    // Once, from the cell build: the cell, the hit points and the piece codes, bottom first.
    void Init(GridItem* item, int value, std::vector<int> itemsTypes);
    // One hit. Launched, not awaited; a hit after the points ran out does nothing.
    engine::Task<> Damage();

    // The boxed pieces, bottom first; they are not on the cell's stack while the box stands.
    const std::vector<engine::Ref<IItemBase>>& Items() const { return items; }

private:
    void Release(GridItem& cell);
    void PlayDetached(engine::ParticleSystem* effect);

    engine::Ref<GridItem> _gridItem;
    std::vector<engine::Ref<IItemBase>> items;
    bool _released = false; // the pieces went into the cell: later hits that also saw zero stop
};

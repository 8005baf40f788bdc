// game/objects/grid_item.h
// One hexagonal cell of the board: its stack of pieces (index 0 the bottom), the cached top value
// (GetItemValue: -1 empty, 1 to 9 a piece, 101 locked, 201 puppet, 301 box), the closed, border,
// special and busy flags, the landing marker, and the special child of a locked, puppet or box
// cell. It gives the board's one neighbour rule (other open cells whose collider meets a 1.1
// sphere), the build of a cell from its cell code, and the match check after a landing.
// A cell is busy while Throwing, Animating > 0 or BlockMatch; others set and clear those.
// A cell belongs to the level round it was made in: once that level has ended its match check
// does nothing and raises nothing, so late landings cannot reach the next level.
// The scene owns the cell; the stack lists its pieces, which are children of the cell.
//   cell->Create(column, row, gridData, 0.05f * built, [&left] { --left; }).Forget();
//   for (GridItem* n : cell->GetNeighbours(true, true, false, true)) ...
//   cell->CheckMatch(true).Forget();   // merges, then raises OnActionEnd
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/task.h"
#include "engine/transform.h"
#include "game/params/grid_data.h"

class IItemBase;
class LockedGridItem;
class PuppetGridItem;
class BoxGridItem;

class GridItem : public engine::Component {
public:
    // --- template ------------------------------------------------------------------------------
    engine::Ref<engine::Renderer> renderer;
    std::vector<std::shared_ptr<engine::Material>> normalMaterials;
    std::vector<std::shared_ptr<engine::Material>> lockedMaterials;
    engine::Ref<engine::ParticleSystem> selectableObject; // the landing marker
    engine::Ref<engine::Transform> openningObject;        // the visible part that scales in

    // --- state ---------------------------------------------------------------------------------
    bool BlockMatch = false;                   // the lightning booster picked it
    bool isBorder = false;                     // the fail check watches it
    bool IsClosed = false;                     // not part of the board; its object is inactive
    int Animating = 0;                         // pieces and stacks on their way into this cell
    bool Throwing = false;                     // a thrown stack is flying here
    int shapeIndex = 0;                        // board column
    int index = 0;                             // row within the column
    std::vector<engine::Ref<IItemBase>> items; // the stack, bottom first
    int GetItemValue = -1;
    bool IsLocked = false;
    bool IsPuppet = false;
    bool IsBox = false;

    BoxGridItem* GetBoxGridItem() const { return _boxGridItem.get(); }
    bool IsBusy() const { return Throwing || Animating > 0 || BlockMatch; }
    // The level this cell was made for has not ended.
    bool InCurrentRound() const;

    // Builds the cell from its code: name, closed state, the opening scale-in after `delay`
    // seconds, then its pieces or special child. `end` runs once when the cell is complete: at
    // once for a closed cell, and also when the build fails (logged) or the cell is destroyed
    // meanwhile, so a board build never waits for ever.
    engine::Task<> Create(int _shapeIndex, int index, GridData gridData, float delay, std::function<void()> end);

    // A busy cell, or one whose level has ended, does nothing; an empty one raises OnActionEnd at
    // once (when asked); otherwise a joker on top takes a value, the merge chain runs, and
    // OnActionEnd follows (when asked, and while the level lasts).
    engine::Task<> CheckMatch(bool canSendActionEvent);

    // Every other open cell whose collider meets a 1.1 sphere around this one, in the physics
    // order, filtered by the flags. The pointers are for immediate use.
    std::vector<GridItem*> GetNeighbours(bool checkForSame, bool checkLocked, bool jokerConvert, bool checkBlockMatch);

    void AddItem(IItemBase* item);
    IItemBase* RemoveItem();
    IItemBase* RemoveItem(IItemBase* item);
    void RemoveItem(const std::vector<IItemBase*>& item);
    // The top run, top piece first: pieces from the top down while they equal GetItemValue.
    void GetSameTopItems(std::vector<IItemBase*>& sameItems) const;
    int GetSameItemCount() const;
    bool IsEmpty() const { return items.empty(); }

    void SetSelectable(bool value);
    void SetMaterial(bool locked);

protected:
    void Awake() override;

private:
    engine::Task<> Build(GridData gridData, float delay);
    void RefreshValue();

    engine::Ref<LockedGridItem> _lockedGridItem;
    engine::Ref<PuppetGridItem> _puppetGridItem;
    engine::Ref<BoxGridItem> _boxGridItem;
    int _levelRound = 0; // LevelManager::LevelRound() when the cell was made
};

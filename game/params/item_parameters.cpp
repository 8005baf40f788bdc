/*
 * Makes board objects by instantiating a template and returning the component asked for. A
 * template lacking that component raises a logic_error that names it, so callers never get a null
 * pointer back.
 */
#include "game/params/item_parameters.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/quaternion.h"
#include "engine/random.h"
#include "game/objects/box_grid_item.h"
#include "game/objects/grid_item.h"
#include "game/objects/i_item_base.h"
#include "game/objects/joker_item.h"
#include "game/objects/locked_grid_item.h"
#include "game/objects/puppet_grid_item.h"

namespace {

template <class T> T* Make(const engine::Prefab& prefab) {
    T* made = engine::Instantiate<T>(prefab);
    if (!made) throw std::logic_error(fmt::format("the template \"{}\" has no such component", prefab.name));
    return made;
}

} // namespace

GridItem* ItemParameters::GetGrid(engine::Vector3 position, engine::Transform*) {
    GridItem* cell = engine::Instantiate<GridItem>(gridTemplate, position, engine::Quaternion::identity());
    if (!cell) throw std::logic_error(fmt::format("the template \"{}\" has no GridItem", gridTemplate.name));
    return cell;
}

// The joker's type is tested before the range check, so 8 works whatever the length of
// normalItems. The error adds 1 to get back to the level data's numbering: type -1 is reported as
// piece code 0.
IItemBase* ItemParameters::GetNormalItem(int type) {
    if (type == 8) return GetJokerItem();
    if (type < 0 || type >= static_cast<int>(normalItems.size()))
        throw std::out_of_range(fmt::format("no piece template for piece code {}", type + 1));
    return Make<IItemBase>(normalItems[type]);
}

IItemBase* ItemParameters::GetNormalItem() {
    // The list must hold at least one entry, as the drawn number indexes it directly. The joker's
    // own template takes no part in the draw.
    return Make<IItemBase>(normalItems[engine::Random::Range(0, static_cast<int>(normalItems.size()))]);
}

JokerItem* ItemParameters::GetJokerItem() {
    return Make<JokerItem>(jokerItem);
}

LockedGridItem* ItemParameters::GetLockedItem() {
    return Make<LockedGridItem>(lockedGridItem);
}

PuppetGridItem* ItemParameters::GetPuppetItem() {
    return Make<PuppetGridItem>(puppetGridItem);
}

BoxGridItem* ItemParameters::GetBoxItem() {
    return Make<BoxGridItem>(boxGridItem);
}

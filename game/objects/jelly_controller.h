// game/objects/jelly_controller.h
// Makes a cell's stack sway like jelly, with no springs: each frame it measures how far the cell
// moved (capped at 0.15 world units), chains every piece's base under the trailing upper point
// of the piece below (keeping the base's own height), and steps each piece's lag filter
// (JellyData), so the lag grows towards the top of the stack. The bottom piece never sways.
// While pieces hop onto the cell (Animating, and not a throw's landing cell) the bases go back to
// their pieces' origins and the filters step twice a frame with the last measured speed. The
// records are rebuilt, from where the upper points are, whenever the piece count changes.
// It sits beside the cell's GridItem; every piece above the bottom one needs a JellyData on its
// object or a child. It owns nothing. Main thread only.
//   cellObject.AddComponent<JellyController>();   // on the cell template, after its GridItem
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/vector3.h"
#include "game/objects/jelly_data.h"

class GridItem;

class JellyController : public engine::Component {
public:
    // The records of stack positions 1 and up, bottom to top.
    std::vector<engine::Ref<JellyData>> jellyDataArray;

    static constexpr float MaxSpeed = 0.15f; // world units a frame

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    void CheckChildChange();
    void CalculateVelocity();
    void FixBottomPositions(bool local);
    void StepFilters();

    int _childCount = 0; // the piece count the records were built for
    engine::Ref<GridItem> _gridItem;
    engine::Vector3 _pos; // the cell's world position at the last measurement
};

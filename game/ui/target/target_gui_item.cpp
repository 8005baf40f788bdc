/*
 * Keeps the pieces left as the one running figure and derives text, bar and win from it. Init must
 * set the goal before flights land.
 */
#include "game/ui/target/target_gui_item.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/tween.h"
#include "game/level_manager.h"

void TargetGUIItem::Init(int targetCount) {
    _totalCount = targetCount;
    _leftCount = targetCount;
    ShowCounter(0);
    // a goal of nothing is already reached
    if (barSlider) barSlider->SetValue(_totalCount > 0 ? 0.f : 1.f);
}

void TargetGUIItem::Collect(int count) {
    if (LevelManager::IsEnd) return;
    _leftCount -= count;

    const float share = _totalCount > 0 ? 1.f - static_cast<float>(_leftCount) / static_cast<float>(_totalCount) : 1.f;
    // With a goal of 20 and 12 collected the share is 0.6, so the bar moves to 0.6 * 0.8 + 0.2 =
    // 0.68.
    if (barSlider) engine::Tween::Value(*barSlider, share * 0.8f + 0.2f, CountSeconds);

    if (counterText) {
        const float from = static_cast<float>(_leftCount + count);
        engine::Ref<TargetGUIItem> self(this);
        engine::Tween::To([from] { return from; },
                          [self](float left) {
                              // The cast drops the fraction: with a goal of 20, 13.7 left reads as
                              // 13 and shows 7.
                              if (self) self->ShowCounter(self->_totalCount - static_cast<int>(left));
                          },
                          static_cast<float>(_leftCount), CountSeconds)
            .SetTarget(counterText.get());
    }

    // The win does not wait for the count-up, which is still running.
    if (_leftCount <= 0)
        if (LevelManager* level = LevelManager::Instance()) level->EndLevel(true);
}

void TargetGUIItem::ShowCounter(int collected) {
    if (counterText) counterText->text = fmt::format("{} / {}", std::max(0, collected), _totalCount);
}

// framework/ui/internal/ui_base.h
// The root of every UI element the registry (UIController) drives: a Tag the registry finds it
// by, and four virtual operations it calls. The base versions do nothing, and Show and Hide
// return tasks that are already complete. It does not register itself: the registry collects
// the elements below it once, when it is created. Main thread only.
//   class GoalFrame : public Pelta::FrameBase {
//       void ReAssign() override { /* refresh the display */ }
//   };
//   co_await element->Show();     // a panel's own show, animated or not
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/task.h"

namespace Pelta {

class UIBase : public engine::Component {
public:
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }

    // Called once by the registry when it is created.
    virtual void Initialize() {}
    // Called by the registry after Initialize and at every level load: refresh the display.
    virtual void ReAssign() {}
    virtual engine::Task<> Show();
    virtual engine::Task<> Hide();

private:
    std::string tag; // set in the scene; may be empty
};

} // namespace Pelta

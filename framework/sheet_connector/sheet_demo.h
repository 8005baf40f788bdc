// framework/sheet_connector/sheet_demo.h
// A test component for the connector: at start, and from a button through Load, it reads the
// header column "Test_2"; Load also logs cell (1, 3) of the first reply.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"

namespace Pelta::SheetConnector {

class SheetDemo : public engine::Component {
public:
    std::optional<std::vector<std::string>> l = std::vector<std::string>{}; // nullopt when there is no such column

    void Load();

protected:
    void Start() override;
};

} // namespace Pelta::SheetConnector

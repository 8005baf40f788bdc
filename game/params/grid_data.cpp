/*
 * Turns one cell code into the fields of a cell by testing for marker words, stripping the marker
 * and parsing what is left. The border marker comes off first, so the later tests see the same
 * text for border and inner cells. Number parsing errors leave as BadCellCode with the whole
 * original code, border marker included.
 */
#include "game/params/grid_data.h"

#include <algorithm>
#include <string_view>

#include "framework/static/extensions/string_extensions.h"
#include "game/params/level_data_error.h"

namespace {

using Pelta::StringExtensions::PeToArray;
using Pelta::StringExtensions::PeToInt;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The search resumes at the place of the last removal, and the text shrinks each time, so the loop
// ends.
std::string RemoveAll(std::string text, std::string_view part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

const char* const CellCodeForm = "0, !, piece codes 1 to 9 joined by \"/\", LOCKED-n, PUPPET-a/b or BOX-hp-a/b, "
                                 "each with -BORD for a border cell";
const char* const BoxForm = "BOX-, hit points of 1 or more, \"-\" and the pieces, as in BOX-3-1/2";

} // namespace

GridData::GridData(const std::string& value) {
    // Returns before the border test, so "!-BORD" is closed but not marked as a border cell.
    if (Contains(value, "!")) {
        isClosed = true;
        return;
    }

    std::string rest = value;
    if (Contains(rest, "-BORD")) {
        rest = RemoveAll(rest, "-BORD");
        isBorder = true;
    } else if (Contains(rest, "BORD-")) {
        rest = RemoveAll(rest, "BORD-");
        isBorder = true;
    }

    try {
        if (rest == "0") return;
        if (Contains(rest, "LOCKED")) {
            isLockedObject = true;
            lockedObjectValue = PeToInt(RemoveAll(rest, "LOCKED-"));
        } else if (Contains(rest, "PUPPET")) {
            isPuppet = true;
            puppetObjectValue = PeToArray<int>(RemoveAll(rest, "PUPPET-"), "/");
        } else if (Contains(rest, "BOX")) {
            isBox = true;
            // "BOX-3-2/2/5" loses its prefix and splits into "3" and "2/2/5": health 3, pieces {2,
            // 2, 5}.
            std::vector<std::string> parts = Pelta::StringExtensions::Split(RemoveAll(rest, "BOX-"), "-");
            // Tested before parsing, so "BOX--1/2" is reported as a box without hit points and not
            // as a bad number.
            if (parts[0].empty()) throw LevelDataError(LevelDataProblem::BoxWithoutHitPoints, BoxForm, value);
            boxHealth = PeToInt(parts[0]);
            if (boxHealth < 1) throw LevelDataError(LevelDataProblem::BoxWithoutHitPoints, BoxForm, value);
            if (parts.size() < 2 || parts[1].empty())
                throw LevelDataError(LevelDataProblem::BoxWithoutPieces, BoxForm, value);
            boxObjectValue = PeToArray<int>(parts[1], "/");
        } else {
            // written top piece first, kept bottom piece first
            items = PeToArray<int>(rest, "/");
            std::reverse(items.begin(), items.end());
        }
    } catch (const Pelta::FormatError&) {
        throw LevelDataError(LevelDataProblem::BadCellCode, CellCodeForm, value);
    } catch (const Pelta::OverflowError&) {
        throw LevelDataError(LevelDataProblem::BadCellCode, CellCodeForm, value);
    }
}

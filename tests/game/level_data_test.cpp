// Cell and throw codes, the spreadsheet page layouts of the level table and tuning, and the
// checks that keep a bad refresh from replacing a good table.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "framework/static/extensions/string_extensions.h"
#include "game/hex_board_layout.h"
#include "game/params/game_parameters.h"
#include "game/params/grid_data.h"
#include "game/params/level_data_error.h"
#include "game/params/level_parameters.h"
#include "game/params/sheet_page_files.h"
#include "game/params/throw_data.h"

namespace {

using Json = engine::JsonNode::Json;
using P = LevelDataProblem;

// --- cell and throw codes ---------------------------------------------------------------------

enum class Kind { Open, Closed, Stack, Locked, Puppet, Box };

// Rows that expect an error give only the code and the problem, because the test leaves the loop
// turn before it looks at the other fields. For the rest, kind decides which field of GridData
// must hold pieces or count.
struct CellCase {
    const char* code;
    std::optional<P> error;
    Kind kind = Kind::Open;
    bool border = false;
    std::vector<int> pieces = {}; // stack bottom first, puppet in dispensing order, box bottom first
    int count = 0;                // locked count, box hit points
};

// Stack codes are written top piece first and stored bottom first, so "3/2/1" becomes 1, 2, 3.
// Puppet and box lists keep the written order: "PUPPET-7/8/9" stays 7, 8, 9. BORD may stand before
// or after the rest of the code.
const CellCase CellCases[] = {
    {"0", {}, Kind::Open},
    {"0-BORD", {}, Kind::Open, true},
    {"BORD-0", {}, Kind::Open, true},
    {"!", {}, Kind::Closed},
    {"!-BORD", {}, Kind::Closed, false}, // closed wins: never a border
    {"3/2/1", {}, Kind::Stack, false, {1, 2, 3}},
    {"2/2-BORD", {}, Kind::Stack, true, {2, 2}},
    {"BORD-9/4", {}, Kind::Stack, true, {4, 9}},
    {"10", {}, Kind::Stack, false, {10}}, // not "0": one piece of code 10, rejected by the level check
    {"LOCKED-5", {}, Kind::Locked, false, {}, 5},
    {"LOCKED-12-BORD", {}, Kind::Locked, true, {}, 12},
    {"PUPPET-7/8/9", {}, Kind::Puppet, false, {7, 8, 9}},
    {"BOX-2-1/4", {}, Kind::Box, false, {1, 4}, 2},
    {"BOX-3-2/2/5", {}, Kind::Box, false, {2, 2, 5}, 3},
    {"", P::BadCellCode},
    {"1//2", P::BadCellCode},
    {"a", P::BadCellCode},
    {"1.5", P::BadCellCode},
    {"LOCKED-", P::BadCellCode},
    {"PUPPET-1//2", P::BadCellCode},
    {"BOX-3", P::BoxWithoutPieces},
    {"BOX-3-", P::BoxWithoutPieces},
    {"BOX--1/2", P::BoxWithoutHitPoints},
    {"BOX-0-1", P::BoxWithoutHitPoints},
};

TEST(CellCodes, EveryRuleAndError) {
    for (const CellCase& c : CellCases) {
        SCOPED_TRACE(c.code);
        // The failing parse runs inside a try block so that the problem and the found text can be
        // read from the exception. ADD_FAILURE is reached only when the constructor returns, and
        // it does not stop the loop, so later codes are still tested.
        if (c.error) {
            try {
                GridData cell{std::string(c.code)};
                ADD_FAILURE() << "parsed";
            } catch (const LevelDataError& e) {
                EXPECT_EQ(e.problem, *c.error) << e.what();
                // This holds for the empty code as well: found must then be an empty string, since
                // an optional without a value never equals a string.
                EXPECT_EQ(e.found, c.code);
            }
            continue;
        }
        GridData cell{std::string(c.code)};
        EXPECT_EQ(cell.isClosed, c.kind == Kind::Closed);
        EXPECT_EQ(cell.isBorder, c.border);
        EXPECT_EQ(cell.isLockedObject, c.kind == Kind::Locked);
        EXPECT_EQ(cell.isPuppet, c.kind == Kind::Puppet);
        EXPECT_EQ(cell.isBox, c.kind == Kind::Box);
        // Every field is checked for every kind, so a code that also fills another kind's field
        // fails. "LOCKED-5" must set lockedObjectValue to 5 and leave the three lists empty and
        // boxHealth at 0.
        EXPECT_EQ(cell.items, c.kind == Kind::Stack ? c.pieces : std::vector<int>{});
        EXPECT_EQ(cell.puppetObjectValue, c.kind == Kind::Puppet ? c.pieces : std::vector<int>{});
        EXPECT_EQ(cell.boxObjectValue, c.kind == Kind::Box ? c.pieces : std::vector<int>{});
        EXPECT_EQ(cell.lockedObjectValue, c.kind == Kind::Locked ? c.count : 0);
        EXPECT_EQ(cell.boxHealth, c.kind == Kind::Box ? c.count : 0);
    }
}

// Throw codes follow the same order as stack cells: written top first, stored bottom first, so
// "3/3/1" gives 1, 3, 3. A bad code leaves the constructor as a FormatError, not as the
// LevelDataError that GridData throws.
TEST(ThrowCodes, ReadTopFirstAndLogBadCodes) {
    EXPECT_EQ(ThrowData("9").items, std::vector<int>{9});
    EXPECT_EQ(ThrowData("1/2").items, (std::vector<int>{2, 1}));
    EXPECT_EQ(ThrowData("3/3/1").items, (std::vector<int>{1, 3, 3}));

    for (const char* bad : {"", "1//2", "x"}) {
        SCOPED_TRACE(bad);
        // A new capture for each code, made before the parse, so that a message logged for an
        // earlier code cannot satisfy the check.
        engine::LogCapture log;
        EXPECT_THROW(ThrowData{std::string(bad)}, Pelta::FormatError);
        EXPECT_TRUE(log.ContainsError(std::string("EXCELL PARSE ERROR: ") + bad));
    }
}

// --- pages ------------------------------------------------------------------------------------

// A page as the service's reply would fill it.
std::shared_ptr<Pelta::Page> PageOf(Json rows, const char* name) {
    // The rows go under the key "values", the only key of the reply object. The name given here is
    // what an error later puts before the cell, as in "Levels!B4".
    return SheetPageFiles::FromReply(engine::JsonNode(Json{{"values", std::move(rows)}}), name);
}

// A small playable level of radius 2: columns of 2, 3 and 2 codes, written last column first.
// Level N's header is sheet row 4 (N - 1) when the blocks stand one after another.
Json LevelBlock(int number, int goal = 10) {
    // The header holds the name, radius, throw offset and goal in cells A to D. The block has four
    // rows, so when five stand in a row the header of level 5 is row index 16, shown in the sheet
    // as A17. The expected places further down rely on this height.
    return Json::array({
        Json::array({"Level " + std::to_string(number), "2", "-3,5", std::to_string(goal)}),
        Json::array({"1-BORD", "2"}),    // column 2
        Json::array({"0", "10", "3/3"}), // column 1: its middle code is never built nor checked
        Json::array({"BORD-0", "9/1"}),  // column 0: its first cell is the only one to land on
    });
}

// Appends the rows of each block, not the blocks themselves, so five blocks of four rows give one
// flat page of 20 rows.
Json Concat(std::initializer_list<Json> blocks) {
    Json rows = Json::array();
    for (const Json& block : blocks)
        for (const Json& row : block)
            rows.push_back(row);
    return rows;
}

// Level n has row index n - 1: its name in cell A and three throw codes in B to D. The middle code
// differs top from bottom, which lets a test see the order in which it is read.
Json ThrowRows(int levels) {
    Json rows = Json::array();
    for (int n = 1; n <= levels; ++n)
        rows.push_back(Json::array({"Level " + std::to_string(n), "1", "2/1", "9"}));
    return rows;
}

// The comma in "2,5" is a decimal point, so the turning speed reads as 2.5. The other rows give a
// maximum of 6 with the steps 10, 15 and 20, and a delay of 50.
Json TuningRows() {
    return Json::array(
        {Json::array({"Lighting", "6", "10/15/20"}), Json::array({"Rotate", "2,5"}), Json::array({"Delay", "50"})});
}

// The order is fixed: page 0 holds the levels, page 1 the throws and page 2 the tuning, and tests
// replace pages by these indexes. Five levels is the smallest table that loads. Copies of
// SheetPages share their pages through shared_ptr, so each test builds its own set before it
// changes one.
SheetPages FivePlainLevels() {
    return {PageOf(Concat({LevelBlock(1), LevelBlock(2), LevelBlock(3), LevelBlock(4), LevelBlock(5)}), "Levels"),
            PageOf(ThrowRows(5), "Throws"), PageOf(TuningRows(), "Tuning")};
}

TEST(LevelPages, ReadHeaderColumnsLastFirstAndThrows) {
    SheetPages pages = FivePlainLevels();
    // The index counts from 0, while the sheet's names count from 1: index 0 looks for "Level 1".
    LevelData level(0, pages);

    EXPECT_EQ(level.radius, 2);
    EXPECT_FLOAT_EQ(level.throwableOffset, -3.5f); // a comma is the decimal point
    EXPECT_EQ(level.targetCount, 10);
    ASSERT_EQ(level.gridColumnDatas.size(), 3u);
    // the block's last row is column 0
    EXPECT_TRUE(level.gridColumnDatas[0].gridDatas[0].isBorder);
    EXPECT_EQ(level.gridColumnDatas[0].gridDatas[1].items, (std::vector<int>{1, 9}));
    EXPECT_EQ(level.gridColumnDatas[2].gridDatas[0].items, std::vector<int>{1});
    ASSERT_EQ(level.throwDatas.size(), 3u);
    EXPECT_EQ(level.throwDatas[1].items, (std::vector<int>{1, 2}));
}

TEST(LevelPages, AnOverLongBlockKeepsItsLastRowsAsTheBoard) {
    Json block = LevelBlock(1);
    // an extra row right under the header: the board reads the block's last three rows
    block.insert(block.begin() + 1, Json::array({"7", "7", "7"}));
    SheetPages pages = FivePlainLevels();
    pages[0] = PageOf(Concat({block, LevelBlock(2), LevelBlock(3), LevelBlock(4), LevelBlock(5)}), "Levels");

    LevelData level(0, pages);
    // Columns are numbered upward from the block's last row. The extra row therefore becomes
    // column 3, and columns 0 to 2 keep the indexes they have without it.
    ASSERT_EQ(level.gridColumnDatas.size(), 4u);
    EXPECT_EQ(level.gridColumnDatas[3].gridDatas[0].items, std::vector<int>{7}); // never built
    EXPECT_EQ(level.gridColumnDatas[2].gridDatas[0].items, std::vector<int>{1});
}

TEST(LevelPages, HeaderAnywhereInARowAndThrowRowBySubstring) {
    SheetPages pages = FivePlainLevels();
    // "Level 2" in cell 4 still heads level 2 on page 0, but the row is not counted as a level
    Json level2 = LevelBlock(2, 12);
    // Only the name moves. The radius, offset and goal are still read from the second to fourth
    // cells, and a goal of 12 instead of 10 shows that this block was the one read.
    level2[0] = Json::array({"note", "2", "0", "12", "Level 2"});
    pages[0] = PageOf(Concat({LevelBlock(1), LevelBlock(3), LevelBlock(4), LevelBlock(5), level2}), "Levels");
    // a row "Level 12" before "Level 1" on page 1 gives level 1 its throws
    Json throws = ThrowRows(5);
    // "Level 12" contains "Level 1", and the first row that matches is taken, so level 1 gets one
    // throw instead of its own three.
    throws.insert(throws.begin(), Json::array({"Level 12", "5/5"}));
    pages[1] = PageOf(throws, "Throws");

    LevelData first(0, pages);
    ASSERT_EQ(first.throwDatas.size(), 1u);
    EXPECT_EQ(first.throwDatas[0].items, (std::vector<int>{5, 5}));
    // Level 2 stands last on the page, so this read works only because a block is found by its
    // header and not by its position.
    LevelData second(1, pages);
    EXPECT_EQ(second.targetCount, 12);
    EXPECT_EQ(second.gridColumnDatas.size(), 3u);

    // The counted rows are levels 1, 3, 4 and 5, one short of the five that a table needs.
    try {
        LevelParameters::Parse(pages);
        ADD_FAILURE() << "counted the note row as a level";
    } catch (const LevelDataError& e) {
        EXPECT_EQ(e.problem, P::TooFewLevels) << e.what();
    }
}

TEST(LevelPages, AHeaderInThePagesLastRowHasNoBlock) {
    SheetPages pages = FivePlainLevels();
    // The outer array makes the header a block of one row; without it Concat would add each header
    // cell as a row of its own. The page then ends at row 17 with nothing below that header.
    pages[0] = PageOf(Concat({LevelBlock(1), LevelBlock(2), LevelBlock(3), LevelBlock(4),
                              Json::array({Json::array({"Level 5", "2", "0", "10"})})}),
                      "Levels");
    try {
        LevelData fifth(4, pages);
        ADD_FAILURE() << "read a block past the page";
    } catch (const LevelDataError& e) {
        EXPECT_EQ(e.problem, P::TooFewColumns);
        EXPECT_EQ(e.level, 5);
    }
}

// The first level with another radius and a board of open cells around one empty border cell.
SheetPages WithRadius(int radius) {
    // Builds exactly the codes the layout asks for, with columns written last first as in
    // LevelBlock. The one "0-BORD", at the start of column 0, is needed because a board without an
    // open, empty border cell is refused.
    Json block = Json::array({Json::array({"Level 1", std::to_string(radius), "0", "10"})});
    const int columns = HexBoardLayout::ColumnCount(radius);
    for (int column = columns - 1; column >= 0; --column) {
        Json row = Json::array();
        for (int i = 0; i < HexBoardLayout::ColumnHeight(radius, column); ++i)
            row.push_back(column == 0 && i == 0 ? "0-BORD" : "0");
        block.push_back(row);
    }
    SheetPages pages = FivePlainLevels();
    pages[0] = PageOf(Concat({block, LevelBlock(2), LevelBlock(3), LevelBlock(4), LevelBlock(5)}), "Levels");
    return pages;
}

TEST(LevelPages, TheLimitsOfWhatPlaysAreAccepted) {
    // Both ends of the range must pass, with 7 as a value between them. The nearest values
    // outside, 1 and 13, are refused in BadTables.
    for (int radius : {LevelData::MinRadius, 7, LevelData::MaxRadius}) {
        SCOPED_TRACE(radius);
        EXPECT_EQ(LevelData(0, WithRadius(radius)).radius, radius);
    }
    // The limits themselves are allowed: -20 and 20 pass, while "20,5" is refused in BadTables.
    for (const char* offset : {"-20", "20", "19,5"}) {
        SCOPED_TRACE(offset);
        SheetPages pages = FivePlainLevels();
        Json rows = Concat({LevelBlock(1), LevelBlock(2), LevelBlock(3), LevelBlock(4), LevelBlock(5)});
        rows[0][2] = offset;
        pages[0] = PageOf(rows, "Levels");
        EXPECT_NO_THROW(LevelData(0, pages));
    }
}

TEST(LevelPages, TuningPage) {
    LevelParameters table;
    GameParameters tuning;
    // Set before the load so that the last check can tell whether the load wrote to this field.
    tuning.hexSideLength = 1.f;
    ASSERT_EQ(table.Load(FivePlainLevels(), tuning), std::nullopt);
    EXPECT_EQ(table.levelData.size(), 5u);
    EXPECT_EQ(tuning.lightingMaxTargetCount, 6);
    EXPECT_EQ(tuning.lightingTargetCounters, (std::vector<int>{10, 15, 20}));
    EXPECT_FLOAT_EQ(tuning.tableRotateSpeed, 2.5f);
    EXPECT_EQ(tuning.throwMatchDelay, 50);
    EXPECT_FLOAT_EQ(tuning.hexSideLength, 1.f); // never from the sheet
}

// --- a refresh that fails keeps the table -------------------------------------------------------

struct BadTable {
    const char* what;
    std::function<void(SheetPages&)> spoil;
    P problem;
    int level;         // -1 when the error names no level
    // Only the page name is expected when no single cell is to blame, as with a missing level, and
    // an empty text when the page itself does not exist.
    const char* place; // page and cell, as a person editing the sheet finds it
    // No value means there was no text to quote, as when the delay cell is erased. That differs
    // from "", which stands for a cell that is there but empty, as in "no radius cell".
    std::optional<std::string> found = std::nullopt;
};

// Takes the block by value, so the caller's copy is untouched and calls can be nested to change
// several cells. Row and cell count from 0, with row 0 as the header.
Json WithCell(Json block, size_t row, size_t cell, const char* code) {
    block[row][cell] = code;
    return block;
}

SheetPages WithLevel1(Json block) {
    SheetPages pages = FivePlainLevels();
    pages[0] = PageOf(Concat({std::move(block), LevelBlock(2), LevelBlock(3), LevelBlock(4), LevelBlock(5)}), "Levels");
    return pages;
}

// The lambda runs after this function has returned, so it must capture by copy. Only the pointer
// of code is copied, not its text, so pass string literals. Level 1 starts at the top of the page,
// which makes row 3, cell 1 the sheet cell B4.
std::function<void(SheetPages&)> Level1Cell(size_t row, size_t cell, const char* code) {
    return [=](SheetPages& p) { p = WithLevel1(WithCell(LevelBlock(1), row, cell, code)); };
}

// Cell 0 is the level's name, so codes start at cell 1. ThrowCell(4, 2, "") empties the second
// throw of level 5, which is Throws!C5.
std::function<void(SheetPages&)> ThrowCell(size_t row, size_t cell, const char* code) {
    return [=](SheetPages& p) {
        Json rows = ThrowRows(5);
        rows[row][cell] = code;
        p[1] = PageOf(rows, "Throws");
    };
}

std::function<void(SheetPages&)> TuningCell(size_t row, size_t cell, const char* text) {
    return [=](SheetPages& p) {
        Json rows = TuningRows();
        rows[row][cell] = text;
        p[2] = PageOf(rows, "Tuning");
    };
}

// The last row of level 1's block is column 0, so most cell errors are planted at B4, its second
// code. That leaves the landing cell in A4 alone, and the table cannot be refused for lacking one
// instead.
const BadTable BadTables[] = {
    {"a request failed", [](SheetPages& p) { p[1]->loaded = false; }, P::MissingPage, -1, "Throws"},
    {"no throw page", [](SheetPages& p) { p.resize(1); }, P::MissingPage, -1, ""},
    {"four levels",
     [](SheetPages& p) {
         p[0] = PageOf(Concat({LevelBlock(1), LevelBlock(2), LevelBlock(3), LevelBlock(4)}), "Levels");
     },
     P::TooFewLevels, -1, "Levels"},
    {"an empty row",
     [](SheetPages& p) {
         Json rows = Concat({LevelBlock(1), LevelBlock(2), LevelBlock(3), LevelBlock(4), LevelBlock(5)});
         // The five blocks fill rows 1 to 20, so the empty row is row 21.
         rows.push_back(Json::array());
         p[0] = PageOf(rows, "Levels");
     },
     P::RowWithoutCells, -1, "Levels!A21"},
    {"a counted row that is not the header due there",
     [](SheetPages& p) {
         Json level5 = LevelBlock(5);
         // Without the space the row still counts as a level, so the total stays at five and the
         // load gets past that check. It then fails because the header "Level 5" is due at A17 and
         // is not there.
         level5[0][0] = "Level5";
         p[0] = PageOf(Concat({LevelBlock(1), LevelBlock(2), LevelBlock(3), LevelBlock(4), level5}), "Levels");
     },
     P::NotALevelHeader, 5, "Levels!A17", "Level5"},
    // The board builder has no cell for a radius below 2, and counts columns for ever near 2^31.
    {"radius 1", Level1Cell(0, 1, "1"), P::RadiusOutOfRange, 1, "Levels!B1", "1"},
    {"radius 0", Level1Cell(0, 1, "0"), P::RadiusOutOfRange, 1, "Levels!B1", "0"},
    {"radius -2", Level1Cell(0, 1, "-2"), P::RadiusOutOfRange, 1, "Levels!B1", "-2"},
    {"radius 13", Level1Cell(0, 1, "13"), P::RadiusOutOfRange, 1, "Levels!B1", "13"},
    {"radius 2147483647", Level1Cell(0, 1, "2147483647"), P::RadiusOutOfRange, 1, "Levels!B1", "2147483647"},
    {"a radius without a number", Level1Cell(0, 1, "big"), P::BadHeader, 1, "Levels!B1", "big"},
    {"no radius cell", Level1Cell(0, 1, ""), P::BadHeader, 1, "Levels!B1", ""},
    {"a throw offset of 1e39", Level1Cell(0, 2, "1e39"), P::ThrowOffsetOutOfRange, 1, "Levels!C1", "1e39"},
    {"a throw offset of -1e39", Level1Cell(0, 2, "-1e39"), P::ThrowOffsetOutOfRange, 1, "Levels!C1", "-1e39"},
    {"a throw offset past 20", Level1Cell(0, 2, "20,5"), P::ThrowOffsetOutOfRange, 1, "Levels!C1", "20,5"},
    {"a throw offset NaN", Level1Cell(0, 2, "NaN"), P::BadHeader, 1, "Levels!C1", "NaN"},
    {"a goal of 0", Level1Cell(0, 3, "0"), P::GoalBelowOne, 1, "Levels!D1", "0"},
    {"a goal past the int range", Level1Cell(0, 3, "2147483648"), P::BadHeader, 1, "Levels!D1", "2147483648"},
    {"too few columns",
     [](SheetPages& p) {
         Json block = LevelBlock(1);
         // Removes the row of column 2. The header and two columns fill rows 1 to 3, so the
         // missing third column is reported at A4.
         block.erase(block.begin() + 1);
         p = WithLevel1(block);
     },
     P::TooFewColumns, 1, "Levels!A4"},
    {"too few codes",
     [](SheetPages& p) {
         Json block = LevelBlock(1);
         // Column 1 needs three codes at radius 2 and keeps two, so the place named is the cell
         // where the third should stand, C3.
         block[2].erase(block[2].begin() + 2);
         p = WithLevel1(block);
     },
     P::TooFewCodes, 1, "Levels!C3"},
    {"a piece code 10", Level1Cell(3, 1, "10"), P::PieceCodeOutOfRange, 1, "Levels!B4", "10"},
    {"a puppet piece 0", Level1Cell(3, 1, "PUPPET-1/0"), P::PieceCodeOutOfRange, 1, "Levels!B4", "PUPPET-1/0"},
    {"a box without pieces", Level1Cell(3, 1, "BOX-2"), P::BoxWithoutPieces, 1, "Levels!B4", "BOX-2"},
    {"a bad cell code", Level1Cell(3, 1, "1//2"), P::BadCellCode, 1, "Levels!B4", "1//2"},
    // Lost before the first throw: the fail check finds no open, empty border cell.
    {"no cell to land on", Level1Cell(3, 0, "0"), P::NoLandingCell, 1, "Levels!A1"},
    {"a border cell only at the centre, which is never built",
     [](SheetPages& p) {
         // The usual landing cell has to be filled in as a plain "0" first, or it would satisfy
         // the check and the centre cell would not be tested.
         Json block = WithCell(LevelBlock(1), 3, 0, "0");
         p = WithLevel1(WithCell(block, 2, 1, "0-BORD"));
     },
     P::NoLandingCell, 1, "Levels!A1"},
    {"a filled border cell is no landing", Level1Cell(3, 0, "4-BORD"), P::NoLandingCell, 1, "Levels!A1"},
    {"no throw row",
     [](SheetPages& p) {
         Json rows = ThrowRows(5);
         rows.erase(rows.begin() + 2);
         p[1] = PageOf(rows, "Throws");
     },
     P::NoThrows, 3, "Throws"},
    {"a throw row without codes",
     [](SheetPages& p) {
         Json rows = ThrowRows(5);
         // The row is found by its name but holds nothing after it, so the place is its first code
         // cell, B4. When the whole row is gone, as in the case above, only the page can be named.
         rows[3] = Json::array({"Level 4"});
         p[1] = PageOf(rows, "Throws");
     },
     P::NoThrows, 4, "Throws!B4"},
    {"an empty throw code", ThrowCell(4, 2, ""), P::EmptyThrowCode, 5, "Throws!C5", ""},
    {"a throw piece 0", ThrowCell(0, 1, "0/1"), P::PieceCodeOutOfRange, 1, "Throws!B1", "0/1"},
    {"a turning speed without a number", TuningCell(1, 1, "fast"), P::BadTuning, -1, "Tuning!B2", "fast"},
    {"a turning speed of 1e39", TuningCell(1, 1, "1e39"), P::BadTuning, -1, "Tuning!B2", "1e39"},
    {"a booster step list with a gap", TuningCell(0, 2, "10//20"), P::BadTuning, -1, "Tuning!C1", "10//20"},
    {"no delay cell",
     [](SheetPages& p) {
         Json rows = TuningRows();
         rows[2].erase(rows[2].begin() + 1);
         p[2] = PageOf(rows, "Tuning");
     },
     P::BadTuning, -1, "Tuning!B3"},
};

TEST(LevelTableLoad, RefusesWhatCannotBePlayedAtItsCellAndKeepsBothAssets) {
    for (const BadTable& bad : BadTables) {
        SCOPED_TRACE(bad.what);
        SheetPages pages = FivePlainLevels();
        bad.spoil(pages);

        LevelParameters table;
        GameParameters tuning;
        // A good load comes first so that there is a table and tuning to lose. The spoiled pages
        // then go into the same two objects, which must still hold the first load's values.
        ASSERT_EQ(table.Load(FivePlainLevels(), tuning), std::nullopt);
        const GameParameters before = tuning;
        std::optional<LevelDataError> error = table.Load(pages, tuning);
        // This has to be an ASSERT, because the lines below read through the optional.
        ASSERT_TRUE(error) << "accepted";
        EXPECT_EQ(error->problem, bad.problem) << error->what();
        EXPECT_EQ(error->level, bad.level) << error->what();
        EXPECT_EQ(error->Place(), bad.place) << error->what();
        EXPECT_EQ(error->found, bad.found) << error->what();
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the message begins with the place. An empty place matches any message.
        EXPECT_EQ(std::string(error->what()).rfind(std::string(bad.place), 0), 0u) << "the message starts at the cell";
        EXPECT_EQ(table.levelData.size(), 5u);
        EXPECT_EQ(table.levelData[0].throwDatas.size(), 3u);
        EXPECT_EQ(tuning.tableRotateSpeed, before.tableRotateSpeed);
        EXPECT_EQ(tuning.lightingTargetCounters, before.lightingTargetCounters);
    }
}

TEST(LevelTableLoad, TheMessageSaysWhatWasFoundAndWhatWasExpected) {
    std::optional<LevelDataError> error;
    LevelParameters table;
    GameParameters tuning;
    error = table.Load(WithLevel1(WithCell(LevelBlock(1), 2, 2, "1//2")), tuning);
    ASSERT_TRUE(error);
    // Column and row count from 0, like the indexes into gridColumnDatas and gridDatas, while the
    // sheet place counts rows from 1. Row index 2 of column 1 is therefore the cell C3.
    EXPECT_EQ(error->column, 1); // the block's second row is column 1 of three
    EXPECT_EQ(error->row, 2);
    EXPECT_STREQ(error->what(), "Levels!C3: bad cell code: found \"1//2\", expected 0, !, piece codes 1 to 9 joined "
                                "by \"/\", LOCKED-n, PUPPET-a/b or BOX-hp-a/b, each with -BORD for a border cell "
                                "(Level 1, board column 1, row 2)");
    error = table.Load(WithLevel1(WithCell(LevelBlock(1), 0, 1, "1")), tuning);
    ASSERT_TRUE(error);
    // A header cell belongs to no board column, so the message ends with the level alone.
    EXPECT_STREQ(error->what(),
                 "Levels!B1: radius out of range: found \"1\", expected the radius, a whole number from 2 to 12 "
                 "(Level 1)");
}

TEST(LevelTableLoad, CellsAreNamedAsTheSheetShowsThem) {
    struct Case {
        int row, cell;
        const char* a1;
    };
    // Column letters have no zero digit: 0 to 25 are A to Z and 26 starts again at AA. One and two
    // letters give 26 + 676 = 702 names, so 701 is ZZ and 702 is AAA. Rows are shown one higher,
    // so row 9 with cell 27 is AB10.
    const Case Cases[] = {{0, 0, "A1"},    {2, 25, "Z3"},   {0, 26, "AA1"},
                          {9, 27, "AB10"}, {0, 701, "ZZ1"}, {0, 702, "AAA1"}};
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.a1);
        EXPECT_EQ(A1(c.row, c.cell), c.a1);
    }
}

TEST(LevelTableLoad, ShippedTablePlays) {
    SheetPages pages = SheetPageFiles::Load(SheetPageFiles::BuiltInPageNames);
    LevelParameters table;
    GameParameters tuning;
    ASSERT_EQ(table.Load(pages, tuning), std::nullopt);
    ASSERT_GE(table.levelData.size(), 6u);
    const LevelData& first = table.levelData[0];
    // the arrow hint points at Grids[14]: it must exist and be free
    std::vector<HexCellPlace> places = HexBoardLayout::Places(first.radius, 1.f);
    // Index 14 needs at least 15 places, and the test must stop here if there are fewer, since the
    // next line uses that index.
    ASSERT_GT(places.size(), 14u);
    // Places lists the built cells in one flat sequence; each entry's column and row lead back to
    // the code that the level data holds for that cell.
    const GridData& hinted = first.gridColumnDatas[places[14].column].gridDatas[places[14].row];
    EXPECT_TRUE(!hinted.isClosed && hinted.items.empty() && !hinted.isBox && !hinted.isLockedObject &&
                !hinted.isPuppet);
    EXPECT_FALSE(tuning.lightingTargetCounters.empty());
    EXPECT_GT(tuning.tableRotateSpeed, 0.f);
}

} // namespace

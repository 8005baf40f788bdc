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

struct CellCase {
    const char* code;
    std::optional<P> error;
    Kind kind = Kind::Open;
    bool border = false;
    std::vector<int> pieces = {}; // stack bottom first, puppet in dispensing order, box bottom first
    int count = 0;                // locked count, box hit points
};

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
        if (c.error) {
            try {
                GridData cell{std::string(c.code)};
                ADD_FAILURE() << "parsed";
            } catch (const LevelDataError& e) {
                EXPECT_EQ(e.problem, *c.error) << e.what();
                EXPECT_EQ(e.code, c.code);
            }
            continue;
        }
        GridData cell{std::string(c.code)};
        EXPECT_EQ(cell.isClosed, c.kind == Kind::Closed);
        EXPECT_EQ(cell.isBorder, c.border);
        EXPECT_EQ(cell.isLockedObject, c.kind == Kind::Locked);
        EXPECT_EQ(cell.isPuppet, c.kind == Kind::Puppet);
        EXPECT_EQ(cell.isBox, c.kind == Kind::Box);
        EXPECT_EQ(cell.items, c.kind == Kind::Stack ? c.pieces : std::vector<int>{});
        EXPECT_EQ(cell.puppetObjectValue, c.kind == Kind::Puppet ? c.pieces : std::vector<int>{});
        EXPECT_EQ(cell.boxObjectValue, c.kind == Kind::Box ? c.pieces : std::vector<int>{});
        EXPECT_EQ(cell.lockedObjectValue, c.kind == Kind::Locked ? c.count : 0);
        EXPECT_EQ(cell.boxHealth, c.kind == Kind::Box ? c.count : 0);
    }
}

TEST(ThrowCodes, ReadTopFirstAndLogBadCodes) {
    EXPECT_EQ(ThrowData("9").items, std::vector<int>{9});
    EXPECT_EQ(ThrowData("1/2").items, (std::vector<int>{2, 1}));
    EXPECT_EQ(ThrowData("3/3/1").items, (std::vector<int>{1, 3, 3}));

    for (const char* bad : {"", "1//2", "x"}) {
        SCOPED_TRACE(bad);
        engine::LogCapture log;
        EXPECT_THROW(ThrowData{std::string(bad)}, Pelta::FormatError);
        EXPECT_TRUE(log.ContainsError(std::string("EXCELL PARSE ERROR: ") + bad));
    }
}

// --- pages ------------------------------------------------------------------------------------

// A page as the service's reply would fill it.
std::shared_ptr<Pelta::Page> PageOf(Json rows) {
    return SheetPageFiles::FromReply(engine::JsonNode(Json{{"values", std::move(rows)}}));
}

// A small playable level of radius 2: columns of 2, 3 and 2 codes, written last column first.
Json LevelBlock(int number, int goal = 10) {
    return Json::array({
        Json::array({"Level " + std::to_string(number), "2", "-3,5", std::to_string(goal)}),
        Json::array({"1-BORD", "2"}),    // column 2
        Json::array({"0", "10", "3/3"}), // column 1: its middle code is never built nor checked
        Json::array({"BORD-0", "9/1"}),  // column 0
    });
}

Json Concat(std::initializer_list<Json> blocks) {
    Json rows = Json::array();
    for (const Json& block : blocks)
        for (const Json& row : block)
            rows.push_back(row);
    return rows;
}

Json ThrowRows(int levels) {
    Json rows = Json::array();
    for (int n = 1; n <= levels; ++n)
        rows.push_back(Json::array({"Level " + std::to_string(n), "1", "2/1", "9"}));
    return rows;
}

Json TuningRows() {
    return Json::array(
        {Json::array({"Lighting", "6", "10/15/20"}), Json::array({"Rotate", "2,5"}), Json::array({"Delay", "50"})});
}

SheetPages FivePlainLevels() {
    return {PageOf(Concat({LevelBlock(1), LevelBlock(2), LevelBlock(3), LevelBlock(4), LevelBlock(5)})),
            PageOf(ThrowRows(5)), PageOf(TuningRows())};
}

TEST(LevelPages, ReadHeaderColumnsLastFirstAndThrows) {
    SheetPages pages = FivePlainLevels();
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
    pages[0] = PageOf(Concat({block, LevelBlock(2), LevelBlock(3), LevelBlock(4), LevelBlock(5)}));

    LevelData level(0, pages);
    ASSERT_EQ(level.gridColumnDatas.size(), 4u);
    EXPECT_EQ(level.gridColumnDatas[3].gridDatas[0].items, std::vector<int>{7}); // never built
    EXPECT_EQ(level.gridColumnDatas[2].gridDatas[0].items, std::vector<int>{1});
    EXPECT_NO_THROW(level.Validate(1));
}

TEST(LevelPages, HeaderAnywhereInARowAndThrowRowBySubstring) {
    SheetPages pages = FivePlainLevels();
    // "Level 2" in cell 4 still heads level 2 on page 0, but the row is not counted as a level
    Json level2 = LevelBlock(2, 12);
    level2[0] = Json::array({"note", "2", "0", "12", "Level 2"});
    pages[0] = PageOf(Concat({LevelBlock(1), LevelBlock(3), LevelBlock(4), LevelBlock(5), level2}));
    // a row "Level 12" before "Level 1" on page 1 gives level 1 its throws
    Json throws = ThrowRows(5);
    throws.insert(throws.begin(), Json::array({"Level 12", "5/5"}));
    pages[1] = PageOf(throws);

    LevelData first(0, pages);
    ASSERT_EQ(first.throwDatas.size(), 1u);
    EXPECT_EQ(first.throwDatas[0].items, (std::vector<int>{5, 5}));
    LevelData second(1, pages);
    EXPECT_EQ(second.targetCount, 12);
    EXPECT_EQ(second.gridColumnDatas.size(), 3u);

    try {
        LevelParameters::Parse(pages);
        ADD_FAILURE() << "counted the note row as a level";
    } catch (const LevelDataError& e) {
        EXPECT_EQ(e.problem, P::TooFewLevels) << e.what();
    }
}

TEST(LevelPages, AHeaderInThePagesLastRowHasNoBlock) {
    SheetPages pages = FivePlainLevels();
    pages[0] = PageOf(Concat({LevelBlock(1), LevelBlock(2), LevelBlock(3), LevelBlock(4),
                              Json::array({Json::array({"Level 5", "2", "0", "10"})})}));
    try {
        LevelData fifth(4, pages);
        ADD_FAILURE() << "read a block past the page";
    } catch (const LevelDataError& e) {
        EXPECT_EQ(e.problem, P::TooFewColumns);
        EXPECT_EQ(e.level, 5);
    }
}

TEST(LevelPages, TuningPage) {
    GameParameters tuning;
    tuning.hexSideLength = 1.f;
    ASSERT_TRUE(tuning.Load(FivePlainLevels()));
    EXPECT_EQ(tuning.lightingMaxTargetCount, 6);
    EXPECT_EQ(tuning.lightingTargetCounters, (std::vector<int>{10, 15, 20}));
    EXPECT_FLOAT_EQ(tuning.tableRotateSpeed, 2.5f);
    EXPECT_EQ(tuning.throwMatchDelay, 50);
    EXPECT_FLOAT_EQ(tuning.hexSideLength, 1.f); // never from the sheet

    // one bad value changes nothing
    SheetPages pages = FivePlainLevels();
    pages[2] = PageOf(Json::array(
        {Json::array({"Lighting", "3", "1/2"}), Json::array({"Rotate", "fast"}), Json::array({"Delay", "10"})}));
    engine::LogCapture log;
    EXPECT_FALSE(tuning.Load(pages));
    EXPECT_EQ(tuning.lightingMaxTargetCount, 6);
    EXPECT_EQ(tuning.throwMatchDelay, 50);
    EXPECT_TRUE(log.ContainsError("Game parameters not loaded"));

    // a refresh changes the table and the tuning together: a bad page keeps both
    LevelParameters table;
    EXPECT_FALSE(table.Load(pages));
    EXPECT_TRUE(table.levelData.empty());
    SheetPages badLevels = FivePlainLevels();
    badLevels[1]->loaded = false;
    EXPECT_FALSE(tuning.Load(badLevels));
    EXPECT_EQ(tuning.lightingMaxTargetCount, 6);
}

// --- a refresh that fails keeps the table -------------------------------------------------------

struct BadTable {
    const char* what;
    std::function<void(SheetPages&)> spoil;
    P problem;
    int level; // -1 when the error names no level
};

Json WithCell(Json block, size_t row, size_t cell, const char* code) {
    block[row][cell] = code;
    return block;
}

SheetPages WithLevel1(Json block) {
    SheetPages pages = FivePlainLevels();
    pages[0] = PageOf(Concat({std::move(block), LevelBlock(2), LevelBlock(3), LevelBlock(4), LevelBlock(5)}));
    return pages;
}

const BadTable BadTables[] = {
    {"a request failed", [](SheetPages& p) { p[1]->loaded = false; }, P::MissingPage, -1},
    {"no throw page", [](SheetPages& p) { p.resize(1); }, P::MissingPage, -1},
    {"four levels",
     [](SheetPages& p) {
         p[0] = PageOf(Concat({LevelBlock(1), LevelBlock(2), LevelBlock(3), LevelBlock(4)}));
     },
     P::TooFewLevels, -1},
    {"an empty row",
     [](SheetPages& p) {
         Json rows = Concat({LevelBlock(1), LevelBlock(2), LevelBlock(3), LevelBlock(4), LevelBlock(5)});
         rows.push_back(Json::array());
         p[0] = PageOf(rows);
     },
     P::RowWithoutCells, -1},
    {"a goal of 0", [](SheetPages& p) { p = WithLevel1(LevelBlock(1, 0)); }, P::GoalBelowOne, 1},
    {"a radius without a number", [](SheetPages& p) { p = WithLevel1(WithCell(LevelBlock(1), 0, 1, "big")); },
     P::BadHeader, 1},
    {"too few columns",
     [](SheetPages& p) {
         Json block = LevelBlock(1);
         block.erase(block.begin() + 1);
         p = WithLevel1(block);
     },
     P::TooFewColumns, 1},
    {"too few codes",
     [](SheetPages& p) {
         Json block = LevelBlock(1);
         block[2].erase(block[2].begin() + 2);
         p = WithLevel1(block);
     },
     P::TooFewCodes, 1},
    {"a piece code 10", [](SheetPages& p) { p = WithLevel1(WithCell(LevelBlock(1), 3, 1, "10")); },
     P::PieceCodeOutOfRange, 1},
    {"a puppet piece 0", [](SheetPages& p) { p = WithLevel1(WithCell(LevelBlock(1), 3, 1, "PUPPET-1/0")); },
     P::PieceCodeOutOfRange, 1},
    {"a box without pieces", [](SheetPages& p) { p = WithLevel1(WithCell(LevelBlock(1), 3, 1, "BOX-2")); },
     P::BoxWithoutPieces, 1},
    {"a bad cell code", [](SheetPages& p) { p = WithLevel1(WithCell(LevelBlock(1), 3, 1, "1//2")); }, P::BadCellCode,
     1},
    {"no throw row",
     [](SheetPages& p) {
         Json rows = ThrowRows(5);
         rows.erase(rows.begin() + 2);
         p[1] = PageOf(rows);
     },
     P::NoThrows, 3},
    {"a throw row without codes",
     [](SheetPages& p) {
         Json rows = ThrowRows(5);
         rows[3] = Json::array({"Level 4"});
         p[1] = PageOf(rows);
     },
     P::NoThrows, 4},
    {"an empty throw code",
     [](SheetPages& p) {
         Json rows = ThrowRows(5);
         rows[4][2] = "";
         p[1] = PageOf(rows);
     },
     P::EmptyThrowCode, 5},
    {"a throw piece 0",
     [](SheetPages& p) {
         Json rows = ThrowRows(5);
         rows[0][1] = "0/1";
         p[1] = PageOf(rows);
     },
     P::PieceCodeOutOfRange, 1},
};

TEST(LevelTableLoad, RejectsBadContentAndKeepsTheTable) {
    for (const BadTable& bad : BadTables) {
        SCOPED_TRACE(bad.what);
        SheetPages pages = FivePlainLevels();
        bad.spoil(pages);
        try {
            LevelParameters::Parse(pages);
            ADD_FAILURE() << "accepted";
        } catch (const LevelDataError& e) {
            EXPECT_EQ(e.problem, bad.problem) << e.what();
            EXPECT_EQ(e.level, bad.level) << e.what();
        }

        LevelParameters table;
        ASSERT_TRUE(table.Load(FivePlainLevels()));
        engine::LogCapture log;
        EXPECT_FALSE(table.Load(pages));
        EXPECT_EQ(table.levelData.size(), 5u);
        EXPECT_EQ(table.levelData[0].throwDatas.size(), 3u);
        EXPECT_TRUE(log.ContainsError("Level table not loaded"));
    }
}

TEST(LevelTableLoad, ErrorNamesTheCell) {
    SheetPages pages = WithLevel1(WithCell(LevelBlock(1), 2, 2, "1//2"));
    try {
        LevelParameters::Parse(pages);
        FAIL() << "accepted";
    } catch (const LevelDataError& e) {
        EXPECT_EQ(e.column, 1); // the block's second row is column 1 of three
        EXPECT_EQ(e.row, 2);
        EXPECT_EQ(e.code, "1//2");
        EXPECT_NE(std::string(e.what()).find("Level 1"), std::string::npos) << e.what();
    }
}

TEST(LevelTableLoad, ShippedTablePlays) {
    SheetPages pages = SheetPageFiles::Load(SheetPageFiles::BuiltInPageNames);
    LevelParameters table;
    ASSERT_TRUE(table.Load(pages));
    ASSERT_GE(table.levelData.size(), 6u);
    const LevelData& first = table.levelData[0];
    // the arrow hint points at Grids[14]: it must exist and be free
    std::vector<HexCellPlace> places = HexBoardLayout::Places(first.radius, 1.f);
    ASSERT_GT(places.size(), 14u);
    const GridData& hinted = first.gridColumnDatas[places[14].column].gridDatas[places[14].row];
    EXPECT_TRUE(!hinted.isClosed && hinted.items.empty() && !hinted.isBox && !hinted.isLockedObject &&
                !hinted.isPuppet);
    GameParameters tuning;
    EXPECT_TRUE(tuning.Load(pages));
    EXPECT_FALSE(tuning.lightingTargetCounters.empty());
    EXPECT_GT(tuning.tableRotateSpeed, 0.f);
}

} // namespace

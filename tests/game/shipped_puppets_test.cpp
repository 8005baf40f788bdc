// The puppet cells of the shipped levels, over several seeds of their neighbour choice: when the
// board is whole every cell holds exactly what the level data gives it, and a puppet feeds only a
// neighbour that the level data leaves open and empty ("0").
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/random.h"
#include "framework/save/save_controller.h"
#include "game/objects/grid_item.h"
#include "game/objects/i_item_base.h"
#include "game/objects/puppet_grid_item.h"
#include "tests/game/game_fixture.h"

namespace {

using engine::Ref;

// The helpers pair a live cell with its entry in the level data, so the test can compare what the
// scene built with what the level asked for.
class ShippedPuppets : public game_test::GameFixture {
protected:
    // shapeIndex selects the column and index the entry within it. at() checks bounds, so a cell
    // without an entry throws instead of reading stray memory.
    static const GridData& Designed(const GridItem& cell) {
        return LevelManager::Instance()->LevelData().gridColumnDatas.at(cell.shapeIndex).gridDatas.at(cell.index);
    }
    // An empty item list is not enough: a closed, locked, puppet or box cell may list no items
    // either, so each flag is tested too.
    static bool OpenAndEmpty(const GridData& data) {
        return !data.isClosed && data.items.empty() && !data.isLockedObject && !data.isPuppet && !data.isBox;
    }
    // Keeps the order of the pieces, so comparing with the level data also catches a stack with
    // the right values in the wrong order.
    static std::vector<int> Values(const GridItem& cell) {
        std::vector<int> values;
        for (const auto& piece : cell.items)
            values.push_back(piece->Value);
        return values;
    }
    static PuppetGridItem* PuppetOf(const GridItem& cell) {
        return cell.gameObject().GetComponentInChildren<PuppetGridItem>(true);
    }
    // Returns zero-based indices in rising order, each once. Since i only grows, looking at the
    // last entry is enough: with two puppets in level index 3, the first adds 3 and the second
    // finds it at the back.
    static std::vector<int> LevelsWithPuppets() {
        std::vector<int> found;
        const auto& table = GameAssets::LevelTable()->levelData;
        for (size_t i = 0; i < table.size(); ++i)
            for (const GridColumnData& column : table[i].gridColumnDatas)
                for (const GridData& data : column.gridDatas)
                    if (data.isPuppet && (found.empty() || found.back() != static_cast<int>(i)))
                        found.push_back(static_cast<int>(i));
        return found;
    }
};

TEST_F(ShippedPuppets, FeedOnlyTheOpenCellsAndSpoilNoDesignedStack) {
    const std::vector<int> levels = LevelsWithPuppets();
    // Without this, a table with no puppets would skip the loops and pass with nothing checked.
    ASSERT_FALSE(levels.empty());
    for (int index : levels)
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(fmt::format("level {}, seed {}", index + 1, seed));
            Restart();
            // Seeded after the restart and before the scene loads, so random choices made while
            // loading repeat for a given seed.
            engine::Random::InitState(seed);
            Pelta::SaveController::SetLevel(index);
            LoadGameScene();
            bool whole = false;
            LevelEventHandler::OnTableInitialized.Add([&whole] { whole = true; });
            // Stops at the moment the board reports itself whole, so the stacks are compared
            // before the frames below let the puppets feed.
            ASSERT_TRUE(StepUntil([&whole] { return whole; }));

            std::vector<Ref<GridItem>> puppets;
            for (const Ref<GridItem>& cell : LevelManager::Instance()->Grids()) {
                const GridData& data = Designed(*cell);
                SCOPED_TRACE(cell->gameObject().name);
                EXPECT_EQ(Values(*cell), data.items) << "as designed when the board is whole";
                EXPECT_EQ(cell->IsLocked, data.isLockedObject);
                EXPECT_EQ(cell->IsPuppet, data.isPuppet);
                EXPECT_EQ(cell->IsBox, data.isBox);
                // Picked by the level data, not by the cell's own flag, so a cell that failed to
                // become a puppet is still followed.
                if (data.isPuppet) puppets.push_back(cell);
            }

            // the first feeds: each goes to a neighbour the level leaves open, and every such
            // neighbour gets one
            std::vector<std::string> left;
            // Same order as puppets: left[p] is the last text seen on puppets[p].
            for (const Ref<GridItem>& cell : puppets)
                left.push_back(PuppetOf(*cell)->text->text);
            // Holds addresses for lookup and does not dereference them. A neighbour fed several
            // times counts once.
            std::set<const GridItem*> fed;
            for (int frame = 0; frame < 120; ++frame) {
                Step();
                for (size_t p = 0; p < puppets.size(); ++p) {
                    // A cell or its puppet can go away while frames run, so both are tested before
                    // use.
                    PuppetGridItem* puppet = puppets[p] ? PuppetOf(*puppets[p]) : nullptr;
                    // A changed text is the sign of a feed. Storing the new text below keeps the
                    // same feed from being counted again in the next frame.
                    if (!puppet || puppet->text->text == left[p]) continue;
                    left[p] = puppet->text->text;
                    // Read in the frame the text changed, while the selection still belongs to
                    // that feed.
                    const GridItem* neighbour = puppet->SelectedNeighbour();
                    ASSERT_NE(neighbour, nullptr);
                    fed.insert(neighbour);
                    EXPECT_TRUE(OpenAndEmpty(Designed(*neighbour)))
                        << puppets[p]->gameObject().name << " fed " << neighbour->gameObject().name;
                }
            }
            // The reverse check: above, each feed had to reach an open cell; here, each open cell
            // still selected must have been fed. Puppets that are gone or have no such neighbour
            // are skipped.
            for (const Ref<GridItem>& cell : puppets) {
                const PuppetGridItem* puppet = PuppetOf(*cell);
                const GridItem* neighbour = puppet ? puppet->SelectedNeighbour() : nullptr;
                if (!neighbour || !OpenAndEmpty(Designed(*neighbour))) continue;
                EXPECT_TRUE(fed.count(neighbour)) << "the open neighbour of " << cell->gameObject().name << " is fed";
            }
        }
}

} // namespace

/*
 * Fills the tuning values from one of two sources, a spreadsheet page or a JSON asset, and reports
 * bad input in a different way for each. Parse reads fixed cells and throws an error placed at the
 * bad one, while FromJson checks field types first, then reads, and answers nullopt with a reason.
 * Parse works on its own copy of the base, so a throw halfway leaves the caller's tuning as it
 * was.
 */
#include "game/params/game_parameters.h"

#include <cmath>

#include <fmt/format.h>

#include "framework/static/extensions/string_extensions.h"
#include "game/params/level_data_error.h"
#include "game/params/sheet_rows.h"

namespace {

// One cell of the tuning page, with the error that names it.
struct TuningCell {
    // Held by reference, so the page must outlive this object. Its columns vector is indexed by
    // sheet row, and that entry's value by cell.
    const Pelta::Page& page;
    size_t row, cell;
    const char* expected;

    LevelDataError Error(std::optional<std::string> found) const {
        return LevelDataError(LevelDataProblem::BadTuning, expected, std::move(found))
            .At(page.name, static_cast<int>(row), static_cast<int>(cell));
    }
    // The row is tested before the cell and the cell before its content, so a short page, a short
    // row and an unset cell end in the same error, one with no found text.
    const std::string& Text() const {
        if (row >= page.columns.size() || cell >= page.columns[row].value.size() || !page.columns[row].value[cell])
            throw Error(std::nullopt);
        return *page.columns[row].value[cell];
    }
    // The two parse errors become a placed error that quotes the text; anything else the parser
    // throws passes through.
    template <class Parse> auto Read(Parse parse) const {
        const std::string& text = Text();
        try {
            return parse(text);
        } catch (const Pelta::FormatError&) {
            throw Error(text);
        } catch (const Pelta::OverflowError&) {
            throw Error(text);
        }
    }
};

} // namespace

GameParameters GameParameters::Parse(const SheetPages& pages, GameParameters base) {
    using namespace Pelta::StringExtensions;
    const Pelta::Page& page = SheetRows::PageAt(pages, 2);
    base.lightingMaxTargetCount = TuningCell{page, 0, 1, "the booster's most targets, a whole number"}.Read(
        [](const std::string& t) { return PeToInt(t); });
    base.lightingTargetCounters =
        TuningCell{page, 0, 2, "the booster's charge steps, whole numbers joined by \"/\""}.Read(
            [](const std::string& t) { return PeToArray<int>(t, "/"); });
    const TuningCell speed{page, 1, 1, "the table's turning speed, a finite number"};
    base.tableRotateSpeed = speed.Read([](const std::string& t) { return PeToFloat(t); });
    // An infinite or NaN speed is refused as bad tuning too, quoting the cell's text.
    if (!std::isfinite(base.tableRotateSpeed)) throw speed.Error(speed.Text());
    base.throwMatchDelay = TuningCell{page, 2, 1, "the pause before a landed stack's match, whole milliseconds"}.Read(
        [](const std::string& t) { return PeToInt(t); });
    return base;
}

std::optional<GameParameters> GameParameters::FromJson(const engine::JsonNode& node, std::string* whyNot) {
    auto refuse = [whyNot](std::string why) {
        if (whyNot) *whyNot = std::move(why);
        return std::nullopt;
    };
    if (!node.IsObject()) return refuse("it is not a JSON object");
    // Only fields that are present are type-checked; a missing one gets its default in the reads
    // below.
    for (const char* name : {"throwMatchDelay", "hexSideLength", "lightingMaxTargetCount", "tableRotateSpeed"})
        if (node.Has(name) && !node[name].IsNumber()) return refuse(fmt::format("\"{}\" is not a number", name));
    const engine::JsonNode counters = node["lightingTargetCounters"];
    if (!counters.IsMissing()) {
        bool numbers = counters.IsArray();
        for (engine::JsonNode counter : counters)
            numbers = numbers && counter.IsNumber();
        if (!numbers) return refuse("\"lightingTargetCounters\" is not a list of numbers");
    }

    GameParameters p;
    p.throwMatchDelay = node["throwMatchDelay"].AsInt(p.throwMatchDelay);
    p.hexSideLength = node["hexSideLength"].AsFloat(p.hexSideLength);
    p.lightingMaxTargetCount = node["lightingMaxTargetCount"].AsInt(p.lightingMaxTargetCount);
    // The list is replaced rather than extended, and an empty array is accepted.
    if (counters.IsArray()) {
        p.lightingTargetCounters.clear();
        for (engine::JsonNode counter : counters)
            p.lightingTargetCounters.push_back(counter.AsInt());
    }
    p.tableRotateSpeed = node["tableRotateSpeed"].AsFloat(p.tableRotateSpeed);
    // The negated comparison also refuses NaN, since NaN > 0 is false.
    if (!(p.hexSideLength > 0.f) || !std::isfinite(p.hexSideLength))
        return refuse(fmt::format("\"hexSideLength\" is {}, not a length above 0", p.hexSideLength));
    return p;
}

/*
 * Defines the board's colours and makes its materials. Each material accessor keeps its result in
 * a function-local static, built on the first call and handed out again afterwards, so its callers
 * share one object and must not change it for a single piece or cell. Glossy and Glowing set the
 * finishes that several of them have in common.
 */
#include "app/prefabs/board_look.h"

#include <array>

using engine::Color;
using engine::Material;

namespace {

// Eight colours a player tells apart at a glance, also on a small phone.
constexpr std::array<uint32_t, BoardLook::ColourCount> Palette{
    0xE84545, // 1 red
    0xF58A2A, // 2 orange
    0xF6D13A, // 3 yellow
    0x4CC25A, // 4 green
    0x34C3D8, // 5 cyan
    0x3D6FE0, // 6 blue
    0x9B59D6, // 7 purple
    0xEE6FB0, // 8 pink
};

std::shared_ptr<Material> Glossy(const char* name, Color colour) {
    auto material = Material::Create(name, colour);
    material->shine = 0.55f;
    material->smoothness = 0.75f;
    return material;
}

} // namespace

// Values count from 1 and the array from 0, so 3 reads entry 2, yellow. A value of 0 turns into a
// huge index in the cast, and at() throws for it just as it does for 9.
Color BoardLook::PieceColour(int value) {
    return Color::Hex(Palette.at(static_cast<size_t>(value - 1)));
}

// The list is static, so the returned reference stays valid. Piece hands out these same objects: a
// joker that takes entry 2 shares its material with the yellow pieces.
const std::vector<std::shared_ptr<Material>>& BoardLook::PieceMaterials() {
    static const std::vector<std::shared_ptr<Material>> materials = [] {
        std::vector<std::shared_ptr<Material>> made;
        for (int value = 1; value <= ColourCount; ++value)
            made.push_back(Glossy("Piece", PieceColour(value)));
        return made;
    }();
    return materials;
}

std::shared_ptr<Material> BoardLook::Piece(int value) {
    return PieceMaterials().at(static_cast<size_t>(value - 1));
}

std::shared_ptr<Material> BoardLook::Joker() {
    static const std::shared_ptr<Material> joker = [] {
        auto material = Glossy("Joker", Color::Hex(0xFFF1C4));
        // Replaces the 0.55 that Glossy has just set, so it must come after that call.
        material->shine = 1.f;
        material->iridescence = 0.8f;
        material->emission = Color::Hex(0x2A2210);
        return material;
    }();
    return joker;
}

// The first list keys the colour and the second the alpha, each against time: the trail starts
// solid in the given colour and ends white and fully faded.
engine::Gradient BoardLook::Trail(Color colour) {
    return engine::Gradient({{colour, 0.f}, {Color::white(), 1.f}}, {{1.f, 0.f}, {0.f, 1.f}});
}

const std::vector<std::shared_ptr<Material>>& BoardLook::OpenCell() {
    static const std::vector<std::shared_ptr<Material>> cell{Material::Create("CellWalls", Color::Hex(0x46557A)),
                                                             Glossy("CellTop", Color::Hex(0x8796BE))};
    return cell;
}

// Same order as OpenCell, walls then top, so a cell can swap one list for the other on the same
// mesh.
const std::vector<std::shared_ptr<Material>>& BoardLook::LockedCell() {
    static const std::vector<std::shared_ptr<Material>> cell{Material::Create("LockedWalls", Color::Hex(0x34343E)),
                                                             Material::Create("LockedTop", Color::Hex(0x5C5C6A))};
    return cell;
}

Color BoardLook::MarkerColour() {
    return Color::Hex(0x9DFFE6);
}

namespace {

// Unlit: black under the light, the colour all emission, so it shows the same from any side.
std::shared_ptr<Material> Glowing(const char* name, float alpha) {
    auto material = Material::Create(name, Color(0.f, 0.f, 0.f, alpha));
    material->emission = BoardLook::MarkerColour();
    material->shine = 0.f;
    // Only an alpha below 1 turns blending on: the outline at 1 stays opaque, the fill at 0.55 and
    // the beam at 0.4 let the board show through.
    material->transparent = alpha < 1.f;
    return material;
}

} // namespace

std::shared_ptr<Material> BoardLook::Marker() {
    static const std::shared_ptr<Material> marker = Glowing("Marker", 1.f);
    return marker;
}

std::shared_ptr<Material> BoardLook::MarkerFill() {
    static const std::shared_ptr<Material> fill = Glowing("MarkerFill", 0.55f);
    return fill;
}

std::shared_ptr<Material> BoardLook::Beam() {
    static const std::shared_ptr<Material> beam = Glowing("MarkerBeam", 0.4f);
    return beam;
}

std::shared_ptr<Material> BoardLook::BorderRim() {
    static const std::shared_ptr<Material> rim = [] {
        auto material = Material::Create("BorderRim", Color::Hex(0xD2AE68));
        material->emission = Color::Hex(0x181206);
        material->shine = 0.2f;
        return material;
    }();
    return rim;
}

std::shared_ptr<Material> BoardLook::Table() {
    static const std::shared_ptr<Material> table = [] {
        auto material = Material::Create("Table", Color::Hex(0x2B3252));
        material->shine = 0.2f;
        return material;
    }();
    return table;
}

std::shared_ptr<Material> BoardLook::Glow() {
    static const std::shared_ptr<Material> glow = [] {
        auto material = Material::Create("Glow", Color(0.55f, 0.7f, 1.f, 0.35f));
        material->emission = Color::Hex(0x304880);
        // Set by hand to go with the alpha of 0.35, as this material is not made by Glowing.
        material->transparent = true;
        return material;
    }();
    return glow;
}

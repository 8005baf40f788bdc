// app/scenes/test_scene.h
// A stand-alone showcase of the presentation layer, with no game rules: a hexagonal board of
// bevelled cells on a round table, each cell holding a stack of pieces in the eight colours and
// the shining joker, a title, a counter and a button. Dragging (off the interface) turns the
// table; the button reshuffles the stacks with a burst and a click. The frame benchmark and the
// window test use it; it is not part of the game's build list.
//   SceneManager::SetBuildList({{"Test", [] { TestScene::Compose(); }}});
#pragma once

namespace TestScene {

struct Options {
    int radius = 5;        // rings around the centre cell: 5 gives 91 cells
    int piecesPerCell = 0; // 0: a seeded mix of 1 to 5; otherwise every stack has this many
    unsigned seed = 7;
};

void Compose(const Options& options = {});

} // namespace TestScene

// app/scenes/loading_scene.h
// The loading scene (build index 0): what the player sees for the moment start-up takes, the
// audio and the ad timer that stay for the whole run, and the start-up itself: the spreadsheet
// connector, its loader over the shared level table and tuning, and the controller that waits
// for the analytics SDK and then loads the game scene. A spreadsheet refresh runs only when the
// user's settings override names a spreadsheet; everyone else starts at once on the built-in
// levels. The scene owns what it creates; the kept objects move to the persistent roots.
//   SceneManager::SetBuildList(Scenes::BuildList());   // scene 0 is this one
#pragma once

namespace LoadingScene {

// The developer cheat panel comes with builds that keep their asserts (debug and test builds).
#ifdef NDEBUG
inline constexpr bool DevelopmentBuild = false;
#else
inline constexpr bool DevelopmentBuild = true;
#endif

void Compose();

} // namespace LoadingScene

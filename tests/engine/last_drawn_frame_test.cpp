// Whether a frame would put new pixels on screen: a still scene draws once, and each kind of
// change that shows (a transform, a look changed in place, the camera, the interface, a text,
// particles, a tween) draws again; the clock alone does not, unless an animated look is drawn.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/render/camera.h"
#include "engine/render/last_drawn_frame.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/sprite_renderer.h"
#include "engine/screen.h"
#include "engine/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/engine/runtime_fixture.h"

namespace engine {
namespace {

// A stand-in for the backend's text layout: one vertex a character, placed by the label's
// command, so two different texts lay out differently.
std::vector<QuadVertex> LayOutTexts(const RenderFrame& f) {
    std::vector<QuadVertex> glyphs;
    for (const DrawCommand& cmd : f.commands) {
        if (cmd.kind != DrawKind::Text) continue;
        float x = 0.f;
        for (char c : cmd.text->text)
            glyphs.push_back(
                {cmd.model.MultiplyPoint({x += cmd.text->fontSize, 0, 0}), {0, 0}, static_cast<uint32_t>(c)});
    }
    return glyphs;
}

// The cases' changes reach into the scene, so its parts are public.
class LastDrawnFrameTest : public test::RuntimeFixture {
public:
    void SetUp() override {
        RenderPipeline::SetBuildHeadless(true);
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->transform().SetPosition({0, 10, -10});
        camera->transform().SetEulerAngles({45, 0, 0});
        light = GameObject::Create("Light")->AddComponent<Light>();
        look = Material::Create("Cell", Color::gray());
        cell = GameObject::Create("Cell")->AddComponent<MeshRenderer>();
        cell->mesh = Mesh::HexPrism();
        cell->SetMaterial(look);
        sprite = GameObject::Create("Glow")->AddComponent<SpriteRenderer>();
        sparks = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
        sparks->playOnAwake = false;
        sparks->rateOverTime = 0.f;
        GameObject* ui = GameObject::Create("Canvas");
        ui->AddComponent<RectTransform>();
        ui->AddComponent<Canvas>();
        GameObject* panel = GameObject::Create("Panel", &ui->transform());
        panel->AddComponent<RectTransform>()->SetSizeDelta({200, 80});
        image = panel->AddComponent<Image>();
        GameObject* caption = GameObject::Create("Caption", &panel->transform());
        caption->AddComponent<RectTransform>()->SetSizeDelta({200, 80});
        label = caption->AddComponent<Text>();
        label->text = "Level 02";
    }
    void TearDown() override { RenderPipeline::SetBuildHeadless(false); }

    // Runs one frame and asks whether it would draw.
    bool Changed() {
        Step();
        const RenderFrame& f = RenderPipeline::LastFrame();
        std::vector<QuadVertex> glyphs = LayOutTexts(f);
        std::vector<uint32_t> glyphTextures(f.commands.size(), 7);
        return lastDrawn.Changed(f, glyphs, glyphTextures);
    }

    LastDrawnFrame lastDrawn;
    Camera* camera = nullptr;
    Light* light = nullptr;
    std::shared_ptr<Material> look;
    MeshRenderer* cell = nullptr;
    SpriteRenderer* sprite = nullptr;
    ParticleSystem* sparks = nullptr;
    Image* image = nullptr;
    Text* label = nullptr;
};

TEST_F(LastDrawnFrameTest, StillSceneDrawsOnceWhateverTheClock) {
    EXPECT_TRUE(Changed());
    for (int i = 0; i < 30; ++i)
        EXPECT_FALSE(Changed()) << "frame " << i; // time moves on, the pixels do not
    lastDrawn.Forget();
    EXPECT_TRUE(Changed());
    EXPECT_FALSE(Changed());
}

TEST_F(LastDrawnFrameTest, EveryVisibleChangeDrawsAgain) {
    struct Case {
        const char* name;
        std::function<void(LastDrawnFrameTest&)> change;
        bool moves = false; // it goes on changing the picture by itself
    };
    const Case cases[] = {
        {"a cell moves",
         [](auto& t) {
             t.cell->transform().SetPosition({0, 0.01f, 0});
         }},
        {"a shared material's colour, in place", [](auto& t) { t.look->color = Color::red(); }},
        {"a shared material's glow, in place", [](auto& t) { t.look->emission = Color(0.1f, 0, 0); }},
        {"another material", [](auto& t) { t.cell->SetMaterial(Material::Create("Red", Color::red())); }},
        {"the mesh is rebuilt",
         [](auto& t) {
             auto mesh = std::make_shared<Mesh>(*Mesh::HexPrism());
             t.cell->mesh = mesh;
             t.Changed(); // drawn with the copy
             mesh->vertices[0].position.y += 0.1f;
             mesh->Finish();
         }},
        {"the camera moves",
         [](auto& t) {
             t.camera->transform().SetPosition({0, 10, -10.5f});
         }},
        {"the camera zooms", [](auto& t) { t.camera->orthographicSize = 5.5f; }},
        {"the camera's background", [](auto& t) { t.camera->backgroundColor = Color::black(); }},
        {"the light", [](auto& t) { t.light->intensity = 0.8f; }},
        {"a sprite's picture", [](auto& t) { t.sprite->sprite = Sprite::Circle(); }},
        {"a sprite fades", [](auto& t) { t.sprite->color.a = 0.5f; }},
        {"particles", [](auto& t) { t.sparks->Emit(3); }, true},
        {"an image's colour", [](auto& t) { t.image->color = Color::red(); }},
        {"a text", [](auto& t) { t.label->text = "Level 03"; }},
        {"a text's size", [](auto& t) { t.label->fontSize = 30.f; }},
        {"a text moves",
         [](auto& t) {
             t.label->transform().SetLocalPosition({0, 3, 0});
         }},
        {"the window's size", [](auto&) { Screen::SetSize(Screen::width() + 2, Screen::height()); }},
    };
    const int width = Screen::width(), height = Screen::height();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        runtime.reset();
        runtime = std::make_unique<Runtime>();
        lastDrawn.Forget();
        SetUp();
        ASSERT_TRUE(Changed());
        ASSERT_FALSE(Changed());
        c.change(*this);
        EXPECT_TRUE(Changed());
        EXPECT_EQ(Changed(), c.moves); // a one-off change draws once
        Screen::SetSize(width, height);
    }
}

TEST_F(LastDrawnFrameTest, RunningTweenDrawsEveryFrameUntilItEnds) {
    Changed();
    Tween::Scale(cell->transform(), 1.2f, 0.25f);
    int drawn = 0;
    for (int i = 0; i < 30; ++i)
        drawn += Changed() ? 1 : 0;
    // 0.25 s at 60 frames a second: 15 frames of movement, then stillness.
    EXPECT_GE(drawn, 14);
    EXPECT_LE(drawn, 16);
    EXPECT_FALSE(Changed());
}

TEST_F(LastDrawnFrameTest, AnimatedLookDrawsAsTheClockMoves) {
    look->iridescence = 0.6f; // the sheen's hue follows the frame time
    EXPECT_TRUE(Changed());
    EXPECT_TRUE(Changed());
    look->iridescence = 0.f;
    EXPECT_TRUE(Changed());
    EXPECT_FALSE(Changed());
}

} // namespace
} // namespace engine

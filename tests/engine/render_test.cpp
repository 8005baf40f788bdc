// Cameras, matrices, built-in meshes, the render lists and the effects, all headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/audio/audio_source.h"
#include "engine/haptics.h"
#include "engine/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/world_matrix.h"
#include "engine/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_particle_system.h"
#include "tests/engine/runtime_fixture.h"

namespace engine {
namespace {

// The tolerance is absolute and applies to each axis on its own. Passing 0 asks for exact
// equality, as the haptics test does.
void ExpectNear(Vector3 a, Vector3 b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

using RenderTest = test::RuntimeFixture;

TEST_F(RenderTest, CameraProjectionsRoundTrip) {
    Camera* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->transform().SetPosition({1, 12, -9});
    cam->transform().SetEulerAngles({50, 10, 0});
    const Vector3 points[] = {{0, 0, 0}, {2, 0.5f, -1}, {-3, 1, 4}};
    // The projection is switched on a camera that is already in use, so the conversions must
    // follow the field without a refresh call.
    for (bool ortho : {true, false}) {
        cam->orthographic = ortho;
        for (Vector3 p : points) {
            SCOPED_TRACE(testing::Message() << (ortho ? "orthographic " : "perspective ") << p.x << "," << p.z);
            // The z of the screen point has to be kept: it is the depth that ScreenToWorldPoint
            // needs to find the way back. The ray below takes x and y alone.
            Vector3 screen = cam->WorldToScreenPoint(p);
            ExpectNear(cam->ScreenToWorldPoint(screen), p, 1e-3f);
            Ray ray = cam->ScreenPointToRay(Vector2{screen.x, screen.y});
            Vector3 toPoint = p - ray.origin;
            // Taking away the part of toPoint that runs along the ray leaves the perpendicular
            // offset, whose length is the distance from point to ray. This holds for a direction
            // of unit length.
            Vector3 off = toPoint - ray.direction * Vector3::Dot(toPoint, ray.direction);
            EXPECT_LT(off.magnitude(), 1e-3f); // the ray passes through the point
        }
    }
    // The screen's centre is straight ahead; its top edge is orthographicSize above (orthographic).
    cam->orthographic = true;
    // orthographicSize is half the height of the view. From y 480 to y 960 is half the screen, so
    // those 480 pixels span 6 units, or 80 pixels to a unit.
    cam->orthographicSize = 6.f;
    Vector3 centre = cam->ScreenToWorldPoint({270, 480, 10});
    ExpectNear(centre, cam->transform().position() + cam->transform().forward() * 10.f, 1e-3f);
    Vector3 top = cam->ScreenToWorldPoint({270, 960, 10});
    EXPECT_NEAR((top - centre).magnitude(), 6.f, 1e-3f);
}

TEST_F(RenderTest, WorldMatrixAgreesWithTransform) {
    GameObject* a = GameObject::Create("A");
    a->transform().SetLocalPosition({1, 2, 3});
    a->transform().SetLocalEulerAngles({10, 70, -20});
    a->transform().SetLocalScale({2, 1, 0.5f});
    // The child is turned inside a parent with unequal scales, which shears it. A matrix built
    // from one world position, rotation and scale could not express that, so the two ways of
    // computing must both go through the parent.
    GameObject* b = GameObject::Create("B", &a->transform());
    b->transform().SetLocalPosition({-1, 0.5f, 2});
    b->transform().SetLocalEulerAngles({-35, 5, 80});
    Matrix4x4 m = LocalToWorld(b->transform());
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, -2, 0.5f}})
        ExpectNear(m.MultiplyPoint(p), b->transform().TransformPoint(p), 1e-4f);
    // A matrix times its inverse must give the identity. The first index of m is the column, the
    // second the row.
    Matrix4x4 round = m * m.inverse();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(round.m[c][r], c == r ? 1.f : 0.f, 1e-4f);
}

// Every triangle must face away from the centre, or the renderer's back-face culling eats it.
TEST(Mesh, BuiltInShapesAreClosedAndFaceOutward) {
    struct Case {
        const char* name;
        std::shared_ptr<const Mesh> mesh;
    };
    const Case cases[] = {{"hex prism", Mesh::HexPrism()},
                          {"hex tile", Mesh::HexTile()},
                          {"cylinder", Mesh::Cylinder(5.f, 0.4f, 0.1f)},
                          {"sphere", Mesh::Sphere()},
                          {"cube", Mesh::Cube()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& m = *c.mesh;
        ASSERT_FALSE(m.indices.empty());
        double volume = 0.0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            Vector3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                    d = m.vertices[m.indices[i + 2]].position;
            // The centroid serves as the outward direction. That works because these shapes
            // surround the origin; a mesh built off to one side would need its own centre
            // subtracted first.
            Vector3 centroid = (a + b + d) / 3.f;
            Vector3 cross = Vector3::Cross(b - a, d - a);
            // A sliver with almost no area has a cross product made of rounding noise, so its
            // facing means nothing. Its share of the volume is negligible too.
            if (cross.sqrMagnitude() < 1e-14f) continue;
            // Our frame is left-handed: a face seen from outside has its algebraic cross inward.
            EXPECT_LE(Vector3::Dot(cross, centroid), 1e-6f) << "triangle " << i / 3;
            // Each triangle forms a tetrahedron with the origin, and the signed volumes add up to
            // that of the closed shape. The sign is flipped because outward faces have an inward
            // cross here. In a unit cube around the origin, each of the 12 triangles adds 1/12,
            // giving 1.
            volume -= Vector3::Dot(a, Vector3::Cross(b, d)) / 6.0;
        }
        EXPECT_GT(volume, 0.0);
    }
    // A cell's flat sides sit at its apothem, so cells one unit apart along X touch.
    auto cell = Mesh::HexPrism(0.5f, 0.3f, 0.04f);
    EXPECT_NEAR(cell->boundsMax.x, 0.5f, 1e-4f);
    // Corners point along Z and lie farther out than the sides: 0.5 / cos 30° is about 0.577.
    EXPECT_NEAR(cell->boundsMax.z, 0.5f / std::cos(Mathf::PI / 6.f), 1e-4f);
    EXPECT_EQ(Mesh::HexPrism(0.5f, 0.3f, 0.04f), cell); // cached: one GPU copy
}

class FrameTest : public test::RuntimeFixture {
protected:
    void SetUp() override {
        // The switch is static and outlives the test, so TearDown has to turn it off again for
        // whatever runs next in the process.
        RenderPipeline::SetBuildHeadless(true);
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        // Ten up, ten back and pitched down 45 degrees, the camera looks straight at the origin,
        // where the tests place their objects.
        camera->transform().SetPosition({0, 10, -10});
        camera->transform().SetEulerAngles({45, 0, 0});
    }
    void TearDown() override { RenderPipeline::SetBuildHeadless(false); }

    // Advances the runtime one step and hands out the lists built from it. They describe the scene
    // as of that step, so a test that changes the scene calls this again before checking.
    const RenderFrame& Frame() {
        Step();
        return RenderPipeline::LastFrame();
    }

    Camera* camera = nullptr;
};

TEST_F(FrameTest, MeshesBatchByMeshAndMaterial) {
    auto rim = Material::Create("Rim", Color::gray()), top = Material::Create("Top", Color::white());
    auto red = Material::Create("Red", Color::red());
    std::vector<GameObject*> cells;
    for (int i = 0; i < 10; ++i) {
        GameObject* go = GameObject::Create("Cell");
        go->transform().SetPosition({static_cast<float>(i), 0, 0});
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = Mesh::HexPrism();
        r->sharedMaterials = {rim, top};
        cells.push_back(go);
        GameObject* piece = GameObject::Create("Piece", &go->transform());
        auto* pr = piece->AddComponent<MeshRenderer>();
        pr->mesh = Mesh::HexTile();
        pr->SetMaterial(red);
    }
    cells[3]->SetActive(false);                                // takes its piece with it
    cells[4]->GetComponent<MeshRenderer>()->SetEnabled(false); // its piece still draws

    const RenderFrame& f = Frame();
    ASSERT_EQ(f.cameras.size(), 1u);
    const CameraPass& pass = f.cameras[0];
    // Instances are summed per material and sub-mesh, so the totals hold however the draws are
    // split; the number of draws is checked separately. Of ten cells, 3 is inactive and 4 has its
    // renderer off, which leaves 8 rims and 8 tops, while the pieces lose just the one under cell
    // 3.
    std::map<std::pair<const Material*, uint32_t>, uint32_t> counts;
    for (uint32_t i = 0; i < pass.opaqueCount; ++i) {
        const MeshBatch& b = f.batches[pass.firstOpaque + i];
        counts[{b.material, b.subMesh}] += b.instanceCount;
    }
    EXPECT_EQ(pass.opaqueCount, 3u); // rim, top, red: one draw each
    EXPECT_EQ((counts[{rim.get(), 0}]), 8u);
    EXPECT_EQ((counts[{top.get(), 1}]), 8u);
    EXPECT_EQ((counts[{red.get(), WholeMesh}]), 9u); // one material over both sub-meshes: one range
    // Instances carry the objects' world matrices.
    const MeshBatch* rimBatch = nullptr;
    for (uint32_t i = 0; i < pass.opaqueCount; ++i)
        if (f.batches[pass.firstOpaque + i].material == rim.get()) rimBatch = &f.batches[pass.firstOpaque + i];
    ASSERT_NE(rimBatch, nullptr);
    std::vector<float> xs;
    // Column 3 of a world matrix is the translation, so m[3][0] is the x the cell was placed at.
    // Sorting follows because the order inside a batch is not part of what is tested.
    for (uint32_t i = 0; i < rimBatch->instanceCount; ++i)
        xs.push_back(f.instances[rimBatch->firstInstance + i].m[3][0]);
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{0, 1, 2, 5, 6, 7, 8, 9}));
}

TEST_F(FrameTest, TransparentThingsDrawFarToNearWithinASortingOrder) {
    auto sprite = [&](const char* name, float z, int order) {
        auto* sr = GameObject::Create(name)->AddComponent<SpriteRenderer>();
        sr->transform().SetPosition({0, 0, z});
        sr->sortingOrder = order;
        return sr;
    };
    // The near sprite is created first, so creation order cannot give the expected result. The one
    // at z 9 is farthest from the camera at z -10 and would be drawn first by distance; its
    // sorting order has to win over that.
    sprite("near", -2.f, 0);
    sprite("far", 8.f, 0);
    SpriteRenderer* front = sprite("far but ordered on top", 9.f, 1);
    front->color = Color::red();
    const RenderFrame& f = Frame();
    const CameraPass& pass = f.cameras[0];
    ASSERT_EQ(pass.transparentCount, 3u);
    // The first vertex can stand for the whole sprite: vertices are in world space here, and none
    // of the sprites is turned or scaled, so comparing one corner compares their places.
    auto zOf = [&](uint32_t i) {
        const DrawCommand& c = f.commands[pass.firstTransparent + i];
        return f.vertices[c.firstVertex].position.z;
    };
    EXPECT_GT(zOf(0), zOf(1)); // far before near
    EXPECT_EQ(f.vertices[f.commands[pass.firstTransparent + 2].firstVertex].color,
              PackColor(Color::red())); // order 1 last
}

TEST_F(FrameTest, CamerasDrawByDepth) {
    camera->depth = 5.f;
    Camera* ui = GameObject::Create("Back")->AddComponent<Camera>();
    // The lower depth draws first, so -1 comes before 5 although this camera was created second.
    ui->depth = -1.f;
    const RenderFrame& f = Frame();
    ASSERT_EQ(f.cameras.size(), 2u);
    EXPECT_EQ(f.cameras[0].camera, ui);
    EXPECT_EQ(f.cameras[1].camera, camera);
    ui->gameObject().SetActive(false);
    EXPECT_EQ(Frame().cameras.size(), 1u);
}

// A label over the board: a world canvas marked to draw over the scene leaves the depth-sorted
// list for the camera's over-scene list, which stays sorted far to near among its own.
TEST_F(FrameTest, CanvasesOverTheSceneDrawAfterItInTheirOwnList) {
    auto label = [&](const char* name, float z, bool overScene) {
        GameObject* holder = GameObject::Create(name); // what the label stands over, placed later
        GameObject* go = GameObject::Create("Canvas", &holder->transform());
        go->AddComponent<RectTransform>()->SetSizeDelta({10, 10});
        auto* canvas = go->AddComponent<Canvas>();
        canvas->renderMode = RenderMode::WorldSpace;
        canvas->drawOverScene = overScene;
        GameObject* face = GameObject::Create("Face", &go->transform());
        face->AddComponent<RectTransform>()->Stretch();
        face->AddComponent<Image>()->color = Color(1.f, 1.f, 1.f, z); // tells the labels apart
        // The same number sets alpha and distance: 0.5, 0.2 and 0.9 land at z 5, 2 and 9. Moving
        // the parent after the canvas is built also checks that sorting uses the current world
        // position.
        holder->transform().SetPosition({0, 0, z * 10.f});
        return canvas;
    };
    label("in the scene", 0.5f, false);
    label("near, over", 0.2f, true);
    label("far, over", 0.9f, true);
    const RenderFrame& f = Frame();
    const CameraPass& pass = f.cameras[0];
    // Alpha is the top byte of a packed colour. The expected values go through PackColor as well,
    // so both sides round alike.
    auto alphaOf = [&](uint32_t command) { return f.vertices[f.commands[command].firstVertex].color >> 24; };
    ASSERT_EQ(pass.transparentCount, 1u);
    EXPECT_EQ(alphaOf(pass.firstTransparent), PackColor(Color(1, 1, 1, 0.5f)) >> 24);
    ASSERT_EQ(pass.overSceneCount, 2u);
    EXPECT_EQ(alphaOf(pass.firstOverScene), PackColor(Color(1, 1, 1, 0.9f)) >> 24);
    EXPECT_EQ(alphaOf(pass.firstOverScene + 1), PackColor(Color(1, 1, 1, 0.2f)) >> 24);
}

// The stand-in for vibrations moves the picture of a camera that asks for it, and nothing else:
// its transform, its rays and any other camera stay put, and the picture settles back.
TEST_F(FrameTest, AHapticShakeMovesOnlyThePictureOfACameraThatFollowsIt) {
    Camera* still = GameObject::Create("Still")->AddComponent<Camera>();
    // The greater depth puts this camera second, so that cameras[0] below is the one that shakes
    // and cameras[1] the one that must not.
    still->depth = 1.f;
    camera->shakesWithHaptics = true;
    still->transform().SetPosition(camera->transform().position());
    still->transform().SetRotation(camera->transform().rotation());
    const Vector3 where = camera->transform().position();
    const Ray ray = camera->ScreenPointToRay(Vector2{100.f, 100.f});
    // Gives the largest difference between any entry of the view used for drawing and the camera's
    // own matrix. Zero means the picture is exactly where the transform puts it.
    auto moved = [&](const CameraPass& pass) {
        const Matrix4x4 own = pass.camera->worldToCameraMatrix();
        float most = 0.f;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                most = std::max(most, std::fabs(pass.view.m[i][j] - own.m[i][j]));
        return most;
    };

    Haptics::ClearPlayed();
    Haptics::Play(HapticPreset::HeavyImpact);
    bool shook = false;
    // A shake may swing through its rest position on some frame, so one displaced frame out of six
    // is enough. The still camera is held to zero on each of them.
    for (int frame = 0; frame < 6; ++frame) {
        const RenderFrame& f = Frame();
        shook = shook || moved(f.cameras[0]) > 1e-3f;
        EXPECT_EQ(moved(f.cameras[1]), 0.f);
    }
    EXPECT_TRUE(shook);
    EXPECT_EQ(camera->transform().position(), where);
    ExpectNear(camera->ScreenPointToRay(Vector2{100.f, 100.f}).origin, ray.origin, 0.f);
    // The shake must die out completely, not just become small: after these steps the drawn view
    // has to equal the camera's own matrix exactly.
    Step(60);
    EXPECT_EQ(moved(Frame().cameras[0]), 0.f);
    Haptics::ClearPlayed();
}

// The filled area of a radial image, against a point-by-point sweep of its rectangle.
TEST_F(FrameTest, RadialFillCoversExactlyTheSwept) {
    GameObject* go = GameObject::Create("Canvas");
    go->AddComponent<RectTransform>();
    Canvas* canvas = go->AddComponent<Canvas>();
    // At constant pixel size one canvas unit stays one pixel, so the areas below can be measured
    // against a plain 200 by 100 rectangle.
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    GameObject* meter = GameObject::Create("Meter", &go->transform());
    auto* rt = meter->AddComponent<RectTransform>();
    rt->SetSizeDelta({200, 100});
    auto* image = meter->AddComponent<Image>();
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Radial360;

    struct Case {
        float amount;
        int origin;
        bool clockwise;
    };
    // The amounts include both ends, empty and full, and the cases use each of the four origins
    // and both directions.
    const Case cases[] = {{0.1f, 0, true},  {0.3f, 0, true}, {0.5f, 2, false},
                          {0.77f, 1, true}, {1.f, 3, false}, {0.f, 0, true}};
    for (Case c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " from " << c.origin << (c.clockwise ? " cw" : " ccw"));
        image->SetFillAmount(c.amount);
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        const RenderFrame& f = Frame();
        double area = 0.0;
        for (uint32_t i = 0; i < f.overlayCount; ++i) {
            const DrawCommand& cmd = f.commands[f.firstOverlay + i];
            for (uint32_t v = 0; v < cmd.vertexCount; v += 3) {
                Vector3 a = f.vertices[cmd.firstVertex + v].position, b = f.vertices[cmd.firstVertex + v + 1].position,
                        d = f.vertices[cmd.firstVertex + v + 2].position;
                // Half the absolute cross product is the triangle's area, whatever its winding.
                // Overlapping triangles count twice, so a fill that covers the right shape with
                // overlaps fails as well.
                area += std::fabs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) * 0.5;
            }
        }
        // Start angles in degrees, counterclockwise from the right: origin 0 is the bottom, 1 the
        // right, 2 the top and 3 the left.
        const float origins[] = {-90.f, 0.f, 90.f, 180.f};
        double expected = 0.0;
        const int n = 400;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Samples sit at the centres of a 400 by 400 grid, and each stands for 20000 /
                // 160000 = 0.125 square pixels.
                float px = (x + 0.5f) / n * 200.f - 100.f, py = (y + 0.5f) / n * 100.f - 50.f;
                float angle = std::atan2(py, px) * Mathf::Rad2Deg - origins[c.origin];
                // Adding 720 keeps the value positive, since fmod keeps the sign of its input.
                // Clockwise from the bottom, a point on the left at 180 degrees is 270 from the
                // origin; -270 + 720 = 450 becomes 90, so a fill of 0.3 (108 degrees) covers it
                // and one of 0.1 (36) does not.
                float along = std::fmod((c.clockwise ? -angle : angle) + 720.f, 360.f);
                if (along < c.amount * 360.f) expected += 200.0 * 100.0 / (n * n);
            }
        // The allowance is half a percent of the rectangle, 100 square pixels, for samples along
        // the cut edges.
        EXPECT_NEAR(area, expected, 200.0 * 100.0 * 0.005);
    }
}

TEST_F(RenderTest, ParticleBurstsAndEnds) {
    GameObject* go = GameObject::Create("Sparks");
    // Activation starts the effect, so the object is kept off until its settings are in place;
    // otherwise it could play with the defaults.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 0.f;
    ps->bursts = {{0.f, 12}, {0.25f, 8}};
    ps->startLifetime = 0.4f;
    go->SetActive(true); // plays on activation
    Step();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 12);
    // The first 12 live 0.4 s and are still there when the second burst adds 8 at 0.25 s, hence
    // 20. That burst is gone by about 0.65 s, before the next check.
    Step(15); // past 0.25 s
    EXPECT_EQ(ps->particleCount(), 20);
    Step(30); // past the run and every life
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());

    // The cap cuts the opening burst of 12 down to 5.
    ps->maxParticles = 5;
    ps->Play();
    Step();
    EXPECT_EQ(ps->particleCount(), 5);
    ps->Stop(); // particles live on
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    ps->Stop(WithChildren::Yes, ParticleStop::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(RenderTest, PlayReachesChildSystems) {
    GameObject* root = GameObject::Create("Effect");
    auto* parent = root->AddComponent<ParticleSystem>();
    auto* child = GameObject::Create("Glow", &root->transform())->AddComponent<ParticleSystem>();
    // Turned off before the first step, so that it is the parent's Play that starts the child.
    parent->playOnAwake = child->playOnAwake = false;
    Step();
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Stop(WithChildren::No);
    EXPECT_TRUE(child->isPlaying());
    parent->Clear();
    EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(RenderTest, TrailFollowsAndFades) {
    GameObject* go = GameObject::Create("Carrier");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.25f;
    // Ten steps take less than the trail's 0.25 s, so no point has expired yet. The newest point
    // has the last index, at 9 * 0.5 = 4.5 and with age 0.
    for (int i = 0; i < 10; ++i) {
        go->transform().SetPosition({i * 0.5f, 0, 0});
        Step();
    }
    EXPECT_GT(trail->positionCount(), 5);
    ExpectNear(trail->GetPosition(trail->positionCount() - 1), {4.5f, 0, 0}, 1e-5f);
    EXPECT_EQ(trail->AgeFraction(trail->positionCount() - 1), 0.f);
    Step(30); // standing still: old points expire, the head stays
    EXPECT_EQ(trail->positionCount(), 1);
    go->transform().SetPosition({0, 0, 0});
    Step();
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    // With emitting off, a move of three units must not add even a head point.
    trail->emitting = false;
    go->transform().SetPosition({3, 0, 0});
    Step();
    EXPECT_EQ(trail->positionCount(), 0);
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// Every presentation component in one headless scene, switched off, destroyed and rebuilt across
// two runtimes: the render and audio passes must never reach a component that is gone (the
// sanitizers see it if they do).
void AddEverything(GameObject& root) {
    root.AddComponent<Camera>();
    root.AddComponent<Light>();
    auto* mesh = root.AddComponent<MeshRenderer>();
    mesh->mesh = Mesh::HexTile();
    root.AddComponent<SpriteRenderer>();
    root.AddComponent<TrailRenderer>();
    // At 100 a second, the ten steps of the test below leave live particles behind when their
    // owners are switched off and destroyed.
    root.AddComponent<ParticleSystem>()->rateOverTime = 100.f;
    root.AddComponent<AudioSource>()->clip = AudioClip::Create("c", std::vector<float>(500, 0.f), 1, 1000);
    GameObject* ui = GameObject::Create("Canvas", &root.transform());
    ui->AddComponent<RectTransform>();
    ui->AddComponent<Canvas>();
    ui->AddComponent<GraphicRaycaster>();
    ui->AddComponent<CanvasGroup>();
    ui->AddComponent<EventSystem>();
    GameObject* element = GameObject::Create("Element", &ui->transform());
    element->AddComponent<RectTransform>();
    element->AddComponent<Image>();
    element->AddComponent<Button>();
    element->AddComponent<Slider>();
    GameObject* label = GameObject::Create("Label", &element->transform());
    label->AddComponent<RectTransform>();
    label->AddComponent<Text>()->text = "07";
    label->AddComponent<UIParticleSystem>();
}

TEST(Headless, EveryPresentationComponentComesAndGoes) {
    RenderPipeline::SetBuildHeadless(true);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The runtime lives for one round, so the second round starts on whatever static state the
        // first one's shutdown left.
        Runtime runtime;
        GameObject* a = GameObject::Create("A");
        AddEverything(*a);
        GameObject* b = GameObject::Create("B");
        AddEverything(*b);
        runtime.Steps(10, 1.f / 60.f);
        EXPECT_GT(RenderPipeline::LastFrame().commands.size(), 0u);
        // Switching off comes first, with steps in between, so that leaving the passes by
        // deactivation and by destruction are each followed by a frame.
        a->SetActive(false);
        runtime.Steps(2, 1.f / 60.f);
        Destroy(a);
        // One component goes while its object and the others stay, a different path from
        // destroying the whole object.
        Destroy(b->GetComponent<ParticleSystem>());
        runtime.Steps(2, 1.f / 60.f);
        // The old pointer must not be used after Destroy, so it is given a new object, whose
        // components have to register again after the removals.
        a = GameObject::Create("A again");
        AddEverything(*a);
        runtime.Steps(3, 1.f / 60.f);
        // b stays alive: the runtime's end takes it down with everything else
    }
    RenderPipeline::SetBuildHeadless(false);
}

} // namespace
} // namespace engine

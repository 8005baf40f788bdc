// The UI model: the pointer hit test, button clicks from pointer input, anchoring across window
// sizes, image fill and slider values.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/render/camera.h"
#include "engine/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "tests/engine/input_script.h"
#include "tests/engine/runtime_fixture.h"

namespace engine {
namespace {

// A portrait screen (540 x 960) seen by an orthographic camera, with a screen-space canvas at
// 1080 x 1920 reference units (half a pixel each): a 400 x 150 button at the bottom centre,
// covering pixels x 170..370, y 62.5..137.5. The middle of the screen is the board.
class UiScene : public test::RuntimeFixture {
protected:
    static constexpr Vector2 OnButton{270.f, 100.f};
    static constexpr Vector2 OnBoard{270.f, 480.f};

    void SetUp() override { Build(); }
    // The screen size is shared state that outlasts a test. AnchorsFollowTheWindow leaves it at
    // 300 x 300, so without this reset a later test would lay out against the wrong window.
    void TearDown() override { Screen::ResetToDefault(); }

    // Builds camera, canvas, button and event system in the current runtime. The screen is reset
    // first because Rebuild also calls this in the middle of a test. The closing Step gives the
    // new scene one frame before a test measures or clicks it.
    void Build() {
        Screen::ResetToDefault();
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->transform().SetPosition({0, 0, -10});
        GameObject* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvas = canvasObject->AddComponent<Canvas>();
        canvas->renderMode = RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = camera;
        canvas->planeDistance = 5.f;
        raycaster = canvasObject->AddComponent<GraphicRaycaster>();
        buttonObject = GameObject::Create("Button", &canvasObject->transform());
        buttonRect = buttonObject->AddComponent<RectTransform>();
        buttonRect->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
        buttonRect->SetSizeDelta({400, 150});
        buttonRect->SetAnchoredPosition({0, 200});
        buttonImage = buttonObject->AddComponent<Image>();
        button = buttonObject->AddComponent<Button>();
        // The listener captures the fixture, not the scene, so it counts into the same field after
        // a Rebuild. Tests that add a second listener can still read this count to see that Click
        // ran.
        button->onClick.Add([this] { ++clicks; });
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        Step();
    }

    // Gives a table-driven test a fresh scene for its next case. The old runtime is destroyed
    // before the new one is constructed; assigning straight away would have both alive for a
    // moment. From the reset until Build ends, the scene pointers below dangle.
    void Rebuild() {
        runtime.reset();
        runtime = std::make_unique<Runtime>();
        clicks = 0;
        Build();
    }

    // Asks the event system directly, without any pointer input, so it tests the hit test alone.
    // IsPointerOverGameObject is the other way to the same answer and depends on the scripted
    // pointer and a frame.
    bool OverUi(Vector2 at) {
        PointerEventData data(EventSystem::current());
        data.position = at;
        std::vector<RaycastResult> results;
        EventSystem::current()->RaycastAll(data, results);
        return !results.empty();
    }

    // These point into the current runtime, which owns the objects; the fixture never deletes
    // them. Build overwrites every one of them, so a copy taken before a Rebuild must not be used
    // after it.
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    GameObject* buttonObject = nullptr;
    RectTransform* buttonRect = nullptr;
    Image* buttonImage = nullptr;
    Button* button = nullptr;
    EventSystem* events = nullptr;
    int clicks = 0;
};

TEST_F(UiScene, HitTestCountsRaycastTargetsUnderThePointer) {
    struct Case {
        const char* name;
        // An empty function leaves the scene as Build made it. The others capture the fixture and
        // read its pointers only when called, so they act on the scene of the latest Rebuild
        // although the table was filled earlier.
        std::function<void()> change;
        Vector2 at;
        bool over;
    };
    // The two edge cases bracket the button's pixel area: x 372 is two pixels past the right edge
    // at 370, and (171, 63) lies one pixel and half a pixel inside the corner at (170, 62.5).
    const Case cases[] = {
        {"on the button", {}, OnButton, true},
        {"on the board", {}, OnBoard, false},
        {"just right of the button", {}, {372.f, 100.f}, false},
        {"just inside the button's corner", {}, {171.f, 63.f}, true},
        {"group fully transparent", [this] { buttonObject->AddComponent<CanvasGroup>()->alpha = 0.f; }, OnButton,
         false},
        {"group half transparent", [this] { buttonObject->AddComponent<CanvasGroup>()->alpha = 0.5f; }, OnButton, true},
        {"group lets the pointer through",
         [this] { canvas->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; }, OnButton, false},
        {"not a raycast target", [this] { buttonImage->raycastTarget = false; }, OnButton, false},
        {"image disabled", [this] { buttonImage->SetEnabled(false); }, OnButton, false},
        {"button object inactive", [this] { buttonObject->SetActive(false); }, OnButton, false},
        {"canvas without a raycaster", [this] { raycaster->SetEnabled(false); }, OnButton, false},
        {"an image with no button counts too",
         [this] {
             // Only the Button component goes; its image stays. The frame after Destroy makes sure
             // the hit test sees the object without its button.
             Destroy(button);
             Step();
         },
         OnButton, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        if (c.change) c.change();
        // No frame runs between the change and this call, except in the case that steps by itself.
        // A new alpha, flag or enabled state therefore has to count in the hit test at once, not
        // from the next layout on.
        EXPECT_EQ(OverUi(c.at), c.over);
        // The script object is a temporary and is gone before the Step, so the pointer position it
        // sets has to outlast it.
        test::InputScript(c.at);
        Step();
        EXPECT_EQ(events->IsPointerOverGameObject(), c.over);
    }
}

// Both images lie under the pointer: the panel covers the whole canvas and was created after the
// button under the same parent. Hits are not cut off at the first one, they are listed from the
// top down.
TEST_F(UiScene, HitsComeTopmostFirst) {
    GameObject* panel = GameObject::Create("Panel", &canvas->transform());
    panel->AddComponent<RectTransform>()->Stretch();
    Image* cover = panel->AddComponent<Image>();
    PointerEventData data(events);
    data.position = OnButton;
    // Three old entries and two hits tell replacing from appending: appending would give five.
    std::vector<RaycastResult> results(3); // stale entries are replaced
    events->RaycastAll(data, results);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].graphic, cover); // drawn later, so on top
    EXPECT_EQ(results[1].graphic, buttonImage);
}

// Plays a press, a path and a release through the input script and counts what reaches onClick.
// Only the two ends of the path decide: a pointer that leaves the button and comes back before the
// release still clicks.
TEST_F(UiScene, ClickNeedsPressAndReleaseOverTheSameButton) {
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<Vector2> path; // press at the first point, move through the rest, release at the last
        int clicks;
    };
    const Case cases[] = {
        {"press and release on the button", {}, {OnButton, OnButton}, 1},
        {"released on the board", {}, {OnButton, OnBoard}, 0},
        {"pressed on the board", {}, {OnBoard, OnButton}, 0},
        {"dragged off and back", {}, {OnButton, OnBoard, OnButton}, 1},
        {"not interactable", [this] { button->interactable = false; }, {OnButton, OnButton}, 0},
        {"group not interactable",
         [this] { canvas->gameObject().AddComponent<CanvasGroup>()->interactable = false; },
         {OnButton, OnButton},
         0},
        {"covered by a panel",
         [this] {
             // The panel is a sibling above the button and has no button of its own. Its image
             // takes the press, and since the button is not among its parents the click is lost.
             GameObject* panel = GameObject::Create("Panel", &canvas->transform());
             panel->AddComponent<RectTransform>()->Stretch();
             panel->AddComponent<Image>();
         },
         {OnButton, OnButton},
         0},
        {"a label on the button passes the press on",
         [this] {
             // The label's image is also on top, but it is a child of the button, so the press it
             // catches climbs to the parent and counts. Together with the panel case this shows
             // that hierarchy, not depth alone, decides who gets a click.
             GameObject* label = GameObject::Create("Label", &buttonObject->transform());
             label->AddComponent<RectTransform>()->Stretch();
             label->AddComponent<Image>();
         },
         {OnButton, OnButton},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        if (c.change) c.change();
        test::InputScript input(c.path.front());
        input.Press();
        Step();
        // Starts at 1 because the first point was used for the press. Each point gets its own
        // frame, so the event system sees the pointer off the button in the drag cases and not
        // just the last position.
        for (size_t i = 1; i < c.path.size(); ++i) {
            input.MoveTo(c.path[i]);
            Step();
        }
        input.Release();
        Step(2);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(UiScene, BoundClickSkipsADestroyedTarget) {
    // Counts its calls so that the first click proves the binding works; otherwise the second
    // click would pass even if Bind did nothing.
    struct Target : Component {
        int calls = 0;
        void Hit() { ++calls; }
    };
    Target* target = GameObject::Create("Target")->AddComponent<Target>();
    button->Bind(target, &Target::Hit);
    button->Click();
    EXPECT_EQ(target->calls, 1);
    Destroy(&target->gameObject());
    Step();
    button->Click(); // must not touch the destroyed component
    // The fixture's own listener counted both clicks, so a dead target is skipped without ending
    // the call for the other listeners. The target's count can't be read any more, as the
    // component is gone.
    EXPECT_EQ(clicks, 2);
}

// Anchored elements keep their place against the screen's edges as the window changes shape.
TEST_F(UiScene, AnchorsFollowTheWindow) {
    canvas->renderMode = RenderMode::ScreenSpaceOverlay; // world units are pixels: easy to read
    GameObject* corner = GameObject::Create("Corner", &canvas->transform());
    auto* cornerRect = corner->AddComponent<RectTransform>();
    // Anchors and pivot all sit at the top-right corner, so the anchored position is the distance
    // from that corner of the screen to the same corner of the element.
    cornerRect->SetAnchors({1, 1}, {1, 1});
    cornerRect->SetPivot({1, 1});
    cornerRect->SetSizeDelta({100, 100});
    cornerRect->SetAnchoredPosition({-20, -20});
    GameObject* frame = GameObject::Create("Frame", &canvas->transform());
    auto* frameRect = frame->AddComponent<RectTransform>();
    frameRect->Stretch(10.f);

    struct Size {
        int w, h;
    };
    const Size sizes[] = {{540, 960}, {1080, 1920}, {800, 960}, {540, 1400}, {300, 300}};
    for (Size size : sizes) {
        SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
        Screen::SetSize(size.w, size.h);
        Step();
        // The scale is the geometric mean of the width and height ratios. 800 x 960 gives ratios
        // 0.741 and 0.5 and a scale of about 0.609; 300 x 300 gives 0.278 and 0.156 and about
        // 0.208. Averaging the logarithms is what makes it geometric.
        float s = std::exp2((std::log2(size.w / 1080.f) + std::log2(size.h / 1920.f)) * 0.5f);
        EXPECT_NEAR(canvas->ScaleFactor(), s, 1e-4f);
        Vector3 c[4];
        cornerRect->GetWorldCorners(c);
        EXPECT_NEAR(c[2].x, size.w - 20.f * s, 0.01f); // top-right corner
        EXPECT_NEAR(c[2].y, size.h - 20.f * s, 0.01f);
        // The left edge is the 20 unit margin plus the 100 unit width from the right. At 540 x 960
        // the scale is 0.5, so the element spans x 480 to 530.
        EXPECT_NEAR(c[0].x, size.w - 120.f * s, 0.01f);
        frameRect->GetWorldCorners(c);
        EXPECT_NEAR(c[0].x, 10.f * s, 0.01f);
        EXPECT_NEAR(c[0].y, 10.f * s, 0.01f);
        EXPECT_NEAR(c[2].x, size.w - 10.f * s, 0.01f);
        EXPECT_NEAR(c[2].y, size.h - 10.f * s, 0.01f);
        // Layout must move the world corners and leave the authored offset alone; writing back
        // would let rounding build up with each resize.
        EXPECT_NEAR(cornerRect->anchoredPosition().x, -20.f, 1e-3f);
    }
}

// The canvas has to be sized to the camera's view at its plane, so the button covers the same
// pixels in each case. In perspective the visible area at distance 25 is five times as wide as at
// 5, so a fixed canvas size would shrink on screen.
TEST_F(UiScene, ScreenSpaceCameraCanvasFillsTheView) {
    struct Case {
        bool orthographic;
        float planeDistance;
    };
    for (Case c : {Case{true, 5.f}, Case{true, 25.f}, Case{false, 5.f}, Case{false, 25.f}}) {
        SCOPED_TRACE(testing::Message() << (c.orthographic ? "orthographic " : "perspective ") << c.planeDistance);
        camera->orthographic = c.orthographic;
        canvas->planeDistance = c.planeDistance;
        Step();
        Vector3 corners[4];
        buttonRect->GetWorldCorners(corners);
        Vector3 bottomLeft = camera->WorldToScreenPoint(corners[0]);
        Vector3 topRight = camera->WorldToScreenPoint(corners[2]);
        EXPECT_NEAR(bottomLeft.x, 170.f, 0.05f);
        EXPECT_NEAR(bottomLeft.y, 62.5f, 0.05f);
        EXPECT_NEAR(topRight.x, 370.f, 0.05f);
        EXPECT_NEAR(topRight.y, 137.5f, 0.05f);
        // The z of a screen point is its depth in front of the camera, which shows that the canvas
        // really sits at the plane distance rather than only looking right.
        EXPECT_NEAR(bottomLeft.z, c.planeDistance, 1e-3f);
    }
}

TEST_F(UiScene, MovingByWorldPositionMovesTheAnchoredPosition) {
    Vector3 start = buttonRect->position();
    // The view is 10 world units high for 960 pixels, hence 96 pixels a unit, and at scale 0.5
    // that is 192 canvas units. The anchored position goes from 200 to 392.
    buttonRect->SetPosition(start + camera->transform().up() * 1.f); // a world unit up: 96 pixels, 192 units
    EXPECT_NEAR(buttonRect->anchoredPosition().y, 200.f + 192.f, 0.01f);
    // The scale changes from 0.5 to about 0.559 here, so the world position has to be worked out
    // again from the anchored one, not the other way round.
    Screen::SetSize(540, 1200); // the anchored position survives the relayout
    Step();
    EXPECT_NEAR(buttonRect->anchoredPosition().y, 200.f + 192.f, 0.01f);
}

TEST_F(UiScene, ReparentingKeepsTheWorldPlace) {
    GameObject* holder = GameObject::Create("Holder", &canvas->transform());
    auto* holderRect = holder->AddComponent<RectTransform>();
    holderRect->SetAnchors({0, 0}, {0, 0});
    holderRect->SetAnchoredPosition({300, 300});
    Vector3 before = buttonRect->position();
    // The button's anchors now refer to the holder's rectangle instead of the canvas, so its
    // anchored position has to be recomputed to keep it in place. The Step shows that the next
    // layout does not undo this.
    buttonRect->SetParent(holderRect);
    Step();
    EXPECT_NEAR((buttonRect->position() - before).magnitude(), 0.f, 1e-4f);
}

TEST(Image, FillAmountIsClamped) {
    const std::pair<float, float> cases[] = {{0.3f, 0.3f},
                                             {-0.5f, 0.f},
                                             {1.5f, 1.f},
                                             {std::numeric_limits<float>::quiet_NaN(), 0.f},
                                             {std::numeric_limits<float>::infinity(), 1.f}};
    // The image has no GameObject and no runtime, so the setter has to work on a bare component.
    // NaN needs care of its own: it compares false with both limits, so plain comparisons can let
    // it through.
    Image image;
    for (auto [in, out] : cases) {
        SCOPED_TRACE(in);
        image.SetFillAmount(in);
        EXPECT_EQ(image.fillAmount(), out);
    }
}

TEST_F(UiScene, SliderShowsItsValueWithinItsRange) {
    GameObject* bar = GameObject::Create("Bar", &canvas->transform());
    bar->AddComponent<RectTransform>()->SetSizeDelta({500, 40});
    auto* slider = bar->AddComponent<Slider>();
    GameObject* fill = GameObject::Create("Fill", &bar->transform());
    auto* fillRect = fill->AddComponent<RectTransform>();
    fillRect->Stretch();
    fill->AddComponent<Image>();
    // From here the slider drives the fill through its right anchor. With the fill stretched
    // inside a bar 500 wide, a value of 0.28 puts the anchor at 0.28 and makes the fill 140 wide.
    slider->fillRect = fillRect;
    // A goal of 0 makes the bar's target 0 / 0 or 1 / 0: the bar shows empty or full, never garbage.
    const std::pair<float, float> cases[] = {{0.28f, 0.28f},
                                             {1.2f, 1.f},
                                             {-3.f, 0.f},
                                             {std::numeric_limits<float>::quiet_NaN(), 0.f},
                                             {std::numeric_limits<float>::infinity(), 1.f}};
    for (auto [value, shown] : cases) {
        SCOPED_TRACE(value);
        // The fill is checked with no frame in between, so it has to be right as soon as SetValue
        // returns.
        slider->SetValue(value);
        EXPECT_NEAR(slider->value(), shown, 1e-6f);
        EXPECT_NEAR(fillRect->anchorMax().x, shown, 1e-6f);
        EXPECT_NEAR(fillRect->rect().width, 500.f * shown, 1e-3f);
    }
    // The last case left the value at 1, above the new limit, so the 0.5 read next comes from the
    // clamp. Setting 0.4 afterwards gives 0.4 / 0.5 = 0.8 of the range.
    slider->maxValue = 0.5f; // a narrower range clamps what is read
    EXPECT_NEAR(slider->value(), 0.5f, 1e-6f);
    slider->SetValue(0.4f);
    EXPECT_NEAR(slider->normalizedValue(), 0.8f, 1e-6f);
}

} // namespace
} // namespace engine

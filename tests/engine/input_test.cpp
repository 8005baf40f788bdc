/*
 * Checks how fed mouse and touch events become the per-frame state that scripts read. A test
 * queues events through InputScript or the raw feed calls, a Step applies what is due, and the
 * getters are compared with the expected frame. Events show only after a Step, and a button
 * transition can hold later events back to a following frame. Input is static, so its state is
 * shared and has to start afresh with a new Runtime.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input.h"
#include "tests/engine/input_script.h"
#include "tests/engine/runtime_fixture.h"

using namespace engine;
using engine::test::InputScript;
using engine::test::RuntimeFixture;

namespace {

struct ButtonFrame {
    bool down, held, up;
    bool operator==(const ButtonFrame&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in ButtonFrame's
// namespace. A press frame prints as {110}, a release as {001}.
void PrintTo(const ButtonFrame& f, std::ostream* os) {
    *os << "{" << f.down << f.held << f.up << "}";
}

ButtonFrame Button0() {
    return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
}

// Samples what a gameplay script sees in its Update.
class ButtonProbe : public Component {
public:
    std::vector<ButtonFrame> frames;

protected:
    void Update() override { frames.push_back(Button0()); }
};

class InputTest : public RuntimeFixture {
protected:
    // Queues the pointer's start at (100, 200) while the fixture is built; it takes effect at the
    // test's first Step.
    InputScript input{{100.f, 200.f}};
};

} // namespace

TEST_F(InputTest, ReleaseFrameIsNotHeld) {
    auto* probe = GameObject::Create("Probe")->AddComponent<ButtonProbe>();
    input.Press();
    Step(2);
    input.Release();
    Step(2);
    const std::vector<ButtonFrame> expected = {
        {true, true, false},  // the press
        {false, true, false}, // held
        {false, false, true}, // the release: up, and no longer held
        {false, false, false},
    };
    EXPECT_EQ(probe->frames, expected);
}

TEST_F(InputTest, TransitionsFedTogetherComeOutOneAFrame) {
    // Two clicks in one go need four frames, since a frame shows at most one transition of the
    // button. Moves travel with the transition they follow: x is 100 + 10 = 110 with the first
    // press, then 115 from the first release on.
    input.Press().MoveBy({10.f, 0.f}).Release().MoveBy({5.f, 0.f}).Press().Release();
    const struct {
        ButtonFrame button;
        float x;
    } expected[] = {
        {{true, true, false}, 110.f}, // the move before the release comes with the press
        {{false, false, true}, 115.f}, {{true, true, false}, 115.f},
        {{false, false, true}, 115.f}, {{false, false, false}, 115.f},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        Step();
        EXPECT_EQ(Button0(), expected[i].button);
        EXPECT_EQ(Input::mousePosition().x, expected[i].x);
    }

    // A repeated press while held is no transition and holds nothing back.
    input.Press().Press().MoveBy({1.f, 0.f});
    Step();
    EXPECT_EQ(Button0(), (ButtonFrame{true, true, false}));
    EXPECT_EQ(Input::mousePosition().x, 116.f);
}

TEST_F(InputTest, MouseAxisIsThePointerMotionOfTheFrame) {
    // Applies the starting position first, so that the jump to (100, 200) does not count as motion
    // below.
    Step();
    input.MoveBy({40.f, 6.f}).MoveBy({-10.f, 4.f});
    Step();
    // The axis is a tenth of the frame's summed motion: x gives 40 - 10 = 30, so 3, and y gives 6
    // + 4 = 10, so 1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 1.f);
    EXPECT_EQ(Input::mousePosition(), Vector3(130.f, 210.f, 0.f));
    Step();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.f) << "no motion, no axis";

    // Motion queued behind a held-back release counts in the release's frame.
    input.Press().Release().MoveBy({-20.f, 0.f});
    Step();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.f);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), -2.f);
}

TEST_F(InputTest, FirstTouchDrivesPointerButtonZero) {
    Step();
    input.TouchDown({300.f, 400.f}, 0);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Button0(), (ButtonFrame{true, true, false}));
    EXPECT_EQ(Input::mousePosition(), Vector3(300.f, 400.f, 0.f));
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.f) << "the pointer jumps to the finger";

    input.TouchMoveBy({12.f, -3.f}, 0).TouchMoveBy({6.f, 0.f}, 0);
    Step();
    Touch touch = Input::GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Moved);
    // Both moves of the frame add up: 12 + 6 = 18 across, -3 down.
    EXPECT_EQ(touch.deltaPosition, Vector2(18.f, -3.f));
    EXPECT_EQ(Input::mousePosition(), Vector3(318.f, 397.f, 0.f));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.8f);

    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero());
    EXPECT_EQ(Button0(), (ButtonFrame{false, true, false}));

    // A second finger neither presses nor moves the pointer.
    Input::FeedTouchBegin(1, {10.f, 10.f});
    // Fed directly because InputScript keeps the position of one finger only.
    Input::FeedTouchMove(1, {50.f, 10.f});
    Step();
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Button0(), (ButtonFrame{false, true, false}));
    EXPECT_EQ(Input::mousePosition(), Vector3(318.f, 397.f, 0.f));

    input.TouchUp(0);
    Step();
    EXPECT_EQ(Input::touchCount(), 2) << "an ended touch counts in its last frame";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Button0(), (ButtonFrame{false, false, true}));

    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // The remaining finger moves down to index 0 but keeps its id, and it does not take over the
    // pointer button.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Button0(), (ButtonFrame{false, false, false}));
}

TEST_F(InputTest, ANewRuntimeStartsWithNoInput) {
    input.Press().MoveBy({5.f, 0.f});
    Step();
    input.Release(); // still queued when the runtime goes
    // The old runtime has to be gone before the new one is made; a plain assignment would
    // construct the new one while the old still lived.
    runtime.reset();
    runtime = std::make_unique<Runtime>();
    EXPECT_FALSE(Input::GetMouseButton(0));
    Step();
    EXPECT_EQ(Button0(), (ButtonFrame{false, false, false}));
    EXPECT_EQ(Input::mousePosition(), Vector3::zero());
}

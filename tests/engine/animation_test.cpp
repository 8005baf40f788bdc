/*
 * Plays clips through Animation and Animator on real game objects, then checks the transforms, the
 * events heard and the state after a counted number of frames. Most tests share the clip made by
 * Show, whose scale is twice its time, so the scale read from the object tells how far the clip
 * has got. The first Tick after a start shows time 0, which is why many counts are written as 1 +
 * n: the n further ticks make up the clip time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/animation_events.h"
#include "engine/animator.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "tests/engine/runtime_fixture.h"

using namespace engine;

namespace {

// A step that adds up exactly in binary, so clip times land on frames without rounding.
constexpr float TickDt = 1.f / 64.f;

// Records the animation events that reach its object.
class Listener : public Component {
public:
    std::vector<std::string> heard;
    void Listen(const std::string& name) {
        // The handler outlives this call, so it keeps its own copy of the name.
        AnimationEvents::Bind(*this, name, [this, name] { heard.push_back(name); });
    }
};

class AnimationTest : public engine::test::RuntimeFixture {
protected:
    // 16 ticks are 0.25 s, 32 are 0.5 s and 64 are 1 s.
    void Tick(int frames = 1) { Step(frames, TickDt); }

    // Grows from 0 to 1 over 0.5 s, with events half way and at the end.
    static std::shared_ptr<AnimationClip> Show(WrapMode mode = WrapMode::Once) {
        auto clip = std::make_shared<AnimationClip>("Show", mode);
        // The empty path is the object that plays the clip. Linear keys give a scale of 2t: 0.5 at
        // 0.25 s and 1 at 0.5 s.
        clip->SetKeys("", AnimatedProperty::LocalScale, {{0.f, Vector3::zero()}, {0.5f, Vector3::one()}},
                      AnimationClip::Keys::Linear);
        clip->AddEvent(0.25f, "OnHalf");
        clip->AddEvent(0.5f, "OnShowEnd");
        return clip;
    }
};

} // namespace

TEST_F(AnimationTest, AClipPlaysItsCurvesAndFiresItsEventsByName) {
    GameObject* panel = GameObject::Create("Panel");
    auto* listener = panel->AddComponent<Listener>();
    listener->Listen("OnHalf");
    listener->Listen("OnShowEnd");
    auto* animation = panel->AddComponent<Animation>();
    animation->clip = Show();
    ASSERT_TRUE(animation->Play());
    EXPECT_TRUE(animation->isPlaying());

    Tick(); // the first pass shows time 0
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0.f);
    // Reaches 15/64 s, one tick short of the event at 16/64 s.
    Tick(15);
    EXPECT_TRUE(listener->heard.empty());
    Tick(); // 0.25 s
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"OnHalf"}));
    EXPECT_FLOAT_EQ(panel->transform().localScale().y, 0.5f);
    Tick(16); // 0.5 s: the end
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"OnHalf", "OnShowEnd"}));
    EXPECT_FLOAT_EQ(panel->transform().localScale().z, 1.f);
    EXPECT_FALSE(animation->isPlaying());
    Tick(40);
    EXPECT_EQ(listener->heard.size(), 2u); // a Once clip fires each event once
}

TEST_F(AnimationTest, WrapModesDecideWhatComesAfterTheEnd) {
    using Heard = std::vector<std::string>;
    const Heard once{"OnHalf", "OnShowEnd"};
    struct Case {
        WrapMode mode;
        float scaleAt0625, scaleAt1;
        // The events up to and including 1 s. Loop meets them at 0.25, 0.5, 0.75 and 1 s; PingPong
        // at 0.25 s, at the turn at 0.5 s, and at 0.75 s on its way back through the middle.
        Heard heardBy1;
        bool playing;
    };
    // The clip lasts 0.5 s. At 0.625 s Loop has wrapped to 0.125 s, scale 0.25, and PingPong has
    // come back to 0.375 s, scale 0.75. At 1 s both are at time 0 again. ClampForever holds the
    // end value as Once does, but still counts as playing.
    const Case cases[] = {
        {WrapMode::Once, 1.f, 1.f, once, false},
        {WrapMode::Loop, 0.25f, 0.f, {"OnHalf", "OnShowEnd", "OnHalf", "OnShowEnd"}, true},
        {WrapMode::PingPong, 0.75f, 0.f, {"OnHalf", "OnShowEnd", "OnHalf"}, true}, // the turn fires once
        {WrapMode::ClampForever, 1.f, 1.f, once, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject* go = GameObject::Create("Pulse");
        auto* listener = go->AddComponent<Listener>();
        listener->Listen("OnHalf");
        listener->Listen("OnShowEnd");
        auto* animation = go->AddComponent<Animation>();
        animation->clip = Show(c.mode);
        animation->Play();
        Tick(1 + 40);
        EXPECT_FLOAT_EQ(go->transform().localScale().x, c.scaleAt0625);
        // 40 + 24 ticks make 64, which is 1 s exactly.
        Tick(24);
        EXPECT_FLOAT_EQ(go->transform().localScale().x, c.scaleAt1);
        EXPECT_EQ(listener->heard, c.heardBy1);
        EXPECT_EQ(animation->isPlaying(), c.playing);
        Destroy(go);
        Tick();
    }
}

TEST_F(AnimationTest, PlayingAnotherClipStopsTheFirstAndAnEventMayStartIt) {
    GameObject* go = GameObject::Create("Panel");
    auto* animation = go->AddComponent<Animation>();
    auto hide = std::make_shared<AnimationClip>("Hide");
    hide->SetKeys("", AnimatedProperty::LocalScale, {{0.f, Vector3::one()}, {0.25f, Vector3::zero()}},
                  AnimationClip::Keys::Linear);
    animation->clip = Show();
    // Play without a name starts clip; Play("Hide") finds its clip in this list.
    animation->clips = {hide};
    auto* listener = go->AddComponent<Listener>();
    listener->Listen("OnShowEnd");
    // This handler calls Play from inside the event of the clip that is playing, so the switch
    // happens in the middle of a frame's pass.
    AnimationEvents::Bind(*listener, "OnHalf", [animation] { animation->Play("Hide"); });
    animation->Play();
    Tick(1 + 16); // the half-way event starts the hide
    EXPECT_TRUE(animation->IsPlaying("Hide"));
    // Hide needs one tick for time 0 and 16 to reach its end at 0.25 s. Show would be at 33/64 s
    // by now, past its end event, so the empty list below proves that it stopped.
    Tick(1 + 16);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 0.f);
    EXPECT_TRUE(listener->heard.empty()); // the show never reached its end
    EXPECT_FALSE(animation->Play("Missing"));
    EXPECT_TRUE(log.ContainsError("has no clip 'Missing'"));
}

TEST_F(AnimationTest, AnimatesNamedChildrenEulerAnglesAndCanvasGroupAlpha) {
    GameObject* panel = GameObject::Create("Panel");
    auto* group = panel->AddComponent<CanvasGroup>();
    // The inner Create makes Frame under the panel and hands its transform on as the parent of
    // Glow, which gives the path Frame/Glow used by the curves.
    GameObject* glow = GameObject::Create("Glow", &GameObject::Create("Frame", &panel->transform())->transform());
    glow->transform().SetLocalPosition({3, 4, 5});
    auto clip = std::make_shared<AnimationClip>("Turn");
    // The number after the property picks the axis: 2 is z, which is 45 degrees at 0.5 s; 1 is y
    // in the next curve, which goes from 0 to 2 and is 1 at 0.5 s.
    clip->SetCurve("Frame/Glow", AnimatedProperty::LocalEulerAngles, 2, AnimationCurve::Linear(0, 0, 1, 90));
    clip->SetCurve("Frame/Glow", AnimatedProperty::LocalPosition, 1, AnimationCurve::Linear(0, 0, 1, 2));
    clip->SetCurve("", AnimatedProperty::Alpha, 0, AnimationCurve::Linear(0, 0, 1, 1));
    // Writes the values of one moment straight away; neither an Animation component nor a frame is
    // needed.
    ASSERT_TRUE(clip->SampleAnimation(*panel, 0.5f));
    EXPECT_NEAR(glow->transform().localEulerAngles().z, 45.f, 1e-3f);
    EXPECT_EQ(glow->transform().localPosition(), Vector3(3, 1, 5)); // x and z are not animated
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);

    auto broken = std::make_shared<AnimationClip>("Broken");
    // No child of Other has this path. The error is expected from Play itself, before any Tick.
    broken->SetCurve("Nowhere", AnimatedProperty::LocalScale, 0, AnimationCurve::Linear(0, 0, 1, 1));
    auto* animation = GameObject::Create("Other")->AddComponent<Animation>();
    animation->clip = broken;
    animation->Play();
    EXPECT_TRUE(log.ContainsError("'Broken'"));
}

TEST_F(AnimationTest, OnlyAnActiveAnimationPlaysAndItPlaysItsClipWhenActivated) {
    GameObject* go = GameObject::Create("Hint");
    // Switched off before the component is added, so that the first activation comes when clip is
    // already set.
    go->SetActive(false);
    auto* animation = go->AddComponent<Animation>();
    animation->clip = Show();
    EXPECT_FALSE(animation->Play());
    go->SetActive(true); // plays automatically
    EXPECT_TRUE(animation->isPlaying());
    Tick(1 + 16);
    go->SetActive(false);
    EXPECT_FALSE(animation->isPlaying());
    // Frames that pass while the object is inactive must not move the clip on: the scale stays at
    // the 0.5 it had at 0.25 s.
    Tick(20);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 0.5f);
}

TEST_F(AnimationTest, AnEventWithoutAReceiverIsLogged) {
    GameObject* go = GameObject::Create("Lonely");
    auto* animation = go->AddComponent<Animation>();
    animation->clip = Show();
    animation->Play();
    Tick(1 + 16);
    EXPECT_TRUE(log.ContainsError("'OnHalf'"));
}

// --- Animator ----------------------------------------------------------------------------------

namespace {

class AnimatorTest : public AnimationTest {
protected:
    // The tutorial hand: idle, plays a loop on "Play", goes back on "Stop".
    Animator* MakeHint(GameObject* go) {
        auto* animator = go->AddComponent<Animator>();
        auto stop = std::make_shared<AnimationClip>("HandStop");
        stop->SetKeys("", AnimatedProperty::LocalScale, {{0.f, Vector3::one()}, {0.25f, Vector3::zero()}},
                      AnimationClip::Keys::Linear);
        // The first state added is the one the animator starts in. A state with a null clip plays
        // nothing and leaves the object as it is.
        animator->AddState("Idle", nullptr);
        animator->AddState("Play", Show(WrapMode::Loop));
        animator->AddState("Stop", stop);
        animator->AddState("Hidden", nullptr);
        // AnyState makes this transition independent of the current state, while the Stop trigger
        // is used only in the Play state.
        animator->AddTransition(Animator::AnyState, "Play", "Play");
        animator->AddTransition("Play", "Stop", "Stop");
        // Needs no trigger: it is taken when the 0.25 s stop clip has ended.
        animator->AddExitTransition("Stop", "Hidden");
        return animator;
    }
};

} // namespace

TEST_F(AnimatorTest, ATriggerStartsItsClipAndAnEndedClipMovesOn) {
    GameObject* go = GameObject::Create("DragHint");
    Animator* animator = MakeHint(go);
    Tick();
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetTrigger("Play");
    Tick(); // taken in this frame's pass; the clip shows time 0
    EXPECT_TRUE(animator->IsInState("Play"));
    EXPECT_FALSE(animator->IsTriggerSet("Play"));
    Tick(16);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 0.5f);
    animator->SetTrigger("Stop");
    // One tick takes the transition and 16 play the clip to its end. The exit to Hidden falls in
    // that same last tick, and the scale stays at 0 because Hidden has no clip.
    Tick(1 + 16);
    EXPECT_TRUE(animator->IsInState("Hidden"));
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 0.f);
}

TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionUsesIt) {
    GameObject* go = GameObject::Create("ArrowHint");
    Animator* animator = MakeHint(go);
    animator->SetTrigger("Stop"); // no transition from Idle on Stop
    Tick(5);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_TRUE(animator->IsTriggerSet("Stop"));
    animator->SetTrigger("Play");
    // Both triggers are set now, but a pass takes one transition only, so Stop is left for the
    // next frame.
    Tick();
    EXPECT_TRUE(animator->IsInState("Play"));
    Tick(); // the waiting Stop is taken the frame after
    EXPECT_TRUE(animator->IsInState("Stop"));

    animator->SetTrigger("Play");
    // Withdrawn before a Tick could use it; otherwise the AnyState transition would start the loop
    // again and Hidden would not be reached.
    animator->ResetTrigger("Play");
    Tick(40);
    EXPECT_TRUE(animator->IsInState("Hidden"));
    // No transition uses this name, so the call is reported at once, without a Tick.
    animator->SetTrigger("Jump");
    EXPECT_TRUE(log.ContainsError("trigger 'Jump'"));
}

TEST_F(AnimatorTest, BecomingActiveStartsAgainInTheFirstStateWithNoTriggers) {
    GameObject* go = GameObject::Create("Hint");
    Animator* animator = MakeHint(go);
    animator->SetTrigger("Play");
    Tick();
    EXPECT_TRUE(animator->IsInState("Play"));
    go->SetActive(false);
    animator->SetTrigger("Play"); // while hidden
    go->SetActive(true);
    // A trigger that outlived the activation would be taken in this pass and end in Play.
    Tick();
    EXPECT_TRUE(animator->IsInState("Idle"));
    go->SetActive(false);
    go->SetActive(true);
    animator->SetTrigger("Play"); // activate, then trigger: as the hints do
    Tick();
    EXPECT_TRUE(animator->IsInState("Play"));
}

TEST_F(AnimatorTest, ClipEventsOfItsStatesReachTheObject) {
    GameObject* go = GameObject::Create("Stars");
    auto* listener = go->AddComponent<Listener>();
    listener->Listen("OnHalf");
    Animator* animator = MakeHint(go);
    animator->SetTrigger("Play");
    Tick(1 + 16);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"OnHalf"}));
}

/*
 * Runs tweens frame by frame and checks the animated values, the handles, the callbacks and the
 * coroutines that wait on them. Eases, curves and paths come first and are evaluated directly,
 * without a runtime. The later tests create a tween, advance it with Step and compare the result
 * after an exact number of frames; 60 steps make one second, so 30 steps are half of a 1 s tween.
 * Most setters write to locals captured by reference, so those locals have to outlive the
 * stepping. Kills take effect at once, but waiting coroutines are resumed by a later step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/animation_curve.h"
#include "engine/ease.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/tween_path.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "tests/engine/runtime_fixture.h"

using namespace engine;

namespace {

class TweenTest : public engine::test::RuntimeFixture {
protected:
    Transform& NewTransform(const char* name = "Tweened") { return GameObject::Create(name)->transform(); }
};

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Waiting is also the final result of a coroutine that is dropped without being resumed, as in the
// shutdown test.
enum class Outcome { Waiting, Resumed, Cancelled };

// The body runs up to the co_await during the call itself. The tween handle is copied into the
// coroutine frame, but outcome is a reference, so the caller's variable has to live until the
// coroutine has ended.
Task<> Await(Tween tween, Outcome& outcome) {
    co_await tween;
    outcome = Outcome::Resumed;
}

Task<> AwaitWith(Tween tween, CancellationToken token, Outcome& outcome) {
    try {
        co_await tween.AwaitWith(token);
        outcome = Outcome::Resumed;
    } catch (const OperationCanceled&) {
        outcome = Outcome::Cancelled;
        // Rethrowing lets the task itself end as cancelled, which the tests read with IsCanceled.
        // Swallowing the exception here would make it look like a normal finish.
        throw;
    }
}

// The list is kept by hand: an ease added to the enum is tested only once it is entered here as
// well.
const Ease AllEases[] = {
    Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

} // namespace

// --- eases, curves and paths -------------------------------------------------------------------

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndSymmetricOnesPassHalfAtHalf) {
    for (Ease ease : AllEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_FLOAT_EQ(ApplyEase(ease, 0.f), 0.f);
        EXPECT_FLOAT_EQ(ApplyEase(ease, 1.f), 1.f);
    }
    // These curves are symmetric about the point (0.5, 0.5), so the values at t and 1 - t add up
    // to 1. For the quadratic one that is 0.08 at 0.2 and 0.92 at 0.8.
    const Ease symmetric[] = {Ease::Linear,     Ease::InOutSine,   Ease::InOutQuad,   Ease::InOutCubic,
                              Ease::InOutQuart, Ease::InOutQuint,  Ease::InOutExpo,   Ease::InOutCirc,
                              Ease::InOutBack,  Ease::InOutBounce, Ease::InOutElastic};
    for (Ease ease : symmetric) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_NEAR(ApplyEase(ease, 0.5f), 0.5f, 1e-5f);
        EXPECT_NEAR(ApplyEase(ease, 0.2f) + ApplyEase(ease, 0.8f), 1.f, 1e-5f);
    }
}

TEST(EaseTest, InAndOutFormsMirrorEachOther) {
    const std::pair<Ease, Ease> pairs[] = {
        {Ease::InSine, Ease::OutSine},     {Ease::InQuad, Ease::OutQuad},   {Ease::InCubic, Ease::OutCubic},
        {Ease::InQuart, Ease::OutQuart},   {Ease::InQuint, Ease::OutQuint}, {Ease::InExpo, Ease::OutExpo},
        {Ease::InCirc, Ease::OutCirc},     {Ease::InBack, Ease::OutBack},   {Ease::InElastic, Ease::OutElastic},
        {Ease::InBounce, Ease::OutBounce},
    };
    // An out ease is its in ease turned around: in(t) = 1 - out(1 - t). For the quadratic pair,
    // in(0.1) is 0.01 and out(0.9) is 0.99.
    for (auto [in, out] : pairs) {
        SCOPED_TRACE(static_cast<int>(in));
        for (float t : {0.1f, 0.35f, 0.6f, 0.9f})
            EXPECT_NEAR(ApplyEase(in, t), 1.f - ApplyEase(out, 1.f - t), 1e-4f);
    }
}

TEST(EaseTest, KnownValues) {
    // OutQuad at one half is 1 - 0.5 * 0.5 = 0.75, and InCubic is 0.5 cubed, 0.125.
    EXPECT_FLOAT_EQ(ApplyEase(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(ApplyEase(Ease::InCubic, 0.5f), 0.125f);
    EXPECT_LT(ApplyEase(Ease::InBack, 0.3f), 0.f);  // winds up behind the start
    EXPECT_GT(ApplyEase(Ease::OutBack, 0.7f), 1.f); // and past the end
    EXPECT_EQ(DefaultEase, Ease::OutQuad);
}

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsUnclampedAndHoldsTheEnds) {
    // Arriving at the last key from above: the curve passes it on the way.
    AnimationCurve overshoot{Keyframe(0, 0), Keyframe(1, 1, -4, 0)};
    struct Case {
        const char* what;
        // A reference, not a copy, so the curves have to be declared before the table and outlive
        // it.
        const AnimationCurve& curve;
        float t, expected;
    };
    AnimationCurve linear = AnimationCurve::Linear(0, 2, 2, 6);
    AnimationCurve flat = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // The infinite tangent makes the segment hold its first value up to the next key. Put into the
    // Hermite formula as a number it would give no finite result.
    AnimationCurve step{Keyframe(0, 1, 0, INFINITY), Keyframe(1, 5)};
    // The overshoot value at 0.75 is 0.84375 from the end value plus -0.140625 * -4 = 0.5625 from
    // the arriving tangent, together 1.40625. The flat curve at 0.1 is 3 * 0.01 - 2 * 0.001 =
    // 0.028.
    const Case cases[] = {
        {"linear inside", linear, 0.5f, 3.f},
        {"linear before the first key", linear, -1.f, 2.f},
        {"linear after the last key", linear, 3.f, 6.f},
        {"flat ends pass half at half", flat, 0.5f, 0.5f},
        {"flat ends start slowly", flat, 0.1f, 0.028f},
        {"overshoot past the last value", overshoot, 0.75f, 1.40625f},
        {"infinite tangent steps", step, 0.99f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f);
    }
}

TEST(AnimationCurveTest, KeysStayInTimeOrderAndOneTimeHoldsOneKey) {
    // The keys are given in reverse to show that the constructor sorts them by time.
    AnimationCurve curve{Keyframe(1, 10), Keyframe(0, 0)};
    curve.AddKey(Keyframe(0.5f, 7));
    // A key at a time already taken replaces the old one: the value at 1 goes from 10 to 20 and
    // the length stays 3.
    curve.AddKey(Keyframe(1, 20));
    ASSERT_EQ(curve.length(), 3);
    EXPECT_FLOAT_EQ(curve.keys()[1].value, 7.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.f), 20.f);
    // A curve without keys yields 0, and one with a single key yields that key's value, even
    // before its time.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0.f);
    EXPECT_FLOAT_EQ(AnimationCurve{Keyframe(0.5f, 3)}.Evaluate(0.f), 3.f);
}

TEST(AnimationCurveTest, SmoothPassesThroughEveryPointAndMayOvershootBetween) {
    AnimationCurve curve = AnimationCurve::Smooth({{0, 0}, {0.6f, 1.2f}, {1, 1}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.6f), 1.2f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.f), 1.f);
    EXPECT_GT(curve.Evaluate(0.7f), 1.f);
}

TEST(CatmullRomPathTest, ThroughEvenPointsOnALineItIsThatLine) {
    CatmullRomPath path({{0, 0, 0}, {4, 0, 0}, {8, 0, 0}});
    EXPECT_NEAR(path.Length(), 8.f, 1e-4f);
    // The argument is a share of the length, not a segment index: 0.25 of 8 units is 2 units
    // along.
    ExpectNear(path.PointAt(0.25f), {2, 0, 0});
    ExpectNear(path.PointAt(1.5f), {8, 0, 0}); // the ends hold
    ExpectNear(path.PointAt(-0.5f), {0, 0, 0});
}

TEST(CatmullRomPathTest, ACurvedPathPassesItsPointsAtEvenSpeed) {
    CatmullRomPath path({{0, 0, 0}, {0, 3, 1}, {5, 0, 4}});
    // The straight legs between the points are the shortest way through them, so the curve cannot
    // be shorter, apart from a little numeric slack. The upper bound of 1.2 times catches a curve
    // that swings out too far.
    float chord = Vector3::Distance({0, 0, 0}, {0, 3, 1}) + Vector3::Distance({0, 3, 1}, {5, 0, 4});
    EXPECT_GE(path.Length(), chord - 1e-3f);
    EXPECT_LT(path.Length(), chord * 1.2f);
    // Equal shares of the length are (nearly) equal steps in space.
    const int steps = 40;
    float expected = path.Length() / steps;
    for (int i = 0; i < steps; ++i) {
        float step = Vector3::Distance(path.PointAt(static_cast<float>(i) / steps),
                                       path.PointAt(static_cast<float>(i + 1) / steps));
        // The straight distance between two samples is slightly shorter than the arc between them,
        // which is one reason for the 5 percent tolerance.
        EXPECT_NEAR(step, expected, expected * 0.05f) << "step " << i;
    }
    // The middle waypoint lies on the curve.
    float best = INFINITY;
    // The length is below 1.2 times the chord of about 9.7, so neighbouring samples are less than
    // 0.012 apart. If the curve passes through the waypoint, some sample must fall well within
    // 0.02 of it.
    for (int i = 0; i <= 1000; ++i)
        best = std::min(best, Vector3::Distance(path.PointAt(i / 1000.f), {0, 3, 1}));
    EXPECT_LT(best, 0.02f);
}

// --- timing ------------------------------------------------------------------------------------

namespace {

// Starts a tween from inside Update, as game code does.
class Starter : public Component {
public:
    float value = 0.f;
    bool start = false;
    Tween tween;

protected:
    void Update() override {
        if (!start) return;
        // Clearing the flag first makes one request start one tween, however many frames follow.
        start = false;
        tween = Tween::To([this] { return value; }, [this](float v) { value = v; }, 1.f, 1.f).SetEase(Ease::Linear);
    }
};

} // namespace

TEST_F(TweenTest, ATweenMadeInFrameNFirstAdvancesInFrameNPlusOneAndEndsOnTime) {
    auto* starter = GameObject::Create("Starter")->AddComponent<Starter>();
    Step();
    starter->start = true;
    Step(); // made in this frame's Update, before the tween pass
    // The tween pass runs later in the same frame but leaves the new tween alone, so the value has
    // not moved yet.
    EXPECT_EQ(starter->value, 0.f);
    EXPECT_TRUE(starter->tween.IsActive());
    Step();
    EXPECT_NEAR(starter->value, Dt, 1e-6f);
    // One step has already counted, so these bring the tween to 59 of its 60 steps; the next one
    // ends it.
    Step(58);
    EXPECT_TRUE(starter->tween.IsActive());
    Step();
    EXPECT_FALSE(starter->tween.IsActive());
    EXPECT_TRUE(starter->tween.IsComplete());
    EXPECT_FLOAT_EQ(starter->value, 1.f);
}

TEST_F(TweenTest, DelayCountsFromTheFirstStepAndSpillsIntoTheTween) {
    float value = 0.f;
    Tween t =
        Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
    // The delay of 0.25 s takes 15 steps and the tween of 0.5 s another 30. Step 16 is therefore
    // the first to move the value, step 44 still finds the tween active and step 45 completes it.
    Step(15);
    EXPECT_NEAR(value, 0.f, 1e-4f);
    Step();
    EXPECT_NEAR(value, Dt / 0.5f, 1e-4f);
    Step(28);
    EXPECT_TRUE(t.IsActive());
    Step();
    EXPECT_TRUE(t.IsComplete());
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsNotWhenItIsMade) {
    Transform& t = NewTransform();
    Tween tween = Tween::LocalMove(t, {10, 0, 0}, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(10);
    t.SetLocalPosition({6, 0, 0}); // moved during the delay
    Step(50);                      // the delay ends at 30, from (6, 0, 0), then half the way
    // Halfway from 6 to 10 is 8. A start value read when the tween was made would have given 5.
    ExpectNear(t.localPosition(), {8, 0, 0}, 1e-3f);
    EXPECT_TRUE(tween.IsActive());
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    float scaled = 0.f, unscaled = 0.f, realtime = 0.f;
    Tween a = Tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.f, 0.5f);
    Tween b =
        Tween::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.f, 0.5f).SetUpdate(TimeKind::Unscaled);
    Tween c =
        Tween::To([&] { return realtime; }, [&](float v) { realtime = v; }, 1.f, 0.5f).SetUpdate(TimeKind::Realtime);
    Time::SetTimeScale(0.f);
    // 40 steps are more than the 30 that a 0.5 s tween needs, so the two tweens that ignore the
    // time scale finish while the scaled one has not begun to move.
    Step(40);
    EXPECT_EQ(scaled, 0.f);
    EXPECT_TRUE(a.IsActive());
    EXPECT_TRUE(b.IsComplete());
    EXPECT_TRUE(c.IsComplete());
    Time::SetTimeScale(1.f);
    // The frozen tween still needs its full 30 steps, as the time spent at scale zero did not
    // count.
    Step(30);
    EXPECT_TRUE(a.IsComplete());
}

TEST_F(TweenTest, ADefaultTweenUsesTheDefaultEase) {
    float value = 0.f;
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f);
    Step(30); // half way
    // With OutQuad the value is 0.75 here; a linear tween would be at 0.5.
    EXPECT_NEAR(value, ApplyEase(DefaultEase, 0.5f), 1e-4f);
}

// --- completion, kill and awaiting ---------------------------------------------------------------

TEST_F(TweenTest, CompletionAndKillAsSeenByAnAwaiterAndTheCallbacks) {
    enum class End { Runs, KillStop, KillComplete, KillTweensOnTarget, TargetDestroyed };
    struct Case {
        const char* what;
        End end;
        bool completed; // OnComplete ran and IsComplete
        float x;        // where the transform ends, 2 s in
    };
    const Case cases[] = {
        {"runs to the end", End::Runs, true, 4.f},
        {"killed", End::KillStop, false, 1.f},
        {"killed with completion", End::KillComplete, true, 4.f},
        {"its target's tweens killed", End::KillTweensOnTarget, false, 1.f},
        {"its target destroyed", End::TargetDestroyed, false, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Transform& t = NewTransform();
        bool completed = false;
        Tween tween = Tween::Move(t, {4, 0, 0}, 1.f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
        Outcome outcome = Outcome::Waiting;
        auto task = Await(tween, outcome);
        Step(15); // a quarter of the way: x = 1
        EXPECT_EQ(outcome, Outcome::Waiting);
        switch (c.end) {
        case End::Runs:
            break;
        case End::KillStop:
            tween.Kill();
            break;
        case End::KillComplete:
            tween.Kill(KillMode::Complete);
            break;
        case End::KillTweensOnTarget:
            EXPECT_EQ(KillTweens(&t), 1);
            break;
        case End::TargetDestroyed:
            Destroy(&t.gameObject());
            break;
        }
        // Read before the next step because the transform cannot be asked once it is destroyed. In
        // that case the last check uses this value instead of the live position.
        float xAtKill = t.position().x;
        // Kill and KillTweens end the tween inside the call, while Destroy waits for the end of
        // the frame, so the tween of a destroyed target is still active at this point.
        bool killedAtOnce = c.end != End::Runs && c.end != End::TargetDestroyed;
        EXPECT_EQ(tween.IsActive(), !killedAtOnce);
        // With the 15 steps above this makes 120, the 2 s at which the table gives x. It is twice
        // the tween's length, so a tween that wrongly survived would show up as moved or
        // completed.
        Step(105);
        EXPECT_EQ(outcome, Outcome::Resumed); // a kill is no error for a plain awaiter
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_FALSE(task.IsFaulted());
        EXPECT_EQ(completed, c.completed);
        EXPECT_EQ(tween.IsComplete(), c.completed);
        if (c.end != End::TargetDestroyed)
            EXPECT_NEAR(t.position().x, c.x, 1e-3f);
        else
            EXPECT_NEAR(xAtKill, c.x, 1e-3f);
    }
}

TEST_F(TweenTest, AwaitersOfAKillResumeInTheTweenPass) {
    float value = 0.f;
    Tween tween = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f);
    Outcome outcome = Outcome::Waiting;
    auto task = Await(tween, outcome);
    Step(2);
    tween.Kill();
    EXPECT_EQ(outcome, Outcome::Waiting); // not from inside Kill
    // Kill only ends the tween; the next tween pass resumes the awaiter. Code that calls Kill
    // therefore does not have the waiting coroutine run in the middle of its own work.
    Step();
    EXPECT_EQ(outcome, Outcome::Resumed);
}

TEST_F(TweenTest, AwaitingAFinishedOrEmptyTweenDoesNotWait) {
    float value = 0.f;
    // With a duration of zero the tween is complete after a single step.
    Tween tween = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 0.f);
    Step();
    EXPECT_TRUE(tween.IsComplete());
    Outcome a = Outcome::Waiting, b = Outcome::Waiting;
    auto first = Await(tween, a);
    auto second = Await(Tween(), b);
    // No step lies between the calls and these checks, so both coroutines must have gone straight
    // through their co_await. A default-constructed tween counts as nothing to wait for.
    EXPECT_EQ(a, Outcome::Resumed);
    EXPECT_EQ(b, Outcome::Resumed);
}

TEST_F(TweenTest, AwaitingWithACancelledTokenKillsTheTweenAndThrows) {
    CancellationTokenSource source;
    Transform& t = NewTransform();
    bool completed = false;
    Tween tween = Tween::Move(t, {4, 0, 0}, 1.f).OnComplete([&] { completed = true; });
    Outcome outcome = Outcome::Waiting;
    auto task = AwaitWith(tween, source.Token(), outcome);
    Step(10);
    source.Cancel();
    // Cancelling kills the tween inside the Cancel call, but the awaiter sees the exception only
    // in the next step.
    EXPECT_FALSE(tween.IsActive());
    Step();
    EXPECT_EQ(outcome, Outcome::Cancelled);
    EXPECT_TRUE(task.IsCanceled());
    // Long enough for the whole tween, to show that its OnComplete does not arrive late.
    Step(60);
    EXPECT_FALSE(completed);

    // Cancelled before the wait even began: no wait, the tween is killed all the same.
    Tween other = Tween::Move(t, {0, 4, 0}, 1.f);
    Outcome late = Outcome::Waiting;
    auto lateTask = AwaitWith(other, source.Token(), late);
    // The exception is thrown during the call to AwaitWith, so the outcome is set without a step.
    EXPECT_EQ(late, Outcome::Cancelled);
    EXPECT_FALSE(other.IsActive());
}

namespace {

class Hopper : public Component {
public:
    Outcome outcome = Outcome::Waiting;

    Task<> Hop() {
        try {
            // The wait is bound to the component's own destroy token, so destroying the component
            // makes this co_await throw instead of leaving the coroutine waiting for good.
            co_await Tween::LocalMove(transform(), {0, 1, 0}, 0.5f).AwaitWith(destroyCancellationToken());
            outcome = Outcome::Resumed;
        } catch (const OperationCanceled&) {
            outcome = Outcome::Cancelled;
            throw;
        }
    }
};

} // namespace

TEST_F(TweenTest, ATaskAwaitingWithTheDestroyTokenOfADestroyedComponentEndsCancelled) {
    auto* hopper = GameObject::Create("Piece")->AddComponent<Hopper>();
    Task<> hop = hopper->Hop();
    Step(10);
    Destroy(&hopper->gameObject());
    Step(); // destroyed at the end of this frame
    Step(); // the next tween pass resumes the awaiter
    EXPECT_EQ(hopper->outcome, Outcome::Cancelled);
    EXPECT_TRUE(hop.IsCanceled());
    // The destroyed component's tween is also gone from the engine's count, not merely marked as
    // ended.
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ShutdownDropsAwaitersWithoutResumingThem) {
    float value = 0.f;
    Tween tween = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 5.f);
    Outcome outcome = Outcome::Waiting;
    {
        auto task = Await(tween, outcome);
        Step(3);
    } // the task runs on by itself
    // Destroying the runtime with a tween in flight drops the suspended coroutine. Resuming it
    // would run code after the runtime it relies on has gone, and outcome would change.
    runtime.reset();
    EXPECT_EQ(outcome, Outcome::Waiting);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    // The reset left the fixture's pointer null, so a new runtime is put in its place before the
    // test ends.
    runtime = std::make_unique<Runtime>();
}

TEST_F(TweenTest, AThrowingCallbackEndsOnlyItsOwnTween) {
    float a = 0.f, b = 0.f;
    Tween bad = Tween::To([&] { return a; }, [&](float v) { a = v; }, 1.f, 1.f).OnUpdate([] {
        throw std::runtime_error("bad update");
    });
    Tween good = Tween::To([&] { return b; }, [&](float v) { b = v; }, 1.f, 1.f);
    Step(2);
    // The exception from OnUpdate ends the tween without completing it and goes to the log, not
    // out of Step. The other tween keeps running.
    EXPECT_FALSE(bad.IsActive());
    EXPECT_FALSE(bad.IsComplete());
    EXPECT_TRUE(good.IsActive());
    EXPECT_TRUE(log.ContainsError("bad update"));
}

TEST_F(TweenTest, KillTweensFindsEveryTweenOfItsTargetAndNoOther) {
    Transform& a = NewTransform("A");
    Transform& b = NewTransform("B");
    Tween::Scale(a, 2.f, 1.f);
    Tween::Move(a, {1, 1, 1}, 1.f);
    Tween other = Tween::Scale(b, 2.f, 1.f);
    float value = 0.f;
    // A tween on plain values has no object of its own, so SetTarget ties it to one by which
    // KillTweens can find it.
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f).SetTarget(&a.gameObject());
    Step();
    // The match is on the exact object: the tween tied to the GameObject is not counted among
    // those of its transform, so this gives 2 and not 3.
    EXPECT_EQ(KillTweens(&a), 2);
    EXPECT_EQ(KillTweens(&a.gameObject(), KillMode::Complete), 1);
    // Killing with completion sets the end value at once, without another step.
    EXPECT_FLOAT_EQ(value, 1.f);
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(KillTweens(&a), 0);
}

// --- kinds and settings --------------------------------------------------------------------------

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        const char* what;
        int loops;
        LoopType type;
        // With three yoyo loops, 2.5 s is the middle of the third pass, hence 0.5 and not
        // completed. Incremental starts its second loop from 1, so it is at 1.5 after 1.5 s and
        // ends at 2.
        float at05, at15, end; // value 0.5 s and 1.5 s in, and once done (2.5 s)
        bool completes;
    };
    const Case cases[] = {
        {"restart twice", 2, LoopType::Restart, 0.5f, 0.5f, 1.f, true},
        {"yoyo twice comes back", 2, LoopType::Yoyo, 0.5f, 0.5f, 0.f, true},
        {"yoyo three times ends at the end", 3, LoopType::Yoyo, 0.5f, 0.5f, 0.5f, false},
        {"incremental twice", 2, LoopType::Incremental, 0.5f, 1.5f, 2.f, true},
        {"endless restart", -1, LoopType::Restart, 0.5f, 0.5f, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float value = 0.f;
        bool completed = false;
        Tween t = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&] { completed = true; });
        Step(30);
        EXPECT_NEAR(value, c.at05, 1e-3f);
        Step(60);
        EXPECT_NEAR(value, c.at15, 1e-3f);
        Step(60);
        EXPECT_NEAR(value, c.end, 1e-3f);
        EXPECT_EQ(completed, c.completes);
        // Some rows are still running here, and their setters refer to value and completed, which
        // go away with this loop pass. The kill and the step end them first.
        t.Kill();
        Step();
    }
}

TEST_F(TweenTest, YoyoRunsTheEaseBackwards) {
    float value = 0.f;
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f)
        .SetEase(Ease::InQuad)
        .SetLoops(2, LoopType::Yoyo);
    Step(75); // a quarter into the way back: the mirror of 0.75 on the way out
    // The way back reads the same curve in reverse, so the value is 0.75 squared, 0.5625. Easing
    // the return as a fresh tween from 1 to 0 would give 0.9375.
    EXPECT_NEAR(value, ApplyEase(Ease::InQuad, 0.75f), 1e-3f);
}

TEST_F(TweenTest, AKilledEndlessLoopCannotBeCompleted) {
    Transform& t = NewTransform();
    bool completed = false;
    Tween loop = Tween::Scale(t, 1.1f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
    Step(20);
    // An endless loop has no last value to jump to, so asking for completion only stops it and
    // OnComplete is not called.
    loop.Kill(KillMode::Complete);
    EXPECT_FALSE(loop.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, ACurveEaseIsEvaluatedUnclampedSoItOvershoots) {
    Transform& t = NewTransform();
    AnimationCurve overshoot{Keyframe(0, 0), Keyframe(1, 1, -4, 0)};
    Tween::LocalMove(t, {2, 0, 0}, 1.f).SetEase(overshoot);
    Step(45); // 0.75 s in
    // The curve gives 1.40625 here, so x is 2.8125, beyond the target of 2. Clamping the eased
    // value to 1 would cut the overshoot off.
    EXPECT_NEAR(t.localPosition().x, 2.f * overshoot.Evaluate(0.75f), 1e-3f);
    EXPECT_GT(t.localPosition().x, 2.f);
    Step(15);
    EXPECT_NEAR(t.localPosition().x, 2.f, 1e-4f);
}

TEST_F(TweenTest, RelativeEndValuesAreOffsetsFromTheStart) {
    Transform& t = NewTransform();
    t.SetPosition({1, 2, 3});
    t.SetLocalScale({2, 2, 2});
    Tween::Move(t, {0, 1, 0}, 0.5f).SetRelative();
    // A relative scale is added on each axis, not multiplied: 2 + 0.5 gives 2.5.
    Tween::Scale(t, 0.5f, 0.5f).SetRelative();
    Step(30);
    ExpectNear(t.position(), {1, 3, 3});
    ExpectNear(t.localScale(), {2.5f, 2.5f, 2.5f});
}

TEST_F(TweenTest, MoveYLeavesTheOtherAxesToOthers) {
    Transform& parent = NewTransform("Parent");
    parent.SetPosition({0, 10, 0});
    Transform& child = GameObject::Create("Child", &parent)->transform();
    child.SetLocalPosition({1, 1, 1});
    Tween::MoveY(child, 0.f, 0.5f).SetEase(Ease::Linear); // world height: down to the ground
    Step(15);
    // The child starts at world height 10 + 1 = 11, so halfway to the ground it is at 5.5.
    ExpectNear(child.position(), {1, 5.5f, 1});
    // The tween writes only y and takes x and z as it finds them in each step, so this sideways
    // move survives to the end.
    child.SetPosition({3, child.position().y, -2}); // someone else moves it sideways
    Step(15);
    ExpectNear(child.position(), {3, 0, -2});
}

TEST_F(TweenTest, LocalRotateTakesTheShortWayOrTurnsRelativeAllTheWay) {
    Transform& t = NewTransform();
    t.SetLocalEulerAngles({0, 350, 0});
    Tween::LocalRotate(t, {0, 10, 0}, 0.5f).SetEase(Ease::Linear);
    Step(15);
    // From 350 to 10 the short way is 20 degrees through 0, so the middle is 0. Going the long way
    // round, the middle would be 180.
    ExpectNear(t.localRotation() * Vector3::forward(), Quaternion::Euler(0, 0, 0) * Vector3::forward());
    Step(15);
    ExpectNear(t.localRotation() * Vector3::forward(), Quaternion::Euler(0, 10, 0) * Vector3::forward());

    // The glow: half a turn about its own z, one way, restarted from where it began.
    Transform& glow = NewTransform("Glow");
    glow.SetLocalEulerAngles({30, 0, 0});
    Tween::LocalRotate(glow, {0, 0, 180}, 2.f).SetRelative().SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    // Taken before any step, so it is the pose from which each loop begins.
    Quaternion start = glow.localRotation();
    Step(60); // a quarter turn
    // The relative turn comes after the start rotation, hence about the tilted object's own z. The
    // right axis is compared because a turn about z would leave forward unchanged.
    ExpectNear(glow.localRotation() * Vector3::right(), start * Quaternion::Euler(0, 0, 90) * Vector3::right());
    Step(90); // 2.5 s: the second loop began again from the start
    // Half a second into the second loop is a quarter of 180 degrees, 45. Had the loops added up,
    // it would be 225.
    ExpectNear(glow.localRotation() * Vector3::right(), start * Quaternion::Euler(0, 0, 45) * Vector3::right());
}

TEST_F(TweenTest, ASpeedBasedPathTakesLengthOverSpeed) {
    Transform& t = NewTransform();
    // When speed-based, the last number is units per second. The current position is put before
    // the waypoints, so the path from 0 to 8 is 8 units long and takes 1 s.
    Tween straight = Tween::Path(t, {{4, 0, 0}, {8, 0, 0}}, 8.f).SetSpeedBased().SetEase(Ease::Linear);
    Step(30);
    ExpectNear(t.position(), {4, 0, 0}, 1e-3f);
    Step(29);
    EXPECT_TRUE(straight.IsActive());
    Step();
    EXPECT_TRUE(straight.IsComplete());
    EXPECT_NEAR(straight.Duration(), 1.f, 1e-4f);

    Transform& parent = NewTransform("Cell");
    parent.SetPosition({0, 0, 10});
    Transform& piece = GameObject::Create("Piece", &parent)->transform();
    std::vector<Vector3> waypoints{{1, 0.55f, 1}, {2, 0.4f, 0}, {0, 0, 0}};
    Tween curved = Tween::LocalPath(piece, waypoints, 8.f).SetSpeedBased();
    Step();
    // The piece starts at its local zero, and the tween places that start before the waypoints, so
    // the expected path has to do the same.
    std::vector<Vector3> points{Vector3::zero()};
    points.insert(points.end(), waypoints.begin(), waypoints.end());
    EXPECT_NEAR(curved.Duration(), CatmullRomPath(points).Length() / 8.f, 1e-5f);
    // Rounded up to whole frames; together with the step above this leaves one frame to spare.
    Step(static_cast<int>(std::ceil(curved.Duration() / Dt)));
    EXPECT_TRUE(curved.IsComplete());
    // A local path ends at the parent's origin, which in the world is (0, 0, 10).
    ExpectNear(piece.position(), {0, 0, 10});
}

TEST_F(TweenTest, PlainValuesOfEveryKind) {
    Vector3 v{0, 0, 0};
    Color c = Color::white().WithAlpha(0.f);
    Tween::To([&] { return v; }, [&](Vector3 x) { v = x; }, Vector3{2, 4, 6}, 0.5f).SetEase(Ease::Linear);
    Tween::To([&] { return c; }, [&](Color x) { c = x; }, Color::white().WithAlpha(125.f / 255.f), 1.f)
        .SetEase(Ease::Linear);
    Step(30);
    ExpectNear(v, {2, 4, 6});
    // 30 steps are all of the vector tween but only half of the colour one, so alpha is at half
    // its target. Red is 1 at both ends and must stay there.
    EXPECT_NEAR(c.a, 0.5f * 125.f / 255.f, 1e-4f);
    EXPECT_FLOAT_EQ(c.r, 1.f);
}

TEST_F(TweenTest, ComponentTweensReachTheirEndAndDieWithTheirComponent) {
    struct Case {
        const char* what;
        // Rows handle their component through the base class; the casts in tween and read hold
        // because the same row's make added exactly that type.
        std::function<Component*(GameObject&)> make;
        std::function<Tween(Component&)> tween;
        std::function<float(Component&)> read;
    };
    const Case cases[] = {
        {"canvas-group alpha", [](GameObject& go) { return go.AddComponent<CanvasGroup>(); },
         [](Component& c) { return Tween::Fade(static_cast<CanvasGroup&>(c), 0.f, 0.5f); },
         [](Component& c) { return static_cast<CanvasGroup&>(c).alpha; }},
        {"sprite alpha", [](GameObject& go) { return go.AddComponent<SpriteRenderer>(); },
         [](Component& c) { return Tween::Fade(static_cast<SpriteRenderer&>(c), 0.f, 0.5f); },
         [](Component& c) { return static_cast<SpriteRenderer&>(c).color.a; }},
        {"slider value", [](GameObject& go) { return go.AddComponent<Slider>(); },
         [](Component& c) {
             // Slider and camera are set to 1 first so that every row runs from 1 to 0 and the
             // shared checks fit them all; the two alpha rows start from their default.
             static_cast<Slider&>(c).SetValue(1.f);
             return Tween::Value(static_cast<Slider&>(c), 0.f, 0.5f);
         },
         [](Component& c) { return static_cast<Slider&>(c).value(); }},
        {"orthographic size", [](GameObject& go) { return go.AddComponent<Camera>(); },
         [](Component& c) {
             static_cast<Camera&>(c).orthographicSize = 1.f;
             return Tween::OrthoSize(static_cast<Camera&>(c), 0.f, 0.5f);
         },
         [](Component& c) { return static_cast<Camera&>(c).orthographicSize; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = GameObject::Create(c.what);
        Component* component = c.make(*go);
        Tween done = c.tween(*component).SetEase(Ease::Linear);
        Step(15);
        EXPECT_NEAR(c.read(*component), 0.5f, 1e-4f);
        Step(15);
        EXPECT_TRUE(done.IsComplete());
        EXPECT_FLOAT_EQ(c.read(*component), 0.f);

        Component* doomed = c.make(*GameObject::Create(c.what));
        bool completed = false;
        Tween killed = c.tween(*doomed).OnComplete([&] { completed = true; });
        // Only the component is destroyed and its object stays, so the tween must follow the
        // component itself. The 40 steps exceed the tween's 30, so a survivor would have set
        // completed.
        Destroy(doomed);
        Step(40);
        EXPECT_FALSE(killed.IsActive());
        EXPECT_FALSE(completed);
    }
}

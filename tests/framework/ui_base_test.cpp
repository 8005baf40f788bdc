/*
 * Checks how UI elements initialise, show and hide by stepping a runtime through a counted number
 * of fixed frames. Make builds an element with or without clips, Show or Hide returns a task, and
 * Frames moves time on until that task ends. Panels and popups share one typed suite, so its tests
 * run once for each of the two. The checks compare the task, the ended flag and the object's
 * active state, which need not change at the same moment.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation.h"
#include "engine/animation_clip.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "engine/task.h"
#include "engine/time.h"
#include "framework/ui/internal/frame_base.h"
#include "framework/ui/internal/panel_base.h"
#include "framework/ui/internal/popup_base.h"
#include "framework/ui/internal/ui_base.h"

using engine::AnimationClip;
using engine::GameObject;
using engine::Ref;
using engine::Task;

namespace {

// Adds a reader for the ended flag. The this-> is required because the flag comes from a base that
// depends on the template parameter, where a bare name would not be looked up.
template <class Base> struct Exposed : Base {
    bool AnimationEnded() const { return this->isAnimationEnded; }
};
using TestPanel = Exposed<Pelta::PanelBase>;

// A popup whose own Hide must be the one its button starts.
struct TestPopup : Exposed<Pelta::PopupBase> {
    int ownHides = 0;
    Task<> Hide() override {
        ++ownHides;
        // The qualified call reaches the base version directly; a plain Hide() would call this
        // override again without end.
        co_await PopupBase::Hide();
    }
};

std::shared_ptr<const AnimationClip> Clip(const char* name) {
    auto clip = std::make_shared<AnimationClip>(name);
    // The keys span 3 seconds, longer than the waits tested here, so a show that ends after 1
    // second proves that the wait follows the duration and not the clip's length.
    clip->SetKeys("", engine::AnimatedProperty::LocalScale, {{0.f, {0, 0, 0}}, {3.f, {1, 1, 1}}});
    return clip;
}

constexpr float Dt = 1.f / 64.f; // exact in binary, so 64 frames are exactly one second

class UIBaseTest : public ::testing::Test {
protected:
    UIBaseTest() {
        // The build list must be set before the first scene loads. Its one scene builds nothing,
        // so a test starts without elements.
        engine::SceneManager::SetBuildList({{"Empty", [] {}}});
        runtime.LoadFirstScene();
    }

    // An element as the registry leaves it: created, then initialised.
    template <class T> T* Make(bool animated, bool initialize = true) {
        GameObject* object = GameObject::Create("Element");
        T* element = object->AddComponent<T>();
        if (animated) {
            auto* animation = object->AddComponent<engine::Animation>();
            // Keeps the component from starting a clip by itself, so a playing clip is the work of
            // Show or Hide.
            animation->playAutomatically = false;
            element->animationComponent = animation;
            element->showAnimation = Clip("Show");
            element->hideAnimation = Clip("Hide");
        }
        if (initialize) element->Initialize();
        return element;
    }
    void Frames(int count) { runtime.Steps(count, Dt); }

    engine::Runtime runtime;
};

template <class T> class AnimatedElementTest : public UIBaseTest {};
using AnimatedElements = ::testing::Types<TestPanel, TestPopup>;
TYPED_TEST_SUITE(AnimatedElementTest, AnimatedElements);

TYPED_TEST(AnimatedElementTest, WithoutAnimationShowAndHideEndWithinTheCall) {
    auto* element = this->template Make<TypeParam>(false);
    // Starting inactive makes the check below prove that Show switched the object on.
    element->gameObject().SetActive(false);

    Task<> show = element->Show();
    EXPECT_TRUE(show.IsCompleted());
    EXPECT_TRUE(element->AnimationEnded());
    EXPECT_TRUE(element->gameObject().activeSelf());

    Task<> hide = element->Hide();
    EXPECT_TRUE(hide.IsCompleted());
    EXPECT_TRUE(element->AnimationEnded());
    EXPECT_FALSE(element->gameObject().activeSelf());

    // The hide above left the object off, so it is shown again before testing a hide that must
    // leave it on.
    element->Show().Forget();
    element->deActivateObjectWhenHide = false;
    Task<> keep = element->Hide();
    EXPECT_TRUE(keep.IsCompleted());
    EXPECT_TRUE(element->gameObject().activeSelf());
}

TYPED_TEST(AnimatedElementTest, ShowPlaysItsClipAndWaitsItsDurationInScaledTime) {
    auto* element = this->template Make<TypeParam>(true);
    Task<> show = element->Show();
    EXPECT_FALSE(element->AnimationEnded());
    EXPECT_EQ(element->animationComponent->clip, element->showAnimation);
    EXPECT_TRUE(element->animationComponent->isPlaying());

    // 63 frames are 63/64 s, one short of the 1 s show. The 120 frames at time scale 0 add
    // nothing, so the single frame after them reaches 64/64 and ends the wait.
    this->Frames(63);
    EXPECT_FALSE(show.IsCompleted());
    engine::Time::SetTimeScale(0.f); // a paused game holds the show
    this->Frames(120);
    EXPECT_FALSE(show.IsCompleted());
    engine::Time::SetTimeScale(1.f);
    this->Frames(1);
    EXPECT_TRUE(show.IsCompleted());
    EXPECT_TRUE(element->AnimationEnded());
}

TYPED_TEST(AnimatedElementTest, HideDeactivatesOnlyAtItsEnd) {
    auto* element = this->template Make<TypeParam>(true);
    element->hideDuration = 0.5f;
    Task<> hide = element->Hide();
    EXPECT_EQ(element->animationComponent->clip, element->hideAnimation);
    // 0.5 s is 32 frames: after 31 the object must still be active, and the 32nd ends the task and
    // switches it off.
    this->Frames(31);
    EXPECT_TRUE(element->gameObject().activeSelf());
    EXPECT_FALSE(element->AnimationEnded());
    this->Frames(1);
    EXPECT_TRUE(hide.IsCompleted());
    EXPECT_FALSE(element->gameObject().activeSelf());
}

TYPED_TEST(AnimatedElementTest, HideEndingAfterAShowStillDeactivates) {
    auto* element = this->template Make<TypeParam>(true);
    element->showDuration = 0.25f;
    element->hideDuration = 0.5f;
    Task<> show = element->Show();
    Task<> hide = element->Hide(); // overlaps: its clip is the one playing now
    EXPECT_EQ(element->animationComponent->clip, element->hideAnimation);
    // Both waits began in the same frame: the show's 0.25 s ends after 16 frames, the hide's 0.5 s
    // after 32.
    this->Frames(16);
    EXPECT_TRUE(show.IsCompleted());
    EXPECT_TRUE(element->AnimationEnded()); // the show's end sets it, though the hide still runs
    this->Frames(16);
    EXPECT_TRUE(hide.IsCompleted());
    EXPECT_FALSE(element->gameObject().activeSelf());
}

TYPED_TEST(AnimatedElementTest, DestroyedDuringAWaitEndsCancelled) {
    for (bool hiding : {false, true}) {
        SCOPED_TRACE(hiding ? "hide" : "show");
        auto* element = this->template Make<TypeParam>(true);
        Ref<TypeParam> ref(element);
        Task<> task = hiding ? element->Hide() : element->Show();
        engine::Destroy(&element->gameObject());
        this->Frames(2);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_TRUE(task.IsCanceled());
        EXPECT_FALSE(ref);
        // get() is tested first so that the flag is not read through a null pointer.
        EXPECT_FALSE(ref.get() && ref->AnimationEnded());
    }
}

TYPED_TEST(AnimatedElementTest, WithoutInitializeTheWaitOutlivesTheElement) {
    auto* element = this->template Make<TypeParam>(true, false);
    // This extra owner keeps the component's memory alive after its object is destroyed, so the
    // flag can still be read at the end.
    std::shared_ptr<TypeParam> keep = std::static_pointer_cast<TypeParam>(Ref<TypeParam>(element).lock());
    Task<> show = element->Show();
    engine::Destroy(&element->gameObject());
    this->Frames(70);
    ASSERT_TRUE(show.IsCompleted());
    EXPECT_FALSE(show.IsCanceled());
    EXPECT_TRUE(keep->AnimationEnded());
}

TYPED_TEST(AnimatedElementTest, InitializeDeactivatesOnlyWhenAsked) {
    for (bool deactivate : {false, true}) {
        SCOPED_TRACE(deactivate);
        auto* element = this->template Make<TypeParam>(false, false);
        element->deActiveObjectOnCreate = deactivate;
        element->Initialize();
        EXPECT_EQ(element->gameObject().activeSelf(), !deactivate);
        EXPECT_TRUE(element->AnimationEnded());
    }
}

TEST_F(UIBaseTest, PopupButtonHidesOnlyWhenIdleAndThroughItsOwnHide) {
    auto* popup = Make<TestPopup>(true);
    popup->Show().Forget();
    popup->OnButtonClick(); // the show still runs
    EXPECT_EQ(popup->ownHides, 0);
    Frames(64);
    ASSERT_TRUE(popup->AnimationEnded());

    popup->OnButtonClick();
    EXPECT_EQ(popup->ownHides, 1);
    popup->OnButtonClick(); // now the hide runs
    EXPECT_EQ(popup->ownHides, 1);
    Frames(64);
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(UIBaseTest, FramesAndPlainElementsShowAndHideAtOnceChangingNothing) {
    GameObject* object = GameObject::Create("Frame");
    object->SetActive(false);
    auto* frame = object->AddComponent<Pelta::FrameBase>();
    auto* plain = object->AddComponent<Pelta::UIBase>();
    // The cast gives both list entries one type, which the braced list needs for its deduction.
    for (Pelta::UIBase* element : {static_cast<Pelta::UIBase*>(frame), plain}) {
        Task<> show = element->Show();
        Task<> hide = element->Hide();
        EXPECT_TRUE(show.IsCompleted());
        EXPECT_TRUE(hide.IsCompleted());
        EXPECT_FALSE(object->activeSelf());
    }
    frame->Initialize();
    EXPECT_TRUE(object->activeSelf());
}

} // namespace

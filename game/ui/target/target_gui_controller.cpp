#include "game/ui/target/target_gui_controller.h"

#include <vector>

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/render/trail_renderer.h"
#include "engine/tween.h"
#include "game/level_manager.h"
#include "game/objects/i_item_base.h"
#include "game/params/level_data.h"
#include "game/tween_settings.h"

using engine::Vector3;

void TargetGUIController::Init(const LevelData& levelData) {
    if (item) item->Init(levelData.targetCount);
}

void TargetGUIController::Collect(int count, IItemBase* itemBase) {
    Fly(count, engine::Ref<IItemBase>(itemBase)).Forget();
}

engine::Task<> TargetGUIController::Fly(int count, engine::Ref<IItemBase> piece) {
    if (LevelManager::IsEnd || !LevelManager::CanPlay || !piece) co_return;
    // this flight reaches the goal: nothing more is thrown or merged while it is in the air
    if (item && item->LeftCount() - count < 1) LevelManager::CanPlay = false;
    const int round = LevelManager::LevelRound();

    engine::GameObject* carrierObject = engine::Instantiate(targetParticleTemplate);
    engine::Ref<engine::Transform> carrier(&carrierObject->transform());
    engine::TrailRenderer* trail = carrierObject->GetComponentInChildren<engine::TrailRenderer>(true);
    if (trail) trail->colorGradient = piece->gradient;
    carrierObject->SetActive(true);
    carrier->SetPosition(piece->transform().position());
    if (trail) trail->Clear(); // no streak from where the carrier was made
    piece->transform().SetParent(carrier.get(), engine::WorldPositionStays::Yes);

    // up and aside first, towards the player, then to the counter
    const Vector3 p0 = carrier->position();
    const float a = engine::Random::Range(1.f, 1.5f);
    const float b = engine::Random::Range(-3.5f, 3.5f);
    const float c = engine::Random::Range(2.f, 3.5f);
    const Vector3 p1 = p0 + Vector3::back() * a + Vector3::right() * b + Vector3::up() * c;
    const Vector3 p2 = particleTarget->position() - particleTarget->forward() * 15.f;

    co_await engine::Tween::Scale(piece->transform(), 0.5f, 0.3f).SetEase(engine::Ease::Linear);
    if (!carrier) co_return;
    std::vector<Vector3> path{p1, p2};
    co_await engine::Tween::Path(*carrier, std::move(path), speed)
        .SetSpeedBased()
        .SetEase(TweenSettings::TargetAnimationPathEase);
    if (!carrier) co_return;
    co_await engine::Tween::Scale(*carrier, 0.f, scaleDuration).SetEase(engine::Ease::InBack);
    if (!carrier) co_return;
    carrier->SetLocalScale(Vector3::one());
    carrier->gameObject().SetActive(false);
    engine::Destroy(&carrier->gameObject()); // the piece goes with it

    // a flight from an ended level must not win it again, nor count toward the next one
    if (LevelManager::IsCurrentRound(round) && item) item->Collect(count);
}

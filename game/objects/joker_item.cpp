#include "game/objects/joker_item.h"

#include "engine/game_object.h"

engine::Task<> JokerItem::Convert() {
    if (_isConverted) co_return;
    _isConverted = true;
    JokerConverting = true;

    if (particle) particle->Play();
    // a joker that found no colour still holds 9: it keeps the joker look
    const int look = Value - 1;
    if (renderer && look >= 0 && look < static_cast<int>(normalMaterials.size()))
        renderer->SetMaterial(normalMaterials[look]);

    co_await engine::Delay(500, _cancellationToken);
    JokerConverting = false;
    if (particle) engine::Destroy(particle.get(), 1.5f);
}

/*
 * Fills one money effect from an amount and a sprite; parts whose Ref is empty are skipped, so a
 * partly wired effect still works.
 */
#include "ui/MoneyParticleWithText.h"

#include <algorithm>

#include "core/ExtendClass.h"
#include "core/localization/Extend.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

int MoneyParticleWithText::ParticleCount(int amount) {
    // An amount of 7 gives 7 particles, 250 gives 10 and -3 gives 0.
    return amount <= 0 ? 0 : std::min(amount, kMaxParticles);
}

void MoneyParticleWithText::SetMoneyAmount(int amount) {
    // A single burst at time 0 releases the particles together.
    if (engine::ParticleSystem* ps = particleImage.Get())
        ps->SetBursts({engine::ParticleBurst{0.f, ParticleCount(amount)}});
    if (engine::Text* label = text.Get())
        label->SetText(
            Localization::Extend::ToLocalize("money_particle_text", ExtendClass::ToNumber(amount)));
}

void MoneyParticleWithText::SetIcon(const std::shared_ptr<engine::Sprite>& sprite) {
    if (engine::Image* icon = image.Get()) icon->SetSprite(sprite);
    if (engine::ParticleSystem* ps = particleImage.Get()) ps->SetSprite(sprite);
}

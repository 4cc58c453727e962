/*
 * Fills the main canvas with a two-colour background, a large house sign above the centre and a
 * line of text below it.
 */
#include "pet/HomePlaceholder.h"

#include "core/boot/SceneRoots.h"
#include "platform/engine/Color.h"
#include "platform/ui/UiBuilder.h"

using engine::Color;

namespace pet {

void BuildHomePlaceholder(engine::Scene& scene) {
    ui::UiBuilder b(boot::SceneRoot(scene, boot::kMainCanvas));
    b.Background(Color::FromHex(0xFFF4E6), Color::FromHex(0xFFE9D2));
    b.Label("Home", "🏠", {0, 200}, 320, Color::White());
    b.Label("Placeholder", "The home is being built…", {0, -160}, 64, Color::FromHex(0x5A4636));
}

}  // namespace pet

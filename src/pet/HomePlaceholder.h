#pragma once

namespace engine {
class Scene;
}

namespace pet {

// The in-game scene's content until the home view is built: a backdrop and a sign on the main canvas.
void BuildHomePlaceholder(engine::Scene& scene);

}  // namespace pet

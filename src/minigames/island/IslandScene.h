#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace CollectiblesLand::Scripts {

// The island's content: the sea and the land, the landmarks with their photo spots, the hiding places,
// one pet model per species, the camera rig, and the scene components that run it all.
void BuildIslandWorld(engine::GameObject& worldRoot);
// The island's own screen parts over the bars: the pet's bubble, the capture button and hide-and-seek's
// four views. Wired to the world's components.
void BuildIslandUi(engine::GameObject& mainCanvas);

// One landmark of the island as shipped: its key, open level and where it stands.
struct LandmarkDef {
    const char* key;
    int openLevel;
    float x, y;
};
// The shipped landmarks in the order of announcement.
const LandmarkDef* ShippedLandmarks(int* count);

}  // namespace CollectiblesLand::Scripts

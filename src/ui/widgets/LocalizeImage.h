#pragma once
#include "platform/engine/Component.h"

namespace Mirribel::SceneCommon {

// Marks an image that has a picture per language; it does nothing of its own.
class LocalizeImage : public engine::Component {
public:
    LocalizeImage() = default;
    TIBBELOT_CLONEABLE(LocalizeImage)
};

}  // namespace Mirribel::SceneCommon

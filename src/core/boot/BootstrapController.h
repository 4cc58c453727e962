#pragma once
#include "platform/engine/Component.h"

// The first scene's only job: hand over to the title scene one frame after it starts.
class BootstrapController : public engine::Component {
public:
    TIBBELOT_CLONEABLE(BootstrapController)
    BootstrapController() = default;
    void Start() override;

private:
    engine::Task<> Run();
};

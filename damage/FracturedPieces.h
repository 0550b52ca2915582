#pragma once

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

// Debris that lasts one game second from each enabling of its object.
class FracturedPieces : public engine::Component {
public:
    void OnEnable() override;

private:
    engine::Sequence DestroyLater();
};

#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

// The scene's debris container: broken walls and glass leave their pieces
// under its object, and the round removes them one group at a time.
class FracturesClear : public engine::Component {
public:
    // The scene's container; set when it is created.
    static engine::Ref<FracturesClear> Instance;

    // Two game seconds from now, destroys the first child of the container
    // (nothing when it has none). Each call removes one child of its own.
    void ClearFractures();

    void Awake() override;

private:
    engine::Sequence ClearFirstChild();
};

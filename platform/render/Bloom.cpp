/*
 * Makes threshold, intensity and blurPasses known to the type registry by name, and treats a
 * disabled or inactive Bloom as if the camera had none.
 */
#include "platform/render/Bloom.h"

#include "platform/render/Camera.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

REGISTER_COMPONENT(Bloom) {
    type.Field("threshold", &Bloom::threshold).Field("intensity", &Bloom::intensity).Field("blurPasses", &Bloom::blurPasses);
}

const Bloom* Bloom::Of(const Camera& camera) {
    const Bloom* bloom = camera.GetComponent<Bloom>();
    return bloom && bloom->isActiveAndEnabled() ? bloom : nullptr;
}

}  // namespace engine

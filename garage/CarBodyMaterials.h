#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

// The painted body of a car: the shared material every painted panel of the
// car uses, so repainting it repaints the whole car. The paint chosen in the
// garage is kept under the car's object name, and the car wears it again in
// every scene that shows it.
class CarBodyMaterials : public engine::Component {
public:
    static constexpr const char* kPaintSuffix = "_BodyColor";  // after the car's name: "r,g,b,a"

    std::shared_ptr<engine::Material> BodyMaterial;

    // Keeps the body's colour for the car's next scenes.
    void SavePaint();

    // Puts the kept paint on the body; with none kept (or one that cannot be
    // read, logged) the body keeps the colour of its model.
    void Awake() override;
};

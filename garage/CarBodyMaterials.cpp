/*
 * Carries a car's paint between scenes through the preferences: SavePaint writes the body colour
 * as text, and Awake reads it back onto the material.
 */
#include "garage/CarBodyMaterials.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/MaterialFieldCodec.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/CarCustomizer.h"

REGISTER_COMPONENT(CarBodyMaterials) {
    type.Field("BodyMaterial", &CarBodyMaterials::BodyMaterial).Method("SavePaint", &CarBodyMaterials::SavePaint);
}

void CarBodyMaterials::Awake() {
    // A car object named "hidden" uses the key "hidden_BodyColor", so renaming the object loses
    // touch with its saved paint.
    const std::string key = gameObject().name + kPaintSuffix;
    if (!BodyMaterial || !engine::PlayerPrefs::HasKey(key)) return;
    const std::string text = engine::PlayerPrefs::GetString(key);
    glm::vec4 color;
    // The colour is parsed into a local first, so unreadable text leaves the material untouched.
    if (!engine::CarCustomizer::ReadColor(text, color)) {
        engine::Log::Line("[CarBodyMaterials] " + key + " holds \"" + text + "\", not r,g,b,a; kept");
        return;
    }
    BodyMaterial->color = color;
}

void CarBodyMaterials::SavePaint() {
    if (!BodyMaterial) return;
    engine::PlayerPrefs::SetString(gameObject().name + kPaintSuffix, engine::CarCustomizer::ColorText(BodyMaterial->color));
}

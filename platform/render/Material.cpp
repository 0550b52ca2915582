/*
 * Hands out materials from one process-wide table keyed by exact name, whose entries stay alive
 * until exit, and makes copies outside that table.
 */
#include "platform/render/Material.h"

#include <unordered_map>

namespace engine {

std::shared_ptr<Material> Material::Get(const std::string& name) {
    static std::unordered_map<std::string, std::shared_ptr<Material>> library;
    auto& slot = library[name];
    if (!slot) {
        slot = std::make_shared<Material>();
        slot->name = name;
    }
    return slot;
}

std::shared_ptr<Material> Material::Clone() const { return std::make_shared<Material>(*this); }

}  // namespace engine

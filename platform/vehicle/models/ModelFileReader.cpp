/*
 * Binds a reader to one JSON object and compares its keys with those asked for, so RejectOthers
 * belongs after the last Read.
 */
#include "platform/vehicle/models/ModelFileReader.h"

#include <algorithm>

namespace engine {

ModelFileReader::ModelFileReader(const nlohmann::json& root, LoadContext& ctx) : ctx_(ctx) {
    // On an error object_ stays null, which makes Read and RejectOthers return early instead of
    // adding a further error for every field.
    if (root.is_object()) object_ = &root;
    else ctx_.Error("expected an object");
}

ModelFileReader::ModelFileReader(const nlohmann::json& root, const std::string& key, LoadContext& ctx)
    : section_(key), ctx_(ctx) {
    LoadContext::Scope scope(ctx_, key);
    if (!root.is_object() || !root.contains(key)) ctx_.Error("missing");
    else if (!root[key].is_object()) ctx_.Error("expected an object");
    else object_ = &root[key];
}

void ModelFileReader::RejectOthers() {
    if (!object_) return;
    std::optional<LoadContext::Scope> section;
    if (!section_.empty()) section.emplace(ctx_, section_);
    for (const auto& [key, value] : object_->items()) {
        if (std::find(read_.begin(), read_.end(), key) != read_.end()) continue;
        LoadContext::Scope field(ctx_, key);
        ctx_.Error("unknown field");
    }
}

}  // namespace engine

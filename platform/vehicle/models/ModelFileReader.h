#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/FieldCodec.h"
#include "platform/scene/LoadContext.h"

namespace engine {

// Reads the fields of one JSON object of a model's data file. Every field is
// required: a missing, mistyped or unknown one is an error of the context,
// "<file>: <json path>: <what>", and leaves its value as it was.
class ModelFileReader {
public:
    // The file's root object.
    ModelFileReader(const nlohmann::json& root, LoadContext& ctx);
    // The object under key in the root; an error when it is missing or no object.
    ModelFileReader(const nlohmann::json& root, const std::string& key, LoadContext& ctx);

    template <typename T>
    void Read(const std::string& key, T& out) {
        read_.push_back(key);
        if (!object_) return;
        std::optional<LoadContext::Scope> section;
        if (!section_.empty()) section.emplace(ctx_, section_);
        LoadContext::Scope field(ctx_, key);
        if (!object_->contains(key)) ctx_.Error("missing");
        else FieldCodec<T>::Read((*object_)[key], ctx_, out);
    }

    // Reports every field of the object that no Read asked for, so that a
    // misspelt name never passes for a value that was read.
    void RejectOthers();

private:
    const nlohmann::json* object_ = nullptr;  // nullptr when it is missing
    std::string section_;                     // its key in the root, or "" for the root
    LoadContext& ctx_;
    std::vector<std::string> read_;
};

}  // namespace engine

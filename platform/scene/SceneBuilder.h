#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace engine {

class Object;
class Transform;
class LoadContext;

// Objects built from a scene or prefab file that are not in the world yet:
// nothing of theirs has been created or enabled.
struct BuiltObjects {
    std::vector<std::unique_ptr<Object>> objects;
    std::vector<Object*> roots;
};

// Reads scene and prefab files (JSON with comments) into objects. Every error
// is reported with the file, the JSON path and what was expected; a file with
// any error builds nothing.
//
// Scene file: {"objects": [OBJECT, ...]}. Prefab file (assets/prefabs/NAME.json): OBJECT.
// OBJECT: {"name", "tag", "layer", "active", "static", "position", "rotation" (Euler
// degrees), "scale" (number or [x, y, z]), "components": [{"type": NAME, "enabled", FIELD: VALUE...}],
// "children": [OBJECT...], "prefab": NAME, "repeat": {"count": N, "step": [x, y, z]}}.
// "repeat" stands for N copies of the object in its list, each a step further on.
// With "prefab" the object is an instance of that prefab and its other keys
// override it: components of a type the instance has get their fields set,
// other components are added; "children" overrides children by name (a
// name the instance lacks is an error), "add": [OBJECT...] adds children (after
// the instance's own, or "before": NAME) and "remove": [NAME...] takes children out. Prefabs may hold instances of other
// prefabs, never of themselves.
class SceneBuilder {
public:
    // Parses and builds; false with the errors when anything is wrong.
    static bool BuildFile(const std::string& path, BuiltObjects& out, std::vector<std::string>& errors);
    static bool BuildJson(const std::string& text, const std::string& fileLabel, BuiltObjects& out,
                          std::vector<std::string>& errors);

    // Moves built objects into the world, into that scene (or under parent),
    // then creates and enables the components of what is active.
    static std::vector<Object*> Activate(BuiltObjects&& built, int sceneId, Transform* parent = nullptr);

    // Builds a prefab at run time into the active scene (or under parent);
    // nullptr with a log line when the prefab is missing or broken.
    static Object* Instantiate(const std::string& prefab, Transform* parent = nullptr);
    static Object* Instantiate(const std::string& prefab, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent = nullptr);

    // Forgets the parsed prefab files (after assets change on disk).
    static void ClearCache();

    // Builds, outside the world, every prefab under assets/prefabs that no
    // build since the last ClearCache has instanced: the ones the game makes
    // by name at run time. Adds their errors; for --validate after the scenes.
    static void ValidateUninstancedPrefabs(std::vector<std::string>& errors);

    // Parses a scene or prefab file's JSON as JsonText::Parse does (comments
    // allowed, nesting limited); on failure returns false with the file and
    // the line or JSON path.
    static bool ParseJson(const std::string& text, const std::string& fileLabel, nlohmann::json& out,
                          std::string& error);
};

}  // namespace engine

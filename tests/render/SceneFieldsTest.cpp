/*
 * Feeds scene JSON and mesh descriptions to the loader and checks the meshes, materials and error
 * texts that come out. Load wraps object definitions into a scene and activates the result if it
 * was built without failure; RendererOf then finds an object by path so that its mesh and material
 * can be inspected. The mesh descriptions are tested directly on MeshLibrary, with one table of
 * shapes and one of mistakes. Several tests compare pointers or repaint a material by name,
 * because sharing between objects is part of what is promised.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneBuilder.h"

namespace {

class SceneFieldsTest : public ::testing::Test {
protected:
    void TearDown() override { engine::World::Get().Reset(); }

    // Builds objects from scene JSON; returns the errors.
    std::vector<std::string> Load(const std::string& objects) {
        // The name test.json opens no file: it is the source name that error messages start with.
        std::vector<std::string> errors;
        engine::BuiltObjects built;
        // Activation takes the built objects over and puts them into the world. After a failed
        // build it is skipped, and the caller sees the reasons in the returned list.
        if (engine::SceneBuilder::BuildJson("{\"objects\": [" + objects + "]}", "test.json", built, errors)) {
            engine::SceneBuilder::Activate(std::move(built), engine::World::Get().activeSceneId());
        }
        return errors;
    }

    // Gives null when no object has this path. Tests that use the result directly first check that
    // the scene loaded without errors.
    static engine::MeshRenderer* RendererOf(const char* path) {
        engine::Object* o = engine::Object::Find(path);
        return o ? o->GetComponent<engine::MeshRenderer>() : nullptr;
    }
};

// A mesh description as JSON text and the extent its mesh must have along x, y and z.
struct MeshCase {
    const char* description;
    glm::vec3 size;  // of the bounds
};

class MeshDescriptionTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(MeshDescriptionTest, BuildsTheShapeAtItsSize) {
    std::string error;
    // The description is parsed first, so a bare name has to be written as a JSON string with its
    // quotes.
    const auto mesh = engine::MeshLibrary::Get(nlohmann::json::parse(GetParam().description), error);
    ASSERT_TRUE(mesh) << error;
    // The sizes are compared with a small tolerance because round shapes get their vertices from
    // trigonometry.
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(mesh->bounds().size()[axis], GetParam().size[axis], 1e-4f);
}

// One number as size applies to each axis of a box, and to x and z of a plane, which has no
// height. A capsule's height includes its round ends: 1.8 stays 1.8 with a radius of 0.3. A
// wheel's axle lies along x, so its width is the x extent and twice the radius, 0.8, is the extent
// in y and z.
INSTANTIATE_TEST_SUITE_P(Shapes, MeshDescriptionTest,
                         ::testing::Values(MeshCase{R"("box")", {1, 1, 1}},  // defaults
                                           MeshCase{R"({"shape": "box", "size": [2, 0.5, 4], "segments": 3})", {2, 0.5f, 4}},
                                           MeshCase{R"({"shape": "box", "size": 3})", {3, 3, 3}},
                                           MeshCase{R"({"shape": "plane", "size": [20, 40]})", {20, 0, 40}},
                                           MeshCase{R"({"shape": "plane", "size": 8})", {8, 0, 8}},
                                           MeshCase{R"({"shape": "sphere", "radius": 2, "segments": 8})", {4, 4, 4}},
                                           MeshCase{R"({"shape": "capsule", "radius": 0.3, "height": 1.8})", {0.6f, 1.8f, 0.6f}},
                                           MeshCase{R"({"shape": "wheel", "radius": 0.4, "width": 0.2})", {0.2f, 0.8f, 0.8f}},
                                           MeshCase{R"({"shape": "ramp", "size": [4, 1.5, 8]})", {4, 1.5f, 8}}));

// A faulty description and a part of the message it must produce.
struct BadMeshCase {
    const char* description;
    const char* error;
};

class BadMeshDescriptionTest : public ::testing::TestWithParam<BadMeshCase> {};

TEST_P(BadMeshDescriptionTest, SaysWhatIsWrong) {
    std::string error;
    // A refused description gives a null mesh and fills in the error.
    EXPECT_FALSE(engine::MeshLibrary::Get(nlohmann::json::parse(GetParam().description), error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Some numbers are chosen to break a careless conversion: 4294967296 is 2^32 and would become 0 in
// 32 bits, and 1e39 is beyond the largest float, about 3.4e38, and would become infinity. They
// must be refused as written, before they are narrowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMeshDescriptionTest,
    ::testing::Values(BadMeshCase{R"("teapot")", "unknown mesh \"teapot\""},
                      BadMeshCase{R"({"size": 2})", "expected a mesh name or {\"shape\""},
                      BadMeshCase{R"({"shape": "box", "size": [1, "a", 1]})", "\"size\" should be a number or [x, y, z]"},
                      BadMeshCase{R"({"shape": "box", "segments": 0})", "\"segments\" should be a positive whole number"},
                      // Beyond the limit a mesh of millions of vertices would stall the load.
                      BadMeshCase{R"({"shape": "box", "segments": 2147483647})",
                                  "\"segments\" should be a positive whole number up to 256"},
                      BadMeshCase{R"({"shape": "sphere", "rings": 4294967296})",
                                  "\"rings\" should be a positive whole number up to 256"},
                      BadMeshCase{R"({"shape": "cylinder", "radius": 1e39})", "\"radius\" should be a positive number"},
                      BadMeshCase{R"({"shape": "sphere", "radius": -1})", "\"radius\" should be a positive number"}));

TEST_F(SceneFieldsTest, TheSameDescriptionGivesOneSharedMeshAndRegisteredNamesResolve) {
    // An empty mesh will do here, since the test compares the pointer and not the shape.
    auto body = std::make_shared<engine::Mesh>();
    engine::MeshLibrary::Register("SceneFieldsTestBody", body);
    ASSERT_TRUE(Load(R"({"name": "A", "components": [{"type": "MeshRenderer", "mesh": {"shape": "box", "size": 2}}]},
                        {"name": "B", "components": [{"type": "MeshRenderer", "mesh": {"shape": "box", "size": 2}}]},
                        {"name": "C", "components": [{"type": "MeshRenderer", "mesh": "SceneFieldsTestBody"}]})")
                    .empty());
    // Equal pointers, not just equal shapes: A and B wrote the same description separately and
    // still get one mesh.
    EXPECT_EQ(RendererOf("/A")->sharedMesh, RendererOf("/B")->sharedMesh);
    EXPECT_EQ(RendererOf("/C")->sharedMesh, body);
}

TEST_F(SceneFieldsTest, AMaterialDefinedOnceIsSharedByNameAndRepaintsEveryUser) {
    // Car defines the named material and Door, later in the list, refers to it by name alone. The
    // colours have three numbers, and the checks below expect an alpha of 1 to be filled in.
    ASSERT_TRUE(Load(R"({"name": "Car", "components": [{"type": "MeshRenderer",
                           "material": {"name": "SceneFieldsPaint", "color": [0.2, 0.4, 0.9], "shininess": 0.5}}]},
                        {"name": "Door", "components": [{"type": "MeshRenderer", "material": "SceneFieldsPaint"}]},
                        {"name": "Crate", "components": [{"type": "MeshRenderer", "material": {"color": [0.5, 0.3, 0.1]}}]})")
                    .empty());
    EXPECT_EQ(RendererOf("/Door")->material()->color, glm::vec4(0.2f, 0.4f, 0.9f, 1.0f));
    EXPECT_FLOAT_EQ(RendererOf("/Door")->material()->shininess, 0.5f);
    // The change goes through the name and not through either object, which shows that Car and
    // Door hold this very material.
    engine::Material::Get("SceneFieldsPaint")->color = glm::vec4(1, 1, 0, 1);
    EXPECT_EQ(RendererOf("/Car")->material()->color, glm::vec4(1, 1, 0, 1));
    EXPECT_EQ(RendererOf("/Door")->material()->color, glm::vec4(1, 1, 0, 1));
    EXPECT_EQ(RendererOf("/Crate")->material()->color, glm::vec4(0.5f, 0.3f, 0.1f, 1.0f)) << "an unnamed material is private";
}

TEST_F(SceneFieldsTest, BrokenRenderFieldsNameTheFileThePathAndWhatWasExpected) {
    const auto errors = Load(R"({"name": "A", "components": [
                                   {"type": "MeshRenderer", "mesh": "teapot", "material": {"colour": [1, 0, 0]}},
                                   {"type": "Light", "lightType": "Spot"}]})");
    // The build goes on after a mistake, so one load reports the mesh, the material and the light
    // together.
    ASSERT_EQ(errors.size(), 3u);
    std::string all;
    // Joining the messages lets each expected text be found whatever order they were reported in.
    for (const std::string& e : errors) all += e + "\n";
    // The path after the file name counts objects and components from 0, so components/1 is the
    // light.
    for (const char* expected : {"test.json: /objects/0/components/0/mesh: unknown mesh \"teapot\"",
                                 "test.json: /objects/0/components/0/material: unknown material property \"colour\"",
                                 "test.json: /objects/0/components/1/lightType: expected one of Directional, Point"}) {
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\nnot in:\n" << all;
    }
    EXPECT_EQ(engine::Object::Find("/A"), nullptr) << "a broken scene builds nothing";
}

// A material's texture, its size and its clear coat are read with it; a
// texture the game lacks is an error that names the ones there are, and
// leaves the shared material as it was.
TEST_F(SceneFieldsTest, AMaterialsTextureIsOneTheGameHas) {
    EXPECT_TRUE(Load(R"({"name": "Kerb", "components": [{"type": "MeshRenderer", "mesh": {"shape": "box", "size": 1},
                          "material": {"name": "TestKerb", "color": [0.7, 0.7, 0.7, 1], "texture": "concrete",
                                       "textureScale": 2.5, "clearCoat": 0.5}}]})").empty());
    const engine::Material& kerb = *RendererOf("/Kerb")->material();
    EXPECT_EQ(kerb.texture, "concrete");
    EXPECT_FLOAT_EQ(kerb.textureScale, 2.5f);
    EXPECT_FLOAT_EQ(kerb.clearCoat, 0.5f);

    // The colour in this second definition is valid but the texture is not. The texture must
    // therefore be checked before anything is written to the shared material, or the kerb would
    // turn red.
    const auto errors = Load(R"({"name": "Bad", "components": [{"type": "MeshRenderer", "mesh": {"shape": "box", "size": 1},
                                   "material": {"name": "TestKerb", "color": [1, 0, 0, 1], "texture": "tarmac"}}]})");
    ASSERT_EQ(errors.size(), 1u);
    // The expected text stops after the third name, so textures added later in the list do not
    // break the test.
    EXPECT_NE(errors[0].find("test.json: /objects/0/components/0/material/texture: unknown texture \"tarmac\" "
                             "(expected one of asphalt, concrete, brick,"),
              std::string::npos)
        << errors[0];
    // The material is looked up by name again, so this would also notice if the broken definition
    // had put a new one in its place.
    EXPECT_EQ(engine::Material::Get("TestKerb")->texture, "concrete");
    EXPECT_EQ(engine::Material::Get("TestKerb")->color, glm::vec4(0.7f, 0.7f, 0.7f, 1.0f)) << "a broken definition changes nothing";
}

}  // namespace

/*
 * Renders small scenes off screen and judges them by pixels, by the renderer's counters for the
 * last frame and by its mesh upload counts. A typical test places a camera, a light and painted
 * meshes with the helpers, captures a picture, changes one setting and captures again, so that the
 * difference shows what the setting did. Most thresholds are margins, because lighting makes exact
 * colours hard to predict. Image rows count from the top while projected screen points and GL
 * coordinates count from the bottom, so tests flip y when they go from one to the other.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/ScriptCommands.h"
#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sky.h"
#include "tests/render/RenderFixture.h"

namespace {

using engine::Object;

class RendererTest : public RenderFixture {
protected:
    // The position is set before LookAt, because the direction to the target depends on where the
    // camera stands. Tests that look down offset z by -0.01: a view exactly along the y axis would
    // leave the picture's roll undefined.
    engine::Camera* AddCamera(const glm::vec3& position, const glm::vec3& target) {
        auto* camera = Object::Create("Camera")->AddComponent<engine::Camera>();
        camera->transform().SetPosition(position);
        camera->LookAt(target);
        return camera;
    }

    // Takes both pointers by value and moves them into the renderer. A caller that keeps its own
    // copy can go on changing the mesh or material between captures.
    engine::MeshRenderer* AddMesh(const char* name, std::shared_ptr<engine::Mesh> mesh, const glm::vec3& position,
                                  std::shared_ptr<engine::Material> material) {
        auto* r = Object::Create(name)->AddComponent<engine::MeshRenderer>();
        r->sharedMesh = std::move(mesh);
        r->sharedMaterial = std::move(material);
        r->transform().SetPosition(position);
        return r;
    }

    // The angles are pitch and yaw in degrees: {70, 90, 0} points the light steeply down and along
    // +x.
    engine::Light* AddSun(const glm::vec3& eulerDegrees) {
        auto* sun = Object::Create("Sun")->AddComponent<engine::Light>();
        sun->lightType = engine::LightType::Directional;
        sun->shadowDistance = 30.0f;
        sun->transform().SetEulerAngles(eulerDegrees);
        return sun;
    }

    // Material::Get finds a material by name, so painting a name again recolours whatever else
    // uses it. The names passed to Paint in these tests all differ.
    static std::shared_ptr<engine::Material> Paint(const char* name, glm::vec4 color) {
        auto m = engine::Material::Get(name);
        m->color = color;
        return m;
    }
};

// A lamp over a dark floor: raising its range from 0.5 m to 7 m lights the floor up.
TEST_F(RendererTest, APointLightsRangeLightsUpTheFloorAroundIt) {
    AddCamera({0, 6, -0.01f}, {0, 0, 0});
    AddMesh("Floor", engine::MeshBuilder::Plane(20, 20), {0, 0, 0}, Paint("RangeFloor", {0.6f, 0.6f, 0.6f, 1}));
    auto* lamp = Object::Create("Lamp")->AddComponent<engine::Light>();
    // The lamp hangs 1 m above the floor, so a range of 0.5 m ends in mid-air while 7 m reaches
    // the floor and well around it.
    lamp->transform().SetPosition({0, 1.0f, 0});
    lamp->range = 0.5f;
    // The rectangle is centred on the 320 by 180 picture, right below the lamp.
    const float dark = Brightness(Capture(), 120, 60, 200, 120);
    lamp->range = 7.0f;
    const float lit = Brightness(Capture(), 120, 60, 200, 120);
    EXPECT_GT(lit, dark + 60.0f) << "dark " << dark << ", lit " << lit;
}

// A far plane raised from 100 m to 250 m brings a building 200 m away into view.
TEST_F(RendererTest, RaisingTheFarPlaneShowsDistantScenery) {
    auto* camera = AddCamera({0, 2, 0}, {0, 2, 200});
    // The box is 10 m deep, so its near face lies at z = 195: beyond a far plane of 100 m and
    // inside one of 250 m.
    AddMesh("Tower", engine::MeshBuilder::Box({60, 60, 10}), {0, 2, 200}, Paint("FarTower", {0.1f, 0.8f, 0.1f, 1}));
    AddSun({45, 0, 0});  // lighting the side that faces the camera
    camera->farClipPlane = 100.0f;
    const auto near = Capture().At(160, 90);
    camera->farClipPlane = 250.0f;
    const auto far = Capture().At(160, 90);
    // The excess of green over red tells the tower from the sky, whatever the overall brightness
    // is.
    EXPECT_LT(int(near.g) - int(near.r), 40) << "sky before";
    EXPECT_GT(int(far.g) - int(far.r), 60) << "the green tower after";
}

// The sun's shadow darkens the floor under a box at the levels with shadows,
// and the low level has none.
TEST_F(RendererTest, TheSunCastsShadowsOnlyAtLevelsThatHaveThem) {
    AddCamera({0, 8, -0.01f}, {0, 0, 0});
    AddMesh("Floor", engine::MeshBuilder::Plane(30, 30), {0, 0, 0}, Paint("ShadowFloor", {0.7f, 0.7f, 0.7f, 1}));
    AddMesh("Roof", engine::MeshBuilder::Box({2, 0.2f, 2}), {0, 2, 0}, Paint("ShadowRoof", {0.7f, 0.7f, 0.7f, 1}));
    // Straight down but a little tilted, so the shadow lies beside the roof where the camera sees it.
    AddSun({70, 90, 0});
    struct Case {
        int level;
        bool shadowed;
    };
    for (const Case c : {Case{2, true}, Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        engine::QualitySettings::SetQualityLevel(c.level);
        const engine::Image image = Capture();
        // The sun travels along +x: the shadow falls to the right (+x) of the roof on screen.
        const glm::vec3 shadowSpot(2 * 2.0f / std::tan(glm::radians(70.0f)), 0, 0);
        const glm::vec3 p = engine::Camera::main()->WorldToScreenPoint(shadowSpot, 320, 180);
        // The projected point counts y from the bottom of the picture and Image::At from the top,
        // hence 180 minus y.
        const int x = int(p.x), y = 180 - int(p.y);
        const float underShadow = Brightness(image, x - 3, y - 3, x + 3, y + 3);
        // The corner of the picture shows floor far from the roof, which gives the unshadowed
        // brightness of the same material and light.
        const float openFloor = Brightness(image, 10, 10, 30, 30);
        if (c.shadowed) {
            EXPECT_LT(underShadow, openFloor * 0.75f) << underShadow << " vs " << openFloor;
            EXPECT_GT(renderer->lastFrame().shadowCasters, 0);
        } else {
            // Without shadows the two patches need not match exactly, so they may differ by 12 of
            // 255 steps.
            EXPECT_NEAR(underShadow, openFloor, 12.0f);
            EXPECT_EQ(renderer->lastFrame().shadowCasters, 0);
        }
    }
}

TEST_F(RendererTest, QualityLevelsDrawTheSceneAtTheirResolution) {
    AddCamera({0, 2, -5}, {0, 0, 0});
    // The widths are 0.75, 0.9 and 1 times the captured 320 pixels. The scene is drawn at that
    // size, yet the finished image keeps the size asked for.
    for (const auto& [level, width] : {std::pair{0, 240}, std::pair{1, 288}, std::pair{2, 320}}) {
        engine::QualitySettings::SetQualityLevel(level);
        const engine::Image image = Capture(320, 180);
        EXPECT_EQ(image.width, 320) << "the picture keeps the screen's size";
        EXPECT_EQ(renderer->lastFrame().sceneWidth, width) << "level " << level;
    }
}

TEST_F(RendererTest, RepaintingASharedMaterialRepaintsEveryObjectThatUsesIt) {
    AddCamera({0, 3, -6}, {0, 0, 0});
    AddSun({50, 20, 0});
    auto paint = Paint("RepaintBody", {0.8f, 0.1f, 0.1f, 1});
    AddMesh("Left", engine::MeshBuilder::Box(glm::vec3(1.5f)), {-1.5f, 0, 0}, paint);
    AddMesh("Right", engine::MeshBuilder::Box(glm::vec3(1.5f)), {1.5f, 0, 0}, paint);
    const auto* camera = engine::Camera::main();
    // The boxes are 1.5 wide and the camera looks from -z, so z = -0.75 is the centre of the face
    // turned towards it. A point at the box's middle would lie inside it.
    const glm::vec3 l = camera->WorldToScreenPoint({-1.5f, 0, -0.75f}, 320, 180);
    const glm::vec3 r = camera->WorldToScreenPoint({1.5f, 0, -0.75f}, 320, 180);
    // The colour changes through the shared pointer after both meshes were set up, with no call on
    // either renderer.
    paint->color = {0.1f, 0.1f, 0.8f, 1};
    const engine::Image image = Capture();
    for (const glm::vec3& p : {l, r}) {
        const auto px = image.At(int(p.x), 180 - int(p.y));
        EXPECT_GT(int(px.b), int(px.r) + 50) << "blue at " << p.x;
    }
}

// A dent re-uploads the vertices only; a frame with no change uploads nothing.
TEST_F(RendererTest, ADynamicMeshIsReuploadedOnlyWhenItChanged) {
    AddCamera({0, 2, -5}, {0, 0, 0});
    auto* body = AddMesh("Body", engine::MeshBuilder::Box(glm::vec3(1), 4), {0, 0, 0}, engine::Material::Get("Default"));
    // instanceMesh gives the mesh that belongs to this renderer, and the cache is searched by that
    // mesh's address.
    const auto& mesh = body->instanceMesh();
    Capture();
    // The second capture has nothing new to upload, so both counts must still be 1 after it.
    Capture();
    const engine::GpuMeshCache::Entry* entry = renderer->meshCache()->Find(mesh.get());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->vertexUploads, 1u);
    EXPECT_EQ(entry->indexUploads, 1u);
    // Asking for the positions to edit is enough to mark the vertices as changed. The triangles
    // are untouched, so the index count stays at 1.
    mesh->EditPositions()[0].z += 0.2f;
    Capture();
    EXPECT_EQ(entry->vertexUploads, 2u);
    EXPECT_EQ(entry->indexUploads, 1u);
    auto triangles = mesh->triangles();
    // Dropping three indices removes one whole triangle, which keeps the list a multiple of three.
    triangles.resize(triangles.size() - 3);
    mesh->SetTriangles(triangles);
    Capture();
    EXPECT_EQ(entry->indexUploads, 2u);
}

TEST_F(RendererTest, ABrokenMeshIsReportedOnceAndTheRestIsStillDrawn) {
    AddCamera({0, 3, -6}, {0, 0, 0});
    AddSun({50, 20, 0});
    auto broken = std::make_shared<engine::Mesh>();
    broken->name = "torn";
    broken->SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // The mesh has vertices 0 to 2, so index 7 points past the end.
    broken->SetTriangles({0, 1, 7});
    AddMesh("Torn", broken, {0, 0, 0}, engine::Material::Get("Default"));
    AddMesh("Whole", engine::MeshBuilder::Box(glm::vec3(2)), {0, 0, 0}, Paint("WholeRed", {0.9f, 0.1f, 0.1f, 1}));
    // Two frames are drawn, so a report made once per frame would be counted twice below.
    Capture();
    const engine::Image image = Capture();
    int reports = 0;
    // The comparison adds 1 for a log line that names the torn mesh and 0 for another.
    for (const std::string& line : engine::Log::Captured()) reports += line.find("mesh \"torn\"") != std::string::npos;
    EXPECT_EQ(reports, 1);
    const auto centre = image.At(160, 90);
    EXPECT_GT(int(centre.r), int(centre.g) + 50) << "the whole box is drawn";
}

TEST_F(RendererTest, OverlaysDrawOverTheSceneInOrderWithTheTargetSize) {
    AddCamera({0, 2, -5}, {0, 0, 0});
    std::vector<std::pair<int, int>> sizes;
    const auto fill = [](float r, float g, float b) {
        return [=](int w, int h) {
            // An overlay must find depth testing and blending off. This one leaves the scissor
            // test on, so the next overlay and the final read-back also have to cope with a
            // changed GL state.
            EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
            EXPECT_FALSE(glIsEnabled(GL_BLEND));
            glEnable(GL_SCISSOR_TEST);
            // glClear respects the scissor box, so the fill covers the bottom left quarter alone:
            // 100 by 50 pixels of a 200 by 100 target.
            glScissor(0, 0, w / 2, h / 2);
            glClearColor(r, g, b, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        };
    };
    engine::Subscription first = engine::Renderer::AddOverlay([&](int w, int h) {
        sizes.emplace_back(w, h);
        fill(1, 0, 0)(w, h);
    });
    engine::Subscription second = engine::Renderer::AddOverlay(fill(0, 0, 1));
    engine::Subscription removed = engine::Renderer::AddOverlay(fill(0, 1, 0));
    // Resetting a subscription takes its overlay out before the capture. Were it still there,
    // green would cover the blue, as it was added last.
    removed.Reset();
    const engine::Image image = Capture(200, 100);
    first.Reset();
    second.Reset();

    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0], std::make_pair(200, 100));
    // Row 90 from the top is about 10 pixels above the bottom edge and so inside the filled
    // quarter.
    EXPECT_EQ(image.At(10, 90), (glm::u8vec4{0, 0, 255, 255})) << "the later overlay on top, bottom left";
    EXPECT_NE(image.At(190, 10), (glm::u8vec4{0, 0, 255, 255})) << "the scene elsewhere";
}

TEST_F(RendererTest, WithoutACameraTheScreenIsBlack) {
    AddMesh("Box", engine::MeshBuilder::Box(glm::vec3(1)), {0, 0, 0}, engine::Material::Get("Default"));
    const engine::Image image = Capture(64, 36);
    EXPECT_EQ(image.At(32, 18), (glm::u8vec4{0, 0, 0, 255}));
}

TEST_F(RendererTest, ParticlesAreDrawnAsGlowingBillboards) {
    AddCamera({0, 0, -5}, {0, 0, 0});
    auto* camera = engine::Camera::main();
    camera->clearFlags = engine::CameraClear::SolidColor;
    // A black background adds nothing to additive particles, and it lets the corner be checked for
    // exact black.
    camera->backgroundColor = {0, 0, 0, 1};
    auto* fire = Object::Create("Fire")->AddComponent<engine::ParticleSystem>();
    fire->startColor = fire->endColor = {1.0f, 0.5f, 0.1f, 1.0f};
    fire->blend = engine::ParticleBlend::Additive;
    fire->startSize = fire->endSize = 1.0f;
    fire->startSpeed = 0.0f;
    fire->emitterRadius = 0.0f;
    fire->rateOverTime = 0.0f;
    // No frame runs between Emit and the capture, so the five particles lie on top of each other
    // at the origin. Added at full strength, their blue comes to 5 * 0.1 = 0.5 while red is
    // clipped at 1, which leaves the gap tested below.
    fire->Emit(5);
    const engine::Image image = Capture();
    EXPECT_EQ(renderer->lastFrame().particles, 5);
    const auto centre = image.At(160, 90);
    EXPECT_GT(int(centre.r), 200);
    EXPECT_GT(int(centre.r), int(centre.b) + 100);
    EXPECT_EQ(image.At(5, 5), (glm::u8vec4{0, 0, 0, 255}));
}

TEST_F(RendererTest, TheScreenshotCommandWritesAPictureOfTheScreensSize) {
    AddCamera({0, 2, -5}, {0, 0, 0});
    engine::Screen::Override(200, 120);
    const auto* command = engine::ScriptCommands::FindCommand("screenshot");
    ASSERT_NE(command, nullptr);
    const std::string path = testing::TempDir() + "/render_shot.png";
    // A picture left by an earlier run would otherwise let the test pass without a new one being
    // written.
    std::remove(path.c_str());
    // The command returns an empty string on success and the error text on failure.
    EXPECT_EQ((*command)({path}), "");
    engine::Image written;
    std::string error;
    ASSERT_TRUE(engine::Image::ReadPng(path, written, error)) << error;
    EXPECT_EQ(written.width, 200);
    EXPECT_EQ(written.height, 120);
    EXPECT_EQ((*command)({}), "screenshot needs one file name");
    EXPECT_NE((*command)({"/nonexistent-folder/shot.png"}).find("cannot write /nonexistent-folder/shot.png"),
              std::string::npos);
}

// A mirrored copy of a symmetric box looks the same: its faces are not turned inside out.
TEST_F(RendererTest, AMirroredObjectShowsItsOutsideFaces) {
    AddCamera({2, 3, -5}, {0, 0, 0});
    AddSun({50, 20, 0});
    auto* box = AddMesh("Box", engine::MeshBuilder::Box(glm::vec3(2)), {0, 0, 0}, Paint("MirrorBox", {0.8f, 0.3f, 0.2f, 1}));
    const engine::Image plain = Capture();
    // A negative scale on one axis reverses the winding of the triangles, so face culling must be
    // reversed with it or the box would show its inner walls.
    box->transform().SetLocalScale({-1, 1, 1});
    const engine::Image mirrored = Capture();
    int differing = 0;
    for (int y = 0; y < plain.height; ++y) {
        for (int x = 0; x < plain.width; ++x) {
            const auto a = plain.At(x, y), b = mirrored.At(x, y);
            // The channels are bytes but are subtracted as ints, so differences may be negative
            // before abs. Small deviations, up to 12 summed over three channels, do not count.
            differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 12;
        }
    }
    // Half a percent of the picture, 288 of 57600 pixels, may differ, which leaves room for edges.
    EXPECT_LT(differing, plain.width * plain.height / 200);
}

TEST_F(RendererTest, FogHidesDistantObjectsInItsColour) {
    AddCamera({0, 2, 0}, {0, 2, 150});
    AddSun({45, 0, 0});
    AddMesh("Far", engine::MeshBuilder::Box({80, 80, 10}), {0, 2, 150}, Paint("FogTower", {0.9f, 0.1f, 0.1f, 1}));
    auto* sky = Object::Create("Sky")->AddComponent<engine::Sky>();
    const auto clear = Capture().At(160, 90);
    sky->fog = true;
    sky->fogColor = {0.2f, 0.6f, 0.2f, 1};
    sky->fogStart = 10.0f;
    // The tower's near face is at z = 145, past the end of the fog, so the fog colour replaces its
    // own completely: 0.2 * 255 = 51 and 0.6 * 255 = 153.
    sky->fogEnd = 100.0f;
    const auto fogged = Capture().At(160, 90);
    EXPECT_GT(int(clear.r), 150) << "the red tower without fog";
    EXPECT_NEAR(fogged.r, 51, 3);
    EXPECT_NEAR(fogged.g, 153, 3);
}

// Spread (standard deviation) of brightness over a rectangle of the image.
float Spread(const engine::Image& image, int x0, int y0, int x1, int y1) {
    double sum = 0.0, squares = 0.0;
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const auto p = image.At(x, y);
            const double b = 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
            sum += b;
            squares += b * b;
            ++n;
        }
    }
    const double mean = sum / n;
    // Rounding can make the variance of an even area slightly negative, and its square root would
    // then be NaN.
    return float(std::sqrt(std::max(squares / n - mean * mean, 0.0)));
}

// A floor seen from above in the sun: a plain colour is even, a textured one
// shows its grain and seams, and a texture name the game lacks draws plain.
TEST_F(RendererTest, ATexturedMaterialShowsItsGrainWhereAPlainOneIsEven) {
    AddCamera({0, 6, -0.01f}, {0, 0, 0});
    AddSun({60, 20, 0});
    auto floor = Paint("GrainFloor", {0.6f, 0.6f, 0.6f, 1});
    AddMesh("Floor", engine::MeshBuilder::Plane(20, 20), {0, 0, 0}, floor);
    const float plain = Spread(Capture(), 100, 50, 220, 130);
    // The renderer holds the same material, so setting the name here is enough for the next
    // capture to use the texture.
    floor->texture = "concrete";
    const float textured = Spread(Capture(), 100, 50, 220, 130);
    floor->texture = "tarmac";
    const float unknown = Spread(Capture(), 100, 50, 220, 130);
    EXPECT_LT(plain, 1.5f);
    EXPECT_GT(textured, 4.0f);
    EXPECT_LT(unknown, 1.5f);
}

// Clear-coated paint mirrors the sky, faintly where it is seen head-on and
// strongly at a grazing angle; without the coat a dark floor stays dark.
TEST_F(RendererTest, AClearCoatMirrorsTheSkyMostAtGrazingAngles) {
    // The paint is nearly black, so brightness gained with the coat comes from the reflection and
    // not from the floor's own colour.
    auto paint = Paint("CoatedFloor", {0.08f, 0.08f, 0.1f, 1});
    AddMesh("Floor", engine::MeshBuilder::Plane(400, 400), {0, 0, 0}, paint);
    engine::Camera* camera = AddCamera({0, 5, -0.01f}, {0, 0, 0});
    struct View {
        const char* what;
        glm::vec3 position, target;
        float gainAtLeast, gainAtMost;
    };
    const View views[] = {
        {"head-on, from above", {0, 5, -0.01f}, {0, 0, 0}, 0.0f, 15.0f},
        {"at a grazing angle", {0, 0.6f, -10}, {0, 0.3f, 20}, 40.0f, 255.0f},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.what);
        camera->transform().SetPosition(v.position);
        camera->LookAt(v.target);
        paint->clearCoat = 0.0f;
        // The rectangle lies below the middle of the picture, where the floor is in both views.
        const float bare = Brightness(Capture(), 120, 120, 200, 170);
        paint->clearCoat = 1.0f;
        const float coated = Brightness(Capture(), 120, 120, 200, 170);
        EXPECT_GE(coated - bare, v.gainAtLeast) << bare << " bare, " << coated << " coated";
        EXPECT_LE(coated - bare, v.gainAtMost) << bare << " bare, " << coated << " coated";
    }
}

// Looking out level, the band just above the horizon is wooded hills, darker
// than the pale sky there without them; the sky high up is the same either way.
TEST_F(RendererTest, TheHorizonShowsHillsUnlessTheSkyHasNone) {
    AddCamera({0, 2, 0}, {0, 2, 100});
    auto* sky = Object::Create("Sky")->AddComponent<engine::Sky>();
    // Without clouds the bands compared below differ by the hills alone.
    sky->cloudCover = 0.0f;
    const engine::Image hills = Capture();
    sky->hills = false;
    const engine::Image open = Capture();
    // A level camera puts the horizon at row 90 of 180, so rows 84 to 88 are the strip just above
    // it.
    EXPECT_LT(Brightness(hills, 0, 84, 320, 89), Brightness(open, 0, 84, 320, 89) - 30.0f);
    EXPECT_NEAR(Brightness(hills, 0, 5, 320, 40), Brightness(open, 0, 5, 320, 40), 1.0f);
}

}  // namespace

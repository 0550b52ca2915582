#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Mesh.h"
#include "platform/vehicle/models/CarModelParams.h"

namespace engine {

// The analytic outer surface of a car body, in the car's axes (metres).
//
// The body is a box bent to the car's side silhouette: at every z its
// section runs from Bottom(z) (the underside, lifted over the wheels) to
// Top(z) (bonnet, windscreen, roof, rear window, boot) and is HalfWidth(y, z)
// wide on each side; every edge is rounded. A point of the surface is named by
// box coordinates: z along the car, fy the share of the section's height
// (0 underside, 1 top) and fx the share of its half width (-1 left, 1 right),
// with z at an end, fy at 0 or 1 or fx at -1 or 1. Parts and windows are
// regions of one face of that box.
class BodyShape {
public:
    enum class Face { Left, Right, Bottom, Top, Back, Front };

    struct Point {
        glm::vec3 position{0.0f};
        glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit, outward
    };

    // Geometry the parameters cannot give (a roof shorter than 0.2 m, heights above
    // the roof, edges rounder than the body is thick) is corrected with a log line.
    explicit BodyShape(const CarModelParams& spec);

    const CarModelParams& spec() const { return spec_; }
    float front() const { return front_; }  // z of the nose
    float back() const { return back_; }    // z of the tail
    float Top(float z) const;
    float Bottom(float z) const;
    float HalfWidth(float y, float z) const;

    // Landmarks along z of the silhouette.
    float cowlZ() const { return cowlZ_; }                   // windscreen base
    float windscreenTopZ() const { return windscreenTopZ_; }
    float roofEndZ() const { return roofEndZ_; }             // top of the rear window
    float deckZ() const { return deckZ_; }                   // rear window base
    float frontAxleZ() const { return frontAxleZ_; }
    float rearAxleZ() const { return rearAxleZ_; }
    float archRadius() const { return archRadius_; }  // wheel arches are circles of this radius round the hubs
    // Rounding of the body's edges at a section, and of the nose and the tail.
    float SectionRadius(float z) const;
    float frontRadius() const { return frontRadius_; }
    float backRadius() const { return backRadius_; }

    // The surface point of box coordinates (see above).
    Point At(float z, float fy, float fx) const;
    // The surface point at coordinates of one face: (z, y) on the sides,
    // (z, fx) on the top and underside, (fx, y) at the front and back.
    Point OnFace(Face face, float p, float c) const;

    // The body mesh: columns along z, each with as many rows as its height
    // needs, zipped to their neighbours. paint gives each vertex's colour from
    // its face and coordinates there. Without opening the mesh is closed; with
    // it, every triangle whose three vertices lie in an opening is left out
    // (windows cut through the shell), and so is every vertex left unused.
    using Paint = std::function<glm::vec4(Face face, glm::vec2 faceCoords)>;
    using Opening = std::function<bool(Face face, glm::vec2 faceCoords)>;
    std::shared_ptr<Mesh> BuildMesh(const Paint& paint, std::string name, const Opening& opening = nullptr) const;

    static constexpr float kEdge = 0.09f;  // the body mesh's target edge length, m

private:
    float Sample(const std::vector<float>& table, float z) const;
    std::vector<float> Smoothed(const std::vector<float>& table, float halfWindow) const;

    CarModelParams spec_;
    float front_ = 0.0f, back_ = 0.0f;
    float cowlZ_ = 0.0f, windscreenTopZ_ = 0.0f, roofEndZ_ = 0.0f, deckZ_ = 0.0f;
    float frontAxleZ_ = 0.0f, rearAxleZ_ = 0.0f, archRadius_ = 0.0f;
    float frontRadius_ = 0.0f, backRadius_ = 0.0f;  // rounding of the nose and the tail
    std::vector<float> top_, bottom_;  // sampled every kStep from back_ to front_
    std::vector<float> columns_;       // z of the mesh columns, back to front
    static constexpr float kStep = 0.005f;
};

}  // namespace engine

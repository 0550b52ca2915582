/*
 * Stores each object's pose relative to its parent and works out world values by walking up the
 * parent chain on each call, with nothing cached. The world setters convert their argument into
 * the parent's space and pass it to the local setters, which store it and raise the version
 * counter through Touch. SetParent rewrites links and pose directly, so it raises the counter
 * itself. Rotations are held as quaternions; Euler degrees are converted on the way in and out by
 * a pair of functions that must agree on one axis order.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace engine {
namespace {

// fmod keeps the sign of its input, so -90 stays -90 and then becomes 270. Values within 0.0005 of
// a full turn snap to 0, so rounding noise such as 359.9998 reads as 0 and the result stays below
// 360.
float WrapDegrees(float d) {
    float w = std::fmod(d, 360.0f);
    if (w < 0.0f) w += 360.0f;
    if (w >= 359.9995f || w < 0.0005f) w = 0.0f;
    return w;
}

// "Name[2]" -> ("Name", 2); "Name" -> ("Name", 0).
std::pair<std::string_view, size_t> SplitIndex(std::string_view part) {
    if (!part.empty() && part.back() == ']') {
        const size_t open = part.rfind('[');
        if (open != std::string_view::npos) {
            size_t k = 0;
            // False for empty brackets. "Door[]", or a part with a non-digit such as "Door[a]",
            // falls through and is looked up as a literal name with index 0.
            bool digits = open + 1 < part.size() - 1;
            for (size_t i = open + 1; i + 1 < part.size(); ++i) {
                if (part[i] < '0' || part[i] > '9') digits = false;
                else k = k * 10 + static_cast<size_t>(part[i] - '0');
            }
            if (digits) return {part.substr(0, open), k};
        }
    }
    return {part, 0};
}

}  // namespace

// The rightmost factor acts on a vector first, so the product must stay in this order for
// QuatToEuler to undo it.
glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat yaw = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat pitch = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat roll = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return yaw * pitch * roll;
}

// Reads the angles from where the rotated axes end up: f.y is -sin(pitch), f.x and f.z give yaw,
// and r.y and u.y are cos(pitch) times the sine and cosine of roll. Pitch lies between -90 and 90
// before wrapping, so Euler (100, 0, 0) comes back as (80, 180, 180): the same rotation in other
// numbers.
glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
    const glm::vec3 f = q * glm::vec3(0, 0, 1);
    const glm::vec3 r = q * glm::vec3(1, 0, 0);
    const glm::vec3 u = q * glm::vec3(0, 1, 0);
    // Rounding can push f.y slightly past 1 in size, where asin would return NaN.
    const float pitch = std::asin(std::clamp(-f.y, -1.0f, 1.0f));
    float yaw = 0.0f;
    float roll = 0.0f;
    // The limit is reached about 0.8 degrees from vertical. Nearer than that cos(pitch) almost
    // vanishes and the atan2 inputs are mostly noise, so roll is reported as 0 and yaw carries the
    // whole turn.
    if (std::abs(f.y) < 0.9999f) {
        yaw = std::atan2(f.x, f.z);
        roll = std::atan2(r.y, u.y);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis.
        yaw = std::atan2(-r.z, r.x);
    }
    return {WrapDegrees(glm::degrees(pitch)), WrapDegrees(glm::degrees(yaw)), WrapDegrees(glm::degrees(roll))};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf is true for the transform itself, so this refuses self-parenting too. A loop in
    // the parent links would keep the upward walks from ending.
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Line("cannot parent " + owner_.name + " under its own child " + newParent->owner_.name);
        return;
    }
    // These values depend on the old ancestors, so they are read before the links change.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    const bool wasActive = owner_.activeInHierarchy();
    // Adding before + 1 to the own counter lifts the new sum above the old one whatever the new
    // ancestors hold. With an own count of 2 and ancestors at 5, before is 7; made a root, the
    // transform counts 2 + 8 = 10.
    const unsigned long before = version();

    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    owner_.RefreshActiveInHierarchy();
    owner_.OnParentChanged();

    // When this is false the local values are kept as they are, and the object takes up that same
    // offset under its new parent.
    if (worldPositionStays) {
        if (parent_) {
            const glm::vec3 ps = parent_->lossyScale();
            // World scale 3 under a parent scale of 2 gives 1.5. A parent scale of 0 cannot be
            // divided out, so that axis becomes 0.
            localScale_ = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                    ps.z != 0 ? worldScale.z / ps.z : 0);
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
            localPosition_ = parent_->InverseTransformPoint(worldPos);
        } else {
            localScale_ = worldScale;
            localRotation_ = worldRot;
            localPosition_ = worldPos;
        }
    }
    // Keep version() growing even when the new ancestors have counted less.
    version_ += before + 1;
    // Comes after links, pose and version are settled, so anything it sets off reads the final
    // transform.
    owner_.OnHierarchyActiveMaybeChanged(wasActive);
}

Transform* Transform::GetChild(size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

// Descends one path segment at a time. An empty path returns this transform, and empty segments
// are skipped, so "Body//Door" finds the same child as "Body/Door".
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        auto [name, k] = SplitIndex(part);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            // k drops on a name match alone, because && stops early otherwise. For "Wheel[1]" the
            // first Wheel lowers k from 1 to 0 and the second one is taken.
            if (child->owner_.name == name && k-- == 0) {
                next = child;
                break;
            }
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

size_t Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The transform is taken out first, so the index counts the remaining siblings: in A, B, C, moving
// A to 2 gives B, C, A. Roots are left alone. The order matters to Find, whose [k] counts along
// it; the pose is unchanged, so version() stays put.
void Transform::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    s.insert(s.begin() + static_cast<long>(std::min(index, s.size())), this);
}

void Transform::Touch() { ++version_; }

// Summing the counters up the chain lets a moved parent show in its descendants without visiting
// them.
unsigned long Transform::version() const {
    unsigned long v = 0;
    for (const Transform* t = this; t; t = t->parent_) v += t->version_;
    return v;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Touch();
}

// Normalising here keeps rounding errors from building up when Rotate composes onto the stored
// rotation again and again.
void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    Touch();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Touch();
}

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

// Translation * rotation * scale: a point is scaled first, then turned, then moved. position() and
// TransformPoint follow the same order by hand.
glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 m = localMatrix();
    for (const Transform* t = parent_; t; t = t->parent_) m = t->localMatrix() * m;
    return m;
}

// Needs a non-zero scale on each axis all the way up the chain, since a zero makes the matrix
// singular. InverseTransformPoint, and through it SetPosition under a parent, depend on this.
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
    glm::vec3 p = localPosition_;
    for (const Transform* t = parent_; t; t = t->parent_) {
        p = t->localPosition_ + t->localRotation_ * (t->localScale_ * p);
    }
    return p;
}

// Scale is left out, so a mirroring negative scale does not show in the result.
glm::quat Transform::rotation() const {
    glm::quat q = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }

// Multiplies axis by axis and ignores rotation, so it is exact only while the axes line up. Under
// a parent scaled (2, 1, 1), a child turned 90 degrees about z reports (2, 1, 1), though it is its
// y axis that is stretched.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
    return s;
}

void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

// World rotation is parent * local, so the parent's inverse goes on the left to leave the local
// part.
void Transform::SetRotation(const glm::quat& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

// Either order gives the same pose, since both conversions depend on the parent alone. version()
// grows by two.
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    glm::vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
    for (const Transform* t = parent_; t; t = t->parent_) {
        p = t->localPosition_ + t->localRotation_ * (t->localScale_ * p);
    }
    return p;
}

// The w of 1 lets the matrix's translation act on the point; the vector versions below pass 0 to
// leave it out.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

glm::vec3 Transform::TransformVector(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 0.0f));
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 0.0f));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 dir = worldTarget - position();
    // A target within a millionth of a metre gives no usable direction, so the rotation is left as
    // it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    const glm::vec3 f = glm::normalize(dir);
    glm::vec3 r = glm::cross(worldUp, f);
    // The cross product vanishes when worldUp is parallel to f, so z stands in for up. If f lies
    // along z as well, the x axis is perpendicular to it and serves as right.
    if (glm::dot(r, r) < 1e-10f) r = glm::cross(glm::vec3(0, 0, 1), f);  // looking along up
    if (glm::dot(r, r) < 1e-10f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    const glm::mat3 basis(r, u, f);  // columns: local x, y, z in world
    SetRotation(glm::normalize(glm::quat_cast(basis)));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) { LookAt(target.position(), worldUp); }

// A local delta is turned but not scaled: (0, 0, 2) moves the object two metres even at scale 10.
void Transform::Translate(const glm::vec3& delta, bool inWorldSpace) {
    SetPosition(position() + (inWorldSpace ? delta : rotation() * delta));
}

// A delta on the left turns about the world axes, one on the right about the object's own axes.
// The local case needs no parent conversion.
void Transform::Rotate(const glm::vec3& degrees, bool inWorldSpace) {
    const glm::quat delta = EulerToQuat(degrees);
    if (inWorldSpace) SetRotation(delta * rotation());
    else SetLocalRotation(localRotation_ * delta);
}

}  // namespace engine

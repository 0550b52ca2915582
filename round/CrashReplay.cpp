/*
 * Records the object tree as tracks of keys stamped with physics steps, and puts the world back to
 * a recorded moment. Capture adds keys where something changed and now and then trims what is
 * older than the window. For playback, Hold keeps the live state, Apply sets poses and meshes for
 * a time, AdvanceParticles moves the particles, and Restore brings the live state back. Save and
 * Load carry the tracks through a file; a loaded replay holds paths but no objects, so Bind must
 * come before Apply. Parents, meshes and particles refer to tracks by index, so the order of
 * tracks must not change.
 */
#include "round/CrashReplay.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"

namespace {

constexpr char kMagic[4] = {'C', 'T', 'R', 'P'};

// The 1e-6 of a step lifts a time that rounding left just under a boundary, so step 3 does not
// come out as 2. Negative times become step 0.
uint32_t StepOf(double time) { return static_cast<uint32_t>(std::max(0.0, std::floor(time / engine::Time::kFixedStep + 1e-6))); }

void Quantise(const glm::quat& q, int16_t out[4]) {
    const glm::quat n = glm::normalize(q);
    const float c[4] = {n.x, n.y, n.z, n.w};
    // Maps -1..1 onto -32767..32767, so a component of 0.7071 is stored as 23170. The clamp keeps
    // a value that normalising left slightly above 1 from overflowing 16 bits.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<int16_t>(std::lround(std::clamp(c[i], -1.0f, 1.0f) * 32767.0f));
}

glm::quat Unquantise(const int16_t in[4]) {
    // The constructor takes w first, while the stored order is x, y, z, w. Rounding leaves the
    // length slightly off 1, so it is normalised again; four zeros become no rotation rather than
    // a division by zero.
    const glm::quat q(in[3] / 32767.0f, in[0] / 32767.0f, in[1] / 32767.0f, in[2] / 32767.0f);
    const float length = glm::length(q);
    return length > 0.0f ? q / length : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// The last entry at or before step; null when the first comes later.
template <typename T>
const T* LastAt(const std::vector<T>& keys, uint32_t step) {
    // A binary search, so the keys must be in rising order of step. With keys at 0, 10 and 20,
    // step 15 finds the one at 10 and step 20 finds the one at 20.
    auto it = std::upper_bound(keys.begin(), keys.end(), step, [](uint32_t s, const T& k) { return s < k.step; });
    return it == keys.begin() ? nullptr : &*std::prev(it);
}

// Drops the entries before the last one at or before step: that one stays as the state at step.
template <typename T>
void KeepFrom(std::vector<T>& keys, uint32_t step) {
    auto it = std::upper_bound(keys.begin(), keys.end(), step, [](uint32_t s, const T& k) { return s < k.step; });
    // With keys at 0, 10 and 20 and step 15, the key at 0 goes and the one at 10 stays, because it
    // still tells the state at 15. Nothing goes when at most one key lies at or before step.
    if (it - keys.begin() > 1) keys.erase(keys.begin(), std::prev(it));
}

// Little-endian bytes of a file, written and read back with every length checked.
class Bytes {
public:
    std::string data;
    size_t at = 0;
    bool failed = false;

    template <typename T>
    void Put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        data.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void PutText(const std::string& text) {
        Put(static_cast<uint32_t>(text.size()));
        data += text;
    }
    template <typename T>
    T Get() {
        T value{};
        // The position advances after a successful check, so it stays within the data and the
        // subtraction cannot wrap. A failure sticks: later reads give zeros, and a caller may read
        // a whole record before it looks at failed.
        if (failed || data.size() - at < sizeof value) {
            failed = true;
            return value;
        }
        std::memcpy(&value, data.data() + at, sizeof value);
        at += sizeof value;
        return value;
    }
    // A count of items of `itemBytes` each that the rest of the data can hold.
    uint32_t GetCount(size_t itemBytes) {
        const uint32_t n = Get<uint32_t>();
        // Checked before anything is sized by the count, and in 64 bits so that the product cannot
        // wrap. A count of 1000 items of 12 bytes with 100 bytes left fails and reads as 0.
        if (!failed && static_cast<uint64_t>(n) * itemBytes > data.size() - at) failed = true;
        return failed ? 0 : n;
    }
    std::string GetText() {
        const uint32_t n = GetCount(1);
        if (failed) return {};
        std::string text = data.substr(at, n);
        at += n;
        return text;
    }
};

uint32_t Checksum(const std::string& data, size_t length) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (size_t i = 0; i < length; ++i) h = (h ^ static_cast<unsigned char>(data[i])) * 16777619u;
    return h;
}

}  // namespace

double CrashReplay::start() const { return firstStep_ * static_cast<double>(engine::Time::kFixedStep); }
double CrashReplay::end() const { return lastStep_ * static_cast<double>(engine::Time::kFixedStep); }

size_t CrashReplay::bytes() const {
    // Counts capacity rather than size, as that is the memory held. The map's share below is an
    // estimate for an entry, not a measured figure.
    size_t total = tracks_.capacity() * sizeof(Track) + meshes_.capacity() * sizeof(MeshTrack);
    for (const Track& t : tracks_) {
        total += t.path.capacity() + t.poses.capacity() * sizeof(Pose) + t.shown.capacity() * sizeof(Shown) +
                 t.parents.capacity() * sizeof(Parent);
    }
    for (const ParticleTrack& p : particles_) total += sizeof(ParticleTrack) + p.keys.capacity() * sizeof(Emission);
    for (const MeshTrack& m : meshes_) {
        total += (m.base.capacity() + m.last.capacity()) * sizeof(glm::vec3);
        for (const Delta& d : m.deltas) total += sizeof(Delta) + d.vertices.capacity() * sizeof(d.vertices[0]);
    }
    return total + byObject_.size() * (sizeof(void*) * 2 + sizeof(size_t));
}

size_t CrashReplay::TrackOf(engine::Object& object) {
    // Gives the object's track index, making the track at first sight. A new object at an old
    // address gets a track of its own and takes over the map entry, while the earlier track keeps
    // its keys. Callers hold the index, since adding a track may move the others in memory.
    const auto found = byObject_.find(&object);
    // An object destroyed since may have left its address to a new one.
    if (found != byObject_.end() && tracks_[found->second].object.get() == &object) return found->second;
    Track track;
    track.object = &object;
    track.path = object.path();
    if (auto* renderer = object.GetComponent<engine::MeshRenderer>()) {
        // A mesh is followed when the renderer shows one of its own instead of the shared one, as
        // it is at the track's first capture. The positions found now become both the base the
        // deltas build on and the state the next capture compares with.
        if (renderer->mesh() && renderer->mesh() != renderer->sharedMesh) {
            track.mesh = static_cast<int>(meshes_.size());
            MeshTrack mesh;
            mesh.track = tracks_.size();
            mesh.renderer = renderer;
            mesh.base = renderer->mesh()->positions();
            mesh.last = mesh.base;
            meshes_.push_back(std::move(mesh));
        }
    }
    if (auto* system = object.GetComponent<engine::ParticleSystem>()) {
        track.particles = static_cast<int>(particles_.size());
        ParticleTrack particles;
        particles.track = tracks_.size();
        particles.owner = &object;
        // Bursts before this moment are taken as the starting count, so they are not recorded as
        // new ones.
        particles.bursts = system->burstCount();
        particles.playing = !system->isPlaying();  // so that the first capture keeps its state
        particles_.push_back(std::move(particles));
    }
    tracks_.push_back(std::move(track));
    byObject_[&object] = tracks_.size() - 1;
    return tracks_.size() - 1;
}

void CrashReplay::Capture(double time) {
    const uint32_t step = StepOf(time);
    // The first capture sets where the recording begins.
    if (tracks_.empty()) firstStep_ = trimmedAt_ = step;
    lastStep_ = std::max(lastStep_, step);
    for (engine::Object* root : engine::World::Get().roots()) {
        // Skipping the root leaves out everything below it too, as CaptureObject reaches children
        // through their parents.
        if (root->GetComponent<engine::Canvas>()) continue;  // the interface is not the world
        CaptureObject(*root, -1, step);
    }
    // Trims about once a game second rather than at each capture, since trimming goes through the
    // whole recording.
    if (step - trimmedAt_ >= static_cast<uint32_t>(1.0f / engine::Time::kFixedStep)) Trim();
}

void CrashReplay::CaptureObject(engine::Object& object, int32_t parent, uint32_t step) {
    const size_t index = TrackOf(object);
    Track* t = &tracks_[index];
    const engine::Transform& transform = object.transform();
    // Quick way out for an object that kept its version, its active state and its parent: no key
    // is added. An object at rest therefore leaves a gap between its keys, which Apply reads as
    // standing still.
    if (transform.version() != t->version || object.activeSelf() != t->active || parent != t->parent) {
        t->version = transform.version();
        if (parent != t->parent) {
            t->parents.push_back({step, parent});
            t->parent = parent;
        }
        // Compared with the exact values last recorded, not with the rounded ones in the key, so
        // rounding alone never makes a new pose. A version can also change without the local pose
        // changing, and then no pose is added.
        if (t->poses.empty() || transform.localPosition() != t->position || transform.localRotation() != t->rotation) {
            Pose pose;
            pose.step = step;
            pose.position = transform.localPosition();
            Quantise(transform.localRotation(), pose.rotation);
            // Two captures within one step leave a single pose, the later one, so that the steps
            // of the poses keep rising strictly, as Load demands.
            if (!t->poses.empty() && t->poses.back().step == step) t->poses.back() = pose;
            else t->poses.push_back(pose);
            t->position = transform.localPosition();
            t->rotation = transform.localRotation();
        }
        if (t->shown.empty() || object.activeSelf() != t->active) {
            t->shown.push_back({step, object.activeSelf()});
            t->active = object.activeSelf();
        }
    }
    if (t->mesh >= 0) CaptureMesh(meshes_[static_cast<size_t>(t->mesh)], step);
    if (t->particles >= 0) CaptureParticles(particles_[static_cast<size_t>(t->particles)], step);
    for (engine::Transform* child : transform.children()) {
        // The parent's track is made before its children's, so its index is known when they record
        // it.
        CaptureObject(child->object(), static_cast<int32_t>(index), step);
        t = &tracks_[index];  // the children's tracks may have moved it
    }
}

void CrashReplay::CaptureMesh(MeshTrack& mesh, uint32_t step) {
    if (!mesh.renderer || !mesh.renderer->mesh()) return;
    const std::vector<glm::vec3>& now = mesh.renderer->mesh()->positions();
    if (now.size() != mesh.last.size()) return;  // remade behind the damage's back: not a dent
    Delta delta;
    delta.step = step;
    for (size_t i = 0; i < now.size(); ++i) {
        if (now[i] != mesh.last[i]) {
            // Stores the new position itself, not an offset, so replaying the deltas in order is
            // plain assignment and errors do not add up.
            delta.vertices.emplace_back(static_cast<uint32_t>(i), now[i]);
            mesh.last[i] = now[i];
        }
    }
    if (!delta.vertices.empty()) mesh.deltas.push_back(std::move(delta));
}

engine::ParticleSystem* CrashReplay::SystemOf(const ParticleTrack& particles) {
    // Looks the component up through its owner at each use, and gives null once the owner is gone
    // or was not bound.
    return particles.owner ? particles.owner->GetComponent<engine::ParticleSystem>() : nullptr;
}

void CrashReplay::CaptureParticles(ParticleTrack& particles, uint32_t step) {
    const engine::ParticleSystem* system = SystemOf(particles);
    if (!system) return;
    // Bursts are stored as the number since the last key. If the count stood at 5 and is now 8,
    // the key says 3. A count that fell gives 0, as Load refuses a negative burst.
    const long burst = system->burstCount() - particles.bursts;
    if (burst == 0 && system->isPlaying() == particles.playing) return;
    particles.keys.push_back({step, system->isPlaying(), static_cast<int32_t>(std::clamp(burst, 0L, 1L << 20))});
    particles.playing = system->isPlaying();
    particles.bursts = system->burstCount();
}

void CrashReplay::Trim() {
    trimmedAt_ = lastStep_;
    const auto window = static_cast<uint32_t>(kSeconds / engine::Time::kFixedStep);
    // Nothing is dropped until the recording is longer than the window; after that its start moves
    // up to exactly one window before the last step.
    if (lastStep_ - firstStep_ <= window) return;
    firstStep_ = lastStep_ - window;
    for (Track& t : tracks_) {
        // The key that holds at the new start survives with its older step, so keys may begin
        // before firstStep_ and searches from the start still find a state.
        KeepFrom(t.poses, firstStep_);
        KeepFrom(t.shown, firstStep_);
        KeepFrom(t.parents, firstStep_);
    }
    for (ParticleTrack& p : particles_) KeepFrom(p.keys, firstStep_);
    for (MeshTrack& m : meshes_) {
        auto keep = m.deltas.begin();
        // Deltas up to the new start are folded into the base before they are erased, in order, so
        // the base is the mesh's shape at firstStep_. Erasing without folding would lose those
        // dents.
        for (; keep != m.deltas.end() && keep->step <= firstStep_; ++keep) {
            for (const auto& [i, p] : keep->vertices) m.base[i] = p;
        }
        m.deltas.erase(m.deltas.begin(), keep);
    }
}

engine::Object* CrashReplay::ObjectOf(int32_t track) const {
    // Null can mean no parent (-1) or an object that is gone; a caller that must tell them apart
    // has to look at the index too.
    return track >= 0 && static_cast<size_t>(track) < tracks_.size() ? tracks_[static_cast<size_t>(track)].object.get()
                                                                      : nullptr;
}

void CrashReplay::Apply(double time) {
    // The time is split into a whole step and the part of the next one. With steps of 0.02 s, 0.05
    // s is 2.5 steps: step 2 and a blend of 0.5. Times outside the recording show its first or
    // last moment.
    const double steps = std::clamp(time, start(), end()) / engine::Time::kFixedStep;
    const uint32_t step = StepOf(std::clamp(time, start(), end()) + 1e-9);
    const float blend = std::clamp(static_cast<float>(steps - step), 0.0f, 1.0f);
    for (const Track& t : tracks_) {
        engine::Object* object = t.object.get();
        if (!object) continue;
        const Pose* pose = LastAt(t.poses, step);
        if (!pose) {  // not there yet
            if (object->activeSelf()) object->SetActive(false);
            continue;
        }
        if (const Parent* parent = LastAt(t.parents, step)) {
            engine::Object* to = ObjectOf(parent->track);
            engine::Transform* target = to ? &to->transform() : nullptr;
            // Set before the pose, because recorded poses are local to the parent of that moment.
            // When the recorded parent is gone the object stays where it hangs; it moves to the
            // top only if the record says it had no parent.
            if (object->transform().parent() != target && (to || parent->track < 0)) object->transform().SetParent(target, false);
        }
        glm::vec3 position = pose->position;
        glm::quat rotation = Unquantise(pose->rotation);
        const Pose* next = pose + 1;
        // Blends only towards a pose exactly one step later. With poses at steps 10 and 30 the
        // object stood still until 30, and blending would make it drift through the whole gap
        // instead.
        if (next != t.poses.data() + t.poses.size() && next->step == pose->step + 1 && blend > 0.0f) {
            position = glm::mix(position, next->position, blend);
            rotation = glm::slerp(rotation, Unquantise(next->rotation), blend);
        }
        object->transform().SetLocalPosition(position);
        object->transform().SetLocalRotation(rotation);
        if (const Shown* shown = LastAt(t.shown, step); shown && object->activeSelf() != shown->active) {
            object->SetActive(shown->active);
        }
    }
    for (MeshTrack& m : meshes_) {
        if (!m.renderer || !m.renderer->mesh()) continue;
        engine::Mesh& mesh = *m.renderer->mesh();
        if (mesh.vertexCount() != m.base.size()) continue;
        // Built up from the base at each call, so the time may jump backwards as well as forwards:
        // dents later than step are just not applied. The deltas lie in order of step, which lets
        // the loop stop at the first later one.
        std::vector<glm::vec3> positions = m.base;
        for (const Delta& d : m.deltas) {
            if (d.step > step) break;
            for (const auto& [i, p] : d.vertices) positions[i] = p;
        }
        // Spares the upload and the new normals while the shape stays the same, which is the case
        // for much of a replay outside the impact.
        if (positions == mesh.positions()) continue;
        mesh.SetPositions(std::move(positions));
        mesh.RecalculateNormals();
        mesh.RecalculateBounds();
    }
}

void CrashReplay::AdvanceParticles(double from, double to) {
    from = std::clamp(from, start(), end());
    to = std::clamp(to, start(), end());
    const uint32_t was = StepOf(from + 1e-9);
    const uint32_t now = StepOf(to + 1e-9);
    for (const ParticleTrack& p : particles_) {
        engine::ParticleSystem* system = SystemOf(p);
        if (!system) continue;
        // Particles are not run backwards: going back empties the system and sets whether it plays
        // at the new time. It fills up again as time goes forward.
        if (to < from) {
            system->Clear();
            const Emission* at = LastAt(p.keys, now);
            if (at && at->playing != system->isPlaying()) at->playing ? system->Play() : system->Stop();
            continue;
        }
        for (const Emission& e : p.keys) {
            // Takes the keys after was, up to and including now. Going from step 10 to 12 handles
            // 11 and 12, and the next call from 12 to 14 handles 13 and 14, so a burst is neither
            // missed nor repeated when calls join up.
            if (e.step <= was || e.step > now) continue;
            if (e.burst > 0) system->Emit(e.burst);
            if (e.playing != system->isPlaying()) e.playing ? system->Play() : system->Stop();
        }
        // Runs once for the whole stretch after its keys, so bursts within one call start together
        // at its beginning.
        system->Simulate(static_cast<float>(to - from));
    }
}

void CrashReplay::Hold() {
    // The held lists run parallel to the tracks, particles and meshes, so no capture may add a
    // track between this and Restore if the new one is to be restored too.
    held_.assign(tracks_.size(), {});
    for (size_t i = 0; i < tracks_.size(); ++i) {
        const engine::Object* object = tracks_[i].object.get();
        if (!object) continue;
        const engine::Transform& t = object->transform();
        held_[i] = {t.parent() ? &t.parent()->object() : nullptr, t.localPosition(), t.localRotation(), object->activeSelf()};
    }
    heldParticles_.assign(particles_.size(), {});
    for (size_t i = 0; i < particles_.size(); ++i) {
        if (const engine::ParticleSystem* system = SystemOf(particles_[i])) {
            heldParticles_[i] = {system->isPlaying(), system->particles()};
        }
    }
    heldMeshes_.assign(meshes_.size(), {});
    for (size_t i = 0; i < meshes_.size(); ++i) {
        // Stays empty where there is no mesh, which Restore takes as nothing to put back.
        if (meshes_[i].renderer && meshes_[i].renderer->mesh()) heldMeshes_[i] = meshes_[i].renderer->mesh()->positions();
    }
}

void CrashReplay::Restore() {
    for (size_t i = 0; i < tracks_.size() && i < held_.size(); ++i) {
        engine::Object* object = tracks_[i].object.get();
        if (!object) continue;
        const Held& h = held_[i];
        engine::Transform* parent = h.parent ? &h.parent->transform() : nullptr;
        // The parent comes first, as the held position and rotation are local to it.
        if (object->transform().parent() != parent) object->transform().SetParent(parent, false);
        object->transform().SetLocalPosition(h.position);
        object->transform().SetLocalRotation(h.rotation);
        if (object->activeSelf() != h.active) object->SetActive(h.active);
    }
    for (size_t i = 0; i < meshes_.size() && i < heldMeshes_.size(); ++i) {
        const MeshTrack& m = meshes_[i];
        if (!m.renderer || !m.renderer->mesh() || heldMeshes_[i].empty()) continue;
        engine::Mesh& mesh = *m.renderer->mesh();
        if (mesh.positions() == heldMeshes_[i]) continue;
        mesh.SetPositions(heldMeshes_[i]);
        mesh.RecalculateNormals();
        mesh.RecalculateBounds();
    }
    for (size_t i = 0; i < particles_.size() && i < heldParticles_.size(); ++i) {
        engine::ParticleSystem* system = SystemOf(particles_[i]);
        if (!system) continue;
        if (system->isPlaying() != heldParticles_[i].playing) heldParticles_[i].playing ? system->Play() : system->Stop();
        // Moves the particles out of the held state, so one Hold serves one Restore. The lists are
        // cleared below, and a further call finds them empty and does nothing.
        system->SetParticles(std::move(heldParticles_[i].particles));
    }
    held_.clear();
    heldMeshes_.clear();
    heldParticles_.clear();
}

// Returns an empty text on success, otherwise the reason. The order and width of the fields are
// the file format: a change here needs the same change in Load, and a new kFileVersion so that
// older files are refused.
std::string CrashReplay::Save(const std::string& path) const {
    Bytes out;
    out.data.append(kMagic, sizeof kMagic);
    out.Put(kFileVersion);
    out.PutText(scene);
    out.Put(impactTime);
    out.Put(firstStep_);
    out.Put(lastStep_);
    out.Put(static_cast<uint32_t>(tracks_.size()));
    for (const Track& t : tracks_) {
        out.PutText(t.path);
        out.Put(static_cast<uint32_t>(t.poses.size()));
        for (const Pose& p : t.poses) {
            out.Put(p.step);
            out.Put(p.position);
            for (const int16_t c : p.rotation) out.Put(c);
        }
        out.Put(static_cast<uint32_t>(t.shown.size()));
        for (const Shown& s : t.shown) {
            out.Put(s.step);
            out.Put(static_cast<uint8_t>(s.active ? 1 : 0));
        }
        out.Put(static_cast<uint32_t>(t.parents.size()));
        for (const Parent& p : t.parents) {
            out.Put(p.step);
            out.Put(p.track);
        }
    }
    out.Put(static_cast<uint32_t>(meshes_.size()));
    for (const MeshTrack& m : meshes_) {
        out.Put(static_cast<uint32_t>(m.track));
        out.Put(static_cast<uint32_t>(m.base.size()));
        for (const glm::vec3& v : m.base) out.Put(v);
        out.Put(static_cast<uint32_t>(m.deltas.size()));
        for (const Delta& d : m.deltas) {
            out.Put(d.step);
            out.Put(static_cast<uint32_t>(d.vertices.size()));
            for (const auto& [i, p] : d.vertices) {
                out.Put(i);
                out.Put(p);
            }
        }
    }
    out.Put(static_cast<uint32_t>(particles_.size()));
    for (const ParticleTrack& p : particles_) {
        out.Put(static_cast<uint32_t>(p.track));
        out.Put(static_cast<uint32_t>(p.keys.size()));
        for (const Emission& e : p.keys) {
            out.Put(e.step);
            out.Put(static_cast<uint8_t>(e.playing ? 1 : 0));
            out.Put(e.burst);
        }
    }
    // The sum is worked out before it is appended, so it covers all the bytes ahead of it and Load
    // can check everything but the last four.
    out.Put(Checksum(out.data, out.data.size()));
    // Written beside the target and renamed when complete, so a write that fails halfway leaves
    // the file at path as it was. The block closes the stream before the rename.
    const std::string partial = path + ".part";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        if (!file) return "cannot write " + partial;
        file.write(out.data.data(), static_cast<std::streamsize>(out.data.size()));
        if (!file.flush()) return "cannot write " + partial;
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) return "cannot write " + path;
    return "";
}

std::optional<CrashReplay> CrashReplay::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be opened";
        return std::nullopt;
    }
    Bytes in;
    in.data.assign(std::istreambuf_iterator<char>(file), {});
    if (in.data.size() > kMaxFileBytes) {
        error = path + ": larger than a replay can be";
        return std::nullopt;
    }
    // The 8 bytes are the version and the checksum. This check must come first, as the subtraction
    // for body relies on it.
    if (in.data.size() < sizeof kMagic + 8 || std::memcmp(in.data.data(), kMagic, sizeof kMagic) != 0) {
        error = path + ": not a crash replay";
        return std::nullopt;
    }
    const size_t body = in.data.size() - sizeof(uint32_t);
    uint32_t stored = 0;
    std::memcpy(&stored, in.data.data() + body, sizeof stored);
    if (stored != Checksum(in.data, body)) {
        error = path + ": damaged or cut short (its checksum does not match)";
        return std::nullopt;
    }
    // Cut off so that the end of the data is the end of the content, which the test for leftover
    // bytes below counts on.
    in.data.resize(body);
    in.at = sizeof kMagic;
    if (const auto version = in.Get<uint32_t>(); version != kFileVersion) {
        error = path + ": a replay of another version (" + std::to_string(version) + ")";
        return std::nullopt;
    }
    CrashReplay r;
    r.scene = in.GetText();
    r.impactTime = in.Get<double>();
    r.firstStep_ = in.Get<uint32_t>();
    r.lastStep_ = in.Get<uint32_t>();
    // 16 bytes is the least a track takes: the length of its path and three key counts, 4 bytes
    // each.
    const uint32_t trackCount = in.GetCount(16);
    std::string fault;
    // Reads a track's keys: each a step that rises within the recording, then what read takes.
    auto readKeys = [&](auto& keys, size_t itemBytes, auto read, const std::string& what) {
        const uint32_t n = in.GetCount(sizeof(uint32_t) + itemBytes);
        for (uint32_t k = 0; k < n; ++k) {
            auto& key = keys.emplace_back();
            key.step = in.Get<uint32_t>();
            // The step must rise strictly because LastAt searches the keys by halves. A fault does
            // not end this loop; the caller sees it before it starts the next track.
            const bool rises = k == 0 || key.step > keys[keys.size() - 2].step;
            if (!read(key) || !rises || key.step > r.lastStep_) fault = what;
        }
    };
    for (uint32_t i = 0; i < trackCount && !in.failed && fault.empty(); ++i) {
        Track t;
        t.path = in.GetText();
        const std::string track = "track " + std::to_string(i);
        readKeys(t.poses, sizeof(glm::vec3) + 8, [&](Pose& p) {
            p.position = in.Get<glm::vec3>();
            for (int16_t& c : p.rotation) c = in.Get<int16_t>();
            return std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.position.z);
        }, track + " has a pose out of order or out of range");
        readKeys(t.shown, 1, [&](Shown& s) {
            s.active = in.Get<uint8_t>() != 0;
            return true;
        }, track + " is shown out of order");
        readKeys(t.parents, 4, [&](Parent& p) {
            p.track = in.Get<int32_t>();
            // -1 stands for no parent. A track may name a later track as its parent, so the limit
            // is the full count and not the tracks read so far.
            return p.track >= -1 && p.track < static_cast<int32_t>(trackCount) && p.track != static_cast<int32_t>(i);
        }, track + " has a parent out of range");
        r.tracks_.push_back(std::move(t));
    }
    const uint32_t meshCount = in.GetCount(12);
    for (uint32_t i = 0; i < meshCount && !in.failed && fault.empty(); ++i) {
        MeshTrack m;
        m.track = in.Get<uint32_t>();
        const uint32_t vertices = in.GetCount(sizeof(glm::vec3));
        for (uint32_t k = 0; k < vertices; ++k) m.base.push_back(in.Get<glm::vec3>());
        const uint32_t deltas = in.GetCount(8);
        for (uint32_t k = 0; k < deltas && fault.empty(); ++k) {
            Delta d;
            d.step = in.Get<uint32_t>();
            const uint32_t moved = in.GetCount(sizeof(uint32_t) + sizeof(glm::vec3));
            for (uint32_t v = 0; v < moved; ++v) {
                const uint32_t index = in.Get<uint32_t>();
                const glm::vec3 p = in.Get<glm::vec3>();
                // Apply uses these indices on the positions unchecked, so one beyond the base must
                // be refused here.
                if (index >= vertices) fault = "mesh " + std::to_string(i) + " moves a vertex it does not have";
                d.vertices.emplace_back(index, p);
            }
            m.deltas.push_back(std::move(d));
        }
        // Bind uses the track index unchecked, so it must be in range, and a track may own one
        // mesh at most: a second claim finds the link already set.
        if (m.track >= r.tracks_.size() || r.tracks_[m.track].mesh >= 0) fault = "mesh " + std::to_string(i) + " belongs to no track";
        else r.tracks_[m.track].mesh = static_cast<int>(r.meshes_.size());
        r.meshes_.push_back(std::move(m));
    }
    const uint32_t particleCount = in.GetCount(8);
    for (uint32_t i = 0; i < particleCount && !in.failed && fault.empty(); ++i) {
        ParticleTrack p;
        p.track = in.Get<uint32_t>();
        readKeys(p.keys, 5, [&](Emission& e) {
            e.playing = in.Get<uint8_t>() != 0;
            e.burst = in.Get<int32_t>();
            return e.burst >= 0;
        }, "particle system " + std::to_string(i) + " has an emission out of order or out of range");
        if (p.track >= r.tracks_.size() || r.tracks_[p.track].particles >= 0) {
            fault = "particle system " + std::to_string(i) + " belongs to no track";
        } else {
            r.tracks_[p.track].particles = static_cast<int>(r.particles_.size());
        }
        r.particles_.push_back(std::move(p));
    }
    // A short file comes first, since the zeros read past its end may have set another fault that
    // would mislead.
    if (in.failed) fault = "cut short at byte " + std::to_string(in.at);
    else if (fault.empty() && in.at != in.data.size()) fault = "has " + std::to_string(in.data.size() - in.at) + " bytes too many";
    else if (fault.empty() && r.firstStep_ > r.lastStep_) fault = "ends before it starts";
    if (!fault.empty()) {
        error = path + ": " + fault;
        return std::nullopt;
    }
    return r;
}

// Joins the tracks to the objects of the current scene by path and returns how many found none.
// Those keep a null object, and Apply passes them over.
size_t CrashReplay::Bind() {
    size_t missing = 0;
    byObject_.clear();
    for (size_t i = 0; i < tracks_.size(); ++i) {
        Track& t = tracks_[i];
        t.object = engine::Object::Find(t.path);
        if (!t.object) {
            ++missing;
            continue;
        }
        byObject_[t.object.get()] = i;
    }
    for (ParticleTrack& p : particles_) p.owner = tracks_[p.track].object.get();
    for (MeshTrack& m : meshes_) {
        engine::Object* object = tracks_[m.track].object.get();
        auto* renderer = object ? object->GetComponent<engine::MeshRenderer>() : nullptr;
        // Its own copy, so that the dents never reach the mesh other objects share.
        if (renderer && renderer->sharedMesh && renderer->sharedMesh->vertexCount() == m.base.size()) {
            renderer->instanceMesh();
            m.renderer = renderer;
        }
    }
    return missing;
}

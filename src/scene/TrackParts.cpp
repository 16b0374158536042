/*
 * Creates a tagged child object with a box collider for a track template and returns it, so that
 * the caller can go on building on that part.
 */
#include "scene/TrackParts.h"

#include "platform/physics/Physics.h"

namespace scene {

host::GameObject& addBox(host::Scene& s, host::GameObject& parent, const char* name, const char* tag,
                         const host::vec3& localCentre, const host::vec3& size, bool trigger) {
    host::GameObject& part = s.createObject(name, &parent);
    part.tag = tag;
    part.transform().setLocalPosition(localCentre);
    auto& box = part.addComponent<host::BoxCollider>();
    box.setSize(size);
    box.setTrigger(trigger);
    return part;
}

}  // namespace scene

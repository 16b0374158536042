#pragma once
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace scene {

/// Draws the blob under the runner's marker only while the runner's shown
/// model stands on the runner's body. In the menu the model poses elsewhere
/// (with its own sun shadow), and a blob left on the track under nobody reads
/// as a dark stain across the first screen. Runs after the marker has moved.
class BlobShadow : public host::Component {
public:
    host::Ref<host::GameObject> disc;  ///< the blob, a child of the marker
    float maxOffset = 1;               ///< model this far from the body along the ground still counts as on it

    void lateUpdate() override;
};

} // namespace scene

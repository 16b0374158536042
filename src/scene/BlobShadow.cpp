/*
 * Switches only the blob's renderer, from this frame's drawn positions; without a model the blob
 * is hidden.
 */
#include "scene/BlobShadow.h"

#include "platform/render/MeshRenderer.h"
#include "runner/Playermuving.h"

namespace scene {

void BlobShadow::lateUpdate() {
    if (!disc) return;
    auto* look = disc->getComponent<host::MeshRenderer>();
    Playermuving* runner = Playermuving::player.get();
    if (!look || !runner) return;
    bool onBody = false;
    if (host::GameObject* model = runner->playermodol.get()) {
        const host::vec3 d = model->transform().drawnPosition() - runner->transform().drawnPosition();
        // Height is left out, since in a run the model sits one unit below the runner's centre;
        // offsets 0.6 and 0.6 give 0.72, within 1.
        onBody = model->activeInHierarchy() && d.x * d.x + d.z * d.z <= maxOffset * maxOffset;
    }
    look->setEnabled(onBody);
}

} // namespace scene

/*
 * Moves the sign along negative z at one unit a second while it is too far from `getnewPosition`.
 */
#include "flow/NewHighscore.h"

#include <glm/geometric.hpp>

void NewHighscore::update() {
    if (!getnewPosition) return;
    if (glm::distance(transform().position(), getnewPosition->transform().position()) > 1)
        transform().translate(host::vec3(0, 0, -host::time().deltaTime()));
}

void NewHighscore::backtotranform() { transform().translate(host::vec3(0, 0, 0.6f)); }

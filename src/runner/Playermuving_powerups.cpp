// Power-up visuals and effects on the runner.
#include "runner/Playermuving.h"

void Playermuving::SetVan(bool on) {
    for (auto* board : {van.get(), vangau.get(), vangirl.get()})
        if (board) board->setActive(on);
}

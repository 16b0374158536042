#include "flow/UImanager.h"

// The box's opening animation and its reward are still to come: the panel
// shows, and the tap that closes it goes on to the tally.
void UImanager::openbox() { show(panelbox, true); }

void UImanager::tabtoclosebox() {
    show(panelbox, false);
    startTask(playopenmenumainsocore());
}

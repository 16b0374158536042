/*
 * Registers the instance and logs two lines on start, and wraps the flow's showbane count to 0.
 */
#include "ads/initadmod.h"

#include "flow/UImanager.h"

void initadmod::start() {
    instance = this;
    host::log(kStartLine);
    initSdk();
}

void initadmod::initSdk() { host::log(kSdkLine); }

void initadmod::ShowFullOnDie() {
    if (UImanager* ui = UImanager::uimanager.get())
        if (ui->showbane >= ShowFullOndie - 1) ui->showbane = 0;
}

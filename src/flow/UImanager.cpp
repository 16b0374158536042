#include "flow/UImanager.h"

void UImanager::start() {
    coin = 0;
    coinmuving = 0;
    uimanager = this;
    selectkey = false;
    getvan = true;
}

void UImanager::Lost() { ++calls.Lost; }

host::Task UImanager::delayslideritem(int, std::string) {
    ++calls.delayslideritem;
    co_return;
}

host::Task UImanager::delayslideritemhut(int) {
    ++calls.delayslideritemhut;
    co_return;
}

host::Task UImanager::delayslideritemx2(int) {
    ++calls.delayslideritemx2;
    co_return;
}

host::Task UImanager::delayslideritemgiay(int) {
    ++calls.delayslideritemgiay;
    co_return;
}

host::Task UImanager::delayslideritembay(int) {
    ++calls.delayslideritembay;
    co_return;
}

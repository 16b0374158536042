#include "ads/initadmod.h"
#include "flow/UImanager.h"
#include "runstate/managerdata.h"

namespace {
constexpr int kBoardPrice = 300;
}

void UImanager::openbuyvan() {
    if (showbuyvaninthemain) showbuyvaninthemain->setActive(true);
}

void UImanager::clicthebtnbuyvan() {
    managerdata* profile = managerdata::manager.get();
    if (!profile || profile->Getcoin() < kBoardPrice) return;
    profile->savecoin(-kBoardPrice);
    profile->savevan(1);
    writeMenuCounters();
}

void UImanager::closebuyvan() {
    initadmod::ShowInterstitial();
    if (showbuyvaninthemain) showbuyvaninthemain->setActive(false);
}

void UImanager::onpenshop() {}
void UImanager::CloseShop() {}
void UImanager::showitembuyflylong() {}
host::Task UImanager::timerforshowbtnitem() { co_return; }
void UImanager::OnOpenFlyAgain() {}

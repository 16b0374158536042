// The adverts' and the social network's side of the game flow.
#include "flow/UImanager.h"

void UImanager::GetVexilAds() {
    // The second child is lit while a video revive is on offer.
    if (!_btnvexilAds || _btnvexilAds->transform().childCount() < 2) return;
    if (_btnvexilAds->transform().child(1).gameObject().activeSelf()) _continuedMuvingWenCliCads = true;
}

void UImanager::showNorinnapkey() { show(notinapkey, true); }

void UImanager::Hidenotinnapkey() { show(notinapkey, false); }

void UImanager::SetImageAvatarFAb() {}

void UImanager::SetImgAvatarFB(const host::Ref<ui::Image>&) {}

host::Task UImanager::DelayForLogin() { co_await host::wait::seconds(1); }

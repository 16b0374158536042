#include "flow/UImanager.h"

void UImanager::GetVexilAds() {
    // The second child is lit while a video revive is on offer.
    host::GameObject* ready = _btnvexilAds ? _btnvexilAds->transform().childCount() > 1 ? &_btnvexilAds->transform().child(1).gameObject() : nullptr : nullptr;
    if (ready && ready->activeSelf()) _continuedMuvingWenCliCads = true;
}

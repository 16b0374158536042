/*
 * Hands a button's link, reward label or text to BuyADS, and does nothing without one.
 */
#include "ads/PromoButton.h"

#include "ads/BuyADS.h"

void PromoButton::OpenApp() {
    if (BuyADS* panel = BuyADS::Instance.get()) {
        panel->Getvaluue(reward);
        panel->jumptolink(url);
    }
}

void PromoButton::Animate() {
    if (BuyADS* panel = BuyADS::Instance.get()) panel->StartAnimation(text);
}

/*
 * Handles the menu's board offer and the shop's panels, upgrades, boards, mystery boxes and head
 * starts. Each purchase hands the profile's buy() a price and a callback that stores the goods;
 * when it returns false, the method leaves the screen untouched. After a success the counters are
 * written again, and a count or level shown is read back from the profile instead of being added
 * up here. Both opening methods refill the four upgrade cards through loaditem(), while a bought
 * upgrade refreshes its own card alone.
 */
#include <string>

#include "flow/UImanager.h"
#include "runstate/managerdata.h"
#include "runstate/AnimParams.h"

namespace {

// Shared by the menu's offer and the shop's button, so a change here moves both prices.
constexpr int kBoardPrice = 300;
constexpr int kBoxPrice = 500;
constexpr int kHeadStartPrice = 2000;

managerdata* profile() { return managerdata::manager.get(); }

void say(const UImanager::Label& l, const std::string& text) {
    if (l) l->text = text;
}

// A null animator is accepted because setanimation() starts with no card open and may be given one
// without an animator.
void setFlag(const host::Ref<host::Animator>& a, host::ParamId name, bool on) {
    if (a) a->setBool(name, on);
}

} // namespace

void UImanager::openbuyvan() {
    if (showbuyvaninthemain) showbuyvaninthemain->setActive(true);
}

void UImanager::clicthebtnbuyvan() {
    managerdata* p = profile();
    if (!p || !p->buy(kBoardPrice, [p] { p->savevan(1); })) return;
    writeMenuCounters();
}

void UImanager::closebuyvan() {
    host::services().adverts().showInterstitial();
    if (showbuyvaninthemain) showbuyvaninthemain->setActive(false);
}

void UImanager::onpenshop() {
    host::services().adverts().showInterstitial();
    loaditem();
    show(shoppanel, true);
    show(panel_main_shop, true);
    show(panel_Earm_Coin, false);
    writeShopCounters();
    managerdata* p = profile();
    // The two labels differ on purpose: "You have 3" against "You have3".
    say(counHoverboard, "You have " + std::to_string(p ? p->getvan() : 0));
    say(showyouhaveHeadstar, "You have" + std::to_string(p ? p->GetFly() : 0));
}

void UImanager::onpenshopEarm() {
    // The store is asked for only once the engine reports having one; otherwise the login text is
    // shown.
    const bool given = host::engine().hasStore() && host::store().getInt("alowgetcoin") == 1;
    say(showtextog_facebook, given ? "You got" : "Login to get coins");
    loaditem();
    show(shoppanel, true);
    show(panel_Earm_Coin, true);
    show(panel_main_shop, false);
    writeShopCounters();
    managerdata* p = profile();
    say(counHoverboard, "You have " + std::to_string(p ? p->getvan() : 0));
    say(showyouhaveHeadstar, "You have" + std::to_string(p ? p->GetFly() : 0));
}

void UImanager::CloseShop() {
    show(shoppanel, false);
    // The menu's counters show what the shop spent.
    writeMenuCounters();
}

void UImanager::writeShopCounters() {
    managerdata* p = profile();
    say(txtkeyinshop, std::to_string(p ? p->getkey() : 0));
    say(txtcoininshop, std::to_string(p ? p->Getcoin() : 0));
}

void UImanager::loadatherimg(const Object& img, int valuelv, int valueprice) {
    if (!img) return;
    host::GameObject* bar = img->findChild("Slider");
    host::GameObject* price = img->findChild("txtseo");
    // These two members are pointed at a new card on each call, so after loaditem() they refer to
    // the X2 card if that card exists.
    jetpackslider = bar ? bar->getComponent<ui::Slider>() : nullptr;
    gettx = price ? price->getComponent<ui::Text>() : nullptr;
    if (jetpackslider) jetpackslider->setValue(static_cast<float>(valuelv));
    say(gettx, std::to_string(valueprice));
    // The bar is full from level 5 on; the level in words keeps counting.
    if (host::GameObject* level = img->findChild("txtlevel"))
        if (auto* t = level->getComponent<ui::Text>()) t->text = "LEVEL " + std::to_string(valuelv);
    writeShopCounters();
}

void UImanager::loaditem() {
    managerdata* p = profile();
    // Without a profile the cards keep their earlier contents, while the counters written by the
    // callers fall to 0.
    if (!p) return;
    loadatherimg(imgjetpack, p->GetDataItemFly(), p->Getprice(p->GetDataItemFly()));
    loadatherimg(imgSuperSneakers, p->GetDataItemGiay(), p->Getprice(p->GetDataItemGiay()));
    loadatherimg(imgSuperMagnet, p->GetDataItemMagnet(), p->Getprice(p->GetDataItemMagnet()));
    loadatherimg(imgX2Coin, p->GetDataItemX2(), p->Getprice(p->GetDataItemX2()));
}

namespace {
// The four upgrades' level keys, in the order of the cards.
struct Upgrade {
    int (managerdata::*level)();
    void (managerdata::*add)(int);
};
constexpr Upgrade kUpgrades[] = {
    {&managerdata::GetDataItemFly, &managerdata::SaveDataItemFly},
    {&managerdata::GetDataItemGiay, &managerdata::SaveDataItemGiay},
    {&managerdata::GetDataItemMagnet, &managerdata::SaveDataItemMagnet},
    {&managerdata::GetDataItemX2, &managerdata::SaveDataItemX2},
};
} // namespace

// The index is not range-checked, so callers must pass 0 to 3 together with the card that matches
// that row of kUpgrades.
void UImanager::buyUpgrade(int which, const Object& card) {
    managerdata* p = profile();
    if (!p) return;
    const Upgrade& u = kUpgrades[which];
    // The level is read before paying because it sets the price: at level 2 the cost is
    // Getprice(2), and once level 3 is stored the card shows "LEVEL 3" with Getprice(3).
    const int level = (p->*u.level)();
    if (!p->buy(p->Getprice(level), [p, &u] { (p->*u.add)(1); })) return;
    // The card shows the level now stored: at the largest the store holds the
    // sum stays put, and one more would wrap.
    const int now = (p->*u.level)();
    loadatherimg(card, now, p->Getprice(now));
}

void UImanager::BuyitemJetpack() { buyUpgrade(0, imgjetpack); }
void UImanager::BuyitemSuperSneakers() { buyUpgrade(1, imgSuperSneakers); }
void UImanager::BuyitemSuperMagnet() { buyUpgrade(2, imgSuperMagnet); }
void UImanager::BuyitemX2() { buyUpgrade(3, imgX2Coin); }

// The old card is closed before layoutamin moves to the new one, or its animator would be out of
// reach. Choosing the open card again ends with open true and close false, so it stays open.
void UImanager::setanimation(const Object& img) {
    setFlag(layoutamin, anim::close, true);
    setFlag(layoutamin, anim::open, false);
    layoutamin = img ? img->getComponent<host::Animator>() : nullptr;
    setFlag(layoutamin, anim::open, true);
    setFlag(layoutamin, anim::close, false);
}

void UImanager::ClicItemJetpack() { setanimation(imgjetpack); }
void UImanager::ClicItemSuperSneakers() { setanimation(imgSuperSneakers); }
void UImanager::ClicItemSuperMagnet() { setanimation(imgSuperMagnet); }
void UImanager::ClicItemX2() { setanimation(imgX2Coin); }
void UImanager::OpenBigMenuHoverboard() { setanimation(imgHoverboard); }
void UImanager::OpenBigMenuMysteryBox() { setanimation(MysteryBox); }
void UImanager::OpenBigMenuHeadstart() { setanimation(imgheadstart); }

void UImanager::ClicBuyHoverboardInShop() {
    managerdata* p = profile();
    if (!p || !p->buy(kBoardPrice, [p] { p->savevan(1); })) return;
    writeShopCounters();
    say(counHoverboard, "You have : " + std::to_string(p->getvan()));
}

void UImanager::ClicBuyMysteryBox() {
    managerdata* p = profile();
    // The reward is drawn and stored with the payment: a box paid for is never lost.
    if (!p || !p->buy(kBoxPrice, [this] { randumiteminthebox(); })) return;
    // The reward is stored; the box shows it when the player opens it.
    if (yourrandumitembox) yourrandumitembox->gameObject().setActive(false);
    if (showtexbox) showtexbox->gameObject().setActive(false);
    // Both this flag and buyitemboxintheshop are set before openbox() runs, so they already hold
    // when the box opens.
    rewardPaid_ = true;
    writeShopCounters();
    buyitemboxintheshop = true;
    openbox();
}

void UImanager::ClicBuyHesdstart() {
    managerdata* p = profile();
    if (!p || !p->buy(kHeadStartPrice, [p] { p->SaveFly(1); })) return;
    writeShopCounters();
    // Read after buy() has returned true, so the label includes the head start just stored.
    say(showyouhaveHeadstar, "You have : " + std::to_string(p->GetFly()));
}

/*
 * Sells and selects characters and boards from one catalogue table, whose member pointers reach
 * the profile's owned counts. start() gathers the cards and preview models; after that a scroll
 * step or a tap leads to choose(), which records the card in bettent and writes its state into the
 * cost label. ClicBuyvan() reads that label back to decide between buying and selecting, so label
 * and bettent have to describe the same card. The static openshopcharacter decides which page's
 * lists are used, and showPage() sets it before anything else.
 */
#include "shop/Canvatbuyshop.h"

#include <charconv>

#include "platform/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "runner/Playermuving.h"
#include "runstate/Tags.h"
#include "runstate/managerdata.h"
#include "shop/ShopProbes.h"
#include "track/Spinners.h"

namespace {

// The catalogue: what each card costs and where the profile keeps it.
struct Look {
    const char* name;
    bool character;
    int price;
    // Member pointers let stateOf() and ClicBuyvan() treat every look alike; a result above zero
    // from this getter means owned.
    int (managerdata::*owned)();
    void (managerdata::*own)(int);
};
constexpr Look kCatalogue[] = {
    {"nvchinh", true, 95000, &managerdata::GetCharacternvchinh, &managerdata::SetCharacternvchinh},
    {"nvgirl", true, 75000, &managerdata::GetCharacternvgirl, &managerdata::SetCharacternvgirl},
    {"nvgau", true, 66000, &managerdata::GetCharacternvGau, &managerdata::SetCharacternvGau},
    {"vanchinh", false, 55000, &managerdata::Getvanchinh, &managerdata::Savevanchinh},
    {"vantron", false, 47000, &managerdata::Getvantron, &managerdata::Savevantron},
    {"vancamap", false, 99000, &managerdata::Getvancamap, &managerdata::Savevancamap},
};
constexpr const char* kSelect = "SELECT";
constexpr const char* kSelected = "SELECTED";
constexpr float kChooseWithin = 0.2f;  // canvas units

// Matches the exact name and gives null for one outside the table, which callers have to test. The
// pointer stays valid for the whole run, as the table is static.
const Look* find(const std::string& name) {
    for (const Look& l : kCatalogue)
        if (name == l.name) return &l;
    return nullptr;
}

// The selection as the runner wears it: a character name the profile holds by
// mistake stands for the one the runner falls back to (read quietly: the
// profile's own reader logs, and this runs on every scroll step).
std::string selected(managerdata& p, bool character) {
    if (!character) return p.Getvanuser();
    const std::string who = host::store().getString("nowcharacter");
    const Look* l = find(who);
    // A board's name stored under the character key, such as "vantron", is found in the table but
    // fails the character test, so it gives the fallback too.
    return l && l->character ? who : std::string(names::nvgirl);
}

// The centre of a UI element in canvas units.
host::vec2 centreOf(const host::GameObject& o) {
    const ui::RectTransform* rt = o.getComponent<ui::RectTransform>();
    if (!rt) return o.transform().position();
    const ui::Canvas* c = rt->canvas();
    // Dividing by the canvas scale keeps kChooseWithin independent of resolution: a centre at 960
    // on a canvas scaled by 2 counts as 480.
    return rt->screenRect().center() / (c ? c->scaleFactor() : 1.0f);
}

void collect(const host::Ref<host::GameObject>& parent, std::vector<host::Ref<host::GameObject>>& out, bool skipSpacers) {
    // Cleared first, so filling a list twice does not double its entries.
    out.clear();
    if (!parent) return;
    for (host::Transform* t : parent->transform().children())
        if (!skipSpacers || t->gameObject().name != "m") out.emplace_back(&t->gameObject());
}

} // namespace

std::string Canvatbuyshop::stateOf(const std::string& name) {
    const Look* l = find(name);
    managerdata* p = managerdata::manager.get();
    if (!l || !p) return {};
    // Ownership is tested before selection: an unowned look reads as its price, "95000" for
    // nvchinh, even if the profile names it as the one worn.
    if ((p->*l->owned)() <= 0) return std::to_string(l->price);
    return selected(*p, l->character) == name ? kSelected : kSelect;
}

// The whole text has to be consumed: "95000" passes, while "SELECT", an empty label, "950x" and a
// number too large for an int all fail.
bool Canvatbuyshop::readsPrice(const std::string& text) {
    int price = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), price);
    return ec == std::errc() && end == text.data() + text.size();
}

void Canvatbuyshop::onCreate() { registerShopProbes(host::probes()); }

void Canvatbuyshop::start() {
    instance = this;
    openshopcharacter = true;
    collect(tranformlist, img, true);
    collect(playeritem, item, false);
    collect(tranformlistcharacter, imgcharacter, true);
    collect(playeritemCharacter, itemcharacter, false);
    showcointext();
}

// Cards away from the marker go back to normal size and stop spinning on each call. When no card
// is close enough, bettent and the cost label keep the last choice.
void Canvatbuyshop::CheckiteminTheList() {
    if (!Objectcheck) return;
    const host::vec2 marker = centreOf(*Objectcheck);
    for (const Object& card : cards()) {
        if (!card) continue;
        auto* spin = card->getComponent<rotaychilditem>();
        if (glm::distance(centreOf(*card), marker) < kChooseWithin) {
            choose(*card);
        } else {
            if (spin) spin->istrue = false;
            card->transform().setLocalScale(host::vec3(1));
        }
    }
}

void Canvatbuyshop::choose(host::GameObject& card) {
    bettent = &card;
    if (auto* spin = card.getComponent<rotaychilditem>()) spin->istrue = true;
    card.transform().setLocalScale(host::vec3(1.5f));
    for (const Object& model : openshopcharacter ? itemcharacter : item)
        if (model) model->setActive(model->name == card.name);
    // An empty state, from a name outside the catalogue or a missing profile, leaves the label as
    // it was.
    if (const std::string state = stateOf(card.name); !state.empty() && cost) cost->text = state;
}

void Canvatbuyshop::ClicBuyvan() {
    if (!cost || !bettent) return;
    // Both texts are copied: the label is overwritten further down, and the lambdas hold the name
    // by reference.
    const std::string t = cost->text;
    const std::string name = bettent->name;
    const Look* look = find(name);
    managerdata* p = managerdata::manager.get();
    if (t == kSelected || !look || !p) return;
    // The chosen card is of the page shown; its selection key is that page's.
    const bool character = look->character;
    const auto select = [p, character, &name] {
        if (character) p->Setnowcharacter(name);
        else p->Savevanuser(name);
    };
    if (t == kSelect) {
        select();
    } else {
        if (!readsPrice(t)) return;  // neither a price nor a state
        // The catalogue's price, which is what the label shows for this card.
        if (!p->buy(look->price, [&] {
                select();
                (p->*look->own)(1);
            })) {
            // Not bought: the label keeps the price, so the button still offers the same purchase.
            showcointext();
            return;
        }
    }
    cost->text = kSelected;
    showcointext();
    // The runner wears the new look at once.
    if (Playermuving* r = Playermuving::player.get()) {
        r->setTranformitem();
        r->loaddatavan();
    }
}

// The order matters: cards() and showWorn() depend on the page flag, and the scroll view needs the
// new content before showWorn() moves it. The last call then chooses whichever card ended up on
// the marker.
void Canvatbuyshop::showPage(bool characters) {
    openshopcharacter = characters;
    Object content = characters ? panebuycharacter : panebuyvan;
    if (panebuyall)
        if (auto* view = panebuyall->getComponent<ui::ScrollView>())
            view->setContent(content ? content->getComponent<ui::RectTransform>() : nullptr);
    if (panebuycharacter) panebuycharacter->setActive(characters);
    if (characterselecshow) characterselecshow->setActive(characters);
    if (charactershowvan) charactershowvan->setActive(!characters);
    if (panebuyvan) panebuyvan->setActive(!characters);
    // The other page's card is not this page's to buy: choose again here.
    bettent = nullptr;
    if (cost) cost->text.clear();
    showWorn();
    CheckiteminTheList();
}

void Canvatbuyshop::showWorn() {
    managerdata* p = managerdata::manager.get();
    ui::ScrollView* view = panebuyall ? panebuyall->getComponent<ui::ScrollView>() : nullptr;
    if (!p || !view || !Objectcheck) return;
    const std::string worn = selected(*p, openshopcharacter);
    for (const Object& card : cards()) {
        if (!card || card->name != worn) continue;
        const ui::RectTransform* at = card->getComponent<ui::RectTransform>();
        const ui::RectTransform* marker = Objectcheck->getComponent<ui::RectTransform>();
        if (!at || !marker) return;
        view->stop();
        // The distance is marker minus card in screen units, so a card at 800 with the marker at
        // 500 scrolls by -300.
        view->scrollBy(marker->screenRect().center().x - at->screenRect().center().x);
        return;
    }
}

void Canvatbuyshop::BTNbuyCharacter() {
    host::log("chọn nv");
    showPage(true);
}

void Canvatbuyshop::BTNbuyvan() { showPage(false); }

// Cards and models are paired by name alone. The list is not scrolled here, so the next scroll
// step chooses by the marker again.
void Canvatbuyshop::GetCharacTerOnClic(host::GameObject& namecharacter) {
    host::log(namecharacter.name);
    for (const Object& card : cards())
        if (card && card->name == namecharacter.name) {
            choose(*card);
            return;
        }
}

void Canvatbuyshop::showcointext() {
    managerdata* p = managerdata::manager.get();
    if (cointxt) cointxt->text = std::to_string(p ? p->Getcoin() : 0);
    if (keytxt) keytxt->text = std::to_string(p ? p->getkey() : 0);
}

#pragma once
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"

/// The character and board shop: a scrolling list of cards per page, the card
/// resting at the centre marker is chosen and its model shown, and one button
/// buys the chosen card (its price), selects it ("SELECT") or does nothing
/// ("SELECTED"). A purchase selects at once; the runner wears it at once.
class Canvatbuyshop : public host::Component {
public:
    static inline host::ClassValue<host::Ref<Canvatbuyshop>> instance;
    static inline host::ClassValue<bool> openshopcharacter{false};  ///< the character page is shown (true on start)

    using Object = host::Ref<host::GameObject>;
    Object tranformlist;            ///< parent of the board cards
    Object tranformlistcharacter;   ///< parent of the character cards
    Object playeritem;              ///< parent of the board preview models, named like the boards
    Object playeritemCharacter;     ///< parent of the character preview models
    std::vector<Object> img, imgcharacter;   ///< the cards (spacers named "m" left out), filled on start
    std::vector<Object> item, itemcharacter; ///< the preview models, filled on start
    Object Objectcheck;             ///< the centre marker; a card within 0.2 canvas units of it is chosen
    host::Ref<ui::Text> cost;       ///< the price, "SELECT" or "SELECTED"; the buy button acts on it
    host::Ref<ui::Text> cointxt, keytxt;
    Object panebuyall;              ///< the scroll view
    Object panebuycharacter, panebuyvan;    ///< the list contents of the two pages
    Object characterselecshow, charactershowvan;  ///< the character and board previews
    Object bettent;                 ///< the chosen card

    void onCreate() override;
    void start() override;

    /// Finds the chosen card of the page shown (a scroll event calls it).
    void CheckiteminTheList();
    /// Buys or selects the chosen card as `cost` reads.
    void ClicBuyvan();
    void BTNbuyCharacter();  ///< the character page, on the runner worn
    void BTNbuyvan();        ///< the board page, on the board worn
    /// A tap on a preview model: that model's card is chosen and its state shown.
    void GetCharacTerOnClic(host::GameObject& namecharacter);
    void showcointext();

    /// The card's state: its price unowned, "SELECT" owned, "SELECTED" in use;
    /// empty for a name outside the catalogue.
    static std::string stateOf(const std::string& name);
    /// `cost` reads a price (a whole number of coins), not one of the two words.
    static bool readsPrice(const std::string& text);

private:
    const std::vector<Object>& cards() const { return openshopcharacter ? imgcharacter : img; }
    void choose(host::GameObject& card);
    /// Shows the page's cards, its worn look on the marker.
    void showPage(bool characters);
    /// Scrolls the list to put the look worn on the marker.
    void showWorn();
};

#pragma once
// The interface's icons, drawn from flat shapes: no image files.
#include "platform/ui/Graphic.h"

namespace scene {

class Icon : public ui::Graphic {
public:
    /// Gift: the mystery box. Person: a runner to wear, or the player's account.
    enum class Kind { Coin, Key, Board, Magnet, Double, Sneaker, Rocket, Pause, Play, Gear, Home, Trophy, Cart, Video, Star, Power, Close, Speaker, Note, Gift, Person };
    /// Drawn in colours of its own (a coin, a key); the others are white glyphs
    /// that take the colour they are given.
    static bool coloured(Kind k) { return k != Kind::Pause && k != Kind::Play && k != Kind::Gear && k != Kind::Home && k != Kind::Cart && k != Kind::Video && k != Kind::Power && k != Kind::Close && k != Kind::Speaker && k != Kind::Note && k != Kind::Person; }
    explicit Icon(Kind k = Kind::Coin) : kind(k) { raycastTarget = false; }
    Kind kind;
    void draw(ui::DrawList& out, const ui::Rect& r, float scale) const override;
};

} // namespace scene

#include "settings/LargeText.h"

void LargeText::remember() {
    remembered_ = true;
    for (ui::RectTransform* r : gameObject().getComponentsInChildren<ui::RectTransform>(true))
        if (&r->gameObject() != &gameObject()) rects_.push_back({r, r->sizeDelta, r->anchoredPosition});
    for (ui::Text* t : gameObject().getComponentsInChildren<ui::Text>(true)) texts_.push_back({t, t->fontSize});
}

void LargeText::setFactor(float factor) {
    if (factor == factor_) return;
    // The sizes are taken at the first change, so a factor of 1 gives back exactly what was built.
    if (!remembered_) remember();
    factor_ = factor;
    for (const Kept& k : rects_)
        if (ui::RectTransform* r = k.rect.get()) {
            r->sizeDelta = k.size * factor;
            r->anchoredPosition = k.position * factor;
        }
    for (const KeptText& k : texts_)
        if (ui::Text* t = k.text.get()) t->fontSize = k.size * factor;
}

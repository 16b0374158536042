#include "effects/UiBoxEffct.h"

#include "platform/Scene.h"
#include "platform/ui/RectTransform.h"

float UiBoxEffct::pieceSpeed(int draw) { return draw >= -1 && draw <= 1 ? 10.0f : static_cast<float>(draw); }

void UiBoxEffct::start() {
    if (!gameObject().compareTag("bum")) return;
    // A look only: the play's own random draws stay as they were.
    speedx = pieceSpeed(host::looksRandom().rangeExclusive(-15, 15));
    speedy = pieceSpeed(host::looksRandom().rangeExclusive(-15, 15));
    host::scene().destroy(gameObject(), kPieceSeconds);
}

void UiBoxEffct::update() {
    host::GameObject& o = gameObject();
    if (o.name == "imgshow") {
        timer += host::time().deltaTime();
        if (timer >= delay) {
            if (intance) host::scene().instantiate(intance, transform().position(), transform().rotation(), &o);
            timer = 0;
        }
    }
    if (o.compareTag("bum")) {
        // A piece on the canvas moves in canvas units; elsewhere in its own axes.
        if (ui::RectTransform* rt = o.getComponent<ui::RectTransform>()) rt->anchoredPosition += host::vec2(speedx, speedy);
        else transform().translate({speedx, speedy, 0});
    }
}

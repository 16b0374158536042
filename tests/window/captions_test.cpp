// Every button's caption in the game, on screen now or not, fits its button
// in the built-in font: the interface sizes captions by an estimate of the
// letters' widths, and this holds it to the widths the font really draws.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "platform/Engine.h"
#include "platform/backends/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLayout.h"

namespace {

TEST(ButtonCaptions, EveryCaptionFitsItsButtonInTheBuiltInFont) {
    const backends::Font font;
    app::GameConfig c;
    auto engine = app::makeGame(c);
    engine->frame(1.0 / 60);
    int seen = 0;
    for (const auto& o : engine->scene().objects()) {
        const host::Transform* up = o->transform().parent();
        if (o->name != "caption" || !up || !up->gameObject().getComponent<ui::Button>()) continue;
        const ui::Text* t = o->getComponent<ui::Text>();
        const ui::RectTransform* rt = o->getComponent<ui::RectTransform>();
        if (!t || !rt || t->text.empty()) continue;
        ++seen;
        EXPECT_LE(ui::lineWidth(font.metrics(), t->text, t->fontSize), rt->sizeDelta.x)
            << up->gameObject().name << " \"" << t->text << "\" at " << t->fontSize;
    }
    EXPECT_GT(seen, 0) << "no captions found";
}

} // namespace

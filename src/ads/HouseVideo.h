#pragma once
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

/// The local advertising package's rewarded video: a card of our own that
/// counts down, may be skipped once it has played 5 s, and then revives the
/// runner where it fell, free of keys. It also keeps the video button's
/// ready mark (its second child) in step with the package.
class HouseVideo : public host::Component {
public:
    static constexpr double kLength = 15;          ///< real seconds the card plays at most
    static constexpr double kSkippableAfter = 5;   ///< real seconds before it may be skipped

    host::Ref<host::GameObject> card;   ///< hidden until a video plays
    host::Ref<ui::Text> countdown;      ///< whole seconds left
    host::Ref<ui::Slider> progress;     ///< 0..1, how much has played
    host::Ref<host::GameObject> skip;   ///< the skip button, shown once the card may be skipped

    void update() override;
    /// The video button: asks the flow (`GetVexilAds`) and, when it took the
    /// tap, plays the card.
    void watch();
    /// The skip button.
    void Skip();
    bool playing() const { return playing_; }

private:
    host::Task play();
    host::GameObject* readyMark() const;
    bool playing_ = false;
    bool skipped_ = false;
};

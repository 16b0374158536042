#pragma once
#include "platform/Engine.h"

/// The game flow's named advert hooks. With the local advertising package
/// they only mark their place; the five full-screen moments ask the package
/// directly.
class initadmod : public host::Component {
public:
    static inline host::ClassValue<host::Ref<initadmod>> instance;
    /// The two lines written on start, each time the scene loads.
    static constexpr const char* kStartLine = "start vexil demo-------------";
    static constexpr const char* kSdkLine = "ads: the local advertising package is ready; it sends nothing anywhere";
    int ShowFullOndie = 3;  ///< revive offers after which `ShowFullOnDie` starts the count again

    void start() override;
    void ShowFullNowOnOpenGame() {}
    void ShowBanerOnPlayGame() {}
    void ShowFullOnBackToMainMenu() {}
    void HideBaner() {}
    /// Sets the flow's count of revive offers back to 0 once it reaches `ShowFullOndie` - 1.
    void ShowFullOnDie();

private:
    void initSdk();
};

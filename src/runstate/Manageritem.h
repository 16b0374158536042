#pragma once
#include "platform/Engine.h"

/// The eight power-up flags, the one place every component asks which
/// power-ups are on. The effects live with the components that react to them.
class Manageritem : public host::Component {
public:
    static inline host::ClassValue<host::Ref<Manageritem>> mngitem;  ///< set on start

    static inline host::ClassValue<bool> giay{false};             ///< super sneakers
    static inline host::ClassValue<bool> x2coin{false};           ///< double coins
    static inline host::ClassValue<bool> hutcoin{false};          ///< coin magnet
    static inline host::ClassValue<bool> baycoin{false};          ///< jetpack
    static inline host::ClassValue<bool> van{false};              ///< hoverboard
    static inline host::ClassValue<bool> baylongcoin{false};      ///< long flight
    static inline host::ClassValue<bool> box{false};              ///< a mystery box was picked up this run
    static inline host::ClassValue<bool> usingbayitembuy{false};  ///< the long flight was bought from the HUD

    /// Clears every flag but `box` (a box picked up before a reload still opens).
    void onCreate() override;
    void start() override;
    /// Clears every flag but `box`; the revive offer calls it.
    void DeleteAllItemWendie();
};

#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Engine.h"

/// The persistent profile: coins, keys, consumables, upgrade levels, owned and
/// selected characters and boards, best score and the sound setting. Nothing
/// is cached: every read goes to the store and every write is flushed at once.
class managerdata : public host::Component {
public:
    /// The most recently created profile component; set on creation.
    static inline host::ClassValue<host::Ref<managerdata>> manager;

    /// Adds every missing key with its default; present keys keep their value.
    void onCreate() override;

    int Getcoin();
    void savecoin(int coin);  ///< adds; negative to spend
    int getkey();
    void savekey(int value);  ///< adds
    int getmuving();          ///< best score
    /// Writes only a strictly better score.
    void savemuving(int maxmuving);
    int getvan();
    void savevan(int value);  ///< adds
    int getsetting();
    void savesetting(int value);
    int GetFly();
    void SaveFly(int value);  ///< adds

    int GetDataItemFly();
    void SaveDataItemFly(int value);     ///< adds
    int GetDataItemGiay();
    void SaveDataItemGiay(int value);    ///< adds
    int GetDataItemMagnet();
    void SaveDataItemMagnet(int value);  ///< adds
    int GetDataItemX2();
    void SaveDataItemX2(int value);      ///< adds

    int Getvanchinh();
    void Savevanchinh(int value);
    int Getvantron();
    void Savevantron(int value);
    int Getvancamap();
    void Savevancamap(int value);
    std::string Getvanuser();
    void Savevanuser(const std::string& value);

    int GetCharacternvchinh();
    void SetCharacternvchinh(int value);
    int GetCharacternvgirl();
    void SetCharacternvgirl(int value);
    int GetCharacternvGau();
    void SetCharacternvGau(int value);
    std::string Getnowcharacter();
    void Setnowcharacter(const std::string& value);

    /// Music and effects volumes of the settings panel, in percent (0..100).
    /// Kept under keys of their own, written when first changed: a profile
    /// without them plays at full volume.
    int GetVolumeMusic();
    void SaveVolumeMusic(int percent);    ///< clamped to 0..100
    int GetVolumeEffects();
    void SaveVolumeEffects(int percent);  ///< clamped to 0..100

    /// The address the online check fetches, under a key of its own; empty
    /// (the default) means no request is ever made.
    static constexpr const char* kConnectivityAddress = "connectivityaddress";
    std::string GetConnectivityAddress();
    void SaveConnectivityAddress(const std::string& address);  ///< empty removes the key

    /// Takes `price` coins and runs `give` (the item's writes) in one store
    /// transaction, so that a kill at any moment leaves both or neither. A
    /// balance under the price when the payment reaches the file (another copy
    /// of the game may have spent first) changes nothing and gives false.
    bool buy(int price, const std::function<void()>& give);

    /// Coin price of the next upgrade level from `valuelv`; 0 outside 0..5.
    int Getprice(int valuelv) const;
};

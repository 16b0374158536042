#include "runstate/managerdata.h"

#include "runstate/Tags.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

int read(const char* key) { return host::store().getInt(key); }

void set(const char* key, int value) {
    host::store().setInt(key, value);
    host::store().flush();
}

void setText(const char* key, const std::string& value) {
    host::store().setString(key, value);
    host::store().flush();
}

// One step in the store, so another copy of the game adding at the same time
// loses nothing; the sum saturates instead of wrapping.
void add(const char* key, int amount) {
    host::store().addInt(key, amount);
    host::store().flush();
}

void createMissing(const char* key, int value) {
    if (!host::store().hasKey(key)) set(key, value);
}

void createMissing(const char* key, const char* value) {
    if (!host::store().hasKey(key)) setText(key, value);
}

constexpr std::array<int, 6> kPrices{500, 1500, 3000, 10000, 30000, 100000};

} // namespace

void managerdata::onCreate() {
    // Keys are created in a fixed order, `manager` set after the first six, so a
    // profile cut short by a crash is always a prefix of a whole one.
    for (auto [key, value] : {std::pair{"key", 4}, {"coin", 1000}, {"coinmuving", 0}, {"van", 0}, {"setting", 1}, {"fly", 0}})
        createMissing(key, value);
    manager = this;
    for (const char* key : {"itemfly", "giay", "magnet", "x2"}) createMissing(key, 0);
    for (auto [key, value] : {std::pair{"vanchinh", 1}, {"vantron", 0}, {"vancamap", 0}}) createMissing(key, value);
    createMissing("selectedvan", "vanchinh");
    for (auto [key, value] : {std::pair{"nvchinh", 0}, {"nvgirl", 1}, {"nvgau", 0}}) createMissing(key, value);
    createMissing("nowcharacter", "nvgirl");
    host::store().flush();
}

int managerdata::Getcoin() { return read("coin"); }
void managerdata::savecoin(int coin) { add("coin", coin); }
int managerdata::getkey() { return read("key"); }
void managerdata::savekey(int value) { add("key", value); }
int managerdata::getmuving() { return read("coinmuving"); }
void managerdata::savemuving(int maxmuving) {
    // The store compares again as it writes: another copy may have written a better one since.
    if (read("coinmuving") < maxmuving) {
        host::store().raiseInt("coinmuving", maxmuving);
        host::store().flush();
    }
}
int managerdata::getvan() { return read("van"); }
void managerdata::savevan(int value) { add("van", value); }
int managerdata::getsetting() { return read("setting"); }
void managerdata::savesetting(int value) { set("setting", value); }
namespace {
int readPercent(const char* key) {
    return host::store().hasKey(key) ? std::clamp(read(key), 0, 100) : 100;
}
} // namespace

int managerdata::GetVolumeMusic() { return readPercent("volumemusic"); }
void managerdata::SaveVolumeMusic(int percent) { set("volumemusic", std::clamp(percent, 0, 100)); }
int managerdata::GetVolumeEffects() { return readPercent("volumeeffects"); }
void managerdata::SaveVolumeEffects(int percent) { set("volumeeffects", std::clamp(percent, 0, 100)); }

int managerdata::GetFly() { return read("fly"); }
void managerdata::SaveFly(int value) { add("fly", value); }

int managerdata::GetDataItemFly() { return read("itemfly"); }
void managerdata::SaveDataItemFly(int value) { add("itemfly", value); }
int managerdata::GetDataItemGiay() { return read("giay"); }
void managerdata::SaveDataItemGiay(int value) { add("giay", value); }
int managerdata::GetDataItemMagnet() { return read("magnet"); }
void managerdata::SaveDataItemMagnet(int value) { add("magnet", value); }
int managerdata::GetDataItemX2() { return read("x2"); }
void managerdata::SaveDataItemX2(int value) { add("x2", value); }

int managerdata::Getvanchinh() { return read("vanchinh"); }
void managerdata::Savevanchinh(int value) { set("vanchinh", value); }
int managerdata::Getvantron() { return read("vantron"); }
void managerdata::Savevantron(int value) { set("vantron", value); }
int managerdata::Getvancamap() { return read("vancamap"); }
void managerdata::Savevancamap(int value) { set("vancamap", value); }
std::string managerdata::Getvanuser() { return host::store().getString("selectedvan"); }
void managerdata::Savevanuser(const std::string& value) { setText("selectedvan", value); }

int managerdata::GetCharacternvchinh() { return read("nvchinh"); }
void managerdata::SetCharacternvchinh(int value) { set("nvchinh", value); }
int managerdata::GetCharacternvgirl() { return read("nvgirl"); }
void managerdata::SetCharacternvgirl(int value) { set("nvgirl", value); }
int managerdata::GetCharacternvGau() { return read("nvgau"); }
void managerdata::SetCharacternvGau(int value) { set("nvgau", value); }
std::string managerdata::Getnowcharacter() {
    std::string who = host::store().getString("nowcharacter");
    // A name with no model (edited by hand, or from elsewhere) would leave the
    // runner invisible; the stored value is left as it is.
    if (who != names::nvchinh && who != names::nvgirl && who != names::nvgau) {
        host::log("profile: no character \"", who, "\"; showing \"", names::nvgirl, "\" instead");
        return names::nvgirl;
    }
    return who;
}
void managerdata::Setnowcharacter(const std::string& value) { setText("nowcharacter", value); }

std::string managerdata::GetConnectivityAddress() { return host::store().getString(kConnectivityAddress); }
void managerdata::SaveConnectivityAddress(const std::string& address) {
    host::Store& store = host::store();
    if (address.empty()) store.deleteKey(kConnectivityAddress);
    else store.setString(kConnectivityAddress, address);
    store.flush();
}

bool managerdata::buy(int price, const std::function<void()>& give) {
    host::Store& s = host::store();
    host::Store::Transaction t(s);
    if (Getcoin() < price) return false;
    // The balance read above may be stale by the commit (another copy of the
    // game paying from the same coins): the spend tests it again in the file.
    s.spendInt("coin", price);
    s.flush();
    if (give) give();
    return t.commit();
}

int managerdata::Getprice(int valuelv) const {
    return valuelv >= 0 && valuelv < static_cast<int>(kPrices.size()) ? kPrices[static_cast<std::size_t>(valuelv)] : 0;
}

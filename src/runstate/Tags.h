/*
 * Gives the tags and object names one spelling each, so that code comparing them does not repeat
 * string literals. The two namespaces keep an object's tag apart from its name, and Player occurs
 * in both. The constants are plain C strings: compare them through std::string, as managerdata
 * does, because == between two char pointers compares addresses.
 */
#pragma once
// Tags and object names the game compares; exact and case-sensitive.
namespace tags {
inline constexpr const char* coin = "coin";
inline constexpr const char* iteamgiay = "iteamgiay";
inline constexpr const char* x2coin = "x2coin";
inline constexpr const char* namcham = "namcham";
// Also the beginning of baycao below, so a prefix match would confuse the two.
inline constexpr const char* bay = "bay";
inline constexpr const char* baycao = "baycao";
inline constexpr const char* hopqua = "hopqua";
inline constexpr const char* key = "key";
inline constexpr const char* van = "van";
inline constexpr const char* die = "die";
inline constexpr const char* ship = "ship";
// Contains ship as a prefix, yet is a different tag; only whole-string comparison keeps them
// apart.
inline constexpr const char* shipnotdie = "shipnotdie";
inline constexpr const char* thanhchan = "thanhchan";
inline constexpr const char* cau = "cau";
inline constexpr const char* taucat = "taucat";
inline constexpr const char* headship = "headship";
inline constexpr const char* wall = "wall";
inline constexpr const char* mai = "mai";
inline constexpr const char* upcamera = "upcamera";
inline constexpr const char* taungang = "taungang";
inline constexpr const char* speeditem = "speeditem";
inline constexpr const char* backmap = "backmap";
inline constexpr const char* dowleft = "dowleft";
inline constexpr const char* down = "down";
inline constexpr const char* hidecoin = "hidecoin";
inline constexpr const char* Player = "Player";
inline constexpr const char* bum = "bum";
inline constexpr const char* appios = "appios";
} // namespace tags

namespace names {
inline constexpr const char* coinend = "coinend";
inline constexpr const char* coinendtem2 = "coinendtem2";
inline constexpr const char* checkleft = "checkleft";
inline constexpr const char* checkrigh = "checkrigh";
// The "(Clone)" ending is part of the compared text in this group, so an object named without it
// does not match.
inline constexpr const char* tauchet1Clone = "tauchet1(Clone)";
inline constexpr const char* tauchet2Clone = "tauchet2(Clone)";
inline constexpr const char* tauchetdiClone = "tauchetdi(Clone)";
inline constexpr const char* toaClone = "toa(Clone)";
inline constexpr const char* thanhchanthapClone = "thanhchanthap(Clone)";
inline constexpr const char* thanhchancaoClone = "thanhchancao(Clone)";
inline constexpr const char* thanhchancaolonClone = "thanhchancaolon(Clone)";
inline constexpr const char* pCylinder14Clone = "pCylinder14(Clone)";
inline constexpr const char* mainmap = "mainmap";
inline constexpr const char* map4 = "map4";
inline constexpr const char* maphd = "maphd";
inline constexpr const char* nvchinh = "nvchinh";
// managerdata::Getnowcharacter falls back to this name when the stored character is none of
// nvchinh, nvgirl and nvgau.
inline constexpr const char* nvgirl = "nvgirl";
inline constexpr const char* nvgau = "nvgau";
// managerdata writes the same text for the three boards as literals, both as store keys and as the
// selected board, so changing a constant here does not change saved profiles.
inline constexpr const char* vanchinh = "vanchinh";
inline constexpr const char* vantron = "vantron";
inline constexpr const char* vancamap = "vancamap";
inline constexpr const char* Player = "Player";
inline constexpr const char* head = "head";
inline constexpr const char* pCylinder17 = "pCylinder17";
} // namespace names

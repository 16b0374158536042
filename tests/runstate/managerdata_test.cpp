/*
 * Checks the profile component through a store that records its writes, flushes and transaction
 * steps in order. Most tests load a ProfileFixture, seed keys straight into its store, clear the
 * recorded calls so that only the operation under test remains, and then compare the calls and the
 * values read back. Two of the purchase tests use a real SQLite file instead, because there a
 * killed program or a second connection has to meet what reached the disk.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ProfileFixture.h"
#include "store/TempDir.h"

using Calls = std::vector<std::string>;

TEST(managerdata, AFreshProfileIsCreatedInOrderWithEachWriteFlushed) {
    ProfileFixture f;
    f.load();
    // Compared position by position, so a changed creation order fails as surely as a missing key.
    // There are 18 pairs of set and flush, one per key, and then one closing flush that belongs to
    // the load itself. Strings are recorded in quotes, integers without.
    const Calls expected = {
        "set key=4", "flush", "set coin=1000", "flush", "set coinmuving=0", "flush", "set van=0", "flush",
        "set setting=1", "flush", "set fly=0", "flush",
        "set itemfly=0", "flush", "set giay=0", "flush", "set magnet=0", "flush", "set x2=0", "flush",
        "set vanchinh=1", "flush", "set vantron=0", "flush", "set vancamap=0", "flush",
        "set selectedvan=\"vanchinh\"", "flush",
        "set nvchinh=0", "flush", "set nvgirl=1", "flush", "set nvgau=0", "flush",
        "set nowcharacter=\"nvgirl\"", "flush",
        "flush"};
    EXPECT_EQ(f.store->calls, expected);
    EXPECT_EQ(f.store->keys().size(), 18u);
    EXPECT_FALSE(f.store->hasKey("hd"));
    ASSERT_TRUE(managerdata::manager);
    EXPECT_EQ(f.profile().Getvanuser(), "vanchinh");
    EXPECT_EQ(f.profile().Getnowcharacter(), "nvgirl");
    EXPECT_EQ(f.profile().GetCharacternvchinh(), 0);
}

TEST(managerdata, PresentKeysKeepTheirValuesAndAReloadWritesOnlyTheFinalFlush) {
    ProfileFixture f;
    // Zero is the telling value here: a load that took 0 for "missing" would bring back 1000 coins
    // and a setting of 1.
    f.store->setInt("coin", 0);
    f.store->setString("nowcharacter", "nvgau");
    f.store->setInt("setting", 0);
    f.store->calls.clear();
    f.load();
    EXPECT_EQ(f.profile().Getcoin(), 0);
    EXPECT_EQ(f.profile().Getnowcharacter(), "nvgau");
    EXPECT_EQ(f.profile().getsetting(), 0);
    // This key was not seeded, so the same load fills it with its default beside the values it
    // leaves alone.
    EXPECT_EQ(f.profile().getkey(), 4);

    // Loading the scene again creates a new profile component that finds every key.
    // A handle, not an address: the new component may be given the old one's memory.
    const host::Ref<managerdata> first = managerdata::manager.get();
    f.store->calls.clear();
    f.load();
    // With every key present no set is recorded, yet the closing flush still comes.
    EXPECT_EQ(f.store->calls, Calls{"flush"});
    EXPECT_FALSE(first) << "the first profile component is gone";
    EXPECT_NE(managerdata::manager.get(), nullptr);
}

TEST(managerdata, DeletingTheStoreBringsBackEveryDefault) {
    ProfileFixture f;
    f.load();
    // Moves two values off their defaults, the coins from 1000 to 0, so that finding the defaults
    // later proves the second load created them again.
    f.profile().savecoin(-1000);
    f.profile().Setnowcharacter("nvgau");
    for (auto& k : f.store->keys()) f.store->deleteKey(k);
    f.load();
    EXPECT_EQ(f.profile().Getcoin(), 1000);
    EXPECT_EQ(f.profile().Getnowcharacter(), "nvgirl");
    EXPECT_EQ(f.store->keys().size(), 18u);
}

// Each add is one add in the store; each set writes. Either is flushed at once.
TEST(managerdata, OperationsReachTheirKeysAndFlushEveryWrite) {
    ProfileFixture f;
    f.load();
    managerdata& m = f.profile();
    // Member pointers let one loop drive each writer with its matching reader; `adds` chooses
    // between the two expected results.
    struct Case {
        const char* key;
        void (managerdata::*write)(int);
        int (managerdata::*read)();
        bool adds;
    };
    // Fifteen of the 18 keys. The two string keys do not fit these signatures and follow the loop;
    // coinmuving is written only under a condition and has a test of its own.
    const Case cases[] = {
        {"coin", &managerdata::savecoin, &managerdata::Getcoin, true},
        {"key", &managerdata::savekey, &managerdata::getkey, true},
        {"van", &managerdata::savevan, &managerdata::getvan, true},
        {"setting", &managerdata::savesetting, &managerdata::getsetting, false},
        {"fly", &managerdata::SaveFly, &managerdata::GetFly, true},
        {"itemfly", &managerdata::SaveDataItemFly, &managerdata::GetDataItemFly, true},
        {"giay", &managerdata::SaveDataItemGiay, &managerdata::GetDataItemGiay, true},
        {"magnet", &managerdata::SaveDataItemMagnet, &managerdata::GetDataItemMagnet, true},
        {"x2", &managerdata::SaveDataItemX2, &managerdata::GetDataItemX2, true},
        {"vanchinh", &managerdata::Savevanchinh, &managerdata::Getvanchinh, false},
        {"vantron", &managerdata::Savevantron, &managerdata::Getvantron, false},
        {"vancamap", &managerdata::Savevancamap, &managerdata::Getvancamap, false},
        {"nvchinh", &managerdata::SetCharacternvchinh, &managerdata::GetCharacternvchinh, false},
        {"nvgirl", &managerdata::SetCharacternvgirl, &managerdata::GetCharacternvgirl, false},
        {"nvgau", &managerdata::SetCharacternvGau, &managerdata::GetCharacternvGau, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Starting from 10 tells the two kinds of write apart: writing 3 gives 13 for an add and 3
        // for a set. From 0 both would give 3.
        f.store->setInt(c.key, 10);
        f.store->calls.clear();
        (m.*c.write)(3);
        const int expected = c.adds ? 13 : 3;
        // Read once from the store by key and once through the component, so a writer and reader
        // that share a wrong key are still caught.
        EXPECT_EQ(f.store->getInt(c.key), expected);
        EXPECT_EQ((m.*c.read)(), expected);
        const std::string write = c.adds ? "add " + std::string(c.key) + "+3" : "set " + std::string(c.key) + "=3";
        // The whole list is compared, so a write to a second key would fail too. The two reads
        // above leave no entry in it.
        EXPECT_EQ(f.store->calls, (Calls{write, "flush"}));
    }
    f.store->calls.clear();
    m.Savevanuser("vantron");
    m.Setnowcharacter("nvchinh");
    EXPECT_EQ(f.store->calls, (Calls{"set selectedvan=\"vantron\"", "flush", "set nowcharacter=\"nvchinh\"", "flush"}));
    EXPECT_EQ(m.Getvanuser(), "vantron");
    EXPECT_EQ(m.Getnowcharacter(), "nvchinh");
}

TEST(managerdata, AddsDoNotCheckTheResultButNeverWrapAround) {
    ProfileFixture f;
    f.load();
    // There is no floor at zero: 3 - 8 is stored as -5.
    f.store->setInt("key", 3);
    f.profile().savekey(-8);
    EXPECT_EQ(f.profile().getkey(), -5);
    // The sum would be 2147484000, which is 353 more than a 32-bit int holds, so the result stops
    // at 2147483647 instead of turning negative.
    f.store->setInt("coin", 2147483000);
    f.profile().savecoin(1000);
    EXPECT_EQ(f.profile().Getcoin(), 2147483647);
}

TEST(managerdata, BestScoreIsWrittenOnlyWhenStrictlyBetter) {
    ProfileFixture f;
    f.load();
    f.store->setInt("coinmuving", 120);
    f.store->calls.clear();
    f.profile().savemuving(120);
    f.profile().savemuving(7);
    // An equal score and a lower one both leave the store untouched, without even a flush.
    EXPECT_EQ(f.store->calls, Calls{});
    // One below the new score, the smallest gap that counts as better. The write is recorded as a
    // raise, not as a plain set.
    f.store->setInt("coinmuving", 119);
    f.store->calls.clear();
    f.profile().savemuving(120);
    EXPECT_EQ(f.store->calls, (Calls{"raise coinmuving=120", "flush"}));
    EXPECT_EQ(f.profile().getmuving(), 120);
}

TEST(managerdata, PriceTable) {
    ProfileFixture f;
    f.load();
    // Levels 0 to 5 have a price; a level outside them, negative ones included, costs 0. The last
    // entry is the lowest int, spelled as a subtraction because 2147483648 does not fit in an int.
    const std::pair<int, int> table[] = {{0, 500},  {1, 1500},    {2, 3000}, {3, 10000}, {4, 30000},
                                         {5, 100000}, {6, 0}, {-1, 0}, {1000, 0}, {-2147483647 - 1, 0}};
    for (auto [level, price] : table) EXPECT_EQ(f.profile().Getprice(level), price) << "level " << level;
}

namespace {

// Passes everything to a file store; the program dies, as if killed, at the
// first write of `key`.
class DyingStore : public RecordingStore {
public:
    DyingStore(std::unique_ptr<host::Store> inner, std::string key) : RecordingStore(std::move(inner)), key_(std::move(key)) {}
    void setInt(const std::string& k, std::int32_t v) override {
        // The key is tested before forwarding, so the fatal write never reaches the inner store.
        // _Exit skips destructors and exit handlers, which leaves an open transaction neither
        // committed nor rolled back by the program.
        if (k == key_) std::_Exit(0);
        RecordingStore::setInt(k, v);
    }
    void addInt(const std::string& k, std::int32_t v) override {
        if (k == key_) std::_Exit(0);
        RecordingStore::addInt(k, v);
    }

private:
    std::string key_;
};

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value. If
// opening fails, the reason is reported and an empty pointer is returned.
std::unique_ptr<host::Store> openFile(const std::string& path) {
    std::string error, message;
    auto s = host::SqliteStore::open(path, error, message);
    EXPECT_TRUE(s) << error;
    return s;
}

} // namespace

// A purchase writes its payment and its item in one transaction: killed
// between the two writes, the profile on disk has neither.
TEST(managerdataBuy, AKillBetweenPaymentAndItemKeepsTheCoins) {
    TempDir dir;
    const std::string path = dir / "profile.sqlite";
    {
        // Creates the profile first, so that the load in the dying program finds itemfly already
        // there. Otherwise creating that key would end the program before the purchase, with the
        // same exit code. The scope closes this engine before the file is opened again.
        host::Engine engine;
        engine.setStore(openFile(path));
        engine.registerScene("profile", [](host::Scene& s) { s.createObject("managerdata").addComponent<managerdata>(); });
        engine.loadScene("profile");
    }
    // The block runs in a child process, and the exit code tells the outcomes apart: 0 comes from
    // DyingStore at the item's write, 1 would mean that buy returned.
    EXPECT_EXIT(
        {
            host::Engine engine;
            engine.setStore(std::make_unique<DyingStore>(openFile(path), "itemfly"));
            engine.registerScene("profile", [](host::Scene& s) { s.createObject("managerdata").addComponent<managerdata>(); });
            engine.loadScene("profile");
            managerdata::manager->buy(500, [] { managerdata::manager->SaveDataItemFly(1); });
            std::_Exit(1);  // not reached: the item's write kills the program
        },
        testing::ExitedWithCode(0), "");
    auto store = openFile(path);
    // 500 here would mean that the payment reached the disk without its item.
    EXPECT_EQ(store->getInt("coin"), 1000);
    EXPECT_EQ(store->getInt("itemfly"), 0);
}

TEST(managerdataBuy, TakesThePriceAndGivesTheItemOrChangesNothing) {
    // Covers the edges: a balance equal to the price is enough and leaves 0, one coin less is
    // refused, a price of 0 is met by 0 coins, and a negative balance stays as it was.
    const struct {
        int coins, price;
        bool bought;
        int left;
    } cases[] = {{1000, 500, true, 500}, {500, 500, true, 0}, {499, 500, false, 499}, {0, 0, true, 0}, {-5, 300, false, -5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coins << " coins, price " << c.price);
        ProfileFixture f;
        f.load();
        f.store->setInt("coin", c.coins);
        f.store->calls.clear();
        EXPECT_EQ(f.profile().buy(c.price, [&] { f.profile().savevan(1); }), c.bought);
        EXPECT_EQ(f.profile().Getcoin(), c.left);
        EXPECT_EQ(f.profile().getvan(), c.bought ? 1 : 0);
        // The price is taken as one spend that the file tests again, so another
        // copy's coins in between are never lost nor spent twice.
        const Calls expected = c.bought ? Calls{"begin", "spend coin-" + std::to_string(c.price), "flush", "add van+1", "flush", "commit"}
                                        : Calls{"begin", "rollback"};
        EXPECT_EQ(f.store->calls, expected);
    }
}

// Another copy of the game on the same profile spends the coins between this
// copy's balance check and its commit: the file refuses the second payment,
// and the item goes with it.
TEST(managerdataBuy, APaymentAnotherCopyBeatToTheCoinsGivesNothing) {
    TempDir dir;
    const std::string path = dir / "profile.sqlite";
    host::Engine engine;
    engine.setStore(openFile(path));
    engine.registerScene("profile", [](host::Scene& s) { s.createObject("managerdata").addComponent<managerdata>(); });
    engine.loadScene("profile");
    auto other = openFile(path);
    managerdata& p = *managerdata::manager;
    // Either payment of 600 fits the 1000 coins, but not both. The callback runs inside buy, which
    // is where the other connection gets its own payment committed first.
    const bool bought = p.buy(600, [&] {
        host::Store::Transaction t(*other);
        other->spendInt("coin", 600);
        other->addInt("giay", 1);
        ASSERT_TRUE(t.commit());
        p.SaveDataItemFly(1);
    });
    EXPECT_FALSE(bought);
    // The 400 left are 1000 less the other copy's 600; this copy's payment took nothing.
    EXPECT_EQ(p.Getcoin(), 400);
    EXPECT_EQ(p.GetDataItemFly(), 0);
    EXPECT_EQ(p.GetDataItemGiay(), 1);
    // Read through a new connection, so it shows what the file holds and not what this copy
    // believes.
    EXPECT_EQ(openFile(path)->getInt("itemfly"), 0);
}

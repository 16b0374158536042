#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <regex>

#include "TempDir.h"
#include "platform/store/SqliteStore.h"

using host::SqliteStore;
namespace fs = std::filesystem;

namespace {

std::unique_ptr<SqliteStore> openOrFail(const std::string& path, std::string* message = nullptr) {
    std::string error, msg;
    auto store = SqliteStore::open(path, error, msg);
    EXPECT_TRUE(store) << error;
    if (message) *message = msg;
    return store;
}

std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

TEST(SqliteStore, ValuesRoundTripAndMissingKeysReadAsZeroOrEmpty) {
    TempDir dir;
    auto s = openOrFail(dir / "profile.sqlite");
    EXPECT_EQ(s->getInt("coin"), 0);
    EXPECT_EQ(s->getString("nowcharacter"), "");
    EXPECT_FALSE(s->hasKey("coin"));

    s->setInt("coin", -2147483647 - 1);
    s->setInt("Coin", 2147483647);  // keys are case-sensitive
    s->setString("nowcharacter", "nvgirl");
    s->setString("empty", "");
    s->setString("odd key'; DROP TABLE profile; --", std::string("a\0b", 3));
    EXPECT_EQ(s->getInt("coin"), -2147483647 - 1);
    EXPECT_EQ(s->getInt("Coin"), 2147483647);
    EXPECT_EQ(s->getString("nowcharacter"), "nvgirl");
    EXPECT_TRUE(s->isText("empty"));
    EXPECT_FALSE(s->isText("coin"));
    s->deleteKey("empty");
    EXPECT_EQ(s->getString("odd key'; DROP TABLE profile; --"), std::string("a\0b", 3));

    // A key holds one kind at a time; reading it as the other kind gives the default.
    EXPECT_EQ(s->getInt("nowcharacter"), 0);
    EXPECT_EQ(s->getString("coin"), "");
    s->setInt("nowcharacter", 3);
    EXPECT_EQ(s->getString("nowcharacter"), "");
    EXPECT_EQ(s->getInt("nowcharacter"), 3);

    EXPECT_EQ(s->keys(), (std::vector<std::string>{"Coin", "coin", "nowcharacter", "odd key'; DROP TABLE profile; --"}));
    s->deleteKey("coin");
    EXPECT_FALSE(s->hasKey("coin"));
    EXPECT_EQ(s->getInt("coin"), 0);
    s->flush();

    s.reset();
    auto again = openOrFail(dir / "profile.sqlite");
    EXPECT_EQ(again->getInt("Coin"), 2147483647);
    EXPECT_EQ(again->getInt("nowcharacter"), 3);
    EXPECT_FALSE(again->hasKey("coin"));
}

TEST(SqliteStore, MemoryStoreWorksLikeAFileOne) {
    auto s = SqliteStore::memory();
    s->setInt("key", 4);
    s->flush();
    EXPECT_TRUE(s->hasKey("key"));
    EXPECT_EQ(s->getInt("key"), 4);
    EXPECT_EQ(s->keys(), std::vector<std::string>{"key"});
}

TEST(SqliteStore, CreatesItsFolderAndMarksTheDatabase) {
    TempDir dir;
    const std::string path = dir / "a/b/profile.sqlite";
    openOrFail(path)->setInt("coin", 1);
    ASSERT_TRUE(fs::exists(path));

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), SqliteStore::kApplicationId);
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// The child writes and is killed at once, with no chance to close or flush.
TEST(SqliteStore, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
    TempDir dir;
    const std::string path = dir / "profile.sqlite";
    openOrFail(path)->setInt("coin", 1000);

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error, message;
        auto s = SqliteStore::open(path, error, message);
        if (!s) _exit(1);
        s->setInt("coin", 1500);
        s->setString("nowcharacter", "nvgau");
        s->setInt("key", 7);
        char c = 'w';
        (void)!write(ready[1], &c, 1);
        for (;;) pause();
    }
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    std::string message;
    auto s = openOrFail(path, &message);
    EXPECT_EQ(message, "");
    EXPECT_EQ(s->getInt("coin"), 1500);
    EXPECT_EQ(s->getString("nowcharacter"), "nvgau");
    EXPECT_EQ(s->getInt("key"), 7);
}

// Runs SQL on a database file outside the store, as another program would.
void sql(const std::string& path, const std::string& statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

std::string pragmaCheck(const std::string& path, const char* which) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, (std::string("PRAGMA ") + which).c_str(), -1, &st, nullptr);
    std::string out = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// The bytes of a file made by `make` in `dir`, which is left empty again.
std::string bytesOf(const TempDir& dir, void (*make)(const std::string&)) {
    const std::string p = dir / "made.db";
    make(p);
    std::string bytes = readFile(p);
    for (const char* extra : {"", "-wal", "-shm", "-journal"}) fs::remove(p + extra);
    return bytes;
}

// A database marked as ours (the right id and version) with a `profile` made by `schema`.
void markedAsOurs(const std::string& p, const std::string& schema) {
    sql(p, "PRAGMA application_id = 1397771342; PRAGMA user_version = 1;" + schema);
}

constexpr const char* kProfileTable =
    "CREATE TABLE profile (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN ('int', 'text')),"
    " ivalue INTEGER, tvalue TEXT);";

// One of our own profiles with keys key0..key49, written and closed.
void realProfile(const std::string& p) {
    std::string error, message;
    auto s = SqliteStore::open(p, error, message);
    for (int i = 0; i < 50; ++i) s->setInt("key" + std::to_string(i), i);
}

struct DamagedCase {
    const char* what;
    std::string bytes;                       // the file as it stands, or
    void (*make)(const std::string&) = nullptr;  // what makes it
};

// Test names show the case, not the struct's raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.what; }

class DamagedProfile : public testing::TestWithParam<DamagedCase> {};

const DamagedCase kDamagedCases[] = {
    {"text", "this is my diary, not a database\n"},
    {"short", "SQLite"},
    {"truncatedHeader", std::string("SQLite format 3\0\x10\x00", 18)},
    // Another program's SQLite database: valid SQLite, but not ours.
    {"foreignDatabase", "", [](const std::string& p) { sql(p, "CREATE TABLE notes(text); INSERT INTO notes VALUES ('mine');"); }},
    {"otherApplicationId", "",
     [](const std::string& p) { sql(p, "PRAGMA application_id = 42; CREATE TABLE t(x); INSERT INTO t VALUES (1);"); }},
    // Table pages overwritten.
    {"corruptPages", "",
     [](const std::string& p) {
         realProfile(p);
         std::string bytes = readFile(p);
         for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
         writeFile(p, bytes);
     }},
    // A key renamed in the table but not in its index: the quick check passes it,
    // and every write would then fail.
    {"indexOutOfStep", "",
     [](const std::string& p) {
         realProfile(p);
         std::string bytes = readFile(p);
         const std::size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
         // The table's root is page 2 of a fresh profile; its index comes after it.
         const std::size_t at = bytes.find("key17", pageSize);
         ASSERT_LT(at, 2 * pageSize);
         bytes[at + 2] = 'z';
         writeFile(p, bytes);
         ASSERT_EQ(pragmaCheck(p, "quick_check"), "ok");
         ASSERT_NE(pragmaCheck(p, "integrity_check"), "ok");
     }},
    {"profileIsAView", "",
     [](const std::string& p) {
         markedAsOurs(p, "CREATE VIEW profile AS SELECT 'coin' AS key, 'int' AS kind, 5 AS ivalue, NULL AS tvalue;");
     }},
    {"noPrimaryKey", "",
     [](const std::string& p) {
         markedAsOurs(p, "CREATE TABLE profile (key TEXT NOT NULL, kind TEXT NOT NULL, ivalue INTEGER, tvalue TEXT);"
                         "INSERT INTO profile VALUES ('coin', 'int', 5, NULL);");
     }},
    {"extraNotNullColumn", "",
     [](const std::string& p) {
         markedAsOurs(p, "CREATE TABLE profile (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, ivalue INTEGER,"
                         " tvalue TEXT, owner TEXT NOT NULL);");
     }},
    {"missingColumn", "",
     [](const std::string& p) { markedAsOurs(p, "CREATE TABLE profile (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, ivalue INTEGER);"); }},
    {"triggerThatBlocksWrites", "",
     [](const std::string& p) {
         markedAsOurs(p, std::string(kProfileTable) +
                             "CREATE TRIGGER no BEFORE INSERT ON profile BEGIN SELECT RAISE(ABORT, 'no'); END;");
     }},
    {"otherSchemaVersion", "", [](const std::string& p) { markedAsOurs(p, std::string(kProfileTable) + "PRAGMA user_version = 7;"); }},
    {"noProfileTable", "", [](const std::string& p) { markedAsOurs(p, "CREATE TABLE other (x);"); }},
};

TEST_P(DamagedProfile, IsKeptAsideByteForByteAndAFreshProfileStarts) {
    TempDir dir;
    const std::string bytes = GetParam().make ? bytesOf(dir, GetParam().make) : GetParam().bytes;
    const std::string path = dir / "profile.sqlite";
    writeFile(path, bytes);

    std::string message;
    auto s = openOrFail(path, &message);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->hasKey("coin"));
    s->setInt("coin", 5);
    EXPECT_EQ(s->pendingWrites(), 0u);
    EXPECT_EQ(s->getInt("coin"), 5);

    std::string kept;
    const std::regex keptName(R"(profile\.sqlite\.damaged-\d{8}-\d{6})");
    for (auto& name : filesIn(dir.path))
        if (std::regex_match(name, keptName)) kept = name;
    ASSERT_NE(kept, "") << "no file kept aside";
    EXPECT_EQ(readFile(dir / kept), bytes);
    EXPECT_NE(message.find(kept), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedProfile, testing::ValuesIn(kDamagedCases),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(SqliteStore, ASecondDamagedProfileNeverReplacesTheFirstOneKeptAside) {
    TempDir dir;
    const std::string path = dir / "profile.sqlite";
    writeFile(path, "first broken file");
    openOrFail(path).reset();
    fs::remove(path);
    for (const char* extra : {"-wal", "-shm"}) fs::remove(path + extra);
    writeFile(path, "second broken file");
    openOrFail(path).reset();

    std::vector<std::string> kept;
    for (auto& name : filesIn(dir.path))
        if (name.find(".damaged-") != std::string::npos) kept.push_back(readFile(dir / name));
    // Nothing but the two files: journal files made while looking at them are gone.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first broken file", "second broken file"}));
}

TEST(SqliteStore, AnEmptyFileIsTakenAsAFreshProfile) {
    TempDir dir;
    const std::string path = dir / "profile.sqlite";
    writeFile(path, "");
    std::string message;
    auto s = openOrFail(path, &message);
    EXPECT_EQ(message, "");
    s->setInt("coin", 3);
    EXPECT_EQ(s->getInt("coin"), 3);
    for (auto& name : filesIn(dir.path)) EXPECT_EQ(name.find(".damaged-"), std::string::npos) << name;
}

TEST(SqliteStore, AFolderThatCannotBeMadeIsAnErrorNotACrash) {
    TempDir dir;
    writeFile(dir / "plainfile", "x");
    std::string error, message;
    auto s = SqliteStore::open(dir / "plainfile/sprintline/profile.sqlite", error, message);
    EXPECT_FALSE(s);
    EXPECT_NE(error.find("profile folder"), std::string::npos) << error;
}

TEST(SqliteStore, AFolderWithoutWritePermissionIsAnError) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    TempDir dir;
    fs::create_directory(dir / "locked");
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    std::string error, message;
    auto s = SqliteStore::open(dir / "locked/profile.sqlite", error, message);
    EXPECT_FALSE(s);
    EXPECT_NE(error.find("cannot write the profile folder"), std::string::npos) << error;
}

TEST(SqliteStore, DefaultPathFollowsXdgDataHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::string saved = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(SqliteStore::defaultPath(), "/data/home/sprintline/profile.sqlite");
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(SqliteStore::defaultPath(), "/home/player/.local/share/sprintline/profile.sqlite");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(SqliteStore::defaultPath(), "/home/player/.local/share/sprintline/profile.sqlite");
    if (oldXdg) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}

// Copies of the game adding to the same key at the same time, as two windows
// on one profile do: every amount arrives, whether a write met a lock or not.
TEST(SqliteStore, CopiesAddingAtOnceLoseNothing) {
    TempDir dir;
    const std::string path = dir / "profile.sqlite";
    openOrFail(path)->setInt("coin", 1000);
    constexpr int kCopies = 3, kAdds = 150;
    std::vector<pid_t> children;
    for (int c = 0; c < kCopies; ++c) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            freopen("/dev/null", "w", stderr);  // the waits are reported; here they are expected
            std::string error, message;
            auto s = SqliteStore::open(path, error, message);
            if (!s) _exit(1);
            for (int i = 0; i < kAdds; ++i) {
                s->addInt("coin", 1);
                s->addInt("key", -1);
                s->flush();
                s->retryPending();  // a frame goes by
            }
            s.reset();  // the last waiting writes are made as it closes
            _exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    auto s = openOrFail(path);
    EXPECT_EQ(s->getInt("coin"), 1000 + kCopies * kAdds);
    EXPECT_EQ(s->getInt("key"), -kCopies * kAdds);
}

// Another program holds the write lock: the game's writes wait in order, reads
// already see them, and they land once the lock is gone.
TEST(SqliteStore, WritesThatMeetALockWaitInOrderAndLandWhenItGoes) {
    TempDir dir;
    const std::string path = dir / "profile.sqlite";
    auto s = openOrFail(path);
    s->setInt("coin", 10);
    s->setString("gone", "soon");

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE profile SET ivalue = 100 WHERE key = 'coin';", nullptr, nullptr, nullptr),
              SQLITE_OK);
    s->addInt("coin", 5);
    s->setInt("coin", 1);
    s->addInt("coin", 2);
    s->raiseInt("best", 40);
    s->deleteKey("gone");
    s->setString("nowcharacter", "nvgau");
    s->flush();
    EXPECT_EQ(s->pendingWrites(), 6u);
    EXPECT_EQ(s->getInt("coin"), 3);
    EXPECT_EQ(s->getInt("best"), 40);
    EXPECT_FALSE(s->hasKey("gone"));
    EXPECT_EQ(s->getString("nowcharacter"), "nvgau");
    EXPECT_EQ(s->keys(), (std::vector<std::string>{"best", "coin", "nowcharacter"}));

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    s->retryPending();
    EXPECT_EQ(s->pendingWrites(), 0u);
    sqlite3_close(other);
    s.reset();
    // The other program's 100 came first; the game's writes went on from there, in order.
    auto again = openOrFail(path);
    EXPECT_EQ(again->getInt("coin"), 3);
    EXPECT_EQ(again->getInt("best"), 40);
    EXPECT_FALSE(again->hasKey("gone"));
    EXPECT_EQ(again->getString("nowcharacter"), "nvgau");
}

TEST(SqliteStore, WritesStillWaitingWhenTheStoreClosesAreMadeThen) {
    TempDir dir;
    const std::string path = dir / "profile.sqlite";
    auto s = openOrFail(path);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    s->addInt("coin", 7);
    ASSERT_EQ(s->pendingWrites(), 1u);
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    s.reset();
    EXPECT_EQ(openOrFail(path)->getInt("coin"), 7);
}

// Integers another program wrote outside 32 bits read as the nearest limit, and adds go on from there.
TEST(SqliteStore, StoredIntegersBeyond32BitsAreHeldAtTheLimits) {
    TempDir dir;
    const std::string path = dir / "profile.sqlite";
    openOrFail(path).reset();
    const struct {
        const char* stored;
        std::int32_t read, afterAddingMinusOne;
    } cases[] = {
        {"2147483648", 2147483647, 2147483646},
        {"-2147483649", -2147483647 - 1, -2147483647 - 1},
        {"9223372036854775807", 2147483647, 2147483646},
        {"1e300", 2147483647, 2147483646},
        {"-12.75", -12, -13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        sql(path, std::string("INSERT OR REPLACE INTO profile VALUES ('coin', 'int', ") + c.stored + ", NULL);");
        auto s = openOrFail(path);
        EXPECT_EQ(s->getInt("coin"), c.read);
        s->addInt("coin", -1);
        EXPECT_EQ(s->getInt("coin"), c.afterAddingMinusOne);
    }
}

// The file goes bad while the game runs (here through a second program breaking
// the key's index): the next write moves it aside and a fresh profile goes on
// with every value the game knew, the new write included.
TEST(SqliteStore, AFileThatGoesBadWhilePlayingIsKeptAsideAndPlayGoesOn) {
    TempDir dir;
    const std::string path = dir / "profile.sqlite";
    auto s = openOrFail(path);
    for (int i = 0; i < 20; ++i) s->setInt("key" + std::to_string(i), i);
    s->setString("nowcharacter", "nvgau");
    sql(path,
        "PRAGMA writable_schema = ON;"
        "UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM sqlite_master WHERE name = 'profile')"
        " WHERE name = 'sqlite_autoindex_profile_1';");
    sql(path, "PRAGMA writable_schema = ON; PRAGMA schema_version = 1000;");

    s->addInt("key3", 100);
    EXPECT_EQ(s->pendingWrites(), 0u);
    EXPECT_EQ(s->getInt("key3"), 103);
    EXPECT_EQ(s->getString("nowcharacter"), "nvgau");
    s.reset();

    std::vector<std::string> kept;
    for (auto& name : filesIn(dir.path))
        if (name.find(".damaged-") != std::string::npos) kept.push_back(name);
    ASSERT_FALSE(kept.empty());
    std::string message;
    auto fresh = openOrFail(path, &message);
    EXPECT_EQ(message, "");
    EXPECT_EQ(pragmaCheck(path, "integrity_check"), "ok");
    EXPECT_EQ(fresh->keys().size(), 21u);
    EXPECT_EQ(fresh->getInt("key3"), 103);
    EXPECT_EQ(fresh->getInt("key19"), 19);
    EXPECT_EQ(fresh->getString("nowcharacter"), "nvgau");
}

// A damaged profile with its write-ahead log: both are kept, the log beside the file.
TEST(SqliteStore, ADamagedProfileKeepsItsLogBesideIt) {
    TempDir dir;
    const std::string path = dir / "profile.sqlite";
    markedAsOurs(path, std::string(kProfileTable) + "PRAGMA user_version = 7;");
    const std::string mainBytes = readFile(path);
    writeFile(path + "-wal", "the log of the damaged file");

    std::string message;
    auto s = openOrFail(path, &message);
    ASSERT_NE(message, "");
    std::string kept;
    for (auto& name : filesIn(dir.path))
        if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            kept = name;
    ASSERT_NE(kept, "");
    EXPECT_EQ(readFile(dir / kept), mainBytes);
    EXPECT_EQ(readFile(dir / (kept + "-wal")), "the log of the damaged file");
    EXPECT_NE(readFile(path + "-wal"), "the log of the damaged file");
}

// A log with no profile beside it (a move aside cut short) is not taken into a fresh profile.
TEST(SqliteStore, ALogWithoutItsProfileIsKeptAsideNotReplayed) {
    TempDir dir;
    const std::string path = dir / "profile.sqlite";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "PRAGMA journal_mode = WAL;", nullptr, nullptr, nullptr);
        sqlite3_exec(db, (std::string("PRAGMA application_id = 1397771342; PRAGMA user_version = 1;") + kProfileTable +
                          "INSERT INTO profile VALUES ('coin', 'int', 999, NULL);")
                             .c_str(),
                     nullptr, nullptr, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db);
    }
    const std::string log = readFile(path + "-wal");
    ASSERT_FALSE(log.empty());
    fs::remove(path);

    std::string message;
    auto s = openOrFail(path, &message);
    EXPECT_FALSE(s->hasKey("coin")) << "the fresh profile took the old log";
    EXPECT_NE(message.find("journal files"), std::string::npos) << message;
    std::string kept;
    for (auto& name : filesIn(dir.path))
        if (name.find(".damaged-") != std::string::npos && name.size() > 4 && name.substr(name.size() - 4) == "-wal")
            kept = name;
    ASSERT_NE(kept, "");
    EXPECT_EQ(readFile(dir / kept), log);
}

// Writes inside a transaction are seen by another connection only once the
// outermost one commits, and never when any level throws them away.
TEST(SqliteStoreTransaction, CommitsTogetherOrNotAtAll) {
    TempDir dir;
    const std::string path = dir / "profile.sqlite";
    std::string error, message;
    auto a = host::SqliteStore::open(path, error, message);
    ASSERT_TRUE(a) << error;
    a->setInt("coin", 1000);
    auto b = host::SqliteStore::open(path, error, message);
    ASSERT_TRUE(b) << error;
    {
        host::Store::Transaction outer(*a);
        a->setInt("coin", 500);
        {
            host::Store::Transaction inner(*a);
            a->setInt("itemfly", 1);
            a->flush();
            inner.commit();
        }
        EXPECT_EQ(b->getInt("coin"), 1000) << "nothing is visible before the outer commit";
        EXPECT_FALSE(b->hasKey("itemfly"));
        outer.commit();
    }
    EXPECT_EQ(b->getInt("coin"), 500);
    EXPECT_EQ(b->getInt("itemfly"), 1);
    {
        host::Store::Transaction outer(*a);
        a->setInt("coin", 0);
        host::Store::Transaction inner(*a);
        a->setInt("van", 3);
        // inner is dropped without a commit: the whole purchase goes.
    }
    EXPECT_EQ(a->getInt("coin"), 500);
    EXPECT_FALSE(a->hasKey("van"));
    a->setInt("key", 4);  // autocommit again after the rollback
    EXPECT_EQ(b->getInt("key"), 4);
}

// A purchase that meets another program's lock waits whole: reads already see
// it, the file sees none of it until all of it lands.
TEST(SqliteStoreTransaction, ACommitThatMeetsALockLandsWholeLater) {
    TempDir dir;
    const std::string path = dir / "profile.sqlite";
    auto s = openOrFail(path);
    s->setInt("coin", 1000);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        host::Store::Transaction buy(*s);
        s->addInt("coin", -300);
        s->addInt("van", 1);
        buy.commit();
    }
    EXPECT_EQ(s->pendingWrites(), 1u);
    EXPECT_EQ(s->getInt("coin"), 700);
    EXPECT_EQ(s->getInt("van"), 1);
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    s->retryPending();
    EXPECT_EQ(s->pendingWrites(), 0u);
    s.reset();
    auto again = openOrFail(path);
    EXPECT_EQ(again->getInt("coin"), 700);
    EXPECT_EQ(again->getInt("van"), 1);
}

namespace {

// A purchase as the shop makes it: the balance check, the spend, the item.
bool purchase(SqliteStore& s, int price, const char* item) {
    host::Store::Transaction t(s);
    if (s.getInt("coin") < price) return false;
    s.spendInt("coin", price);
    s.addInt(item, 1);
    return t.commit();
}

} // namespace

// Two copies open on one profile, both past their balance checks before either
// commits: only the first payment is made, the second is refused with its item.
TEST(SqliteStoreSpend, TwoCopiesPayingFromTheSameCoinsNeverBothPay) {
    TempDir dir;
    const std::string path = dir / "profile.sqlite";
    auto a = openOrFail(path);
    auto b = openOrFail(path);
    a->setInt("coin", 1000);
    host::Store::Transaction ta(*a), tb(*b);
    ASSERT_GE(a->getInt("coin"), 600);
    a->spendInt("coin", 600);
    a->addInt("itemfly", 1);
    ASSERT_GE(b->getInt("coin"), 600);
    b->spendInt("coin", 600);
    b->addInt("giay", 1);
    EXPECT_EQ(b->getInt("coin"), 400) << "inside its transaction a copy reads its own spend";
    EXPECT_TRUE(ta.commit());
    EXPECT_FALSE(tb.commit());
    for (SqliteStore* s : {a.get(), b.get()}) {
        EXPECT_EQ(s->getInt("coin"), 400);
        EXPECT_EQ(s->getInt("itemfly"), 1);
        EXPECT_EQ(s->getInt("giay"), 0);
        EXPECT_EQ(s->pendingWrites(), 0u);
    }
}

TEST(SqliteStoreSpend, TakesOnlyWhatTheValueCovers) {
    const struct {
        const char* name;
        bool present, text;
        int value, amount;
        bool made;
        int left;
    } cases[] = {
        {"exactly covered", true, false, 500, 500, true, 0},
        {"one short", true, false, 499, 500, false, 499},
        {"negative balance", true, false, -5, 1, false, -5},
        {"missing key", false, false, 0, 1, false, 0},
        {"text key", true, true, 0, 1, false, 0},
        {"nothing to take", true, false, 7, 0, true, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = SqliteStore::memory();
        if (c.present && c.text) s->setString("coin", "lots");
        else if (c.present) s->setInt("coin", c.value);
        host::Store::Transaction t(*s);
        s->spendInt("coin", c.amount);
        s->addInt("van", 1);
        EXPECT_EQ(t.commit(), c.made);
        EXPECT_EQ(s->getInt("coin"), c.left);
        EXPECT_EQ(s->getInt("van"), c.made ? 1 : 0);
        EXPECT_EQ(s->isText("coin"), c.text) << "a refused spend leaves the value's kind alone";
    }
}

// Another program keeps the file locked: the payment is not left waiting in
// the queue (the shop would show an item that may never come); it is not made,
// and the writes waiting before it still land in order once the lock goes.
TEST(SqliteStoreSpend, APaymentThatMeetsALongLockIsNotMadeAndWaitsForNothing) {
    TempDir dir;
    const std::string path = dir / "profile.sqlite";
    auto s = openOrFail(path);
    s->setInt("coin", 1000);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    s->addInt("coin", 50);  // a run's coins, waiting for the lock
    EXPECT_FALSE(purchase(*s, 300, "van"));
    EXPECT_EQ(s->pendingWrites(), 1u);
    EXPECT_EQ(s->getInt("coin"), 1050);
    EXPECT_EQ(s->getInt("van"), 0);
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(purchase(*s, 300, "van"));
    s.reset();
    auto again = openOrFail(path);
    EXPECT_EQ(again->getInt("coin"), 750);
    EXPECT_EQ(again->getInt("van"), 1);
}

// Copies buying as fast as they can from one balance: every coin that went
// paid for exactly one item, and the balance never went below zero.
TEST(SqliteStoreSpend, CopiesBuyingAtOnceNeverOverspend) {
    TempDir dir;
    const std::string path = dir / "profile.sqlite";
    constexpr int kCoins = 100, kCopies = 3, kTries = 60;
    openOrFail(path)->setInt("coin", kCoins);
    std::vector<pid_t> children;
    for (int c = 0; c < kCopies; ++c) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            freopen("/dev/null", "w", stderr);  // refusals and waits are reported; here they are expected
            std::string error, message;
            auto s = SqliteStore::open(path, error, message);
            if (!s) _exit(1);
            int low = 0;
            for (int i = 0; i < kTries; ++i) {
                purchase(*s, 1, "itemfly");
                low = std::min(low, s->getInt("coin"));
            }
            s.reset();
            _exit(low < 0 ? 2 : 0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    auto s = openOrFail(path);
    EXPECT_GE(s->getInt("coin"), 0);
    EXPECT_EQ(s->getInt("coin") + s->getInt("itemfly"), kCoins);
}

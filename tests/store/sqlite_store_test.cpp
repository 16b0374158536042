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

struct DamagedCase {
    const char* what;
    std::string bytes;  // "foreign", "marked", "corrupt": made by the test body
};

// Test names show the case, not the struct's raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.what; }

class DamagedProfile : public testing::TestWithParam<DamagedCase> {};

// Another program's SQLite database: valid SQLite, but not ours.
std::string foreignDatabase(const TempDir& dir, bool marked) {
    const std::string p = dir / "foreign.db";
    sqlite3* db = nullptr;
    sqlite3_open(p.c_str(), &db);
    sqlite3_exec(db, marked ? "PRAGMA application_id = 42; CREATE TABLE t(x); INSERT INTO t VALUES (1);"
                            : "CREATE TABLE notes(text); INSERT INTO notes VALUES ('mine');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::string bytes = readFile(p);
    fs::remove(p);
    return bytes;
}

// One of our own profiles whose table pages were overwritten.
std::string corruptProfile(const TempDir& dir) {
    const std::string p = dir / "old.sqlite";
    {
        std::string error, message;
        auto s = SqliteStore::open(p, error, message);
        for (int i = 0; i < 50; ++i) s->setInt("key" + std::to_string(i), i);
        s->flush();
    }
    std::string bytes = readFile(p);
    for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
    for (const char* extra : {"", "-wal", "-shm"}) fs::remove(p + extra);
    return bytes;
}

TEST_P(DamagedProfile, IsKeptAsideByteForByteAndAFreshProfileStarts) {
    TempDir dir;
    std::string bytes = GetParam().bytes;
    if (bytes == "foreign") bytes = foreignDatabase(dir, false);
    if (bytes == "marked") bytes = foreignDatabase(dir, true);
    if (bytes == "corrupt") bytes = corruptProfile(dir);
    const std::string path = dir / "profile.sqlite";
    writeFile(path, bytes);

    std::string message;
    auto s = openOrFail(path, &message);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->hasKey("coin"));
    s->setInt("coin", 5);

    std::string kept;
    const std::regex keptName(R"(profile\.sqlite\.damaged-\d{8}-\d{6})");
    for (auto& name : filesIn(dir.path))
        if (std::regex_match(name, keptName)) kept = name;
    ASSERT_NE(kept, "") << "no file kept aside";
    EXPECT_EQ(readFile(dir / kept), bytes);
    EXPECT_NE(message.find(kept), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedProfile,
                         testing::Values(DamagedCase{"text", "this is my diary, not a database\n"},
                                         DamagedCase{"short", "SQLite"},
                                         DamagedCase{"truncatedHeader", std::string("SQLite format 3\0\x10\x00", 18)},
                                         DamagedCase{"foreignDatabase", "foreign"},
                                         DamagedCase{"otherApplicationId", "marked"},
                                         DamagedCase{"corruptPages", "corrupt"}),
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

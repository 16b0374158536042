#include "platform/store/SqliteStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace host {
namespace {

constexpr const char* kKindInt = "int";
constexpr const char* kKindText = "text";

// Statements for a brand-new profile. The marker and the table are made in one
// transaction, so a half-made profile can never look valid.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "PRAGMA application_id = 1397771342;"  // kApplicationId
    "PRAGMA user_version = 1;"
    "CREATE TABLE IF NOT EXISTS profile ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'text')),"
    " ivalue INTEGER,"
    " tvalue TEXT);"
    "COMMIT;";
static_assert(SqliteStore::kApplicationId == 1397771342);

enum class Verdict { Fresh, Valid, Damaged, Error };

struct Check {
    Verdict verdict;
    std::string why;
};

// One integer from a single-value query; false (with the result code) on failure.
bool queryInt(sqlite3* db, const char* sql, long long& out, int& rc) {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            out = sqlite3_column_int64(st, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return rc == SQLITE_OK;
}

// Errors that say nothing about the file's contents: the file is not ours to move.
bool isAccessError(int rc) {
    switch (rc & 0xff) {
    case SQLITE_BUSY: case SQLITE_LOCKED: case SQLITE_CANTOPEN: case SQLITE_IOERR:
    case SQLITE_PERM: case SQLITE_NOMEM: case SQLITE_AUTH:
        return true;
    default:
        return false;
    }
}

std::uint32_t bigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Looks at an existing file without changing a byte of it.
Check inspect(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) return {Verdict::Error, ec.message()};
    if (size > 0) {
        // The header alone rules out most strangers before SQLite touches the file.
        unsigned char header[100] = {};
        std::ifstream in(path, std::ios::binary);
        if (!in) return {Verdict::Error, std::strerror(errno)};
        in.read(reinterpret_cast<char*>(header), sizeof header);
        if (in.gcount() < static_cast<std::streamsize>(sizeof header) ||
            std::memcmp(header, "SQLite format 3", 16) != 0)
            return {Verdict::Damaged, "it is not a SQLite database"};
        const std::uint32_t id = bigEndian(header + 68);
        if (id != 0 && id != static_cast<std::uint32_t>(SqliteStore::kApplicationId))
            return {Verdict::Damaged, "it is a database of another program"};
    }

    // Read-only, so that closing it never checkpoints into the player's file.
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return {isAccessError(rc) ? Verdict::Error : Verdict::Damaged, why};
    }
    sqlite3_busy_timeout(db, 2000);
    Check result{Verdict::Valid, {}};
    long long id = 0, tables = 0, ok = 0;
    if (!queryInt(db, "PRAGMA application_id", id, rc)) {
        result = {isAccessError(rc) ? Verdict::Error : Verdict::Damaged, sqlite3_errmsg(db)};
    } else if (id == 0) {
        // An empty database (a creation cut short) holds nothing to keep.
        if (!queryInt(db, "SELECT count(*) FROM sqlite_master", tables, rc))
            result = {isAccessError(rc) ? Verdict::Error : Verdict::Damaged, sqlite3_errmsg(db)};
        else if (tables == 0) result = {Verdict::Fresh, {}};
        else result = {Verdict::Damaged, "it is a database without the profile marker"};
    } else if (id != SqliteStore::kApplicationId) {
        result = {Verdict::Damaged, "it is a database of another program"};
    } else if (!queryInt(db, "SELECT count(*) FROM pragma_quick_check WHERE quick_check = 'ok'", ok, rc) || ok != 1) {
        result = {rc != SQLITE_OK && isAccessError(rc) ? Verdict::Error : Verdict::Damaged, "it is corrupt"};
    } else {
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT key, kind, ivalue, tvalue FROM profile", -1, &st, nullptr);
        sqlite3_finalize(st);
        if (rc != SQLITE_OK)
            result = {isAccessError(rc) ? Verdict::Error : Verdict::Damaged, "its profile table is missing"};
    }
    sqlite3_close(db);
    return result;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// rename() that never replaces an existing file.
bool renameNoReplace(const std::string& from, const std::string& to, int& err) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    err = errno;
    if (err != EINVAL && err != ENOSYS) return false;
    // The file system cannot do it atomically: check, then rename.
    if (::access(to.c_str(), F_OK) == 0) { err = EEXIST; return false; }
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    err = errno;
    return false;
}

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Moves the file (and the journal files that were beside it) to a free name in
// the same folder. Returns the new name, or empty with `error` set.
std::string moveAside(const std::string& path, const std::vector<std::string>& companions, std::string& error) {
    const std::string base = path + ".damaged-" + timestamp();
    for (int n = 0; n < 1000; ++n) {
        const std::string target = n == 0 ? base : base + "-" + std::to_string(n);
        int err = 0;
        if (renameNoReplace(path, target, err)) {
            // Journal files belong to the file just moved; a fresh profile must not replay them.
            for (const std::string& suffix : companions) {
                int e2 = 0;
                if (!renameNoReplace(path + suffix, target + suffix, e2)) {
                    error = "cannot move " + path + suffix + " aside: " + std::strerror(e2);
                    return {};
                }
            }
            return target;
        }
        if (err != EEXIST) {
            error = "cannot move the damaged profile " + path + " aside: " + std::strerror(err);
            return {};
        }
    }
    error = "cannot find a free name to move the damaged profile " + path + " aside";
    return {};
}

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    error = msg ? msg : sqlite3_errmsg(db);
    sqlite3_free(msg);
    return false;
}

} // namespace

namespace {
std::string dataHome() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && x[0] == '/') return x;
    if (const char* h = std::getenv("HOME"); h && h[0]) return std::string(h) + "/.local/share";
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return std::string(pw->pw_dir) + "/.local/share";
    return "./.local/share";
}
} // namespace

std::string SqliteStore::defaultPath() { return dataHome() + "/sprintline/profile.sqlite"; }

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, std::string& error, std::string& message) {
    error.clear();
    message.clear();
    fs::path file(path);
    fs::path folder = file.parent_path();
    if (folder.empty()) folder = ".";

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        error = "cannot create the profile folder " + folder.string() + ": " +
                (ec ? ec.message() : std::string("it is not a folder"));
        return nullptr;
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        error = "cannot write the profile folder " + folder.string() + ": " + std::strerror(errno);
        return nullptr;
    }

    if (fs::exists(fs::symlink_status(file))) {
        if (!fs::is_regular_file(file)) {
            error = "the profile " + path + " is not a regular file";
            return nullptr;
        }
        std::vector<std::string> companions;
        for (const char* suffix : kCompanions)
            if (::access((path + suffix).c_str(), F_OK) == 0) companions.push_back(suffix);
        const Check check = inspect(path);
        if (check.verdict == Verdict::Error) {
            error = "cannot read the profile " + path + ": " + check.why;
            return nullptr;
        }
        if (check.verdict == Verdict::Damaged) {
            // Journal files the inspection itself left behind are ours to remove.
            for (const char* suffix : kCompanions)
                if (std::find(companions.begin(), companions.end(), suffix) == companions.end())
                    ::unlink((path + suffix).c_str());
            const std::string moved = moveAside(path, companions, error);
            if (moved.empty()) return nullptr;
            message = "The profile " + path + " could not be used (" + check.why + "); it was kept as " + moved +
                      " and a fresh profile was started.";
        }
    }

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<SqliteStore> store(db ? new SqliteStore(db) : nullptr);
    if (rc != SQLITE_OK) {
        error = "cannot open the profile " + path + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        return nullptr;
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
        error = "cannot write the profile " + path + ": the file is read-only";
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    long long id = 0;
    std::string why;
    if (!exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;", why) ||
        !queryInt(db, "PRAGMA application_id", id, rc) || (id == 0 && !exec(db, kCreateSchema, why)) ||
        !store->prepare(why)) {
        if (why.empty()) why = sqlite3_errmsg(db);
        error = "cannot set up the profile " + path + ": " + why;
        return nullptr;
    }
    return store;
}

std::unique_ptr<SqliteStore> SqliteStore::memory() {
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<SqliteStore> store(new SqliteStore(db));
    std::string why;
    if (!exec(db, kCreateSchema, why) || !store->prepare(why)) host::log("store: cannot set up: ", why);
    return store;
}

bool SqliteStore::prepare(std::string& error) {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&get_, "SELECT kind, ivalue, tvalue FROM profile WHERE key = ?1"},
        {&put_, "INSERT OR REPLACE INTO profile (key, kind, ivalue, tvalue) VALUES (?1, ?2, ?3, ?4)"},
        {&has_, "SELECT 1 FROM profile WHERE key = ?1"},
        {&del_, "DELETE FROM profile WHERE key = ?1"},
        {&keys_, "SELECT key FROM profile ORDER BY key"},
    };
    for (auto [st, sql] : statements) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

SqliteStore::~SqliteStore() {
    if (depth_ > 0 && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    for (sqlite3_stmt* st : {get_, put_, has_, del_, keys_}) sqlite3_finalize(st);
    sqlite3_close(db_);
}

void SqliteStore::report(const char* what) { host::log("store: ", what, " failed: ", sqlite3_errmsg(db_)); }

// Outside a transaction each statement runs in autocommit mode: when step()
// returns, the write is in the log and synced (synchronous = FULL).
namespace {
struct Reset {
    sqlite3_stmt* st;
    ~Reset() { sqlite3_reset(st); sqlite3_clear_bindings(st); }
};
void bindKey(sqlite3_stmt* st, const std::string& key) {
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}
} // namespace

std::int32_t SqliteStore::getInt(const std::string& key) {
    if (!get_) return 0;
    Reset r{get_};
    bindKey(get_, key);
    if (sqlite3_step(get_) != SQLITE_ROW) return 0;
    const char* kind = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
    if (!kind || std::strcmp(kind, kKindInt) != 0) return 0;
    return static_cast<std::int32_t>(sqlite3_column_int64(get_, 1));
}

std::string SqliteStore::getString(const std::string& key) {
    if (!get_) return {};
    Reset r{get_};
    bindKey(get_, key);
    if (sqlite3_step(get_) != SQLITE_ROW) return {};
    const char* kind = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
    if (!kind || std::strcmp(kind, kKindText) != 0) return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 2));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(get_, 2))) : std::string();
}

void SqliteStore::setInt(const std::string& key, std::int32_t value) {
    if (!put_) return;
    Reset r{put_};
    bindKey(put_, key);
    sqlite3_bind_text(put_, 2, kKindInt, -1, SQLITE_STATIC);
    sqlite3_bind_int64(put_, 3, value);
    sqlite3_bind_null(put_, 4);
    if (sqlite3_step(put_) != SQLITE_DONE) report("setInt");
}

void SqliteStore::setString(const std::string& key, const std::string& value) {
    if (!put_) return;
    Reset r{put_};
    bindKey(put_, key);
    sqlite3_bind_text(put_, 2, kKindText, -1, SQLITE_STATIC);
    sqlite3_bind_null(put_, 3);
    sqlite3_bind_text(put_, 4, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    if (sqlite3_step(put_) != SQLITE_DONE) report("setString");
}

bool SqliteStore::hasKey(const std::string& key) {
    if (!has_) return false;
    Reset r{has_};
    bindKey(has_, key);
    return sqlite3_step(has_) == SQLITE_ROW;
}

bool SqliteStore::isText(const std::string& key) {
    if (!get_) return false;
    Reset r{get_};
    bindKey(get_, key);
    if (sqlite3_step(get_) != SQLITE_ROW) return false;
    const char* kind = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
    return kind && std::strcmp(kind, kKindText) == 0;
}

void SqliteStore::deleteKey(const std::string& key) {
    if (!del_) return;
    Reset r{del_};
    bindKey(del_, key);
    if (sqlite3_step(del_) != SQLITE_DONE) report("deleteKey");
}

void SqliteStore::begin() {
    if (depth_++ > 0) return;
    discard_ = flushAfter_ = false;
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) report("begin");
}

void SqliteStore::end(bool keep) {
    if (depth_ == 0) return;
    if (!keep) discard_ = true;
    if (--depth_ > 0) return;
    if (!sqlite3_get_autocommit(db_)) {
        if (sqlite3_exec(db_, discard_ ? "ROLLBACK" : "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            report(discard_ ? "rollback" : "commit");
            // A commit that failed must not leave the writes pending for the next one.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    if (flushAfter_ && !discard_) flush();
}

void SqliteStore::flush() {
    // Copying the log mid-transaction would copy nothing of it; do it after the commit.
    if (depth_ > 0) {
        flushAfter_ = true;
        return;
    }
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // An in-memory store has no log to copy.
    if (rc != SQLITE_OK && rc != SQLITE_MISUSE) report("flush");
}

std::vector<std::string> SqliteStore::keys() {
    std::vector<std::string> out;
    if (!keys_) return out;
    Reset r{keys_};
    while (sqlite3_step(keys_) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(keys_, 0)),
                         static_cast<std::size_t>(sqlite3_column_bytes(keys_, 0)));
    return out;
}

} // namespace host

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
#include <limits>
#include <set>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace host {
namespace {

constexpr const char* kKindInt = "int";
constexpr const char* kKindText = "text";

// Start-up may wait a little for another copy of the game; play never does.
constexpr int kStartWaitMs = 2000;
// What a closing store gives a lock before its last queued writes are given up.
constexpr int kCloseWaitMs = 5000;
// What a payment gives another copy's lock: a tap in the shop, not a frame of a run.
constexpr int kPaymentWaitMs = 250;
// A spend the balance does not cover (our own code; SQLite never returns it for a step).
constexpr int kRefused = SQLITE_CONSTRAINT;

// Statements for a brand-new profile. The marker and the table are made in one
// transaction, so a half-made profile can never look valid.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "PRAGMA application_id = 1397771342;"  // kApplicationId
    "PRAGMA user_version = 1;"              // kSchemaVersion
    "CREATE TABLE IF NOT EXISTS profile ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'text')),"
    " ivalue INTEGER,"
    " tvalue TEXT);"
    "COMMIT;";
static_assert(SqliteStore::kApplicationId == 1397771342);
static_assert(SqliteStore::kSchemaVersion == 1);

// The columns of that table, as `PRAGMA table_xinfo` lists them.
struct Column {
    const char* name;
    const char* type;
    int notNull, primaryKey;
};
constexpr Column kColumns[] = {
    {"key", "TEXT", 1, 1}, {"kind", "TEXT", 1, 0}, {"ivalue", "INTEGER", 0, 0}, {"tvalue", "TEXT", 0, 0}};

// A stored integer as the game reads it: whatever the column holds, held within 32 bits.
#define SL_INT32(x) "max(-2147483648, min(2147483647, ifnull(CAST(" x " AS INTEGER), 0)))"
#define SL_READ_INT "CASE WHEN kind = 'int' THEN " SL_INT32("ivalue") " ELSE 0 END"

// One statement each, so that two copies of the game never lose each other's amounts.
constexpr const char* kAdd =
    "INSERT INTO profile (key, kind, ivalue, tvalue) VALUES (?1, 'int', ?2, NULL) "
    "ON CONFLICT (key) DO UPDATE SET kind = 'int', tvalue = NULL, "
    "ivalue = max(-2147483648, min(2147483647, ?2 + " SL_READ_INT ")) "
    "RETURNING ivalue";
constexpr const char* kRaise =
    "INSERT INTO profile (key, kind, ivalue, tvalue) "
    "SELECT ?1, 'int', ?2, NULL WHERE ifnull((SELECT " SL_READ_INT " FROM profile WHERE key = ?1), 0) < ?2 "
    "ON CONFLICT (key) DO UPDATE SET kind = 'int', ivalue = excluded.ivalue, tvalue = NULL "
    "RETURNING ivalue";
// The test and the take in one statement: the file decides, not a value read earlier.
constexpr const char* kSpend =
    "UPDATE profile SET ivalue = " SL_INT32("ivalue") " - ?2 "
    "WHERE key = ?1 AND kind = 'int' AND " SL_INT32("ivalue") " >= ?2 "
    "RETURNING ivalue";
#undef SL_READ_INT
#undef SL_INT32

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

// A write that may work later: another program holds the lock, or the disk is full.
bool waits(int rc) {
    rc &= 0xff;
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED || rc == SQLITE_FULL;
}

bool malformed(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

std::uint32_t bigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::string text(sqlite3_stmt* st, int column) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(st, column))) : std::string();
}

std::int32_t clamp32(long long v) {
    return static_cast<std::int32_t>(std::clamp<long long>(v, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}

// The schema is exactly the one the game makes; anything else is somebody else's file.
std::string schemaFault(sqlite3* db, int& rc) {
    long long version = 0;
    if (!queryInt(db, "PRAGMA user_version", version, rc)) return sqlite3_errmsg(db);
    if (version != SqliteStore::kSchemaVersion)
        return "its schema version is " + std::to_string(version) + ", not " + std::to_string(SqliteStore::kSchemaVersion);

    sqlite3_stmt* st = nullptr;
    std::string fault;
    bool table = false;
    // Names starting with "sqlite_" belong to SQLite itself (the key's index).
    rc = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                            -1, &st, nullptr);
    while (rc == SQLITE_OK && fault.empty() && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        const std::string type = text(st, 0), name = text(st, 1), sql = text(st, 2);
        if (name == "profile" && type == "table" && sql.rfind("CREATE TABLE", 0) == 0) table = true;
        else if (name == "profile") fault = "its profile is a " + type + ", not a table";
        else fault = "it holds a " + type + " \"" + name + "\" besides the profile table";
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_finalize(st);
    if (rc != SQLITE_OK) return sqlite3_errmsg(db);
    if (!fault.empty()) return fault;
    if (!table) return "its profile table is missing";

    // Name, declared type, NOT NULL, primary key; hidden (generated) columns count too.
    rc = sqlite3_prepare_v2(db, "SELECT name, upper(type), \"notnull\", pk, hidden FROM pragma_table_xinfo('profile')", -1,
                            &st, nullptr);
    std::size_t n = 0;
    while (rc == SQLITE_OK && fault.empty() && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        const std::string name = text(st, 0);
        if (n >= std::size(kColumns)) {
            fault = "its profile table has an extra column \"" + name + "\"";
            break;
        }
        const Column& c = kColumns[n++];
        if (name != c.name || text(st, 1) != c.type || sqlite3_column_int(st, 2) != c.notNull ||
            sqlite3_column_int(st, 3) != c.primaryKey || sqlite3_column_int(st, 4) != 0)
            fault = "its profile table's column \"" + name + "\" is not the game's";
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_finalize(st);
    if (rc != SQLITE_OK) return sqlite3_errmsg(db);
    if (fault.empty() && n < std::size(kColumns)) fault = "its profile table lacks the column \"" + std::string(kColumns[n].name) + "\"";
    return fault;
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
    sqlite3_busy_timeout(db, kStartWaitMs);
    auto failed = [&](std::string why) { return Check{isAccessError(rc) ? Verdict::Error : Verdict::Damaged, std::move(why)}; };
    Check result{Verdict::Valid, {}};
    long long id = 0, tables = 0, ok = 0;
    if (!queryInt(db, "PRAGMA application_id", id, rc)) {
        result = failed(sqlite3_errmsg(db));
    } else if (id == 0) {
        // An empty database (a creation cut short) holds nothing to keep.
        if (!queryInt(db, "SELECT count(*) FROM sqlite_master", tables, rc)) result = failed(sqlite3_errmsg(db));
        else if (tables == 0) result = {Verdict::Fresh, {}};
        else result = {Verdict::Damaged, "it is a database without the profile marker"};
    } else if (id != SqliteStore::kApplicationId) {
        result = {Verdict::Damaged, "it is a database of another program"};
    } else if (!queryInt(db, "SELECT count(*) FROM pragma_integrity_check WHERE integrity_check = 'ok'", ok, rc) ||
               ok != 1) {
        // The full check: a damaged index passes the quick one, then fails every write.
        result = rc != SQLITE_OK ? failed("it is corrupt") : Check{Verdict::Damaged, "it is corrupt"};
    } else if (std::string fault = schemaFault(db, rc); !fault.empty()) {
        result = rc != SQLITE_OK ? failed(fault) : Check{Verdict::Damaged, fault};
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

std::vector<std::string> companionsOf(const std::string& path) {
    std::vector<std::string> out;
    for (const char* suffix : kCompanions)
        if (::access((path + suffix).c_str(), F_OK) == 0) out.push_back(suffix);
    return out;
}

// Renames are durable once the folder itself is on disk.
void syncFolder(const std::string& path) {
    fs::path folder = fs::path(path).parent_path();
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Moves the file's journal files, then the file itself (unless `withMain` is
// false: it is gone already), to a free name in the same folder. Journal files
// first: a cut in between leaves the file where it was with no journal, never
// a journal that a fresh profile would take for its own. Returns the new name,
// or empty with `error` set.
std::string moveAside(const std::string& path, const std::vector<std::string>& companions, bool withMain,
                      std::string& error) {
    const std::string base = path + ".damaged-" + timestamp();
    for (int n = 0; n < 1000; ++n) {
        const std::string target = n == 0 ? base : base + "-" + std::to_string(n);
        bool taken = ::access(target.c_str(), F_OK) == 0;
        for (const char* suffix : kCompanions) taken = taken || ::access((target + suffix).c_str(), F_OK) == 0;
        if (taken) continue;
        for (const std::string& suffix : companions) {
            int err = 0;
            if (!renameNoReplace(path + suffix, target + suffix, err)) {
                error = "cannot move " + path + suffix + " aside: " + std::strerror(err);
                return {};
            }
        }
        int err = 0;
        if (withMain && !renameNoReplace(path, target, err)) {
            error = "cannot move the damaged profile " + path + " aside: " + std::strerror(err);
            return {};
        }
        syncFolder(path);
        return target;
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

// Statements are reset and unbound when the step that used them is over.
struct Reset {
    sqlite3_stmt* st;
    ~Reset() { sqlite3_reset(st); sqlite3_clear_bindings(st); }
};

void bindKey(sqlite3_stmt* st, const std::string& key) {
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// kind, ivalue, tvalue from `column` on.
SqliteStore::Value rowValue(sqlite3_stmt* st, int column) {
    SqliteStore::Value v;
    const std::string kind = text(st, column);
    if (kind == kKindText) {
        v.text = true;
        v.string = text(st, column + 2);
    } else if (kind == kKindInt) {
        v.number = clamp32(sqlite3_column_int64(st, column + 1));
    }
    return v;
}

// What a write does to a value, the way the statements do it.
void apply(const SqliteStore::Write& w, std::optional<SqliteStore::Value>& v) {
    using Kind = SqliteStore::Write::Kind;
    const long long now = v && !v->text ? v->number : 0;
    switch (w.kind) {
    case Kind::SetInt: v = SqliteStore::Value{false, w.number, {}}; break;
    case Kind::SetText: v = SqliteStore::Value{true, 0, w.text}; break;
    case Kind::Add: v = SqliteStore::Value{false, clamp32(now + w.number), {}}; break;
    case Kind::Raise:
        if (now < w.number) v = SqliteStore::Value{false, w.number, {}};
        break;
    case Kind::Spend:
        if (v && !v->text && now >= w.number) v = SqliteStore::Value{false, clamp32(now - w.number), {}};
        break;
    case Kind::Delete: v.reset(); break;
    case Kind::Group: break;  // its writes are applied one by one (see `applyTo`)
    }
}

// Every write of `w` (itself, or a transaction's) that touches `key`, in order.
void applyTo(const SqliteStore::Write& w, const std::string& key, std::optional<SqliteStore::Value>& v) {
    if (w.kind == SqliteStore::Write::Kind::Group) {
        for (const auto& g : w.group) applyTo(g, key, v);
    } else if (w.key == key) {
        apply(w, v);
    }
}

void keysOf(const SqliteStore::Write& w, std::set<std::string>& out) {
    if (w.kind == SqliteStore::Write::Kind::Group)
        for (const auto& g : w.group) keysOf(g, out);
    else
        out.insert(w.key);
}

const char* describe(SqliteStore::Write::Kind kind) {
    using Kind = SqliteStore::Write::Kind;
    switch (kind) {
    case Kind::SetInt: return "setInt";
    case Kind::SetText: return "setString";
    case Kind::Add: return "addInt";
    case Kind::Raise: return "raiseInt";
    case Kind::Spend: return "spendInt";
    case Kind::Delete: return "deleteKey";
    case Kind::Group: return "a transaction";
    }
    return "write";
}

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
        const std::vector<std::string> companions = companionsOf(path);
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
            const std::string moved = moveAside(path, companions, true, error);
            if (moved.empty()) return nullptr;
            message = "The profile " + path + " could not be used (" + check.why + "); it was kept as " + moved +
                      " and a fresh profile was started.";
        }
    } else if (const std::vector<std::string> orphans = companionsOf(path); !orphans.empty()) {
        // Journal files without their profile (a move aside cut short): a fresh
        // profile would replay them as its own.
        const std::string moved = moveAside(path, orphans, false, error);
        if (moved.empty()) return nullptr;
        message = "The profile " + path + " was missing but its journal files were there; they were kept as " +
                  moved + "-wal (and the like) and a fresh profile was started.";
    }

    std::unique_ptr<SqliteStore> store(new SqliteStore(path));
    if (!store->connect(error)) return nullptr;
    // Every value the file holds, for a fresh file should this one go bad.
    Reset r{store->all_};
    while (sqlite3_step(store->all_) == SQLITE_ROW) store->known_[text(store->all_, 0)] = rowValue(store->all_, 1);
    return store;
}

std::unique_ptr<SqliteStore> SqliteStore::memory() {
    std::unique_ptr<SqliteStore> store(new SqliteStore(""));
    std::string why;
    if (!store->connect(why)) host::log("store: cannot set up: ", why);
    return store;
}

bool SqliteStore::connect(std::string& error) {
    const std::string name = path_.empty() ? ":memory:" : path_;
    int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = "cannot open the profile " + path_ + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        disconnect();
        return false;
    }
    if (sqlite3_db_readonly(db_, "main") == 1) {
        error = "cannot write the profile " + path_ + ": the file is read-only";
        disconnect();
        return false;
    }
    sqlite3_busy_timeout(db_, kStartWaitMs);
    long long id = 0;
    std::string why;
    if (!exec(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;", why) ||
        !queryInt(db_, "PRAGMA application_id", id, rc) || (id == 0 && !exec(db_, kCreateSchema, why))) {
        if (why.empty()) why = sqlite3_errmsg(db_);
        error = "cannot set up the profile " + path_ + ": " + why;
        disconnect();
        return false;
    }
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&get_, "SELECT kind, ivalue, tvalue FROM profile WHERE key = ?1"},
        {&put_, "INSERT OR REPLACE INTO profile (key, kind, ivalue, tvalue) VALUES (?1, ?2, ?3, ?4)"},
        {&add_, kAdd},
        {&raise_, kRaise},
        {&spend_, kSpend},
        {&del_, "DELETE FROM profile WHERE key = ?1"},
        {&keys_, "SELECT key FROM profile ORDER BY key"},
        {&all_, "SELECT key, kind, ivalue, tvalue FROM profile"},
    };
    for (auto [st, sql] : statements) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr) != SQLITE_OK) {
            error = "cannot set up the profile " + path_ + ": " + sqlite3_errmsg(db_);
            disconnect();
            return false;
        }
    }
    // From here on a lock never holds up a frame: the write waits in the queue instead.
    sqlite3_busy_timeout(db_, 0);
    return true;
}

void SqliteStore::disconnect() {
    for (sqlite3_stmt** st : {&get_, &put_, &add_, &raise_, &spend_, &del_, &keys_, &all_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

SqliteStore::~SqliteStore() {
    if (!pending_.empty() && db_) {
        // The last chance for writes that met a lock: worth a short wait.
        sqlite3_busy_timeout(db_, kCloseWaitMs);
        retryPending();
        if (!pending_.empty())
            host::log("store: ", pending_.size(), " writes to the profile ", path_,
                      " are lost: another program kept it locked");
    }
    disconnect();
}

void SqliteStore::write(Write w) {
    if (depth_ > 0) {
        open_.push_back(std::move(w));
        return;
    }
    pending_.push_back(std::move(w));
    retryPending();
}

int SqliteStore::execute(const Write& w) {
    using Kind = Write::Kind;
    if (w.kind == Kind::Group) {
        if (!db_) return SQLITE_MISUSE;
        // All of it or none: on any failure the file and the values seen stay as they were.
        const auto seen = known_;
        int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (std::size_t k = 0; rc == SQLITE_OK && k < w.group.size(); ++k) rc = execute(w.group[k]);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            const int why = rc;
            if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            known_ = seen;
            return why;
        }
        return SQLITE_OK;
    }
    sqlite3_stmt* st = w.kind == Kind::Add     ? add_
                       : w.kind == Kind::Raise  ? raise_
                       : w.kind == Kind::Spend  ? spend_
                       : w.kind == Kind::Delete ? del_
                                                : put_;
    if (!st) return SQLITE_MISUSE;
    std::optional<Value> after;
    auto it = known_.find(w.key);
    if (it != known_.end()) after = it->second;
    // A raise that changes nothing returns no row and leaves the value as it was.
    if (w.kind != Kind::Raise && w.kind != Kind::Spend) apply(w, after);

    Reset r{st};
    bindKey(st, w.key);
    if (w.kind == Kind::Add || w.kind == Kind::Raise || w.kind == Kind::Spend) {
        sqlite3_bind_int64(st, 2, w.number);
    } else if (w.kind != Kind::Delete) {
        const bool isText = w.kind == Kind::SetText;
        sqlite3_bind_text(st, 2, isText ? kKindText : kKindInt, -1, SQLITE_STATIC);
        if (isText) {
            sqlite3_bind_null(st, 3);
            sqlite3_bind_text(st, 4, w.text.data(), static_cast<int>(w.text.size()), SQLITE_STATIC);
        } else {
            sqlite3_bind_int64(st, 3, w.number);
            sqlite3_bind_null(st, 4);
        }
    }
    int rc = sqlite3_step(st);
    // The value as the file holds it now, which another copy's writes may have moved.
    const bool row = rc == SQLITE_ROW;
    if (row) {
        after = Value{false, clamp32(sqlite3_column_int64(st, 0)), {}};
        rc = sqlite3_step(st);
    }
    if (rc != SQLITE_DONE) return rc;
    if (w.kind == Kind::Spend && !row) return kRefused;
    if (after) known_[w.key] = *after;
    else known_.erase(w.key);
    return SQLITE_OK;
}

void SqliteStore::retryPending() {
    bool recovered = false;
    while (!pending_.empty() && db_) {
        const int rc = execute(pending_.front());
        if (rc == SQLITE_OK) {
            pending_.pop_front();
            continue;
        }
        if (waits(rc)) {
            if (!waitReported_)
                host::log("store: the profile is busy (", sqlite3_errmsg(db_), "); ", pending_.size(),
                          " writes wait and are tried again each frame");
            waitReported_ = true;
            return;
        }
        if (malformed(rc) && !recovered) {
            recover(describe(pending_.front().kind));
            recovered = true;
            continue;
        }
        host::log("store: ", describe(pending_.front().kind), " failed: ", db_ ? sqlite3_errmsg(db_) : "no database");
        pending_.pop_front();
    }
    if (waitReported_ && pending_.empty()) {
        host::log("store: the waiting writes are saved");
        waitReported_ = false;
    }
}

void SqliteStore::recover(const char* what) {
    const std::string why = db_ ? sqlite3_errmsg(db_) : "no database";
    std::string error, moved;
    if (!path_.empty()) {
        // Closed without copying its log in, so the damaged file is kept as it was.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        disconnect();
        moved = moveAside(path_, companionsOf(path_), true, error);
        if (!moved.empty() && !connect(error)) moved.clear();
    }
    if (moved.empty()) {
        // Nowhere to save: play goes on in memory rather than not at all.
        host::log("store: ", what, " failed (", why, ") and the profile ", path_,
                  " cannot be replaced", error.empty() ? "" : ": ", error, "; nothing more is saved in this session");
        disconnect();
        path_.clear();
        connect(error);
    } else {
        host::log("The profile ", path_, " went bad while playing (", why, "); it was kept as ", moved,
                  " and a fresh profile holding the game's values was started.");
    }
    if (!restoreKnown()) host::log("store: the fresh profile cannot take the values: ", db_ ? sqlite3_errmsg(db_) : "");
}

bool SqliteStore::restoreKnown() {
    if (!db_ || !put_) return false;
    std::string why;
    if (!exec(db_, "BEGIN IMMEDIATE", why)) return false;
    for (const auto& [key, value] : known_) {
        Reset r{put_};
        bindKey(put_, key);
        sqlite3_bind_text(put_, 2, value.text ? kKindText : kKindInt, -1, SQLITE_STATIC);
        if (value.text) {
            sqlite3_bind_null(put_, 3);
            sqlite3_bind_text(put_, 4, value.string.data(), static_cast<int>(value.string.size()), SQLITE_STATIC);
        } else {
            sqlite3_bind_int64(put_, 3, value.number);
            sqlite3_bind_null(put_, 4);
        }
        if (sqlite3_step(put_) != SQLITE_DONE) {
            exec(db_, "ROLLBACK", why);
            return false;
        }
    }
    return exec(db_, "COMMIT", why);
}

std::optional<SqliteStore::Value> SqliteStore::current(const std::string& key) {
    retryPending();
    std::optional<Value> v;
    int rc = SQLITE_MISUSE;
    if (get_) {
        Reset r{get_};
        bindKey(get_, key);
        rc = sqlite3_step(get_);
        if (rc == SQLITE_ROW) v = rowValue(get_, 0);
    }
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        if (v) known_[key] = *v;
        else known_.erase(key);
    } else {
        if (malformed(rc)) recover("a read");
        // Locked for a moment, or gone bad: the last value seen stands in.
        if (auto it = known_.find(key); it != known_.end()) v = it->second;
    }
    for (const Write& w : pending_) applyTo(w, key, v);
    for (const Write& w : open_) applyTo(w, key, v);
    return v;
}

std::int32_t SqliteStore::getInt(const std::string& key) {
    const auto v = current(key);
    return v && !v->text ? v->number : 0;
}

std::string SqliteStore::getString(const std::string& key) {
    auto v = current(key);
    return v && v->text ? std::move(v->string) : std::string();
}

bool SqliteStore::hasKey(const std::string& key) { return current(key).has_value(); }

bool SqliteStore::isText(const std::string& key) {
    const auto v = current(key);
    return v && v->text;
}

void SqliteStore::setInt(const std::string& key, std::int32_t value) { write({Write::Kind::SetInt, key, value, {}}); }
void SqliteStore::setString(const std::string& key, const std::string& value) {
    write({Write::Kind::SetText, key, 0, value});
}
void SqliteStore::addInt(const std::string& key, std::int32_t amount) { write({Write::Kind::Add, key, amount, {}}); }
void SqliteStore::raiseInt(const std::string& key, std::int32_t value) { write({Write::Kind::Raise, key, value, {}}); }
void SqliteStore::deleteKey(const std::string& key) { write({Write::Kind::Delete, key, 0, {}}); }

void SqliteStore::spendInt(const std::string& key, std::int32_t amount) {
    if (amount <= 0) return;
    // Alone it is a transaction of its own, decided at once like any other.
    begin();
    open_.push_back({Write::Kind::Spend, key, amount, {}});
    end(true);
}

void SqliteStore::begin() {
    if (depth_++ > 0) return;
    discard_ = flushAfter_ = false;
    open_.clear();
}

bool SqliteStore::end(bool keep) {
    if (depth_ == 0) return false;
    if (!keep) discard_ = true;
    if (--depth_ > 0) return keep;
    std::vector<Write> writes;
    writes.swap(open_);
    if (discard_) return false;
    bool made = true;
    if (!writes.empty()) {
        Write group{Write::Kind::Group, {}, 0, {}};
        group.group = std::move(writes);
        const bool spends = std::any_of(group.group.begin(), group.group.end(),
                                        [](const Write& w) { return w.kind == Write::Kind::Spend; });
        if (spends) made = pay(group);
        else write(std::move(group));
    }
    if (flushAfter_ && made) flush();
    return made;
}

bool SqliteStore::pay(const Write& group) {
    if (!db_) return false;
    // A payment is decided now: the player sees at once whether it was made.
    // It goes after the writes already waiting, so it may wait a little for them.
    sqlite3_busy_timeout(db_, kPaymentWaitMs);
    retryPending();
    int rc = pending_.empty() ? execute(group) : SQLITE_BUSY;
    if (malformed(rc)) {
        recover(describe(Write::Kind::Group));
        rc = db_ ? execute(group) : SQLITE_MISUSE;
    }
    if (db_) sqlite3_busy_timeout(db_, 0);
    if (rc == SQLITE_OK) return true;
    if (rc == kRefused) host::log("store: a payment was refused: the balance no longer covers it");
    else host::log("store: a payment was not made: ", waits(rc) ? "the profile is busy" : (db_ ? sqlite3_errmsg(db_) : "no database"));
    return false;
}

void SqliteStore::flush() {
    // Copying the log mid-transaction would copy nothing of it; do it after the commit.
    if (depth_ > 0) {
        flushAfter_ = true;
        return;
    }
    retryPending();
    if (!db_ || path_.empty()) return;  // an in-memory store has no log to copy
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // Another copy checkpointing at the same moment does the same work.
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) host::log("store: flush failed: ", sqlite3_errmsg(db_));
}

std::vector<std::string> SqliteStore::keys() {
    retryPending();
    std::set<std::string> out;
    int rc = SQLITE_MISUSE;
    if (keys_) {
        Reset r{keys_};
        while ((rc = sqlite3_step(keys_)) == SQLITE_ROW) out.insert(text(keys_, 0));
    }
    if (rc != SQLITE_DONE) {
        if (malformed(rc)) recover("a read");
        out.clear();
        for (const auto& kv : known_) out.insert(kv.first);
    }
    std::set<std::string> queued;
    for (const Write& w : pending_) keysOf(w, queued);
    for (const Write& w : open_) keysOf(w, queued);
    for (const std::string& key : queued) {
        if (current(key)) out.insert(key);
        else out.erase(key);
    }
    return {out.begin(), out.end()};
}

} // namespace host

#pragma once
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace host {

/// The profile store in one SQLite database (WAL, full synchronous). Every
/// write is one statement, committed before it returns. The file is marked
/// with its own application id, so a database of some other program is never
/// mistaken for a profile.
///
/// Two copies of the game may share the file. A write that finds it locked by
/// the other does not wait: it is queued, later writes line up behind it, and
/// the queue is tried again each frame and once more (waiting a little) when
/// the store closes. Reads see the queued writes.
///
/// A file found damaged while playing (SQLite calls it malformed) is moved
/// aside like one found at start-up, and play goes on in a fresh file that
/// holds every value the store has seen.
///
/// A transaction's writes wait beside the queue until the outermost one
/// commits; then they join the queue as one write, made in one SQLite
/// transaction (or tried again together when they meet a lock). One that
/// holds a spend (a payment) never waits in the queue: it is made at once,
/// after the writes already waiting, or not at all.
class SqliteStore : public Store {
public:
    /// Opens or creates the profile at `path`, creating its folder. A file that
    /// is not a valid profile is moved aside in the same folder and a fresh one
    /// is made; `message` then tells where it went. Returns null with `error`
    /// set when the folder or the file cannot be written.
    static std::unique_ptr<SqliteStore> open(const std::string& path, std::string& error, std::string& message);
    /// A store that lives in memory only (tests).
    static std::unique_ptr<SqliteStore> memory();
    /// `$XDG_DATA_HOME/sprintline/profile.sqlite`, or under `~/.local/share`
    /// when XDG_DATA_HOME is unset or not absolute.
    static std::string defaultPath();

    /// Marks our databases (`PRAGMA application_id`): "SPLN".
    static constexpr int kApplicationId = 0x53504c4e;
    static constexpr int kSchemaVersion = 1;

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::int32_t getInt(const std::string& key) override;
    std::string getString(const std::string& key) override;
    void setInt(const std::string& key, std::int32_t value) override;
    void setString(const std::string& key, const std::string& value) override;
    void addInt(const std::string& key, std::int32_t amount) override;
    void raiseInt(const std::string& key, std::int32_t value) override;
    void spendInt(const std::string& key, std::int32_t amount) override;
    bool hasKey(const std::string& key) override;
    bool isText(const std::string& key) override;
    void deleteKey(const std::string& key) override;
    /// Copies the write-ahead log into the main file (each write is already durable).
    void flush() override;
    void retryPending() override;
    std::vector<std::string> keys() override;
    void begin() override;
    bool end(bool keep) override;

    /// Writes waiting for another program's lock to go.
    std::size_t pendingWrites() const { return pending_.size(); }

    /// One stored value.
    struct Value {
        bool text = false;
        std::int32_t number = 0;
        std::string string;
    };
    /// One write, kept until it is done.
    struct Write {
        enum class Kind { SetInt, SetText, Add, Raise, Spend, Delete, Group } kind;
        std::string key;
        std::int32_t number = 0;
        std::string text;
        std::vector<Write> group;  // a committed transaction's writes, made together or not at all
    };

private:
    explicit SqliteStore(std::string path) : path_(std::move(path)) {}
    /// Opens the file (creating the schema in an empty one) and prepares the statements.
    bool connect(std::string& error);
    void disconnect();
    void write(Write w);
    /// Makes a transaction holding a spend now, or not at all.
    bool pay(const Write& group);
    /// Runs one write; returns SQLite's result code.
    int execute(const Write& w);
    /// The key's value as stored, with the queued writes applied.
    std::optional<Value> current(const std::string& key);
    /// The file went bad under us: keep it aside and go on in a fresh one.
    void recover(const char* what);
    /// Writes everything in `known_` into the (fresh) database, in one transaction.
    bool restoreKnown();

    std::string path_;  // empty: in memory
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* add_ = nullptr;
    sqlite3_stmt* raise_ = nullptr;
    sqlite3_stmt* spend_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    sqlite3_stmt* keys_ = nullptr;
    sqlite3_stmt* all_ = nullptr;
    std::deque<Write> pending_;
    // The last value seen of each key, read or written; a fresh file after a
    // damaged one starts from these. Reads never answer from it while the file works.
    std::map<std::string, Value> known_;
    bool waitReported_ = false;
    // An open transaction's writes, kept until the outermost one ends.
    std::vector<Write> open_;
    int depth_ = 0;            // open transactions, outermost included
    bool discard_ = false;     // an inner transaction ended without keeping
    bool flushAfter_ = false;  // a flush was asked for inside a transaction
};

} // namespace host

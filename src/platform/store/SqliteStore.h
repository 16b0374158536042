#pragma once
#include <memory>
#include <string>

#include "platform/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace host {

/// The profile store in one SQLite database (WAL, full synchronous). Every
/// write is committed before it returns. The file is marked with its own
/// application id, so a database of some other program is never mistaken for
/// a profile.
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
    bool hasKey(const std::string& key) override;
    bool isText(const std::string& key) override;
    void deleteKey(const std::string& key) override;
    /// Copies the write-ahead log into the main file (each write is already durable).
    void flush() override;
    std::vector<std::string> keys() override;
    void begin() override;
    void end(bool keep) override;

private:
    explicit SqliteStore(sqlite3* db) : db_(db) {}
    bool prepare(std::string& error);
    void report(const char* what);

    sqlite3* db_;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    sqlite3_stmt* keys_ = nullptr;
    int depth_ = 0;               // open transactions, outermost included
    bool discard_ = false;        // an inner transaction ended without keeping
    bool flushAfter_ = false;     // a flush was asked for inside a transaction
};

} // namespace host

#pragma once
#include <memory>
#include <string>

#include "platform/Store.h"

struct sqlite3;

namespace host {

/// The profile store in one SQLite database (WAL, full synchronous). Every
/// write is committed before it returns.
class SqliteStore : public Store {
public:
    /// Opens or creates the profile at `path`. A file that is not a valid
    /// profile is moved aside and a fresh one is made; `message` then tells
    /// where it went. Returns null with `error` set when the folder cannot be
    /// written.
    static std::unique_ptr<SqliteStore> open(const std::string& path, std::string& error, std::string& message);
    /// A store that lives in memory only (tests).
    static std::unique_ptr<SqliteStore> memory();

    ~SqliteStore() override;
    std::int32_t getInt(const std::string& key) override;
    std::string getString(const std::string& key) override;
    void setInt(const std::string& key, std::int32_t value) override;
    void setString(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) override;
    void deleteKey(const std::string& key) override;
    void flush() override;
    std::vector<std::string> keys() override;

private:
    explicit SqliteStore(sqlite3* db) : db_(db) {}
    sqlite3* db_;
};

} // namespace host

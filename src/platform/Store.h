#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace host {

/// The persistent key/value store: text keys to 32-bit integers or strings.
/// Reading a missing key gives 0 or the empty string. Every write is durable
/// when the call returns.
class Store {
public:
    virtual ~Store() = default;
    virtual std::int32_t getInt(const std::string& key) = 0;
    virtual std::string getString(const std::string& key) = 0;
    virtual void setInt(const std::string& key, std::int32_t value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual bool hasKey(const std::string& key) = 0;
    /// The key is present and holds a string (not an integer).
    virtual bool isText(const std::string& key) = 0;
    virtual void deleteKey(const std::string& key) = 0;
    virtual void flush() = 0;
    /// Every key, sorted; for the scenario runner's probes.
    virtual std::vector<std::string> keys() = 0;
};

} // namespace host

#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace host {

/// The persistent key/value store: text keys to 32-bit integers or strings.
/// Reading a missing key gives 0 or the empty string. Every write is durable
/// when the call returns, unless another program holds the store locked: then
/// it waits in order and is tried again each frame (`retryPending`). Inside a
/// transaction all its writes become durable together when the outermost one
/// commits, or none do.
class Store {
public:
    virtual ~Store() = default;
    virtual std::int32_t getInt(const std::string& key) = 0;
    virtual std::string getString(const std::string& key) = 0;
    virtual void setInt(const std::string& key, std::int32_t value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    /// Adds `amount` to the integer (a missing or text key counts as 0), held
    /// within 32 bits, in one step: another copy of the game adding at the same
    /// time never loses its amount.
    virtual void addInt(const std::string& key, std::int32_t amount) = 0;
    /// Writes `value` only when the integer read then (0 if missing) is smaller, in one step.
    virtual void raiseInt(const std::string& key, std::int32_t value) = 0;
    /// Takes `amount` from the integer only if it holds at least that much, the
    /// test and the take in one step of the file itself: two copies of the game
    /// paying from the same coins can never both pass. A refused spend throws
    /// away the whole transaction it is in, and `end` gives false. A transaction
    /// with a spend is decided when it commits, never left waiting for a lock:
    /// if another program holds the file for long, nothing of it is made.
    /// Nothing happens for an amount of 0 or less.
    virtual void spendInt(const std::string& key, std::int32_t amount) = 0;
    virtual bool hasKey(const std::string& key) = 0;
    /// The key is present and holds a string (not an integer).
    virtual bool isText(const std::string& key) = 0;
    virtual void deleteKey(const std::string& key) = 0;
    virtual void flush() = 0;
    /// Tries the writes that met a lock again, in order; the frame loop calls it once a frame.
    virtual void retryPending() = 0;
    /// Every key, sorted; for the scenario runner's probes.
    virtual std::vector<std::string> keys() = 0;

    /// Starts a transaction; a nested one joins the outer. A flush inside waits
    /// for the commit.
    virtual void begin() = 0;
    /// Ends the innermost transaction; the outermost commits (or, with `keep`
    /// false anywhere inside, throws every write of it away). False when its
    /// writes were thrown away: by `keep`, a refused spend, or a lock that did
    /// not go in time for a spend. An inner one gives true unless it was not kept.
    virtual bool end(bool keep) = 0;

    /// Begins on construction; rolls back unless `commit` was called.
    class Transaction {
    public:
        explicit Transaction(Store& s) : store_(s) { store_.begin(); }
        ~Transaction() { if (!done_) store_.end(false); }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        /// True when the writes are made (or, without a spend, wait their turn).
        bool commit() { done_ = true; return store_.end(true); }

    private:
        Store& store_;
        bool done_ = false;
    };
};

} // namespace host

#pragma once
// Is the device online? A check is one short HTTP request to an address the
// player chose; any failure counts as offline. Checks never wait: the caller
// polls once a frame. The base class makes no request at all (a build or a
// test without a network backend is always offline); the game's network
// backend derives from it.
#include <cstdint>
#include <set>
#include <string>

namespace host {

class Connectivity {
public:
    enum class State { Pending, Online, Offline };
    using CheckId = std::uint64_t;

    virtual ~Connectivity() = default;

    /// Starts a check of `address` that gives up after `timeoutSeconds`. An
    /// empty address makes no request and is offline at once; so is one that
    /// is not an http:// or https:// address (with a log line).
    CheckId check(const std::string& address, double timeoutSeconds);
    /// Where the check stands; never waits. Once it has reported Online or
    /// Offline the check is forgotten, and an unknown id reads Offline.
    State poll(CheckId id);
    /// Gives up a pending check.
    void cancel(CheckId id);
    /// Requests handed to the network so far.
    int requestsMade() const { return requests_; }

    /// True for "http://host..." and "https://host..." (the scheme in any case)
    /// without spaces, control characters or characters outside ASCII.
    static bool isWebAddress(const std::string& address);

protected:
    /// Sends the request for check `id`; one that cannot be sent reads Offline.
    virtual void begin(CheckId /*id*/, const std::string& /*address*/, double /*timeoutSeconds*/) {}
    /// Advances the request without waiting; one it could not send is Offline.
    virtual State progress(CheckId /*id*/) { return State::Offline; }
    /// Drops the request (pending or done).
    virtual void end(CheckId /*id*/) {}

private:
    CheckId next_ = 1;
    std::set<CheckId> sent_;  // checks handed to the network and not yet ended
    int requests_ = 0;
};

} // namespace host

/*
 * Hands out ids for checks and keeps in sent_ those a backend has begun. An id missing from that
 * set reads Offline, which covers rejected, finished and cancelled checks alike, so callers poll
 * every id the same way.
 */
#include "platform/services/Connectivity.h"

#include <cctype>

#include "platform/Log.h"

namespace host {

bool Connectivity::isWebAddress(const std::string& address) {
    std::string scheme;
    // Without "://" the whole address becomes the scheme, and a bare "http" then fails the length
    // test.
    for (char c : address.substr(0, address.find("://"))) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t rest = scheme.size() + 3;
    if ((scheme != "http" && scheme != "https") || address.size() <= rest || address.compare(scheme.size(), 3, "://") != 0)
        return false;
    const unsigned char first = static_cast<unsigned char>(address[rest]);
    if (!std::isalnum(first) && first != '[') return false;
    for (unsigned char c : address)
        if (c <= 0x20 || c >= 0x7f) return false;
    return true;
}

Connectivity::CheckId Connectivity::check(const std::string& address, double timeoutSeconds) {
    const CheckId id = next_++;
    // No address, no request: the game sends nothing unless the player asks.
    if (address.empty()) return id;
    if (!isWebAddress(address)) {
        log("connectivity: the address is not an http:// or https:// address; counted as offline");
        return id;
    }
    ++requests_;
    sent_.insert(id);
    begin(id, address, timeoutSeconds);
    return id;
}

Connectivity::State Connectivity::poll(CheckId id) {
    if (!sent_.count(id)) return State::Offline;
    const State s = progress(id);
    // A final answer ends the request here; erasing the id makes a later cancel do nothing.
    if (s != State::Pending) cancel(id);
    return s;
}

void Connectivity::cancel(CheckId id) {
    if (sent_.erase(id)) end(id);
}

} // namespace host

/*
 * Tells whether an address answers by fetching it through one curl multi handle. begin adds a
 * transfer, each progress call moves all of them on and reads the state of its own, and end takes
 * one out and frees it. A check that could not be started has no entry and reads as Offline, as
 * does one already ended.
 */
#include "platform/backends/services/CurlConnectivity.h"

#include <curl/curl.h>

#include <algorithm>

namespace backends {

struct CurlConnectivity::Transfer {
    CURL* easy = nullptr;
    State state = State::Pending;
    std::size_t received = 0;
};

namespace {

// Reads the body only to learn that an answer came: past kEnoughBytes it
// stops the transfer, which then counts as online.
std::size_t discard(char*, std::size_t size, std::size_t count, void* user) {
    auto* received = static_cast<std::size_t*>(user);
    *received += size * count;
    // Returning fewer bytes than were offered makes curl fail the transfer with CURLE_WRITE_ERROR,
    // which pump looks for. A total of 65536 bytes still goes on; 65537 stops.
    return *received > CurlConnectivity::kEnoughBytes ? 0 : size * count;
}

bool globalInit() {
    // The static runs curl's process-wide set-up once and keeps the result for later objects.
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok;
}

} // namespace

CurlConnectivity::CurlConnectivity() {
    if (globalInit()) multi_ = curl_multi_init();
}

CurlConnectivity::~CurlConnectivity() {
    while (!transfers_.empty()) end(transfers_.begin()->first);
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlConnectivity::begin(CheckId id, const std::string& address, double timeoutSeconds) {
    if (!multi_) return;
    auto t = std::make_unique<Transfer>();
    t->easy = curl_easy_init();
    if (!t->easy) return;
    // 0.01 s becomes 50 ms and 90 s becomes 60000 ms. The clamp also keeps out 0, which curl would
    // take as no overall time limit.
    const long ms = static_cast<long>(std::clamp(timeoutSeconds, 0.05, 60.0) * 1000);
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, address.c_str());
    // Nothing but the web, whatever the address or a redirect says.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // An error status (404, 500, a captive portal's refusal) is a failed fetch.
    curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "sprintline");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, discard);
    // curl writes through this pointer during the transfer. Moving the unique_ptr into the map
    // leaves the Transfer, and so the counter, at the same address.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->received);
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        curl_easy_cleanup(e);
        return;
    }
    transfers_[id] = std::move(t);
}

void CurlConnectivity::pump() {
    if (!multi_ || transfers_.empty()) return;
    CURLM* m = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(m, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        for (auto& [id, t] : transfers_) {
            if (t->easy != msg->easy_handle) continue;
            // The stop made by discard also ends in a write error; the byte count tells it from a
            // real one.
            const bool enough = msg->data.result == CURLE_WRITE_ERROR && t->received > kEnoughBytes;
            t->state = msg->data.result == CURLE_OK || enough ? State::Online : State::Offline;
        }
    }
}

host::Connectivity::State CurlConnectivity::progress(CheckId id) {
    pump();
    auto it = transfers_.find(id);
    return it == transfers_.end() ? State::Offline : it->second->state;
}

void CurlConnectivity::end(CheckId id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    // The easy handle must leave the multi handle before it is cleaned up.
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    curl_easy_cleanup(it->second->easy);
    transfers_.erase(it);
}

std::unique_ptr<host::Connectivity> makeCurlConnectivity(std::string& why) {
    auto c = std::make_unique<CurlConnectivity>();
    if (!c->ready()) {
        why = "libcurl could not be set up";
        return nullptr;
    }
    return c;
}

} // namespace backends

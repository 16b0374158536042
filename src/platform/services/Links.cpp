/*
 * Passes an address through the character rules, then the interval, then launch, stopping at the
 * first that fails. Only a successful launch is recorded and restarts the interval, so a failed
 * one can be retried at once and does not count as refused.
 */
#include "platform/services/Links.h"

#include <chrono>
#include <cstring>

#include "platform/Log.h"
#include "platform/services/Connectivity.h"

namespace host {

std::string excerpt(const std::string& text, std::size_t max) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < max; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    }
    // A 60-character text at the default max gives 48 characters, then "... (60 characters)".
    if (text.size() > max) out += "... (" + std::to_string(text.size()) + " characters)";
    return out;
}

bool Links::acceptable(const std::string& address, std::string* why) {
    auto no = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (address.size() > kMaxLength) return no("too long");
    if (!Connectivity::isWebAddress(address)) return no("not an http:// or https:// address of printable characters");
    // strchr also matches the terminating zero, but isWebAddress has already turned away any zero
    // byte.
    for (char c : address)
        if (std::strchr(";$`\"'<>\\|{}^", c)) return no("holds a character a shell would act on");
    return true;
}

bool Links::open(const std::string& address) {
    std::string why;
    if (!acceptable(address, &why)) {
        ++refused_;
        log("links: refused \"" + excerpt(address) + "\": " + why);
        return false;
    }
    const double now = clock_ ? clock_()
                              : std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    // any_ lets the first link through even when the clock reads under 3, since last_ starts at 0.
    if (any_ && now - last_ < kInterval) {
        ++refused_;
        log("links: refused \"" + excerpt(address) + "\": one link every 3 s");
        return false;
    }
    if (!launch(address)) {
        log("links: could not open \"" + excerpt(address) + "\"");
        return false;
    }
    any_ = true;
    last_ = now;
    opened_.push_back(address);
    return true;
}

} // namespace host

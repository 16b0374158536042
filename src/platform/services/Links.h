#pragma once
// Opening a web page in the player's browser. Only http:// and https://
// addresses of plain characters are handed on, at most one every 3 s of real
// time; anything else is refused with a log line and nothing starts. The base
// class only records what it was handed (tests, the scenario runner); the
// desktop backend derives from it and starts the browser.
#include <functional>
#include <string>
#include <vector>

namespace host {

class Links {
public:
    /// Real seconds between two links handed on.
    static constexpr double kInterval = 3;
    /// Longest address handed on.
    static constexpr std::size_t kMaxLength = 2048;

    virtual ~Links() = default;

    /// Hands `address` on when it is acceptable and the last one handed on is
    /// at least kInterval old; true when handed on.
    bool open(const std::string& address);
    /// Addresses handed on, oldest first.
    const std::vector<std::string>& opened() const { return opened_; }
    /// Refusals so far.
    int refused() const { return refused_; }

    /// An address that may be handed to a program: "http://" or "https://"
    /// (the scheme in any case), a host, at most kMaxLength printable ASCII
    /// characters and none that a shell or a quoting layer would treat
    /// specially (; $ ` " ' < > \ | { } ^). On false, `why` says what is wrong.
    static bool acceptable(const std::string& address, std::string* why = nullptr);

    /// Real time in seconds, for the interval; the engine sets its own clock.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

protected:
    /// Starts the program that shows `address`; false when it cannot start.
    virtual bool launch(const std::string& /*address*/) { return true; }

private:
    std::vector<std::string> opened_;
    std::function<double()> clock_;
    double last_ = 0;
    bool any_ = false;
    int refused_ = 0;
};

/// A short, printable excerpt of untrusted text for a log line.
std::string excerpt(const std::string& text, std::size_t max = 48);

} // namespace host

#pragma once
#include <cstddef>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

namespace host {

/// Diagnostic log: lines to stderr, the last `kKept` also kept for tests and
/// the scenario runner. Never shown to the player.
class Log {
public:
    /// Lines kept: hours of play at the rate the game writes them, a bounded
    /// amount however long the process runs. Stderr gets every line.
    static constexpr std::size_t kKept = 4096;

    void write(std::string line);
    /// Lines since the last call. If some were dropped before they were
    /// read, a first line says how many.
    std::vector<std::string> take();
    /// The kept lines, oldest first.
    const std::deque<std::string>& lines() const { return lines_; }
    bool echo = true;  ///< also print to stderr

private:
    std::deque<std::string> lines_;
    std::size_t dropped_ = 0;  // lines written and no longer kept
    std::size_t taken_ = 0;    // lines written up to the last take(), counted from the first ever
};

/// Joins its arguments with operator<< into one line of the engine's log.
template <class... A>
std::string str(const A&... a) {
    std::ostringstream s;
    (s << ... << a);
    return s.str();
}

void log(std::string line);
template <class A, class B, class... R>
void log(const A& a, const B& b, const R&... r) { log(str(a, b, r...)); }

} // namespace host

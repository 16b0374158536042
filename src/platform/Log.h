#pragma once
#include <sstream>
#include <string>
#include <vector>

namespace host {

/// Diagnostic log: lines to stderr, kept for tests and the scenario runner.
/// Never shown to the player.
class Log {
public:
    void write(std::string line);
    /// Lines since the last call.
    std::vector<std::string> take();
    const std::vector<std::string>& lines() const { return lines_; }
    bool echo = true;  ///< also print to stderr

private:
    std::vector<std::string> lines_;
    std::size_t taken_ = 0;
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

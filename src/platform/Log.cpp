/*
 * Keeps a bounded queue of recent lines, using running totals of lines dropped and taken to hand
 * each reader only what is new.
 */
#include "platform/Log.h"

#include <iostream>

#include "platform/Engine.h"

namespace host {

void Log::write(std::string line) {
    if (echo) std::cerr << line << '\n';
    lines_.push_back(std::move(line));
    if (lines_.size() > kKept) {
        lines_.pop_front();
        ++dropped_;
    }
}

std::vector<std::string> Log::take() {
    std::vector<std::string> out;
    const std::size_t written = dropped_ + lines_.size();
    if (taken_ < dropped_) out.push_back(str("log: ", dropped_ - taken_, " earlier lines dropped unread"));
    // Turns a total into an index: with 10 taken and 4 dropped, the first 6 kept lines are
    // skipped.
    const std::size_t from = taken_ > dropped_ ? taken_ - dropped_ : 0;
    out.insert(out.end(), lines_.begin() + static_cast<std::ptrdiff_t>(from), lines_.end());
    taken_ = written;
    return out;
}

void log(std::string line) {
    if (Engine* e = Engine::current()) e->log().write(std::move(line));
    else std::cerr << line << '\n';
}

} // namespace host

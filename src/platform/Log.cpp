/*
 * Keeps every log line and hands out the unread ones by index; without a current engine, lines go
 * only to stderr.
 */
#include "platform/Log.h"

#include <iostream>

#include "platform/Engine.h"

namespace host {

void Log::write(std::string line) {
    // Print first, because the next statement moves the text away.
    if (echo) std::cerr << line << '\n';
    lines_.push_back(std::move(line));
}

std::vector<std::string> Log::take() {
    std::vector<std::string> out(lines_.begin() + static_cast<std::ptrdiff_t>(taken_), lines_.end());
    taken_ = lines_.size();
    return out;
}

void log(std::string line) {
    if (Engine* e = Engine::current()) e->log().write(std::move(line));
    else std::cerr << line << '\n';
}

} // namespace host

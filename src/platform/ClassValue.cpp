#include "platform/ClassValue.h"

#include <algorithm>

namespace host {

std::vector<ClassValues::Entry>& ClassValues::entries() {
    // Made on first use: class-wide values are statics of many files, built in
    // no fixed order, and each registers from its constructor.
    static std::vector<Entry> list;
    return list;
}

void ClassValues::add(void* value, Reset reset) { entries().push_back({value, reset}); }

void ClassValues::remove(void* value) {
    auto& list = entries();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Entry& e) { return e.value == value; }), list.end());
}

void ClassValues::resetAll() {
    for (const Entry& e : entries()) e.reset(e.value);
}

} // namespace host

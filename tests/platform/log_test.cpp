// The diagnostic log keeps its last lines, however many are written, and what
// it hands out since the last read says when some went unread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"

using host::Log;
using Lines = std::vector<std::string>;

namespace {

void write(Log& log, int from, int to) {
    for (int i = from; i < to; ++i) log.write("line " + std::to_string(i));
}

Lines numbered(int from, int to) {
    Lines out;
    for (int i = from; i < to; ++i) out.push_back("line " + std::to_string(i));
    return out;
}

} // namespace

// Lines read at `readAt` (none when -1), then up to `total` written; the next
// read gives the unread lines still kept, after a note of how many were lost.
TEST(Log, KeepsItsLastLinesAndSaysHowManyWentUnread) {
    const int kept = static_cast<int>(Log::kKept);
    const struct {
        const char* name;
        int readAt, total;
        const char* note;  // the first line of the second read, if any
        int firstUnread;
    } cases[] = {
        {"all kept", -1, kept, nullptr, 0},
        {"one too many", -1, kept + 1, "log: 1 earlier lines dropped unread", 1},
        {"read, then fewer than are kept", 10, 10 + kept, nullptr, 10},
        {"read, then more than are kept", 10, 10 + kept + 5, "log: 5 earlier lines dropped unread", 15},
        {"read after the first were dropped", kept + 3, 2 * kept, nullptr, kept + 3},
        {"read after the first were dropped, then more", kept + 3, 3 * kept, "log: 4093 earlier lines dropped unread", 2 * kept},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        log.echo = false;
        if (c.readAt >= 0) {
            write(log, 0, c.readAt);
            log.take();
        }
        write(log, c.readAt >= 0 ? c.readAt : 0, c.total);
        ASSERT_EQ(log.lines().size(), std::min<std::size_t>(Log::kKept, static_cast<std::size_t>(c.total)));
        EXPECT_EQ(log.lines().back(), "line " + std::to_string(c.total - 1));
        Lines expected = c.note ? Lines{c.note} : Lines{};
        for (std::string& l : numbered(c.firstUnread, c.total)) expected.push_back(std::move(l));
        EXPECT_EQ(log.take(), expected);
        EXPECT_TRUE(log.take().empty()) << "each line is handed out once";
        log.write("after");
        EXPECT_EQ(log.take(), Lines{"after"});
    }
}

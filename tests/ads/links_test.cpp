// The link opener: what it lets through, how often, and that what it starts
// gets the address as one plain argument.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/backends/services/XdgLinks.h"
#include "platform/services/Links.h"

namespace {

namespace fs = std::filesystem;

// Addresses no program may be handed.
const struct {
    const char* what;
    // A std::string and not a char pointer, because the NUL entry has to carry its length: 21
    // covers the 20 characters of the plain address and the NUL after them.
    std::string address;
} kHostile[] = {
    {"a file", "file:///etc/passwd"},
    {"a script", "javascript:alert(1)"},
    {"a script behind a web look", "javascript://example.org/%0aalert(1)"},
    {"a second command", "https://example.org/;touch /tmp/sprintline-owned"},
    {"a command substitution", "https://example.org/$(touch /tmp/sprintline-owned)"},
    {"backquotes", "https://example.org/`id`"},
    {"a new line", "https://example.org/\nfile:///etc/passwd"},
    {"a space", "https://example.org/ --help"},
    {"quotes", "https://example.org/\"'"},
    {"a pipe", "https://example.org/|id"},
    {"10 kB", "https://example.org/" + std::string(10 * 1024, 'a')},
    {"no host", "https://"},
    {"an option for the opener", "--manual"},
    {"another scheme", "ftp://example.org/"},
    {"a bare host", "example.org"},
    {"nothing", ""},
    {"a NUL", std::string("https://example.org/\0x", 21)},
    {"bytes outside ASCII", "https://exa\xc3\xa9mple.org/"},
};

TEST(Links, OnlyPlainWebAddressesAreAcceptable) {
    for (const auto& c : kHostile) EXPECT_FALSE(host::Links::acceptable(c.address)) << c.what;
    for (const char* fine : {"https://example.org/sprintline/apps/rail-painter", "http://127.0.0.1:8080/a?b=1&c=2#top",
                             "HTTPS://Example.org/", "https://[::1]/", "https://example.org/a_(b)~c%20d"})
        EXPECT_TRUE(host::Links::acceptable(fine)) << fine;
    // The prefix is 20 characters long, so this address has exactly kMaxLength characters and
    // passes; the next one is a single character longer and is refused.
    EXPECT_TRUE(host::Links::acceptable("https://example.org/" + std::string(host::Links::kMaxLength - 20, 'a')));
    EXPECT_FALSE(host::Links::acceptable("https://example.org/" + std::string(host::Links::kMaxLength - 19, 'a')));
}

// One link every 3 s of real time; a refused one does not start the wait again.
TEST(Links, OneLinkEveryThreeSeconds) {
    double now = 100;
    host::Links links;
    links.setClock([&] { return now; });
    EXPECT_TRUE(links.open("https://example.org/a"));
    now += 2.9;
    EXPECT_FALSE(links.open("https://example.org/b"));
    // Now 3 s have passed since the opening at 100. Had the refusal at 102.9 started the wait
    // again, this link would have to wait until 105.9.
    now += 0.1;
    EXPECT_TRUE(links.open("https://example.org/c"));
    EXPECT_FALSE(links.open("file:///etc/passwd"));
    now += 3;
    EXPECT_TRUE(links.open("https://example.org/d"));
    EXPECT_EQ(links.opened(), (std::vector<std::string>{"https://example.org/a", "https://example.org/c", "https://example.org/d"}));
    // Both kinds of refusal count here: the link that came too soon and the file address.
    EXPECT_EQ(links.refused(), 2);
}

// A stand-in for xdg-open that writes each argument it gets on a line of its own.
class FakeOpener : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's directory.
        dir = fs::temp_directory_path() / ("sl_links_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        program = dir / "opener";
        record = dir / "record";
        // The stream is a temporary, so the script is closed when the statement ends; Linux
        // refuses to execute a file that is still open for writing.
        std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << record.string() << "'; done\n";
        fs::permissions(program, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The opener runs as a process of its own and writes when it gets there, so this polls for up
    // to 2 s (400 times 5 ms). On a timeout the marker text makes the comparison fail readably.
    std::string recorded(std::size_t lines) {
        for (int i = 0; i < 400; ++i) {
            std::ifstream in(record);
            std::stringstream all;
            all << in.rdbuf();
            const std::string text = all.str();
            if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= lines) return text;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return "<nothing recorded>";
    }
    fs::path dir, program, record;
};

TEST_F(FakeOpener, HostileAddressesStartNothing) {
    double now = 0;
    backends::XdgLinks links(program.string());
    for (const auto& c : kHostile) {
        // Tries are 10 s apart, past the 3 s wait, so a refusal can only be due to the address.
        now += 10;
        links.setClock([&] { return now; });
        EXPECT_FALSE(links.open(c.address)) << c.what;
    }
    EXPECT_EQ(links.started(), 0);
    EXPECT_TRUE(links.opened().empty());
    // One good address after them: it alone reaches the program, whole.
    const std::string good = "https://example.org/apps?name=rail&from=game#top";
    now += 10;
    EXPECT_TRUE(links.open(good));
    EXPECT_EQ(links.started(), 1);
    // The script appends one line per argument, so equality proves three things: nothing was
    // recorded earlier, the address came as one argument, and its ?, & and # arrived unchanged.
    EXPECT_EQ(recorded(1), good + "\n");
    // Two of the refused addresses carry a command that would create this file if a shell ever
    // read them.
    EXPECT_FALSE(fs::exists("/tmp/sprintline-owned"));
}

TEST_F(FakeOpener, AMissingOpenerIsReportedAndNothingCountsAsOpened) {
    backends::XdgLinks links((dir / "no-such-program").string());
    // The address itself is acceptable, so the false comes from the program that could not be
    // started.
    EXPECT_FALSE(links.open("https://example.org/"));
    EXPECT_EQ(links.started(), 0);
    EXPECT_TRUE(links.opened().empty());
}

} // namespace

/*
 * Starts the link program as a child process and keeps its pid until it is collected. Each launch
 * first collects finished children, so they do not pile up as zombies; the destructor does so once
 * more without waiting for those still running.
 */
#include "platform/backends/services/XdgLinks.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "platform/Log.h"

extern char** environ;

namespace backends {

XdgLinks::~XdgLinks() { reap(); }

void XdgLinks::reap() {
    // waitpid gives 0 while the child runs. Its pid means it has ended and -1 that it cannot be
    // waited for, so either drops the entry.
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; }),
                    children_.end());
}

bool XdgLinks::launch(const std::string& address) {
    // Checked again here: this is the last step before a program sees it.
    if (!acceptable(address)) return false;
    reap();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The game's own output (the --stats line) stays its own.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string program = program_, argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = program_.find('/') == std::string::npos
                       ? ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ)
                       : ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so errno is not read. 0 means a process was
    // started, not that a page opened.
    if (rc != 0) {
        host::log("links: cannot start " + program_ + ": " + std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    ++started_;
    return true;
}

} // namespace backends

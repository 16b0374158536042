#pragma once
// Opens web pages with the desktop's xdg-open, started directly with the
// address as its one argument (posix_spawn, no shell in between), so no
// character of an address can become a command.
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/services/Links.h"

namespace backends {

class XdgLinks : public host::Links {
public:
    /// `program` is found on PATH unless it holds a '/'.
    explicit XdgLinks(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~XdgLinks() override;

    /// Programs started so far.
    int started() const { return started_; }

protected:
    bool launch(const std::string& address) override;

private:
    void reap();  // collects the programs that have ended, without waiting
    std::string program_;
    std::vector<pid_t> children_;
    int started_ = 0;
};

} // namespace backends

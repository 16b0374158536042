#pragma once
// A display for window tests: the desktop's when DISPLAY is set, otherwise a
// private Xvfb server started for the test program and stopped at its end.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

class TestDisplay {
public:
    /// True when a display is there to use; `why` says what is missing otherwise.
    static bool available(std::string& why) {
        static TestDisplay d;
        why = d.why_;
        return d.ok_;
    }

private:
    TestDisplay() {
        if (const char* d = std::getenv("DISPLAY"); d && *d) {
            ok_ = true;
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) { why_ = "no pipe for Xvfb"; return; }
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test program that aborts takes its server along
            const int null = open("/dev/null", O_WRONLY);
            if (null >= 0) dup2(null, 2);  // keep the server's chatter out of the test log
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1280x24", "-nolisten", "tcp",
                   "-noreset",  // no reset when the last window closes: the next test would miss it
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes its display number once it accepts clients.
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (pid_ < 0 || number.empty()) {
            why_ = "DISPLAY is unset and Xvfb (Debian package xvfb) could not be started";
            return;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        ok_ = true;
    }
    ~TestDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool ok_ = false;
    std::string why_;
    pid_t pid_ = -1;
};

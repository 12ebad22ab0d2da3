// The one operation of the engine that touches the controlling terminal. While it waits for
// the reply, echo and line input are off; a terminating signal in that window restores them
// before the process goes on to die, and a stop request waits until they are restored, so
// no path leaves the user's shell without echo.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <mutex>
#include <string>

#include "coralith/terminal/terminal_capabilities.h"

namespace coralith::TerminalCapabilities {
namespace {

// ESC ] 1 1 ; ? ESC \ : the OSC 11 question, ended by the string terminator.
constexpr std::array<char, 8> kQuery = {'\x1b', ']', '1', '1', ';', '?', '\x1b', '\\'};
constexpr std::size_t kReadPiece = 256;
// Beyond this a time-out is as good as endless; it keeps the deadline arithmetic finite.
constexpr double kLongestTimeout = 1e9;

constexpr std::array<int, 4> kTerminating = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// What the signal handlers need. Written only while no handler of ours is installed, read
// by the handlers; one query at a time (kQueryLock).
struct Saved {
    int fd = -1;
    termios attributes{};
    std::array<struct sigaction, kTerminating.size()> terminating{};
    std::array<bool, kTerminating.size()> installed{};
    struct sigaction stop {};
    bool stopInstalled = false;
};
Saved saved;
volatile sig_atomic_t stopRequested = 0;
std::mutex kQueryLock;

void restoreTerminal() {
    tcsetattr(saved.fd, TCSANOW, &saved.attributes);
}

// Restores the terminal, puts the earlier disposition back and sends the signal again: it
// is blocked while this runs, so it arrives with that disposition once the handler returns.
void onTerminatingSignal(int signal) {
    const int savedErrno = errno;
    restoreTerminal();
    for (std::size_t i = 0; i < kTerminating.size(); ++i) {
        if (kTerminating[i] == signal) {
            sigaction(signal, &saved.terminating[i], nullptr);
        }
    }
    raise(signal);
    errno = savedErrno;
}

void onStopSignal(int) {
    stopRequested = 1;
}

// Installs our handler for each signal that is not ignored (an ignored one cannot end or
// stop the process, so it stays ignored).
void installHandlers() {
    stopRequested = 0;
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = onTerminatingSignal;
    for (std::size_t i = 0; i < kTerminating.size(); ++i) {
        sigaction(kTerminating[i], nullptr, &saved.terminating[i]);
        saved.installed[i] = saved.terminating[i].sa_handler != SIG_IGN;
        if (saved.installed[i]) {
            sigaction(kTerminating[i], &action, nullptr);
        }
    }
    sigaction(SIGTSTP, nullptr, &saved.stop);
    saved.stopInstalled = saved.stop.sa_handler != SIG_IGN;
    if (saved.stopInstalled) {
        action.sa_handler = onStopSignal;
        sigaction(SIGTSTP, &action, nullptr);
    }
}

// Puts every earlier handler back, then delivers a stop request that came meanwhile.
void removeHandlers() {
    for (std::size_t i = 0; i < kTerminating.size(); ++i) {
        if (saved.installed[i]) {
            sigaction(kTerminating[i], &saved.terminating[i], nullptr);
        }
    }
    if (saved.stopInstalled) {
        sigaction(SIGTSTP, &saved.stop, nullptr);
        if (stopRequested != 0) {
            raise(SIGTSTP);
        }
    }
}

bool replyIsComplete(const std::string& reply) {
    return reply.find('\x07') != std::string::npos || reply.find("\x1b\\") != std::string::npos;
}

std::string collectReply(int fd, double timeoutSeconds) {
    using Clock = std::chrono::steady_clock;
    const double bounded =
        std::isnan(timeoutSeconds) ? 0 : std::clamp(timeoutSeconds, 0.0, kLongestTimeout);
    const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(bounded));
    std::string reply;
    std::array<char, kReadPiece> piece{};
    while (Clock::now() < deadline) {
        const auto remaining =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        const int wait = static_cast<int>(std::clamp<long long>(remaining, 0, INT_MAX));
        pollfd waiting{fd, POLLIN, 0};
        if (poll(&waiting, 1, wait) <= 0) {
            break;
        }
        const ssize_t count = read(fd, piece.data(), piece.size());
        if (count <= 0) {
            break;
        }
        reply.append(piece.data(), static_cast<std::size_t>(count));
        if (replyIsComplete(reply)) {
            break;
        }
    }
    return reply;
}

bool isValidUtf8(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        unsigned minimum = 0;
        unsigned value = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, minimum = 0x80, value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, minimum = 0x800, value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, minimum = 0x10000, value = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > bytes.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            value = (value << 6) | (next & 0x3F);
        }
        if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// The exchange itself, with the attributes already saved and the handlers in place.
std::optional<TerminalBackground> exchange(int fd, double timeoutSeconds) {
    termios quiet = saved.attributes;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
    if (tcsetattr(fd, TCSANOW, &quiet) != 0) {
        return std::nullopt;
    }
    std::optional<TerminalBackground> result;
    if (write(fd, kQuery.data(), kQuery.size()) >= 1) {
        const std::string reply = collectReply(fd, timeoutSeconds);
        if (isValidUtf8(reply)) {
            if (const auto colour = parseOSC11Color(reply)) {
                result = classifyBackground(colour->r, colour->g, colour->b);
            }
        }
    }
    restoreTerminal();
    return result;
}

}  // namespace

std::optional<TerminalBackground> queryBackgroundOSC11(double timeoutSeconds) {
    const std::lock_guard lock(kQueryLock);
    const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    // Only the foreground job may change the terminal; from the background, tcsetattr would
    // stop the whole process (SIGTTOU).
    if (isatty(fd) != 1 || tcgetpgrp(fd) != getpgrp() || tcgetattr(fd, &saved.attributes) != 0) {
        close(fd);
        return std::nullopt;
    }
    saved.fd = fd;
    // While our attributes are in force, SIGTTOU is held on this thread so that restoring
    // them can never stop us halfway (the job could be moved to the background meanwhile).
    sigset_t held;
    sigset_t previousMask;
    sigemptyset(&held);
    sigaddset(&held, SIGTTOU);
    pthread_sigmask(SIG_BLOCK, &held, &previousMask);
    installHandlers();
    const auto result = exchange(fd, timeoutSeconds);
    // The handlers go before the descriptor: a late signal must not reach a closed (or
    // already reused) descriptor number.
    removeHandlers();
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    saved.fd = -1;
    close(fd);
    return result;
}

}  // namespace coralith::TerminalCapabilities

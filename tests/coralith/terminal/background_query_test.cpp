// The background query against a pseudo-terminal: each case runs in a child process that
// has the pseudo-terminal as its controlling terminal, while the test plays the terminal on
// the master side.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "coralith/terminal/terminal_capabilities.h"

namespace coralith {
namespace {

constexpr std::string_view kQuery = "\x1b]11;?\x1b\\";

// Exit codes of the child: what the query answered, or what went wrong.
enum Outcome { absent = 10, dark = 11, light = 12, notRestored = 13, setupFailed = 14 };

bool quiet(int fd) {
    termios attributes{};
    tcgetattr(fd, &attributes);
    return (attributes.c_lflag & (ECHO | ICANON)) == 0;
}

bool echoing(int fd) {
    termios attributes{};
    tcgetattr(fd, &attributes);
    return (attributes.c_lflag & (ECHO | ICANON)) == (ECHO | ICANON);
}

int outcomeOf(std::optional<TerminalBackground> answer, int slave) {
    if (!echoing(slave)) {
        return notRestored;
    }
    if (!answer) {
        return absent;
    }
    return *answer == TerminalBackground::light ? light : dark;
}

class BackgroundQueryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(grantpt(master_), 0);
        ASSERT_EQ(unlockpt(master_), 0);
        slaveName_ = ptsname(master_);
        // Held open here too, so the terminal's settings outlive the child.
        slave_ = open(slaveName_.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(slave_, 0);
        termios attributes{};
        tcgetattr(slave_, &attributes);
        attributes.c_lflag |= ECHO | ICANON;
        tcsetattr(slave_, TCSANOW, &attributes);
    }
    void TearDown() override {
        close(slave_);
        close(master_);
    }

    // Forks a child that becomes a session leader with the pseudo-terminal as its
    // controlling terminal and exits with what `body` returns.
    pid_t spawn(const std::function<int(int slave)>& body) {
        const pid_t pid = fork();
        if (pid == 0) {
            if (setsid() < 0) {
                _exit(setupFailed);
            }
            const int slave = open(slaveName_.c_str(), O_RDWR);
            if (slave < 0 || ioctl(slave, TIOCSCTTY, 0) != 0) {
                _exit(setupFailed);
            }
            _exit(body(slave));
        }
        return pid;
    }

    // Everything the child wrote to the terminal within `milliseconds`, until the query is
    // complete.
    std::string readQuery(int milliseconds) {
        std::string written;
        pollfd waiting{master_, POLLIN, 0};
        while (written.find(kQuery) == std::string::npos && poll(&waiting, 1, milliseconds) > 0) {
            char buffer[64];
            const ssize_t count = read(master_, buffer, sizeof buffer);
            if (count <= 0) {
                break;
            }
            written.append(buffer, static_cast<std::size_t>(count));
        }
        return written;
    }

    void reply(std::string_view text) {
        ASSERT_EQ(write(master_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    static int exitCode(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

    int master_ = -1;
    int slave_ = -1;
    std::string slaveName_;
};

TEST_F(BackgroundQueryTest, ReadsTheReplyAndRestoresTheTerminal) {
    const struct {
        const char* reply;
        int outcome;
    } cases[] = {
        {"\x1b]11;rgb:ffff/ffff/ffff\x1b\\", light},
        {"\x1b]11;rgb:1e1e/1e1e/1e1e\x07", dark},
        {"\x1b]11;rgb:ff/ff\x1b\\", absent},
        {"\x1b]11;rgb:\xff\xfe/ff/ff\x1b\\", absent},  // not UTF-8
    };
    for (const auto& c : cases) {
        const pid_t child = spawn([](int slave) {
            return outcomeOf(TerminalCapabilities::queryBackgroundOSC11(5), slave);
        });
        EXPECT_EQ(readQuery(5000), kQuery);
        EXPECT_TRUE(quiet(slave_)) << "echo and line input are off while it waits";
        reply(c.reply);
        EXPECT_EQ(exitCode(child), c.outcome) << c.reply;
        EXPECT_TRUE(echoing(slave_));
    }
}

TEST_F(BackgroundQueryTest, TimesOutAndStillWritesTheQueryForAnyTimeout) {
    for (const double timeout : {0.1, 0.0, -3.0, std::nan("")}) {
        const pid_t child = spawn([timeout](int slave) {
            return outcomeOf(TerminalCapabilities::queryBackgroundOSC11(timeout), slave);
        });
        EXPECT_EQ(readQuery(5000), kQuery) << timeout;
        EXPECT_EQ(exitCode(child), absent) << timeout;
        EXPECT_TRUE(echoing(slave_));
    }
}

TEST_F(BackgroundQueryTest, ATerminatingSignalMidQueryRestoresTheTerminal) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        const pid_t child = spawn([](int slave) {
            return outcomeOf(
                TerminalCapabilities::queryBackgroundOSC11(std::numeric_limits<double>::infinity()),
                slave);
        });
        ASSERT_EQ(readQuery(5000), kQuery);
        EXPECT_TRUE(quiet(slave_));
        kill(child, signal);
        EXPECT_EQ(exitCode(child), -signal) << "dies of the signal, by its old disposition";
        EXPECT_TRUE(echoing(slave_)) << signal;
    }
}

int stopHandlerSaw = 0;  // 0 not run, 1 echo back on, 2 echo still off

TEST_F(BackgroundQueryTest, AStopRequestIsHeldUntilTheTerminalIsRestored) {
    const pid_t child = spawn([](int slave) {
        static int terminal;
        terminal = slave;
        struct sigaction action {};
        action.sa_handler = [](int) { stopHandlerSaw = echoing(terminal) ? 1 : 2; };
        sigaction(SIGTSTP, &action, nullptr);
        const auto answer = TerminalCapabilities::queryBackgroundOSC11(5);
        struct sigaction after {};
        sigaction(SIGTSTP, nullptr, &after);
        const bool handlerBack = after.sa_handler == action.sa_handler;
        return answer || !handlerBack ? setupFailed : 20 + stopHandlerSaw;
    });
    ASSERT_EQ(readQuery(5000), kQuery);
    kill(child, SIGTSTP);
    EXPECT_EQ(exitCode(child), 21) << "the process's own handler ran once echo was back";
    EXPECT_TRUE(echoing(slave_));
}

TEST_F(BackgroundQueryTest, ABackgroundJobLeavesTheTerminalUntouched) {
    const pid_t child = spawn([](int) {
        const pid_t job = fork();
        if (job == 0) {
            setpgid(0, 0);  // a job of the session that is not in the foreground
            const int slave = open("/dev/tty", O_RDWR);
            const auto answer = TerminalCapabilities::queryBackgroundOSC11(1);
            _exit(slave >= 0 && !answer ? 0 : 1);
        }
        int status = 0;
        waitpid(job, &status, WUNTRACED);
        if (WIFSTOPPED(status)) {
            kill(job, SIGKILL);
            return 2;  // stopped by SIGTTOU
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
    });
    EXPECT_EQ(readQuery(300), "") << "nothing is written to the terminal";
    EXPECT_EQ(exitCode(child), 0);
    EXPECT_TRUE(echoing(slave_));
}

TEST(BackgroundQueryWithoutTerminalTest, IsAbsentWithoutAControllingTerminal) {
    const pid_t child = fork();
    if (child == 0) {
        setsid();  // a new session has no controlling terminal
        _exit(TerminalCapabilities::queryBackgroundOSC11(1) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace coralith

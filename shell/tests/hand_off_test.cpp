// The hand-off between real processes: the running program is a process of
// its own, serving its sockets from a message loop (watchFd, as the window's
// loop does) and holding its message boxes up until the test answers them;
// second starts run here or as processes of their own; another user's
// program is a child that has become nobody (when the tests run as root).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <thread>

#include "fw/backend.h"
#include "shell/kavrin_app.h"
#include "shell/splash_wnd.h"
#include "shell_fixture.h"
#include "unix_socket.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr uid_t kNobody = 65534;

long msSince(Clock::time_point t) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}

// Lines from a pipe, as they come.
class LineReader {
public:
    explicit LineReader(int fd = -1) : m_fd(fd) {}
    void reset(int fd) { m_fd = fd; }
    // The next whole line within ms; nullopt when none came.
    std::optional<std::string> next(int ms) {
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        while (true) {
            if (std::size_t nl = m_buf.find('\n'); nl != std::string::npos) {
                std::string line = m_buf.substr(0, nl);
                m_buf.erase(0, nl + 1);
                return line;
            }
            if (m_fd < 0) return std::nullopt;
            const long left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(std::max(0L, left))) <= 0) {
                if (left <= 0) return std::nullopt;
                continue;
            }
            char buf[4096];
            const ssize_t n = ::read(m_fd, buf, sizeof buf);
            if (n <= 0) {
                m_fd = -1;   // the writer has gone
                continue;
            }
            m_buf.append(buf, static_cast<std::size_t>(n));
        }
    }
    // Every line that comes within ms.
    std::vector<std::string> all(int ms) {
        std::vector<std::string> out;
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        while (true) {
            const long left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            auto l = next(static_cast<int>(std::max(0L, left)));
            if (!l) return out;
            out.push_back(*l);
        }
    }

private:
    int m_fd;
    std::string m_buf;
};

void writeLine(int fd, std::string line) {
    for (char& c : line)
        if (c == '\n') c = ' ';
    line += '\n';
    for (std::size_t done = 0; done < line.size();) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// The running program's message loop: poll() over the descriptors the
// application watches and the test's commands; what the frame does is told
// to the test ("shown <window>", "front").
class LoopBackend : public fw::AppBackend {
public:
    LoopBackend(int events, int commands) : m_events(events), m_commands(commands) {}
    void say(const std::string& line) { writeLine(m_events, line); }

    void childCreated(fw::MdiChild& c) override { say("shown " + c.caption()); }
    void frameChanged(fw::MdiFrame&, fw::FrameChange what) override {
        if (what == fw::FrameChange::Foreground) say("front");
    }
    void watchFd(int fd, std::function<void()> readable) override { m_fds[fd] = std::move(readable); }
    void unwatchFd(int fd) override { m_fds.erase(fd); }
    bool post(std::function<void()> task) override {
        m_posted.push_back(std::move(task));
        return true;
    }
    void quit(int) override { m_quit = true; }
    int run() override {
        while (!m_quit)
            if (auto c = turn(50); c && onCommand) onCommand(*c);
        return 0;
    }

    // One turn of the loop: waits up to ms, calls the watchers of the
    // descriptors ready, then the tasks posted. A command of the test, if one came.
    std::optional<std::string> turn(int ms) {
        if (auto c = m_lines.next(0)) return c;
        std::vector<pollfd> p{{m_commands, POLLIN, 0}};
        for (const auto& [fd, f] : m_fds) p.push_back({fd, POLLIN, 0});
        const bool work = !m_posted.empty();
        if (::poll(p.data(), p.size(), work ? 0 : ms) > 0) {
            for (std::size_t i = 1; i < p.size(); ++i) {
                if (!p[i].revents) continue;
                auto it = m_fds.find(p[i].fd);
                if (it == m_fds.end()) continue;
                auto f = it->second;   // it may unwatch itself
                f();
            }
        }
        std::deque<std::function<void()>> now;
        now.swap(m_posted);
        for (auto& t : now) t();
        if (p[0].revents) return m_lines.next(0);
        return std::nullopt;
    }
    std::function<void(const std::string&)> onCommand;

private:
    int m_events, m_commands;
    LineReader m_lines{m_commands};
    std::map<int, std::function<void()>> m_fds;
    std::deque<std::function<void()>> m_posted;
    bool m_quit = false;
};

// Message boxes that stay up, the loop running under them as under a modal
// box, until the test answers ("answer <id>").
class HeldBoxBackend : public fw::Backend {
public:
    explicit HeldBoxBackend(LoopBackend& loop) : m_loop(loop) {}
    int messageBox(const fw::MessageRequest& m) override {
        m_loop.say("box " + m.text);
        while (true) {
            auto c = m_loop.turn(50);
            if (c && c->rfind("answer ", 0) == 0) return std::stoi(c->substr(7));
            if (c == "quit") {   // the test ends: its last answer, then the loop ends
                m_loop.quit(0);
                return m.answers().back();
            }
        }
    }
    void runDialog(fw::Dialog&) override {}
    void runSheet(fw::PropertySheet&) override {}
    void endModal(fw::Window&, int) override {}
    std::optional<fs::path> fileDialog(const fw::FileRequest&) override { return std::nullopt; }

private:
    LoopBackend& m_loop;
};

// Kavrin running as a process of its own, started before the test's second
// starts ("Kavrin" with no report: its empty report KAVRIN1 is open).
class RunningProgram {
public:
    RunningProgram() {
        std::signal(SIGPIPE, SIG_IGN);   // a command to one that has ended is no crash of the test
        int events[2], commands[2];
        if (::pipe2(events, O_CLOEXEC) != 0 || ::pipe2(commands, O_CLOEXEC) != 0) return;
        std::fflush(stdout);
        std::fflush(stderr);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(events[0]);
            ::close(commands[1]);
            LoopBackend loop(events[1], commands[0]);
            HeldBoxBackend boxes(loop);
            fw::setAppBackend(&loop);
            fw::setBackend(&boxes);
            {
                CKavrinApp a;
                a.setArgs({"Kavrin"});
                if (!a.InitInstance()) _exit(3);
                // "exit": 文件 > 退出 with the report changed, so that its save question comes.
                loop.onCommand = [&](const std::string& c) {
                    if (c == "quit") loop.quit(0);
                    if (c == "ping") loop.say("pong");   // everything that came before it has been served
                    if (c != "exit") return;
                    if (fw::Document* d = a.activeDocument()) d->SetModifiedFlag(true);
                    loop.say(a.exit() ? "exited" : "exit cancelled");
                };
                loop.say("ready");
                loop.run();
            }
            _exit(0);
        }
        ::close(events[1]);
        ::close(commands[0]);
        m_events = events[0];
        m_commands = commands[1];
        m_said.reset(m_events);
        // up, and the start-up's own window told
        while (auto l = m_said.next(10000))
            if (*l == "ready") {
                m_ready = true;
                break;
            }
    }
    // It ends as a program ends (its socket goes with it), else it is killed.
    ~RunningProgram() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGCONT);
            tell("quit");
            int status = 0;
            for (int i = 0; i < 100 && ::waitpid(m_pid, &status, WNOHANG) == 0; ++i) ::usleep(20000);
            if (::waitpid(m_pid, &status, WNOHANG) == 0) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, nullptr, 0);
            }
        }
        if (m_events >= 0) ::close(m_events);
        if (m_commands >= 0) ::close(m_commands);
    }
    bool ready() const { return m_ready; }
    std::optional<std::string> next(int ms) { return m_said.next(ms); }
    std::vector<std::string> said(int ms) { return m_said.all(ms); }
    // Waits for that line, skipping others (kept in skipped()).
    bool says(const std::string& line, int ms = 5000) {
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < until) {
            auto l = m_said.next(static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count()));
            if (!l) return false;
            if (*l == line) return true;
            m_skipped.push_back(*l);
        }
        return false;
    }
    const std::vector<std::string>& skipped() const { return m_skipped; }
    void tell(const std::string& command) { writeLine(m_commands, command); }
    // Once it answers, it has accepted every connection made before.
    bool sync() {
        tell("ping");
        return says("pong");
    }
    void stop() { ::kill(m_pid, SIGSTOP); }
    void resume() { ::kill(m_pid, SIGCONT); }

private:
    pid_t m_pid = -1;
    int m_events = -1, m_commands = -1;
    LineReader m_said;
    std::vector<std::string> m_skipped;
    bool m_ready = false;
};

// "Kavrin <reports>" started in this process: what it printed, and whether
// it went on to run (its reports open here) or ended (its exit status).
struct Start {
    bool ranOn = false;
    int status = -1;
    std::string out, err;
};

Start startHere(CKavrinApp& a, const std::vector<fs::path>& reports) {
    std::vector<std::string> args{"Kavrin"};
    for (const auto& r : reports) args.push_back(r.string());
    a.setArgs(args);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Start s;
    s.ranOn = a.InitInstance();
    if (!s.ranOn) s.status = a.handedOver() && !a.handOverRefused() ? 0 : 1;
    s.out = testing::internal::GetCapturedStdout();
    s.err = testing::internal::GetCapturedStderr();
    return s;
}

std::string takenLine(const fs::path& p) { return "Kavrin 已在运行，已由它打开：" + p.string() + "\n"; }
std::string cannotOpen(const fs::path& p) { return "无法打开文件 " + p.string() + "。"; }

class HandOffTest : public ShellTest {};

// A second start that hands its report over builds nothing: no splash, no
// frame, no window of any kind; it says so and ends with status 0, and the
// report is open in the running program, in front.
TEST_F(HandOffTest, ASecondStartThatHandsItsReportOverMakesNoWindow) {
    RunningProgram running;
    ASSERT_TRUE(running.ready());
    const auto report = writeFile("handed.cyt", "handed\r\n");
    CKavrinApp second;
    const Start s = startHere(second, {report});
    EXPECT_FALSE(s.ranOn);
    EXPECT_EQ(s.status, 0) << s.err;
    EXPECT_EQ(s.out, takenLine(report));
    EXPECT_EQ(s.err, "");
    EXPECT_TRUE(app.events().empty()) << app.events().front();
    EXPECT_EQ(second.mainFrame(), nullptr);
    EXPECT_EQ(CSplashWnd::current(), nullptr);
    EXPECT_TRUE(running.says("front"));
    EXPECT_TRUE(running.says("shown handed.cyt"));
}

// With the running program stopped (a long calculation, a hang), second
// starts, more than its listening queue holds, all at once: each opens its
// report itself soon after the hand-off's 3 s. Resumed, the running program opens none of
// them (they went elsewhere), and takes the next one handed over.
TEST_F(HandOffTest, AStoppedRunningProgramHoldsNoSecondStartAndOpensNoneOfTheirReportsLater) {
    RunningProgram running;
    ASSERT_TRUE(running.ready());
    running.stop();
    constexpr int kStarts = 12;
    int results[2];
    ASSERT_EQ(::pipe2(results, O_CLOEXEC), 0);
    std::vector<pid_t> children;
    std::fflush(stdout);
    std::fflush(stderr);
    for (int i = 0; i < kStarts; ++i) {
        const fs::path report = writeFile("stopped" + std::to_string(i) + ".cyt", "report\r\n");
        const pid_t pid = ::fork();
        if (pid == 0) {
            const auto t0 = Clock::now();
            ::close(results[0]);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
            CKavrinApp second;
            second.setArgs({"Kavrin", report.string()});
            const bool ranOn = second.InitInstance();
            writeLine(results[1], std::to_string(i) + " " + (ranOn ? "ran-on " : "ended ") + app.activeTitle() + " " +
                                      std::to_string(msSince(t0)));
            _exit(0);
        }
        children.push_back(pid);
    }
    ::close(results[1]);
    LineReader said(results[0]);
    int reported = 0;
    for (auto line = said.next(15000); line; line = ++reported < kStarts ? said.next(15000) : std::nullopt) {
        SCOPED_TRACE(*line);
        int i = -1;
        char how[16] = {}, title[64] = {};
        long ms = -1;
        ASSERT_EQ(std::sscanf(line->c_str(), "%d %15s %63s %ld", &i, how, title, &ms), 4);
        EXPECT_STREQ(how, "ran-on");
        EXPECT_EQ(std::string(title), "stopped" + std::to_string(i) + ".cyt");
        // The hand-off gives up after 3 s; twelve sanitized starts at once
        // on a loaded machine take a few seconds more to open their reports.
        // A start that waited on the stopped program would never come.
        EXPECT_LT(ms, 8000) << "the report opened only after " << ms << " ms";
    }
    EXPECT_EQ(reported, kStarts);
    for (pid_t c : children) ::waitpid(c, nullptr, 0);
    ::close(results[0]);

    running.resume();
    const std::vector<std::string> after = running.said(700);
    EXPECT_TRUE(after.empty()) << after.front();
    const auto late = writeFile("late.cyt", "late\r\n");
    CKavrinApp next;
    const Start s = startHere(next, {late});
    EXPECT_EQ(s.status, 0) << s.err;
    EXPECT_TRUE(running.says("shown late.cyt"));
    for (const std::string& l : running.skipped()) EXPECT_EQ(l.rfind("shown stopped", 0), std::string::npos) << l;
}

// The running program's refusals come one after another: each shows once
// the one before has been answered, never one inside another, while the
// hand-offs meanwhile are answered at once (a good report opens behind the
// box that is up).
TEST_F(HandOffTest, RefusalsShowOneAfterAnotherWhileHandOffsGoOn) {
    RunningProgram running;
    ASSERT_TRUE(running.ready());
    const fs::path first = dir / "first-missing.cyt", second = dir / "second-missing.tng";
    const auto good = writeFile("good.cwt", "good\r\n");
    {
        CKavrinApp a;
        const Start s = startHere(a, {first});
        EXPECT_EQ(s.status, 1);
        EXPECT_EQ(s.err, cannotOpen(first) + "\n");
    }
    EXPECT_TRUE(running.says("box " + cannotOpen(first)));
    {
        CKavrinApp a;
        const Start s = startHere(a, {second});
        EXPECT_EQ(s.status, 1);
        EXPECT_EQ(s.err, cannotOpen(second) + "\n");
    }
    {
        CKavrinApp a;
        const Start s = startHere(a, {good});
        EXPECT_EQ(s.status, 0) << s.err;
    }
    EXPECT_TRUE(running.says("shown good.cwt"));
    for (const std::string& l : running.said(300)) EXPECT_EQ(l.rfind("box", 0), std::string::npos) << l;
    for (const std::string& l : running.skipped()) EXPECT_EQ(l.rfind("box", 0), std::string::npos) << l;
    running.tell("answer 1");
    EXPECT_TRUE(running.says("box " + cannotOpen(second)));
    running.tell("answer 1");
    const std::vector<std::string> after = running.said(300);
    EXPECT_TRUE(after.empty()) << after.front();
}

// Once the user has asked to exit (the save question is up), a second start
// opens its report itself: the running program answers that it is exiting,
// and opens nothing. An exit the user cancels takes hand-offs again.
TEST_F(HandOffTest, WhileTheExitQuestionIsUpASecondStartOpensItsReportItself) {
    RunningProgram running;
    ASSERT_TRUE(running.ready());
    const auto during = writeFile("during.cyt", "during\r\n");
    const auto after = writeFile("after.tng", "after\r\n");
    const std::string question = "box 是否保存对 KAVRIN1 的更改?";
    struct Case {
        const char* what;
        int answer;   // to the save question
        const char* then;
    };
    for (const Case c : {Case{"cancelled", fw::IDCANCEL, "exit cancelled"}, Case{"not saved", fw::IDNO, "exited"}}) {
        SCOPED_TRACE(c.what);
        running.tell("exit");
        ASSERT_TRUE(running.says(question));
        {
            CKavrinApp second;
            const Start s = startHere(second, {during});
            EXPECT_TRUE(s.ranOn);
            EXPECT_FALSE(second.handedOver());
            EXPECT_EQ(s.out, "");
            EXPECT_EQ(s.err, "");
            EXPECT_EQ(app.activeTitle(), "during.cyt");
        }
        // Every report changed meanwhile is asked about alike.
        running.tell("answer " + std::to_string(c.answer));
        std::vector<std::string> said;
        for (auto l = running.next(5000); l && *l != c.then; l = running.next(5000)) {
            said.push_back(*l);
            if (l->rfind("box 是否保存对 ", 0) == 0) running.tell("answer " + std::to_string(c.answer));
        }
        for (const std::string& l : said)
            EXPECT_EQ(l.rfind("box 是否保存对 ", 0), 0u) << l << ": opened by the running program too";
        if (c.answer == fw::IDCANCEL) {   // running on: it takes hand-offs again
            CKavrinApp second;
            const Start s = startHere(second, {after});
            EXPECT_EQ(s.status, 0) << s.err;
            EXPECT_TRUE(running.says("shown after.tng"));
        }
    }
}

// A running program that answers within the 3 s takes the report once the
// second start acknowledges the answer; one that answers later finds the
// second start gone (it has opened the report itself) and no acknowledgement.
TEST_F(HandOffTest, AnAnswerCountsOnlyWhenItComesInTimeAndIsAcknowledged) {
    const auto report = writeFile("timed.cyt", "timed\r\n");
    fs::path sock;
    {
        CKavrinApp probe;
        probe.EnableShellOpen();
        sock = probe.socketPath();
    }
    ASSERT_FALSE(sock.empty());
    struct Case {
        const char* what;
        int answerAfterMs;
        bool taken;
    };
    for (const Case c : {Case{"at once", 0, true}, Case{"after 3.3 s", 3300, false}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un a = kavrin_shell_test::unixAddress(sock);
        ::unlink(sock.c_str());
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a), 0);
        ASSERT_EQ(::listen(fd, 8), 0);
        std::string request, after;
        std::thread late([&] {
            const int conn = ::accept(fd, nullptr, nullptr);
            char buf[4096];
            const ssize_t n = ::recv(conn, buf, sizeof buf, 0);
            if (n > 0) request.assign(buf, static_cast<std::size_t>(n));
            std::this_thread::sleep_for(std::chrono::milliseconds(c.answerAfterMs));
            ::send(conn, "ok\n", 3, MSG_NOSIGNAL);
            pollfd p{conn, POLLIN, 0};
            if (::poll(&p, 1, 2000) > 0)
                if (const ssize_t m = ::recv(conn, buf, sizeof buf, 0); m > 0) after.assign(buf, static_cast<std::size_t>(m));
            ::close(conn);
        });
        {
            CKavrinApp second;
            const Start s = startHere(second, {report});
            EXPECT_EQ(s.ranOn, !c.taken);
            if (c.taken) {
                EXPECT_EQ(s.out, takenLine(report));
            } else {
                EXPECT_EQ(app.activeTitle(), "timed.cyt");
            }
        }
        late.join();
        ::close(fd);
        ::unlink(sock.c_str());
        EXPECT_EQ(request, "open " + report.string() + "\n");
        EXPECT_EQ(after, c.taken ? "go\n" : "");
    }
}

// ---- the connections the running program holds ----

// As many connections as the running program holds at once.
constexpr int kHeld = 64;

// The socket a program of this user listens on (found before any runs).
fs::path handOffSocket() {
    CKavrinApp probe;
    probe.EnableShellOpen();
    return probe.socketPath();
}

// A line the running program sends on fd within ms, its newline included
// ("" when none came; "(closed)" when it closed the connection).
std::string answerOn(int fd, int ms) {
    std::string got;
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (got.find('\n') == std::string::npos) {
        const long left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) return got;
        char buf[256];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n == 0 || (n < 0 && errno == ECONNRESET)) return got.empty() ? "(closed)" : got;
        if (n < 0) return got;
        got.append(buf, static_cast<std::size_t>(n));
    }
    return got;
}

// A second start's connection done by hand: it asks for `report` and reads
// the answer, and sends its "go" only when the test says.
int askFor(const fs::path& sock, const fs::path& report, std::string& answer) {
    const int fd = kavrin_shell_test::connectUnix(sock);
    if (fd < 0) return -1;
    const std::string request = "open " + report.string() + "\n";
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    answer = answerOn(fd, 3000);
    return fd;
}

void sendGo(int fd) { ::send(fd, "go\n", 3, MSG_NOSIGNAL); }

// Connections that say nothing, as a flood of another program of the user's.
std::vector<int> silentConnections(const fs::path& sock, int n) {
    std::vector<int> fds;
    for (int i = 0; i < n; ++i)
        if (const int fd = kavrin_shell_test::connectUnix(sock); fd >= 0) fds.push_back(fd);
    return fds;
}

void closeAll(std::vector<int>& fds) {
    for (int fd : fds) ::close(fd);
    fds.clear();
}

// A connection answered "ok" is never pushed out by the ones coming after
// it: with all 64 places taken, the one more that comes with its "go" (the
// two seen by one turn of the loop, the new connection first: the "go" is
// acted on and makes the room) or a hundred more before it (the oldest
// silent connections give way) leave it in place, and its report opens once
// the "go" is read.
TEST_F(HandOffTest, AnAnsweredHandOffIsNeverPushedOutByMoreConnections) {
    const fs::path sock = handOffSocket();
    ASSERT_FALSE(sock.empty());
    struct Case {
        const char* what;
        int moreBeforeGo;   // connections made after the 64 and before the "go"
        int moreWithGo;     // made while the running program is stopped, its "go" sent
        bool silentPushedOut;
    };
    for (const Case c :
         {Case{"one more, with the go", 0, 1, false}, Case{"a hundred more, then the go", 100, 0, true}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        RunningProgram running;
        ASSERT_TRUE(running.ready());
        const auto report = writeFile("answered.cyt", "answered\r\n");
        std::string answer;
        const int asker = askFor(sock, report, answer);
        ASSERT_GE(asker, 0);
        ASSERT_EQ(answer, "ok\n");
        std::vector<int> silent = silentConnections(sock, kHeld - 1);
        ASSERT_EQ(silent.size(), static_cast<std::size_t>(kHeld - 1));
        ASSERT_TRUE(running.sync());   // all 64 places taken, the answered one the oldest
        std::vector<int> more = silentConnections(sock, c.moreBeforeGo);
        ASSERT_TRUE(running.sync());
        running.stop();
        sendGo(asker);
        std::vector<int> with = silentConnections(sock, c.moreWithGo);
        running.resume();
        EXPECT_TRUE(running.says("shown answered.cyt")) << "told ok, and its report never opened";
        EXPECT_EQ(answerOn(asker, 2000), "(closed)") << "the hand-off done, its connection ends";
        ASSERT_TRUE(running.sync());
        // The places stay bounded: the oldest silent connection gave way
        // when a "go" made no room; the newest is held.
        EXPECT_EQ(answerOn(silent.front(), c.silentPushedOut ? 2000 : 100), c.silentPushedOut ? "(closed)" : "");
        const int newest = !with.empty() ? with.back() : !more.empty() ? more.back() : silent.back();
        EXPECT_EQ(answerOn(newest, 100), "") << "the newest connection is held";
        ::close(asker);
        closeAll(silent);
        closeAll(more);
        closeAll(with);
    }
}

// With every place taken by a connection answered and waiting for its
// "go", a second start is turned away unanswered: it opens its report
// itself, and the running program does not. Each connection told "ok" then
// has its report opened when its "go" comes, and the next second start
// hands over as usual.
TEST_F(HandOffTest, WhenEveryPlaceAwaitsItsGoASecondStartOpensItsReportItself) {
    const fs::path sock = handOffSocket();
    ASSERT_FALSE(sock.empty());
    RunningProgram running;
    ASSERT_TRUE(running.ready());
    std::vector<int> answered;
    for (int i = 0; i < kHeld; ++i) {
        std::string answer;
        const int fd = askFor(sock, writeFile("waiting" + std::to_string(i) + ".cyt", "waiting\r\n"), answer);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(answer, "ok\n") << i;
        answered.push_back(fd);
    }
    ASSERT_TRUE(running.sync());
    const auto own = writeFile("own.tng", "own\r\n");
    {
        CKavrinApp second;
        const Start s = startHere(second, {own});
        EXPECT_TRUE(s.ranOn) << s.out;
        EXPECT_FALSE(second.handedOver());
        EXPECT_EQ(s.out, "");
        EXPECT_EQ(app.activeTitle(), "own.tng");
    }
    for (int fd : answered) sendGo(fd);
    std::set<std::string> shown;
    while (shown.size() < answered.size()) {
        const std::optional<std::string> l = running.next(5000);
        if (!l) break;
        EXPECT_NE(*l, "shown own.tng") << "opened by both programs";
        if (l->rfind("shown ", 0) == 0) shown.insert(l->substr(6));
    }
    EXPECT_EQ(shown.size(), answered.size()) << "each told ok has its report opened";
    closeAll(answered);
    const auto next = writeFile("next.cwt", "next\r\n");
    CKavrinApp again;
    const Start s = startHere(again, {next});
    EXPECT_EQ(s.status, 0) << s.err;
    EXPECT_EQ(s.out, takenLine(next));
    EXPECT_TRUE(running.says("shown next.cwt"));
    for (const std::string& l : running.skipped()) EXPECT_NE(l, "shown own.tng");
}

// ---- other users at the names the program would use ----

// Who holds a squatted socket.
enum class Holder {
    Me,                     // a program of this user (where even that one must not be reached)
    Nobody,                 // nobody, from the bind on (where nobody can make names)
    NobodyOnMySocket,       // nobody listening on a socket made by this user
    NobodyOnNobodysSocket,  // nobody listening on a socket of nobody's
};

// A program at `at` that answers "ok" to anything and tells the test every
// byte it gets; "nobody" holds it when the tests run as root (else this
// user).
class Squatter {
public:
    Squatter(const fs::path& at, Holder holder) {
        int heard[2], up[2];
        if (::pipe2(heard, O_CLOEXEC) != 0 || ::pipe2(up, O_CLOEXEC) != 0) return;
        std::fflush(stdout);
        std::fflush(stderr);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(heard[0]);
            ::close(up[0]);
            auto becomeNobody = [] {
                if (::geteuid() != 0) return true;
                return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
            };
            if (holder == Holder::Nobody && !becomeNobody()) _exit(2);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_un a = kavrin_shell_test::unixAddress(at);
            if (::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) _exit(3);
            ::chmod(at.c_str(), 0777);
            if (holder == Holder::NobodyOnNobodysSocket && ::lchown(at.c_str(), kNobody, kNobody) != 0) _exit(4);
            if (holder != Holder::Me && !becomeNobody()) _exit(5);
            if (::listen(fd, 8) != 0) _exit(6);
            writeLine(up[1], "up");
            while (true) {
                const int c = ::accept(fd, nullptr, nullptr);
                if (c < 0) continue;
                ::send(c, "ok\n", 3, MSG_NOSIGNAL);
                char buf[4096];
                for (ssize_t n; (n = ::recv(c, buf, sizeof buf, 0)) > 0;)
                    if (::write(heard[1], buf, static_cast<std::size_t>(n)) < 0) break;
                ::close(c);
            }
        }
        ::close(heard[1]);
        ::close(up[1]);
        m_heard = heard[0];
        LineReader r(up[0]);
        m_up = r.next(5000) == "up";
        ::close(up[0]);
    }
    ~Squatter() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_heard >= 0) ::close(m_heard);
    }
    bool up() const { return m_up; }
    // What it was sent (anything on its way given ms to come).
    std::string heard(int ms) {
        std::string out;
        pollfd p{m_heard, POLLIN, 0};
        while (::poll(&p, 1, ms) > 0) {
            char buf[4096];
            const ssize_t n = ::read(m_heard, buf, sizeof buf);
            if (n <= 0) break;
            out.append(buf, static_cast<std::size_t>(n));
            ms = 0;
        }
        return out;
    }

private:
    pid_t m_pid = -1;
    int m_heard = -1;
    bool m_up = false;
};

// A shared temporary folder (as /tmp is: anyone may make names in it),
// short enough for a socket's address; TMPDIR while it lives, with no
// runtime folder set, so the program would use "<it>/kavrin-<uid>".
class SharedTmp {
public:
    SharedTmp() {
        char name[] = "/tmp/kavrin-test.XXXXXX";
        if (!::mkdtemp(name)) return;
        m_path = name;
        ::chmod(name, 01777);
        ::setenv("TMPDIR", name, 1);
        ::unsetenv("XDG_RUNTIME_DIR");
    }
    ~SharedTmp() {
        ::unsetenv("TMPDIR");
        std::error_code ec;
        if (!m_path.empty()) fs::remove_all(m_path, ec);
    }
    const fs::path& path() const { return m_path; }
    fs::path folder() const { return m_path / ("kavrin-" + std::to_string(::geteuid())); }
    fs::path socket() const { return folder() / "kavrin.sock"; }

private:
    fs::path m_path;
};

// The name at `p` as it is (kind, mode, owner, inode): to see it untouched.
std::string nameState(const fs::path& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return "none";
    return std::to_string(st.st_mode) + "/" + std::to_string(st.st_uid) + "/" + std::to_string(st.st_ino);
}

struct Squat {
    const char* what;
    // Puts the squatter's things in place; returns its program, if any, and
    // the squatted name (which is neither used nor removed).
    std::function<std::pair<std::unique_ptr<Squatter>, fs::path>(const SharedTmp&)> make;
    // What the second start says on stderr (its paths under the temporary folder).
    std::function<std::string(const SharedTmp&)> says;
};

class SquatTest : public HandOffTest {
protected:
    // Each squat in turn: a second start with a report while it is in place
    // sends no path to it and takes no answer from it; the report opens in
    // the new program, which says why there was no hand-off.
    void squatted(const std::vector<Squat>& squats) {
        const fs::path report = writeFile("mine.cyt", "mine\r\n");
        for (const Squat& q : squats) {
            SCOPED_TRACE(q.what);
            SetUp();
            SharedTmp tmp;
            ASSERT_FALSE(tmp.path().empty());
            auto [squatter, name] = q.make(tmp);
            if (squatter) {
                ASSERT_TRUE(squatter->up());
            }
            const std::string before = nameState(name);
            {
                CKavrinApp second;
                const Start s = startHere(second, {report});
                EXPECT_TRUE(s.ranOn) << s.err;
                EXPECT_FALSE(second.handedOver());
                EXPECT_EQ(s.out, "");
                EXPECT_NE(s.err.find(q.says(tmp)), std::string::npos) << s.err;
                EXPECT_EQ(app.activeTitle(), "mine.cyt");
            }
            if (squatter) {
                EXPECT_EQ(squatter->heard(200), "") << "a path went to the squatter";
            }
            EXPECT_EQ(nameState(name), before);
        }
    }
};

TEST_F(SquatTest, ANameAnyoneCouldHaveMadeIsNeverUsedNorRemoved) {
    // As root the programs at these names are nobody's; else the user's own,
    // which must not be reached either: the place is not private.
    const Holder someone = ::geteuid() == 0 ? Holder::Nobody : Holder::Me;
    const std::vector<Squat> squats = {
        {"a folder open to everyone at the folder's name",
         [&](const SharedTmp& t) {
             ::mkdir(t.folder().c_str(), 0777);
             ::chmod(t.folder().c_str(), 0777);
             return std::pair{std::make_unique<Squatter>(t.socket(), someone), t.socket()};
         },
         [](const SharedTmp& t) { return t.folder().string() + " 的权限是 0777，不是 0700"; }},
        {"a plain file at the folder's name",
         [](const SharedTmp& t) {
             std::ofstream(t.folder()) << "x";
             return std::pair{std::unique_ptr<Squatter>(), t.folder()};
         },
         [](const SharedTmp& t) { return t.folder().string() + " 不是文件夹"; }},
        {"a link at the folder's name to a private folder with a program in it",
         [&](const SharedTmp& t) {
             const fs::path elsewhere = t.path() / "elsewhere";
             ::mkdir(elsewhere.c_str(), 0700);
             ::symlink(elsewhere.c_str(), t.folder().c_str());
             return std::pair{std::make_unique<Squatter>(elsewhere / "kavrin.sock", Holder::Me), t.folder()};
         },
         [](const SharedTmp& t) { return t.folder().string() + " 不是文件夹"; }},
        {"a plain file at the socket's name",
         [](const SharedTmp& t) {
             ::mkdir(t.folder().c_str(), 0700);
             std::ofstream(t.socket()) << "x";
             return std::pair{std::unique_ptr<Squatter>(), t.socket()};
         },
         [](const SharedTmp& t) { return t.socket().string() + " 不是套接字"; }},
        {"a runtime folder open to everyone, with a program in it",
         [&](const SharedTmp& t) {
             const fs::path run = t.path() / "run";
             ::mkdir(run.c_str(), 0777);
             ::chmod(run.c_str(), 0777);
             ::setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
             return std::pair{std::make_unique<Squatter>(run / "kavrin.sock", someone), run / "kavrin.sock"};
         },
         [](const SharedTmp& t) { return "$XDG_RUNTIME_DIR：" + (t.path() / "run").string() + " 的权限是 0777"; }},
    };
    squatted(squats);
}

TEST_F(SquatTest, AnotherUsersFolderSocketOrProgramIsNeverUsed) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's folder, socket and program need a second uid: run as root (the owner and "
                        "mode checks are tested without)";
    const std::vector<Squat> squats = {
        {"another user's folder at the folder's name",
         [](const SharedTmp& t) {
             ::mkdir(t.folder().c_str(), 0700);
             EXPECT_EQ(::chown(t.folder().c_str(), kNobody, kNobody), 0);
             return std::pair{std::make_unique<Squatter>(t.socket(), Holder::Nobody), t.folder()};
         },
         [](const SharedTmp& t) { return t.folder().string() + " 属于另一用户（uid 65534）"; }},
        {"another user's socket at the socket's name",
         [](const SharedTmp& t) {
             ::mkdir(t.folder().c_str(), 0700);
             return std::pair{std::make_unique<Squatter>(t.socket(), Holder::NobodyOnNobodysSocket), t.socket()};
         },
         [](const SharedTmp& t) { return t.socket().string() + " 是另一用户（uid 65534）的套接字"; }},
        {"another user listening on a socket of the user's",
         [](const SharedTmp& t) {
             ::mkdir(t.folder().c_str(), 0700);
             return std::pair{std::make_unique<Squatter>(t.socket(), Holder::NobodyOnMySocket), t.socket()};
         },
         [](const SharedTmp& t) { return t.socket().string() + " 由另一用户（uid 65534）监听"; }},
    };
    squatted(squats);
}

// The running program's side: a program of another user that reaches its
// socket (a folder opened up behind its back) is closed without a word, and
// nothing it asks for opens.
TEST_F(HandOffTest, TheRunningProgramClosesAnotherUsersConnectionWithoutAWord) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user's program needs a second uid: run as root";
    SharedTmp tmp;
    ASSERT_FALSE(tmp.path().empty());
    RunningProgram running;
    ASSERT_TRUE(running.ready());
    ASSERT_EQ(::chmod(tmp.folder().c_str(), 0711), 0);
    ASSERT_EQ(::chmod(tmp.socket().c_str(), 0777), 0);
    const auto report = writeFile("secret.cyt", "secret\r\n");
    int got[2];
    ASSERT_EQ(::pipe2(got, O_CLOEXEC), 0);
    std::fflush(stdout);
    std::fflush(stderr);
    const fs::path sock = tmp.socket();
    const pid_t asker = ::fork();
    if (asker == 0) {
        ::close(got[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) _exit(2);
        const int fd = kavrin_shell_test::connectUnix(sock);
        if (fd < 0) {
            writeLine(got[1], std::string("(cannot connect: ") + std::strerror(errno) + ")");
            _exit(3);
        }
        const std::string request = "open " + report.string() + "\n";
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        pollfd p{fd, POLLIN, 0};
        std::string answer = "(none in 3 s)";
        if (::poll(&p, 1, 3000) > 0) {
            char buf[256];
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            // closed with the request unread: a reset, no word either
            const bool closed = n == 0 || (n < 0 && errno == ECONNRESET);
            answer = closed ? "(closed)" : n < 0 ? std::strerror(errno) : std::string(buf, static_cast<std::size_t>(n));
        }
        writeLine(got[1], answer);
        _exit(0);
    }
    ::close(got[1]);
    LineReader said(got[0]);
    EXPECT_EQ(said.next(5000), "(closed)");
    int status = 0;
    ::waitpid(asker, &status, 0);
    EXPECT_EQ(status, 0) << "the asker did not get to ask";
    ::close(got[0]);
    const std::vector<std::string> after = running.said(300);
    EXPECT_TRUE(after.empty()) << after.front();
}

}  // namespace

// Shell integration on a freedesktop system: file types for the user, and
// the hand-off of a file named at a second start to the running program
// over a Unix socket in a folder only the user can enter.
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "fw/app.h"

namespace fw {

namespace {

std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

bool writeIfChanged(const std::filesystem::path& p, const std::string& content) {
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    {
        std::ifstream in(p, std::ios::binary);
        if (in) {
            std::stringstream ss;
            ss << in.rdbuf();
            if (ss.str() == content) return true;
        }
    }
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    return static_cast<bool>(out);
}

using Clock = std::chrono::steady_clock;

// The hand-off protocol, one connection per file: the second start sends
// "open <path>\n"; the running program answers "ok\n" when it can open the
// file, or "no <its message>\n" when it cannot ("no\n" to a request it does
// not understand, "no <app> 正在退出\n" once it is exiting: then the second
// start opens the file itself). The second start acknowledges an answer it
// has taken with "go\n", and only then does the running program open the
// file or show its message; a second start that has given up waiting closes
// the connection instead and opens the file itself, so that one program
// only opens it. A backslash and a line break in a path or a message travel
// as "\\" and "\n". Lines are at most kMaxLine bytes, the newline included
// (a longer message is cut).
constexpr std::size_t kMaxLine = 16384;
// The second start's whole wait: connecting, asking and the answer.
constexpr auto kAnswerTime = std::chrono::milliseconds(3000);
// Connections the running program holds at once; a new one beyond them
// pushes out the unanswered one waiting longest (makeRoomForShellPeer).
constexpr std::size_t kMaxPeers = 64;

bool fillAddress(const std::filesystem::path& p, sockaddr_un& a) {
    std::memset(&a, 0, sizeof a);
    a.sun_family = AF_UNIX;
    std::string s = p.string();
    if (s.empty() || s.size() >= sizeof a.sun_path) return false;
    std::memcpy(a.sun_path, s.c_str(), s.size() + 1);
    return true;
}

std::string lowerTitle() {
    std::string lower = appTitle().empty() ? "app" : appTitle();
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string octal(mode_t m) {
    char b[8];
    std::snprintf(b, sizeof b, "%04o", static_cast<unsigned>(m & 07777));
    return b;
}

// Why dir is no folder only this user can enter, "" when it is one: a
// folder itself (a link to one is not), the user's, and closed to everyone
// else (mode 0700).
std::string privateFolderProblem(const std::filesystem::path& dir) {
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0) return dir.string() + "：" + std::strerror(errno);
    if (!S_ISDIR(st.st_mode)) return dir.string() + " 不是文件夹";
    if (st.st_uid != ::geteuid()) return dir.string() + " 属于另一用户（uid " + std::to_string(st.st_uid) + "）";
    if ((st.st_mode & 0777) != 0700) return dir.string() + " 的权限是 " + octal(st.st_mode) + "，不是 0700";
    return {};
}

std::uint64_t fnv1a(std::string_view s) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Where the hand-off socket is, found again before every use.
struct SocketPlace {
    std::filesystem::path path;   // empty: no hand-off, `problem` says why
    std::string problem;
    std::string passedOver;       // why $XDG_RUNTIME_DIR was not used, when it is set
};

// In $XDG_RUNTIME_DIR when that is a folder only this user can enter and
// the name fits a socket address; else in a folder of the user's own,
// "<app>-<uid>" in $TMPDIR (else /tmp), made here with mode 0700 and
// checked like the runtime folder. A runtime folder passed over names the
// socket there ("<app>-<hash of its path>.sock"), as a session of its own
// has a program of its own. A folder that fails its checks is never used
// and never changed: no hand-off, and `problem` says why.
SocketPlace socketPlace() {
    const std::string app = lowerTitle();
    std::string name = app + ".sock";
    SocketPlace place;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
        const std::filesystem::path dir(run);
        const std::string why = dir.is_absolute() ? privateFolderProblem(dir) : dir.string() + " 不是绝对路径";
        sockaddr_un a;
        if (why.empty() && fillAddress(dir / name, a)) {
            place.path = dir / name;
            return place;
        }
        place.passedOver = why;
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv1a(run)));
        name = app + "-" + hex + ".sock";
    }
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path base = tmp && tmp[0] == '/' ? tmp : "/tmp";
    const std::filesystem::path dir = base / (app + "-" + std::to_string(::geteuid()));
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        place.problem = "无法建立文件夹 " + dir.string() + "：" + std::strerror(errno);
        return place;
    }
    if (std::string why = privateFolderProblem(dir); !why.empty()) {
        place.problem = std::move(why);
        return place;
    }
    sockaddr_un a;
    if (!fillAddress(dir / name, a)) {
        place.problem = (dir / name).string() + " 太长，不能作套接字的地址";
        return place;
    }
    place.path = dir / name;
    return place;
}

// What is at the socket's name: nothing, a socket of this user's, or
// anything else (`why` says what), which is neither used nor removed.
enum class Entry { Nothing, Ours, Foreign };
Entry socketEntry(const std::filesystem::path& p, std::string& why, unsigned long* inode = nullptr) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) {
        if (errno == ENOENT) return Entry::Nothing;
        why = p.string() + "：" + std::strerror(errno);
        return Entry::Foreign;
    }
    if (!S_ISSOCK(st.st_mode)) {
        why = p.string() + " 不是套接字";
        return Entry::Foreign;
    }
    if (st.st_uid != ::geteuid()) {
        why = p.string() + " 是另一用户（uid " + std::to_string(st.st_uid) + "）的套接字";
        return Entry::Foreign;
    }
    if (inode) *inode = static_cast<unsigned long>(st.st_ino);
    return Entry::Ours;
}

// The user of the program at the other end: for a connecting one, who
// connected; for a listening one, who listens.
std::optional<uid_t> peerUid(int fd) {
    ucred c{};
    socklen_t n = sizeof c;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &c, &n) != 0 || n != sizeof c) return std::nullopt;
    return c.uid;
}

bool samePerson(int fd) {
    const std::optional<uid_t> uid = peerUid(fd);
    return uid && *uid == ::geteuid();
}

int msLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 60000));
}

enum class Reach {
    Connected,
    Stale,   // a socket no program listens on
    Busy,    // a program listens but takes no one (stopped, hung): its queue stayed full until the deadline
    Failed,
};

// Connects without ever blocking: a full listening queue is tried again
// until the deadline (a connect that blocked would wait for as long as the
// running program does not accept). fd: the connected socket, non-blocking.
Reach connectBy(const std::filesystem::path& p, Clock::time_point deadline, int& fd) {
    fd = -1;
    sockaddr_un a;
    if (!fillAddress(p, a)) return Reach::Failed;
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s < 0) return Reach::Failed;
    while (true) {
        if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
            fd = s;
            return Reach::Connected;
        }
        const int e = errno;
        if (e == EINTR) continue;
        if (e == EAGAIN && msLeft(deadline) > 0) {
            ::poll(nullptr, 0, std::min(10, msLeft(deadline)));
            continue;
        }
        ::close(s);
        return e == EAGAIN ? Reach::Busy : e == ECONNREFUSED ? Reach::Stale : Reach::Failed;
    }
}

// The whole of s, before the deadline.
bool sendBy(int fd, std::string_view s, Clock::time_point deadline) {
    std::size_t done = 0;
    while (done < s.size()) {
        const ssize_t n = ::send(fd, s.data() + done, s.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        pollfd pf{fd, POLLOUT, 0};
        const int left = msLeft(deadline);
        if (left == 0 || ::poll(&pf, 1, left) <= 0) return false;
    }
    return true;
}

// The whole of s now, or nothing: the running program's lines (a request's
// answer fits the socket's buffer, as nothing else is in it).
bool sendNow(int fd, std::string_view s) { return sendBy(fd, s, Clock::now()); }

// One line, its newline not included: nullopt when none came whole before
// the deadline (the peer closed, went silent or sent too much).
std::optional<std::string> readLineBy(int fd, Clock::time_point deadline) {
    std::string line;
    char buf[512];
    while (line.size() < kMaxLine) {
        const int left = msLeft(deadline);
        if (left == 0) return std::nullopt;
        pollfd pf{fd, POLLIN, 0};
        const int ready = ::poll(&pf, 1, left);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        const ssize_t n = ::recv(fd, buf, std::min(sizeof buf, kMaxLine - line.size()), 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return std::nullopt;
        line.append(buf, static_cast<std::size_t>(n));
        if (std::size_t nl = line.find('\n'); nl != std::string::npos) return line.substr(0, nl);
    }
    return std::nullopt;
}

std::string escapeLine(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

std::optional<std::string> unescapeLine(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i == s.size()) return std::nullopt;
        if (s[i] == '\\') out += '\\';
        else if (s[i] == 'n') out += '\n';
        else return std::nullopt;
    }
    return out;
}

// A message cut to fit an answer line, at a character boundary.
std::string escapedToFit(std::string_view text, std::size_t room) {
    std::string out = escapeLine(text);
    if (out.size() <= room) return out;
    std::size_t cut = room;
    // not inside a UTF-8 sequence, not after the first half of an escape
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    std::size_t slashes = 0;
    while (slashes < cut && out[cut - 1 - slashes] == '\\') ++slashes;
    if (slashes % 2 == 1) --cut;
    out.resize(cut);
    return out;
}

std::string cannotOpen(const std::filesystem::path& p) { return "无法打开文件 " + p.string() + "。"; }

}  // namespace

std::filesystem::path userDataFolder() {
    const char* home = std::getenv("HOME");
    return envOr("XDG_DATA_HOME", std::string(home ? home : "/tmp") + "/.local/share");
}

namespace {

// Earlier versions put the icon into the user's hicolor theme. A theme
// folder there, without the index and cache a theme installs, makes every
// theme look-up of every program (ours too: the menus' icons) check each of
// the theme's folders in it, some tens of thousands of file checks a start.
// That icon, when it is still ours byte for byte, goes again, and with it
// the folders it leaves empty; anything else there stays.
void removeThemeIcon(const std::filesystem::path& base, const FileTypeRegistration& r) {
    const std::filesystem::path hicolor = base / "icons" / "hicolor";
    const std::filesystem::path old = hicolor / "scalable" / "apps" / (r.iconName + ".svg");
    std::ifstream in(old, std::ios::binary);
    if (!in) return;
    std::stringstream held;
    held << in.rdbuf();
    in.close();
    if (held.str() != r.iconSvg) return;
    std::error_code ec;
    std::filesystem::remove(old, ec);
    // remove() takes a folder only when it is empty
    for (const std::filesystem::path& dir : {old.parent_path(), old.parent_path().parent_path(), hicolor})
        if (std::filesystem::is_directory(dir, ec) && std::filesystem::is_empty(dir, ec)) std::filesystem::remove(dir, ec);
}

}  // namespace

std::string mimeTypeName(const FileTypeRegistration& r) {
    std::string id = r.typeId;
    for (char& c : id) c = c == '.' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "application/x-" + id;
}

bool registerFileTypes(const FileTypeRegistration& r) {
    std::filesystem::path base = userDataFolder();
    std::string mime = mimeTypeName(r);
    std::string lower = r.appName;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                      "  <mime-type type=\"" + mime + "\">\n"
                      "    <comment>" + r.typeName + "</comment>\n";
    for (const auto& e : r.extensions) xml += "    <glob pattern=\"*." + e + "\"/>\n";
    xml += "  </mime-type>\n</mime-info>\n";

    std::string desktop = "[Desktop Entry]\nType=Application\nName=" + r.appName + "\nComment=" + r.typeName +
                          "\nExec=\"" + r.program.string() + "\" %F\nMimeType=" + mime +
                          ";\nTerminal=false\nCategories=Science;Engineering;\n";
    bool ok = writeIfChanged(base / "mime" / "packages" / (lower + ".xml"), xml);
    if (!r.iconName.empty() && !r.iconSvg.empty()) {
        // The program's own file, named by its path: nothing in the user's icon theme.
        const std::filesystem::path icon = base / lower / (r.iconName + ".svg");
        ok = writeIfChanged(icon, r.iconSvg) && ok;
        desktop += "Icon=" + escapeLine(icon.string()) + "\n";   // a desktop entry escapes \\ and \n alike
        removeThemeIcon(base, r);
    } else if (!r.iconName.empty()) {
        desktop += "Icon=" + r.iconName + "\n";
    }
    return writeIfChanged(base / "applications" / (lower + ".desktop"), desktop) && ok;
}

void App::SetAppIcon(std::string name, std::string svg) {
    m_iconName = std::move(name);
    m_iconSvg = std::move(svg);
}

void App::RegisterShellFileTypes(bool /*compat*/) {
    if (!m_template) return;
    const DocStrings& s = m_template->strings();
    FileTypeRegistration r;
    r.typeId = s.fileTypeId;
    r.typeName = s.fileTypeName;
    r.appName = appTitle();
    std::string ext = s.filterExt;   // ".cyt;*.tng;*.cwt;*.cxt"
    std::size_t start = 0;
    while (start <= ext.size()) {
        std::size_t semi = ext.find(';', start);
        std::string one = ext.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
        while (!one.empty() && (one.front() == '*' || one.front() == '.')) one.erase(0, 1);
        if (!one.empty()) r.extensions.push_back(one);
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    std::error_code ec;
    r.program = std::filesystem::read_symlink("/proc/self/exe", ec);
    r.iconName = m_iconName;
    r.iconSvg = m_iconSvg;
    registerFileTypes(r);
}

std::string App::exitingMessage() { return appTitle() + " 正在退出"; }

// A line about the hand-off on standard error, once per program.
void App::sayAboutHandOff(const std::string& line) {
    if (std::find(m_saidAboutHandOff.begin(), m_saidAboutHandOff.end(), line) != m_saidAboutHandOff.end()) return;
    m_saidAboutHandOff.push_back(line);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

// The socket's place, its checks said when they fail: empty when none.
std::filesystem::path App::checkedSocketPath() {
    const SocketPlace place = socketPlace();
    if (!place.passedOver.empty())
        sayAboutHandOff(appTitle() + " 交接报告不用 $XDG_RUNTIME_DIR：" + place.passedOver + "。");
    if (place.path.empty()) {
        sayAboutHandOff(appTitle() + " 不交接报告：" + place.problem + "。");
        return {};
    }
    m_socketPath = place.path;
    return place.path;
}

void App::EnableShellOpen() {
    if (m_listenFd >= 0) return;
    const std::filesystem::path path = checkedSocketPath();
    if (path.empty()) return;
    std::string why;
    switch (socketEntry(path, why)) {
    case Entry::Foreign:
        sayAboutHandOff(appTitle() + " 不交接报告：" + why + "。");
        return;
    case Entry::Ours: {
        int fd = -1;
        const Reach r = connectBy(path, Clock::now(), fd);
        if (fd >= 0) {
            if (!samePerson(fd))
                sayAboutHandOff(appTitle() + " 不交接报告：" + path.string() + " 由另一用户监听。");
            ::close(fd);
        }
        if (r != Reach::Stale) return;   // a program runs already (busy or not), or may: left alone
        ::unlink(path.c_str());          // left over from a program that ended abruptly
        break;
    }
    case Entry::Nothing: break;
    }
    sockaddr_un a;
    if (!fillAddress(path, a)) return;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return;
    // Another program starting at the same moment binds first: then this
    // one does not listen (its bind fails), and nothing of the other's is removed.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return;
    }
    if (::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 8) != 0 || socketEntry(path, why, &m_socketInode) != Entry::Ours) {
        ::unlink(path.c_str());
        ::close(fd);
        return;
    }
    m_listenFd = fd;
    if (AppBackend* b = appBackend()) b->watchFd(fd, [this] { acceptShellPeers(); });
}

void App::closeShellOpen() {
    while (!m_peers.empty()) dropShellPeer(m_peers.front().fd);
    if (m_listenFd < 0) return;
    if (AppBackend* b = appBackend()) b->unwatchFd(m_listenFd);
    ::close(m_listenFd);
    m_listenFd = -1;
    // Only the socket this program made: a program started after a stale
    // one may have put its own there.
    std::string why;
    unsigned long inode = 0;
    if (socketEntry(m_socketPath, why, &inode) == Entry::Ours && inode == m_socketInode) ::unlink(m_socketPath.c_str());
}

HandOver App::handOver(const std::filesystem::path& p) {
    if (m_listenFd >= 0) return {};   // we are the running program
    const auto deadline = Clock::now() + kAnswerTime;
    const std::filesystem::path path = checkedSocketPath();
    if (path.empty()) return {};
    std::string why;
    switch (socketEntry(path, why)) {
    case Entry::Nothing: return {};
    case Entry::Foreign: sayAboutHandOff(appTitle() + " 不交接报告：" + why + "。"); return {};
    case Entry::Ours: break;
    }
    int fd = -1;
    if (connectBy(path, deadline, fd) != Reach::Connected) return {};
    if (const std::optional<uid_t> uid = peerUid(fd); !uid || *uid != ::geteuid()) {
        sayAboutHandOff(appTitle() + " 不交接报告：" + path.string() + " 由另一用户（uid " +
                        (uid ? std::to_string(*uid) : std::string("?")) + "）监听。");
        ::close(fd);
        return {};
    }
    HandOver h;
    const std::string request = "open " + escapeLine(normalisedPath(p).string()) + "\n";
    if (request.size() <= kMaxLine && sendBy(fd, request, deadline)) {
        const std::optional<std::string> answer = readLineBy(fd, deadline);
        if (answer == "ok") {
            h.answer = HandOver::Answer::Opened;
        } else if (answer && answer->rfind("no ", 0) == 0) {
            std::optional<std::string> reason = unescapeLine(std::string_view(*answer).substr(3));
            if (reason && !reason->empty() && *reason != exitingMessage()) {
                h.answer = HandOver::Answer::Refused;
                h.reason = std::move(*reason);
            }
        }
        // The running program acts on an answer only once it is
        // acknowledged: one that cannot be is left to this start.
        if (h.answer != HandOver::Answer::None && !sendNow(fd, "go\n")) h = {};
    }
    ::close(fd);   // unanswered: the running program, should it still answer, opens nothing
    return h;
}

void App::pollShellOpen() {
    acceptShellPeers();
    std::vector<int> fds;
    for (const ShellPeer& p : m_peers) fds.push_back(p.fd);
    for (int fd : fds) serveShellPeer(fd);
}

void App::acceptShellPeers() {
    while (m_listenFd >= 0) {
        const int c = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (c < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            // Out of descriptors: a connection gives way, else the
            // listening socket would stay readable for nothing.
            if ((errno == EMFILE || errno == ENFILE) && makeRoomForShellPeer()) continue;
            return;
        }
        // A program of another user is closed without a word.
        if (!samePerson(c)) {
            ::close(c);
            continue;
        }
        // Every connection held is answered and awaits its acknowledgement:
        // the new one is closed unanswered, and its sender opens its file itself.
        if (m_peers.size() >= kMaxPeers && !makeRoomForShellPeer()) {
            ::close(c);
            continue;
        }
        ShellPeer peer;
        peer.fd = c;
        m_peers.push_back(std::move(peer));
        if (AppBackend* b = appBackend()) b->watchFd(c, [this, c] { serveShellPeer(c); });
    }
}

// Room for one more connection. What has come on the answered connections
// is read first: an acknowledgement there is acted on, a sender gone is let
// go. Else the unanswered connection waiting longest gives way (its sender,
// told nothing, opens its file itself). An answered connection still
// waiting for its acknowledgement is never closed: its sender has been told
// "ok" or "no" and acts on it. False when nothing could give way.
bool App::makeRoomForShellPeer() {
    const std::size_t held = m_peers.size();
    std::vector<int> answered;
    for (const ShellPeer& p : m_peers)
        if (p.answered) answered.push_back(p.fd);
    for (int fd : answered) serveShellPeer(fd);
    if (m_peers.size() < held) return true;
    const auto oldest = std::find_if(m_peers.begin(), m_peers.end(), [](const ShellPeer& p) { return !p.answered; });
    if (oldest == m_peers.end()) return false;
    dropShellPeer(oldest->fd);
    return true;
}

void App::dropShellPeer(int fd) {
    auto it = std::find_if(m_peers.begin(), m_peers.end(), [fd](const ShellPeer& p) { return p.fd == fd; });
    if (it == m_peers.end()) return;
    if (AppBackend* b = appBackend()) b->unwatchFd(fd);
    ::close(fd);
    m_peers.erase(it);
}

// Reads what has come on a connection, as it comes: a line is handled once
// whole, a connection that sends nothing costs nothing.
void App::serveShellPeer(int fd) {
    char buf[4096];
    while (true) {
        auto it = std::find_if(m_peers.begin(), m_peers.end(), [fd](const ShellPeer& p) { return p.fd == fd; });
        if (it == m_peers.end()) return;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;   // the rest comes later
        if (n <= 0) {
            // Gone: a request not whole is refused, an answer not
            // acknowledged (its sender gave up waiting) is dropped.
            if (!it->answered) sendNow(fd, "no\n");
            dropShellPeer(fd);
            return;
        }
        it->in.append(buf, static_cast<std::size_t>(n));
        for (std::size_t nl; it->in.size() > 0 && (nl = it->in.find('\n')) != std::string::npos;) {
            std::string line = it->in.substr(0, nl);
            it->in.erase(0, nl + 1);
            if (nl + 1 > kMaxLine) {   // longer than any request
                if (!it->answered) sendNow(fd, "no\n");
                dropShellPeer(fd);
                return;
            }
            if (!takeShellLine(*it, line)) return;   // dropped (and acted on)
        }
        if (it->in.size() >= (it->answered ? 3 : kMaxLine)) {   // no line fits there
            if (!it->answered) sendNow(fd, "no\n");
            dropShellPeer(fd);
            return;
        }
    }
}

// A whole line of a connection: true while the connection stays.
bool App::takeShellLine(ShellPeer& peer, const std::string& line) {
    const int fd = peer.fd;
    if (peer.answered) {   // the acknowledgement, and the connection's end
        const std::string path = peer.path, refusal = peer.refusal;
        dropShellPeer(fd);
        if (line == "go") actOnHandOver(path, refusal);
        return false;
    }
    std::optional<std::string> path;
    if (line.rfind("open ", 0) == 0) path = unescapeLine(std::string_view(line).substr(5));
    if (!path || path->empty()) {
        sendNow(fd, "no\n");
        dropShellPeer(fd);
        return false;
    }
    if (m_exiting || m_exited) {
        sendNow(fd, "no " + escapeLine(exitingMessage()) + "\n");
        dropShellPeer(fd);
        return false;
    }
    // Answered as opening it would answer, without opening it yet.
    const std::filesystem::path file = normalisedPath(*path);
    std::string refusal;
    if (!m_template) {
        refusal = cannotOpen(file);
    } else if (!m_template->findDocument(file)) {
        Document probe;
        if (!probe.OnOpenDocument(file)) refusal = probe.openError().empty() ? cannotOpen(file) : probe.openError();
    }
    if (!sendNow(fd, refusal.empty() ? std::string("ok\n") : "no " + escapedToFit(refusal, kMaxLine - 4) + "\n")) {
        dropShellPeer(fd);
        return false;
    }
    peer.answered = true;
    peer.path = file.string();
    peer.refusal = std::move(refusal);
    return true;
}

// A request acknowledged: the frame comes to the front with the file's
// window active, a new one or the one that shows it already; or it shows
// why it cannot, as it answered (the user who double-clicked a report in a
// file manager sees no terminal).
void App::actOnHandOver(const std::string& path, const std::string& refusal) {
    if (m_frame) m_frame->BringToFront();
    if (!refusal.empty()) {
        refuseHandedOver(refusal);
        return;
    }
    auto opened = openDocument(path);
    if (!opened) refuseHandedOver(opened.error().empty() ? cannotOpen(path) : opened.error());
}

// The message of a refused hand-off: shown from the message loop once the
// handling of the request has returned, each after the one before has been
// answered, never one inside another.
void App::refuseHandedOver(std::string why) {
    m_refusals.push_back(std::move(why));
    if (m_refusalsPosted || m_showingRefusals) return;   // the one up now is followed by it
    m_refusalsPosted = true;
    std::weak_ptr<int> alive = m_alive;
    auto show = [this, alive] {
        if (alive.expired()) return;
        m_refusalsPosted = false;
        showRefusals();
    };
    AppBackend* b = appBackend();
    if (!b || !b->post(show)) show();
}

void App::showRefusals() {
    if (m_showingRefusals) return;
    m_showingRefusals = true;
    std::weak_ptr<int> alive = m_alive;
    while (!m_refusals.empty()) {
        const std::string why = std::move(m_refusals.front());
        m_refusals.pop_front();
        MessageBox(why, {}, MB_OK | MB_ICONEXCLAMATION);
        if (alive.expired()) return;
    }
    m_showingRefusals = false;
}

}  // namespace fw

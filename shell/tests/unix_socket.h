// Unix sockets for the hand-off tests: the address of a path, and a plain
// blocking connection to it (a peer as simple as the tests need).
#pragma once
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace kavrin_shell_test {

// The address of the socket at p (a path that fits an address).
inline sockaddr_un unixAddress(const std::filesystem::path& p) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::memcpy(a.sun_path, p.c_str(), std::min(p.string().size() + 1, sizeof a.sun_path - 1));
    return a;
}

// A socket connected to the one at p, or -1 (errno says why).
inline int connectUnix(const std::filesystem::path& p) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un a = unixAddress(p);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) return fd;
    if (fd >= 0) {
        const int e = errno;
        ::close(fd);
        errno = e;
    }
    return -1;
}

}  // namespace kavrin_shell_test

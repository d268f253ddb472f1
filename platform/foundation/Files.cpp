/*
 * Thin wrappers over the POSIX file calls that report failure through false or nullopt instead of
 * throwing. writeFile overwrites in place, while writeFileAtomically fills a temporary file beside
 * the target and renames it over, so readers see either the old contents or the new. Both share
 * writeAll and modeFor.
 */
#include "platform/foundation/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "platform/foundation/Settings.h"

namespace {

// The process's umask still narrows these modes.
mode_t modeFor(FileAccess access) {
    return access == FileAccess::OwnerOnly ? 0600 : 0666;
}

std::string parentOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// write() may take only part of the bytes, so the loop goes on with the rest, and tries again when
// a signal interrupts it.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// The rename is only durable once the folder's entry is on the disk too.
void syncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure here is not reported: the rename has already taken place.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A new file in the target's folder (a rename only replaces atomically within one file system), made with
// the permissions the target is to have so that it never exists with wider ones.
int createTemporaryBeside(const std::string& path, FileAccess access, std::string& temporary) {
    // Atomic, so threads of one process get different names; the process number separates
    // processes.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path + ".~" + std::to_string(::getpid()) + "." + std::to_string(counter++);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modeFor(access));
        // Only a name already taken, such as a leftover, is worth another try; other errors would
        // repeat.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

std::string documentsDirectory() {
    const std::string documents = Settings::current().dataDirectory + "/Documents";
    createDirectoryWithParents(documents);
    return documents;
}

bool fileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool createDirectory(const std::string& path) {
    // Unlike createDirectoryWithParents, this gives false when the folder already exists.
    return ::mkdir(path.c_str(), 0777) == 0;
}

bool createDirectoryWithParents(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    const std::string parent = parentOf(path);
    // "/" and "." are their own parents, which ends the recursion.
    if (parent != path && !createDirectoryWithParents(parent)) return false;
    // EEXIST is accepted because another program may have made the folder since the stat above.
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

std::optional<std::string> readFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string contents;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (count == 0) break;
        contents.append(buffer, static_cast<size_t>(count));
    }
    ::close(fd);
    // An empty file gives an empty text, distinct from nullopt.
    return contents;
}

bool writeFile(const std::string& path, std::string_view bytes, FileAccess access) {
    // The mode applies only to a new file; an existing one keeps its permissions.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, modeFor(access));
    if (fd < 0) return false;
    const bool written = writeAll(fd, bytes);
    // close() comes first so that it runs even after a failed write; it can also report a late
    // write error.
    return ::close(fd) == 0 && written;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, FileAccess access) {
    std::string temporary;
    const int fd = createTemporaryBeside(path, access, temporary);
    if (fd < 0) return false;
    // The contents must be on the disk before the rename, or a crash could leave the target's name
    // on an incomplete file.
    bool done = writeAll(fd, bytes) && ::fsync(fd) == 0;
    done = ::close(fd) == 0 && done;
    done = done && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!done) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectory(parentOf(path));
    return true;
}

/*
 * Replaces whole files through a temporary neighbour and reads whole files under a size cap. A
 * write goes in a fixed order: parent folders, temporary file, bytes, fsync, close, rename, folder
 * sync; a failure before the rename leaves the target as it was. A read opens first and then
 * examines the open descriptor, so type and size belong to the very file being read. The temporary
 * name depends only on the target, so two writes to one target must not overlap.
 */
#include "platform/AtomicFile.h"

#include "platform/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// write() may take fewer bytes than offered, so the loop moves on by what was taken: if 6 of 10 go
// out, the next call offers the last 4. Empty input succeeds without a call.
bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The rename is recorded in the folder, which needs its own fsync to survive a power cut. The new
// content is already in place by then, so a failure here is not reported.
void syncFolder(const std::filesystem::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool AtomicFile::write(const std::filesystem::path& target, std::string_view bytes) {
    std::error_code ec;
    auto dir = target.parent_path();
    if (!dir.empty()) {
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            Log::line("[Storage] cannot create folder ", dir.string(), ": ", ec.message());
            return false;
        }
    }
    // One fixed temporary name per target: a write cut short by a crash leaves at most one
    // stale temporary file, which the next write removes. The file is always created anew, so
    // a link planted under that name is removed, never written through.
    auto temp = target;
    // Staying in the target's folder keeps the rename within one file system, where it is atomic.
    temp += ".writing";
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temp.c_str(), flags, 0644);
    if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0) {
        fd = ::open(temp.c_str(), flags, 0644);
    }
    if (fd < 0) {
        Log::line("[Storage] cannot write ", target.string(), ": ", std::strerror(errno));
        return false;
    }
    // The content must reach the disk before the rename, or a crash could leave the target's name
    // on incomplete data.
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved at once, because close() may overwrite errno before the log line uses it.
    int err = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        Log::line("[Storage] cannot write ", target.string(), ": ", std::strerror(err));
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        Log::line("[Storage] cannot replace ", target.string(), ": ", std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(dir.empty() ? std::filesystem::path(".") : dir);
    return true;
}

std::optional<std::string> AtomicFile::read(const std::filesystem::path& path, std::size_t maxBytes,
                                            ReadError* error) {
    auto fail = [error](ReadError why) -> std::optional<std::string> {
        if (error != nullptr) {
            *error = why;
        }
        return std::nullopt;
    };
    // Non-blocking, so that a pipe or a device under a file's name cannot stall the game.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return fail(ReadError::Missing);
        }
        Log::line("[Storage] cannot read ", path.string(), ": ", std::strerror(errno));
        return fail(ReadError::Unreadable);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Log::line("[Storage] ", path.string(), ": not a regular file");
        return fail(ReadError::NotRegular);
    }
    auto size = static_cast<std::size_t>(st.st_size);
    if (size > maxBytes) {
        ::close(fd);
        Log::line("[Storage] ", path.string(), ": ", size, " bytes, over the cap of ", maxBytes);
        return fail(ReadError::TooLarge);
    }
    std::string out;
    out.reserve(size);
    char buf[65536];
    // Reads to the end of the file instead of relying on the size seen earlier, which may have
    // changed.
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            int err = errno;
            ::close(fd);
            Log::line("[Storage] cannot read ", path.string(), ": ", std::strerror(err));
            return fail(ReadError::Unreadable);
        }
        if (n == 0) {
            break;
        }
        // Subtracting avoids an overflow when the cap is kNoCap. With a cap of 100 and 90 bytes
        // held, 10 more are accepted and 11 refused.
        if (static_cast<std::size_t>(n) > maxBytes - out.size()) {
            ::close(fd); // grew while being read
            Log::line("[Storage] ", path.string(), ": over the cap of ", maxBytes, " bytes");
            return fail(ReadError::TooLarge);
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (error != nullptr) {
        *error = ReadError::None;
    }
    return out;
}

} // namespace platform

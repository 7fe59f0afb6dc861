/*
 * Reads or writes a whole file through POSIX calls and turns each failure into the run-time
 * library's exception. A small descriptor holder closes the file on every exit path, including a
 * throw, and the write also reports a failed final close.
 */
#include "filestream.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }
    // A close that fails can mean bytes were not stored (NFS, quotas).
    bool close()
    {
        // The holder forgets the descriptor before the call, so the destructor never closes it a
        // second time, even when this close fails.
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

AnsiString fileError(const char *what, const AnsiString &path, int error)
{
    return AnsiString(what) + " \"" + ExpandFileName(path) + "\". " + SysErrorMessage(error);
}
} // namespace

AnsiString ReadWholeFile(const AnsiString &path)
{
    // O_CLOEXEC keeps the descriptor out of any program this process starts while the file is
    // open.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        throw EFOpenError(fileError("Cannot open file", path, errno));
    struct stat st;
    AnsiString bytes;
    // Only a regular file's size is worth reserving for; a pipe or special file can report 0 and
    // still have bytes, which the loop reads anyway.
    if (::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            // A read cut short by a signal is simply tried again.
            if (errno == EINTR)
                continue;
            // A directory opens but cannot be read.
            throw EFOpenError(fileError("Cannot open file", path, errno));
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
}

void WriteWholeFile(const AnsiString &path, const AnsiString &bytes)
{
    WriteWholeFile(path, bytes.data(), bytes.size());
}

void WriteWholeFile(const AnsiString &path, const char *data, size_t size)
{
    // O_TRUNC empties an existing file in place, so its owner and permissions stay; 0666 applies
    // only to a new file.
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.get() < 0)
        throw EFCreateError(fileError("Cannot create file", path, errno));
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd.get(), data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that stores nothing would otherwise loop for ever, so it counts as a failure
        // like an error.
        if (n <= 0)
            throw EWriteError("Stream write error");
        done += static_cast<size_t>(n);
    }
    if (!fd.close())
        throw EWriteError("Stream write error");
}

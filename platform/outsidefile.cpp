/*
 * Reads a file named from outside the program through POSIX calls on one descriptor, so the kind
 * check and the reads concern the same opened file. The buffer grows in 64 KiB steps up to the
 * bound plus one byte.
 */
#include "outsidefile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillo {

namespace {

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

OutsideFile ReadOutsideFile(const QString &path, qint64 maxBytes)
{
    OutsideFile result;
    if (path.isEmpty()) {
        result.errorString = QStringLiteral("No file name");
        return result;
    }
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do {
        // The open is retried while a signal interrupts it; on failure the status stays
        // CannotOpen.
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        result.errorString = errnoText(errno);
        return result;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        result.status = OutsideFile::NotRegularFile;
        result.errorString = QStringLiteral("Not a regular file");
        return result;
    }

    // One byte beyond the bound tells whether the file goes on. The size
    // measured is only a first guess: the file may grow while it is read.
    const qint64 limit = qBound<qint64>(0, maxBytes, std::numeric_limits<qint64>::max() - 1) + 1;
    // The buffer starts at the measured size plus one, capped at the limit, so a 100-byte file
    // with maxBytes 1000 gets 101 bytes.
    result.bytes.resize(qsizetype(qMin<qint64>(limit, qint64(info.st_size) + 1)));
    qint64 done = 0;
    while (done < limit) {
        if (done == result.bytes.size())
            result.bytes.resize(qsizetype(qMin<qint64>(limit, done + 65536)));
        const ssize_t n = ::read(fd, result.bytes.data() + done, size_t(result.bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            result.status = OutsideFile::ReadFailed;
            result.errorString = errnoText(errno);
            result.bytes.clear();
            ::close(fd);
            return result;
        }
        if (n == 0)
            break;
        done += n;
    }
    ::close(fd);
    // Reaching the limit proves there is a byte beyond the bound. That byte is dropped, so
    // maxBytes 10 on a 20-byte file gives 10 bytes with more set.
    result.more = done == limit;
    result.bytes.resize(qsizetype(qMin(done, limit - 1)));
    result.status = OutsideFile::Read;
    return result;
}

} // namespace quillo

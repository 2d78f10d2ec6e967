#include "textfile.h"

#include "windows1252.h"

#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillo {

namespace {

QString systemError(int error)
{
    return qt_error_string(error);
}

QString sizeText(qint64 bytes)
{
    constexpr qint64 kMiB = 1024 * 1024;
    if (bytes >= kMiB && bytes % kMiB == 0)
        return QStringLiteral("%1 MB").arg(bytes / kMiB);
    return QStringLiteral("%1 bytes").arg(bytes);
}

// Closes the descriptor when it goes.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

bool ReadWholeFile(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *reason)
{
    bytes->clear();
    // Without O_NONBLOCK opening a pipe would wait for a writer.
    const QByteArray name = QFile::encodeName(path);
    Descriptor file{name.isEmpty() ? -1 : ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) {
        *reason = QStringLiteral("The file could not be opened (%1)").arg(systemError(name.isEmpty() ? ENOENT : errno));
        return false;
    }
    struct stat info;
    if (::fstat(file.fd, &info) != 0) {
        *reason = QStringLiteral("The file could not be read (%1)").arg(systemError(errno));
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        *reason = QStringLiteral("This is not a file but a folder, a device or a pipe");
        return false;
    }
    if (info.st_size > maxBytes) {
        *reason = QStringLiteral("The file is larger than %1").arg(sizeText(maxBytes));
        return false;
    }
    // The file may grow while it is read: one byte more than allowed tells.
    bytes->resize(qsizetype(info.st_size) + 1);
    qsizetype done = 0;
    for (;;) {
        if (done == bytes->size()) {
            if (done > maxBytes)
                break;
            bytes->resize(qMin<qint64>(maxBytes + 1, qint64(done) * 2 + 4096));
        }
        const ssize_t n = ::read(file.fd, bytes->data() + done, size_t(bytes->size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *reason = QStringLiteral("The file could not be read (%1)").arg(systemError(errno));
            bytes->clear();
            return false;
        }
        if (n == 0)
            break;
        done += n;
    }
    if (done > maxBytes) {
        *reason = QStringLiteral("The file is larger than %1").arg(sizeText(maxBytes));
        bytes->clear();
        return false;
    }
    bytes->truncate(done);
    return true;
}

QString DecodeText(QByteArrayView bytes)
{
    // Stateless: a sequence cut off at the end counts as invalid too.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return FromWindows1252(bytes.data(), bytes.size());
}

qsizetype TextLines::nextBreak()
{
    // Qt's searches for one character are vectorised; a text of one kind
    // of line end is searched through once for the other kind.
    const qsizetype size = m_text.size();
    if (m_nextCr < m_pos) {
        m_nextCr = m_text.indexOf(u'\r', m_pos);
        if (m_nextCr < 0)
            m_nextCr = size;
    }
    if (m_nextLf < m_pos) {
        m_nextLf = m_text.indexOf(u'\n', m_pos);
        if (m_nextLf < 0)
            m_nextLf = size;
    }
    return qMin(m_nextCr, m_nextLf);
}

QStringView TextLines::next()
{
    const qsizetype end = nextBreak();
    const QStringView line = m_text.sliced(m_pos, end - m_pos);
    m_pos = end;
    if (m_pos < m_text.size()) {
        const bool crlf = m_text[m_pos] == u'\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'\n';
        m_pos += crlf ? 2 : 1;
    }
    ++m_lineNumber;
    return line;
}

} // namespace quillo

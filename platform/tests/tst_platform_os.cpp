// The services that touch the operating system for real: the single-instance
// lock (across processes) and the desktop file-type association.

#include "filetypes.h"
#include "icopng.h"
#include "scriptedprompts.h"
#include "singleinstance.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <QtEndian>

#include <cstdio>
#include <memory>
#include <optional>

#include <pwd.h>
#include <unistd.h>

using namespace quillo;

namespace {

// ---------------------------------------------------------------------------
// Helpers

// Sets an environment variable for a scope and puts the old value back.
class EnvGuard {
public:
    EnvGuard(const char *name, const QByteArray &value)
        : m_name(name)
    {
        if (qEnvironmentVariableIsSet(name))
            m_old = qgetenv(name);
        qputenv(name, value);
    }
    ~EnvGuard()
    {
        if (m_old)
            qputenv(m_name, *m_old);
        else
            qunsetenv(m_name);
    }
    EnvGuard(const EnvGuard &) = delete;
    EnvGuard &operator=(const EnvGuard &) = delete;

private:
    const char *m_name;
    std::optional<QByteArray> m_old;
};

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// This test program started as a second process that takes the lock of a
// folder, reports "locked" or "refused" on one line and keeps the lock until
// its input is closed (or it is killed).
const char kHoldLockSwitch[] = "--hold-lock";

int holdLockMain(const QString &folder)
{
    SingleInstance instance(folder);
    std::fputs(instance.tryLock() ? "locked\n" : "refused\n", stdout);
    std::fflush(stdout);
    while (std::fgetc(stdin) != EOF) {
    }
    return 0;
}

class LockHolder {
public:
    explicit LockHolder(const QString &folder)
    {
        m_process.setProgram(QCoreApplication::applicationFilePath());
        m_process.setArguments({QString::fromLatin1(kHoldLockSwitch), folder});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
    }
    ~LockHolder()
    {
        if (m_process.state() != QProcess::NotRunning)
            kill();
    }
    // The helper's one-line report.
    QByteArray answer()
    {
        while (!m_process.canReadLine() && m_process.waitForReadyRead(30000)) {
        }
        return m_process.readLine().trimmed();
    }
    // Lets the helper end normally, giving the lock back.
    bool release()
    {
        m_process.closeWriteChannel();
        return m_process.waitForFinished(30000) && m_process.exitStatus() == QProcess::NormalExit
            && m_process.exitCode() == 0;
    }
    // Ends the helper at once (SIGKILL), leaving its lock file behind.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(30000);
    }

private:
    QProcess m_process;
};

// ---------------------------------------------------------------------------
// Icon fixtures: a Windows icon file written from pictures, so each test
// states the picture it means and the file is derived from it.

enum class IcoKind {
    Alpha32,    // 32-bit colour with alpha channel, plus mask
    MaskOnly32, // 32-bit colour with an empty alpha channel; the mask decides
    Rgb24,      // 24-bit colour and mask
    Indexed,    // palette of 2, 16 or 256 colours (bpp 1, 4, 8) and mask
};

void put16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// The bitmap of one picture. In Indexed pictures every opaque colour goes
// into the palette; transparent pixels (alpha 0) only set the mask.
QByteArray iconBitmap(const QImage &picture, IcoKind kind, int bpp)
{
    const QImage img = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width();
    const int h = img.height();
    QList<QRgb> palette;
    if (kind == IcoKind::Indexed) {
        palette.append(qRgb(0, 0, 0));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (qAlpha(img.pixel(x, y)) != 0 && !palette.contains(img.pixel(x, y) | 0xff000000))
                    palette.append(img.pixel(x, y) | 0xff000000);
        if (palette.size() > (1 << bpp))
            qFatal("icon fixture: %d colours do not fit %d bits per pixel", int(palette.size()), bpp);
    }

    QByteArray out;
    put32(out, 40);
    put32(out, quint32(w));
    put32(out, quint32(h * 2));
    put16(out, 1);
    put16(out, quint16(bpp));
    for (int i = 0; i < 6; ++i)
        put32(out, 0); // no compression, sizes and palette length left to the reader
    for (const QRgb c : palette) {
        out.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append('\0');
    }
    for (int i = palette.size(); kind == IcoKind::Indexed && i < (1 << bpp); ++i)
        put32(out, 0);

    const int colorStride = (w * bpp + 31) / 32 * 4;
    const int maskStride = (w + 31) / 32 * 4;
    QByteArray colors(colorStride * h, '\0');
    QByteArray mask(maskStride * h, '\0');
    for (int y = 0; y < h; ++y) {
        const int row = h - 1 - y; // bottom row first
        for (int x = 0; x < w; ++x) {
            const QRgb c = img.pixel(x, y);
            char *px = colors.data() + row * colorStride;
            if (kind == IcoKind::Indexed) {
                const int index = qAlpha(c) ? int(palette.indexOf(c | 0xff000000)) : 0;
                const int bit = x * bpp;
                px[bit / 8] = char(quint8(px[bit / 8]) | (index << (8 - bpp - bit % 8)));
            } else {
                char *p = px + x * (bpp / 8);
                p[0] = char(qBlue(c));
                p[1] = char(qGreen(c));
                p[2] = char(qRed(c));
                if (bpp == 32)
                    p[3] = kind == IcoKind::Alpha32 ? char(qAlpha(c)) : '\0';
            }
            if (qAlpha(c) == 0)
                mask[row * maskStride + x / 8] = char(quint8(mask[row * maskStride + x / 8]) | (0x80 >> (x % 8)));
        }
    }
    return out + colors + mask;
}

// An icon file holding the given pictures (bitmaps or PNG files).
QByteArray iconFile(const QList<QByteArray> &images, const QList<QSize> &sizes)
{
    QByteArray out;
    put16(out, 0);
    put16(out, 1);
    put16(out, quint16(images.size()));
    quint32 offset = quint32(6 + 16 * images.size());
    for (int i = 0; i < images.size(); ++i) {
        const QByteArray &image = images[i];
        const bool bitmap = image.size() >= 16 && !image.startsWith("\x89PNG");
        out.append(char(sizes[i].width() & 0xff)).append(char(sizes[i].height() & 0xff));
        out.append('\0').append('\0');
        put16(out, 1);
        put16(out, bitmap ? qFromLittleEndian<quint16>(image.constData() + 14) : 32);
        put32(out, quint32(images[i].size()));
        put32(out, offset);
        offset += quint32(images[i].size());
    }
    for (const QByteArray &image : images)
        out += image;
    return out;
}

QByteArray iconFile(const QImage &picture, IcoKind kind, int bpp)
{
    return iconFile({iconBitmap(picture, kind, bpp)}, {picture.size()});
}

QByteArray pngBytes(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// A picture whose every pixel differs: colour from the position, and some
// transparent pixels (fully transparent unless partial alpha is asked for).
QImage testPicture(int w, int h, bool partialAlpha, int colours = 0)
{
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            QRgb c = colours ? QList<QRgb>{0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff, 0xff808000,
                                           0xff008080, 0xff800080, 0xff101010}[(x + 2 * y) % colours]
                             : qRgba(x * 40 % 256, y * 60 % 256, (x * y * 13 + 7) % 256, 255);
            if ((x + y) % 3 == 2)
                c = partialAlpha ? qRgba(qRed(c), qGreen(c), qBlue(c), 40 + x * 10) : qRgba(0, 0, 0, 0);
            img.setPixel(x, y, c);
        }
    }
    return img;
}

// Compares pixels as seen on screen: equal alpha, and equal colour where
// anything shows. With a tolerance, colours are compared premultiplied by
// their alpha, as readers that keep them so return them.
bool samePicture(const QImage &actualImage, const QImage &expectedImage, QString *why, int tolerance = 0)
{
    const auto near = [tolerance](QRgb a, QRgb e) {
        if (tolerance == 0)
            return (a & 0xffffff) == (e & 0xffffff);
        a = qPremultiply(a);
        e = qPremultiply(e);
        return qAbs(qRed(a) - qRed(e)) <= tolerance && qAbs(qGreen(a) - qGreen(e)) <= tolerance
            && qAbs(qBlue(a) - qBlue(e)) <= tolerance;
    };
    const QImage a = actualImage.convertToFormat(QImage::Format_ARGB32);
    const QImage e = expectedImage.convertToFormat(QImage::Format_ARGB32);
    if (a.size() != e.size()) {
        *why = QStringLiteral("size %1x%2, expected %3x%4").arg(a.width()).arg(a.height()).arg(e.width()).arg(e.height());
        return false;
    }
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = a.pixel(x, y);
            const QRgb pe = e.pixel(x, y);
            if (qAlpha(pa) != qAlpha(pe) || (qAlpha(pe) != 0 && !near(pa, pe))) {
                *why = QStringLiteral("pixel %1,%2 is %3, expected %4")
                           .arg(x)
                           .arg(y)
                           .arg(pa, 8, 16, QLatin1Char('0'))
                           .arg(pe, 8, 16, QLatin1Char('0'));
                return false;
            }
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// A desktop entry read back the way a desktop reads it.

QMap<QString, QString> desktopEntryKeys(const QString &path, QStringList *lines)
{
    QMap<QString, QString> keys;
    *lines = QString::fromUtf8(readBytes(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : *lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            keys.insert(line.left(eq), line.mid(eq + 1));
    }
    return keys;
}

// A string value with its escapes resolved.
QString unescapeDesktopString(const QString &value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const QChar n = value[++i];
        out += n == QLatin1Char('s') ? QChar(' ')
            : n == QLatin1Char('n')  ? QChar('\n')
            : n == QLatin1Char('t')  ? QChar('\t')
            : n == QLatin1Char('r')  ? QChar('\r')
                                     : n;
    }
    return out;
}

// The command an Exec value starts for one file: arguments split at blanks
// outside double quotes, backslash escapes inside them, "%%" a percent sign
// and "%f" the file. Empty on a malformed value.
QStringList execCommand(const QString &exec, const QString &file)
{
    QStringList args;
    QString current;
    bool inArg = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\')) {
                if (++i == exec.size() || !QStringLiteral("\"`$\\").contains(exec[i]))
                    return {};
                current += exec[i];
            } else if (c == QLatin1Char('%')) {
                if (++i == exec.size() || exec[i] != QLatin1Char('%'))
                    return {};
                current += c;
            } else {
                current += c;
            }
        } else if (c == QLatin1Char(' ')) {
            if (inArg)
                args << current;
            current.clear();
            inArg = false;
        } else if (c == QLatin1Char('"')) {
            quoted = inArg = true;
        } else if (c == QLatin1Char('%')) {
            if (++i == exec.size())
                return {};
            if (exec[i] == QLatin1Char('%'))
                current += c;
            else if (exec[i] == QLatin1Char('f'))
                current += file;
            else
                return {};
            inArg = true;
        } else {
            current += c;
            inArg = true;
        }
    }
    if (quoted)
        return {};
    if (inArg)
        args << current;
    return args;
}

FileTypeAssociation deckType(const QString &programFolder)
{
    FileTypeAssociation t;
    t.applicationName = QStringLiteral("Quillo");
    t.extension = QStringLiteral("qvr");
    t.mimeType = QStringLiteral("application/x-quillo-deck");
    t.description = QStringLiteral("Quillo File");
    t.iconFile = programFolder + QStringLiteral("/Pindra.ico");
    t.programFile = programFolder + QStringLiteral("/quillo");
    return t;
}

const QString kTypeIcon = QStringLiteral("application-x-quillo-deck.png");

QString themeIcon(const QString &dataHome, int size)
{
    return QStringLiteral("%1/icons/hicolor/%2x%2/mimetypes/").arg(dataHome).arg(size) + kTypeIcon;
}

} // namespace

class TestPlatformOs : public QObject {
    Q_OBJECT
private slots:
    // Single instance
    void lockHeldForLifetime();
    void otherProcessIsRefused();
    void killedHolderIsTakenOver();
    void leftoverLockFile_data();
    void leftoverLockFile();
    void unusableLockFolderLetsProgramRun();
    void defaultLockFolder_data();
    void defaultLockFolder();

    // File-type association
    void desktopExecQuote_data();
    void desktopExecQuote();
    void desktopEntryEscape_data();
    void desktopEntryEscape();
    void registerWritesAssociation_data();
    void registerWritesAssociation();
    void registerAgainReplaces();
    void execStartsProgramWithFile_data();
    void execStartsProgramWithFile();
    void unwritableDataFolder_data();
    void unwritableDataFolder();

    // Icon conversion
    void icoToPng_data();
    void icoToPng();
    void icoToPngKeepsPngPictures();
    void icoToPngSkipsDamage_data();
    void icoToPngSkipsDamage();
};

// ---------------------------------------------------------------------------
// Single instance

void TestPlatformOs::lockHeldForLifetime()
{
    QTemporaryDir dir;
    auto first = std::make_unique<SingleInstance>(dir.path());
    QVERIFY(first->tryLock());
    QVERIFY(first->tryLock()); // asking again while holding it
    QVERIFY(first->isLocked());
    QCOMPARE(first->lockFilePath(), dir.filePath(QStringLiteral("quillo.lock")));
    QVERIFY(QFileInfo::exists(first->lockFilePath()));

    SingleInstance second(dir.path());
    QVERIFY(!second.tryLock());
    QVERIFY(!second.isLocked());

    first.reset();
    QVERIFY(!QFileInfo::exists(second.lockFilePath()));
    QVERIFY(second.tryLock());
}

void TestPlatformOs::otherProcessIsRefused()
{
    QTemporaryDir dir;
    {
        LockHolder other(dir.path());
        QCOMPARE(other.answer(), QByteArray("locked"));
        SingleInstance mine(dir.path());
        QVERIFY(!mine.tryLock());
        QVERIFY(other.release());
        QVERIFY(mine.tryLock());

        // ... and the other way round.
        LockHolder late(dir.path());
        QCOMPARE(late.answer(), QByteArray("refused"));
        QVERIFY(late.release());
        QVERIFY(mine.isLocked());
    }
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("quillo.lock"))));
}

void TestPlatformOs::killedHolderIsTakenOver()
{
    QTemporaryDir dir;
    LockHolder other(dir.path());
    QCOMPARE(other.answer(), QByteArray("locked"));
    other.kill();
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("quillo.lock")))); // left behind

    SingleInstance mine(dir.path());
    QVERIFY(mine.tryLock());
    QVERIFY(mine.isLocked());
}

enum class LockOwner { FinishedProcess, OtherProgram, Unreadable };

void TestPlatformOs::leftoverLockFile_data()
{
    QTest::addColumn<LockOwner>("owner");
    QTest::addColumn<QByteArray>("content"); // for Unreadable
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("takenOver");
    QTest::newRow("process has ended") << LockOwner::FinishedProcess << QByteArray() << 0 << true;
    QTest::newRow("process id reused by another program") << LockOwner::OtherProgram << QByteArray() << 0 << true;
    QTest::newRow("empty, old") << LockOwner::Unreadable << QByteArray() << 60 << true;
    QTest::newRow("garbled, old") << LockOwner::Unreadable << QByteArray("quillo\n\x01\x02") << 60 << true;
    // Could be an instance that is writing it right now.
    QTest::newRow("empty, just made") << LockOwner::Unreadable << QByteArray() << 0 << false;
}

void TestPlatformOs::leftoverLockFile()
{
    QFETCH(LockOwner, owner);
    QFETCH(QByteArray, content);
    QFETCH(int, ageSeconds);
    QFETCH(bool, takenOver);

    QTemporaryDir dir;
    const QString sleepProgram = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    if (owner != LockOwner::Unreadable && sleepProgram.isEmpty())
        QSKIP("needs the sleep program");
    QProcess process;
    if (owner != LockOwner::Unreadable) {
        process.start(sleepProgram, {QString::fromLatin1(owner == LockOwner::FinishedProcess ? "0" : "60")});
        QVERIFY(process.waitForStarted());
        // Written as this program would write it, naming this program.
        content = QByteArray::number(process.processId()) + '\n'
            + QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n'
            + QSysInfo::machineHostName().toUtf8() + '\n';
        if (owner == LockOwner::FinishedProcess)
            QVERIFY(process.waitForFinished());
    }

    const QString lockPath = dir.filePath(QStringLiteral("quillo.lock"));
    {
        QFile f(lockPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(content), content.size());
        QVERIFY(f.flush()); // before the time is set, not when closing
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
    }

    SingleInstance mine(dir.path());
    QCOMPARE(mine.tryLock(), takenOver);
    QCOMPARE(mine.isLocked(), takenOver);
    if (takenOver)
        QVERIFY(readBytes(lockPath).startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
    else
        QCOMPARE(readBytes(lockPath), content);

    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
}

void TestPlatformOs::unusableLockFolderLetsProgramRun()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a file"));
    QVERIFY(writeBytes(file, "x"));
    SingleInstance instance(file + QStringLiteral("/sub"));
    QVERIFY(instance.tryLock());
    QVERIFY(!instance.isLocked());
}

enum class RuntimeFolder { Usable, Unusable, UnusableNoQtSubstitute };

void TestPlatformOs::defaultLockFolder_data()
{
    QTest::addColumn<RuntimeFolder>("runtimeFolder");
    QTest::newRow("runtime folder") << RuntimeFolder::Usable;
    // Qt substitutes a folder of its own in the temporary folder.
    QTest::newRow("runtime folder unusable") << RuntimeFolder::Unusable;
    QTest::newRow("runtime folder and Qt's substitute unusable") << RuntimeFolder::UnusableNoQtSubstitute;
}

void TestPlatformOs::defaultLockFolder()
{
    QFETCH(RuntimeFolder, runtimeFolder);
    QTemporaryDir runtime;
    QTemporaryDir temp;
    QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(writeBytes(runtime.filePath(QStringLiteral("a file")), "x"));
    // A runtime folder below a file can neither exist nor be created.
    const QString runtimeDir =
        runtimeFolder == RuntimeFolder::Usable ? runtime.path() : runtime.filePath(QStringLiteral("a file/run"));
    if (runtimeFolder == RuntimeFolder::UnusableNoQtSubstitute) {
        // Qt's substitute is "runtime-<user name>" in the temporary folder.
        const passwd *pw = getpwuid(geteuid());
        QVERIFY(pw);
        QVERIFY(writeBytes(temp.filePath(QStringLiteral("runtime-") + QFile::decodeName(pw->pw_name)), "x"));
    }
    EnvGuard xdg("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir));
    EnvGuard tmp("TMPDIR", QFile::encodeName(temp.path()));

    const QString path = SingleInstance().lockFilePath();
    QCOMPARE(SingleInstance::DefaultLockFolder(), QFileInfo(path).path());
    switch (runtimeFolder) {
    case RuntimeFolder::Usable:
        QCOMPARE(path, runtime.filePath(QStringLiteral("quillo.lock")));
        break;
    case RuntimeFolder::Unusable:
        QVERIFY2(path.startsWith(temp.path() + QLatin1Char('/')), qPrintable(path));
        break;
    case RuntimeFolder::UnusableNoQtSubstitute:
        // Shared by all users: the name tells whose lock it is.
        QCOMPARE(path, temp.filePath(QStringLiteral("quillo-%1.lock").arg(::getuid())));
        break;
    }

    SingleInstance instance;
    QVERIFY(instance.tryLock());
    QVERIFY(instance.isLocked());
    QVERIFY(QFileInfo::exists(path));
}

// ---------------------------------------------------------------------------
// File-type association

void TestPlatformOs::desktopExecQuote_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("plain path") << "/opt/quillo/quillo" << "/opt/quillo/quillo";
    QTest::newRow("blanks") << "/opt/My Programs/quillo" << "\"/opt/My Programs/quillo\"";
    QTest::newRow("double quote") << "/opt/a\"b/quillo" << "\"/opt/a\\\"b/quillo\"";
    QTest::newRow("dollar and backslash") << "/opt/$HOME\\x/quillo" << "\"/opt/\\$HOME\\\\x/quillo\"";
    QTest::newRow("backtick") << "/opt/a`b" << "\"/opt/a\\`b\"";
    QTest::newRow("percent") << "/opt/100%/quillo" << "/opt/100%%/quillo";
    QTest::newRow("percent inside quotes") << "/opt/100 %/quillo" << "\"/opt/100 %%/quillo\"";
    QTest::newRow("reserved, no backslash") << "/o'p~q;r&s|t<u>v*w?x#y(z)" << "\"/o'p~q;r&s|t<u>v*w?x#y(z)\"";
    QTest::newRow("tab and newline") << "/a\tb\nc" << "\"/a\tb\nc\"";
    QTest::newRow("other characters stay bare") << "/opt/Karteikästen=1,2+3@x" << "/opt/Karteikästen=1,2+3@x";
    QTest::newRow("empty") << "" << "\"\"";
}

void TestPlatformOs::desktopExecQuote()
{
    QFETCH(QString, argument);
    QFETCH(QString, quoted);
    QCOMPARE(DesktopExecQuote(argument), quoted);
}

void TestPlatformOs::desktopEntryEscape_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("plain") << "Quillo File" << "Quillo File";
    QTest::newRow("backslash") << "\"/a\\\\b\"" << "\"/a\\\\\\\\b\"";
    QTest::newRow("control characters") << "a\nb\tc\rd" << "a\\nb\\tc\\rd";
    QTest::newRow("leading blank") << " a b" << "\\sa b";
}

void TestPlatformOs::desktopEntryEscape()
{
    QFETCH(QString, value);
    QFETCH(QString, escaped);
    QCOMPARE(DesktopEntryEscape(value), escaped);
    QCOMPARE(unescapeDesktopString(escaped), value);
}

void TestPlatformOs::registerWritesAssociation_data()
{
    QTest::addColumn<bool>("withTools");
    QTest::newRow("database tools on the path") << true;
    QTest::newRow("no database tools") << false;
}

void TestPlatformOs::registerWritesAssociation()
{
    QFETCH(bool, withTools);
    QTemporaryDir dataHome;
    QTemporaryDir install;
    QTemporaryDir emptyBin;
    EnvGuard xdg("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    std::optional<EnvGuard> path;
    if (!withTools)
        path.emplace("PATH", QFile::encodeName(emptyBin.path()));

    const QString folder = install.filePath(QStringLiteral("My Programs/Quillo"));
    QVERIFY(QDir().mkpath(folder));
    // 16 and 32 pixels are theme sizes, 20 is not.
    const QImage small = testPicture(16, 16, true);
    const QImage large = testPicture(32, 32, false, 8);
    QVERIFY(writeBytes(folder + QStringLiteral("/Pindra.ico"),
                       iconFile({iconBitmap(small, IcoKind::Alpha32, 32), iconBitmap(testPicture(20, 20, false), IcoKind::Rgb24, 24),
                                 iconBitmap(large, IcoKind::Indexed, 8)},
                                {small.size(), QSize(20, 20), large.size()})));

    ScriptedPrompts prompts; // nothing may be asked
    QVERIFY(RegisterFileType(deckType(folder)));

    // The MIME package.
    QFile xmlFile(dataHome.filePath(QStringLiteral("mime/packages/quillo.xml")));
    QVERIFY(xmlFile.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&xmlFile);
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), QStringLiteral("mime-info"));
    QCOMPARE(xml.namespaceUri(), QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), QStringLiteral("mime-type"));
    QCOMPARE(xml.attributes().value(QStringLiteral("type")), QStringLiteral("application/x-quillo-deck"));
    QMap<QString, QString> type; // element -> its text or name/pattern attribute
    while (xml.readNextStartElement()) {
        const QString name = xml.name().toString();
        QVERIFY2(!type.contains(name), qPrintable(name));
        if (xml.attributes().hasAttribute(QStringLiteral("name"))) {
            type[name] = xml.attributes().value(QStringLiteral("name")).toString();
            xml.skipCurrentElement();
        } else if (xml.attributes().hasAttribute(QStringLiteral("pattern"))) {
            type[name] = xml.attributes().value(QStringLiteral("pattern")).toString();
            xml.skipCurrentElement();
        } else {
            type[name] = xml.readElementText();
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(type.value(QStringLiteral("glob")), QStringLiteral("*.qvr"));
    QCOMPARE(type.value(QStringLiteral("comment")), QStringLiteral("Quillo File"));
    QCOMPARE(type.value(QStringLiteral("icon")), QStringLiteral("application-x-quillo-deck"));
    QVERIFY(type.contains(QStringLiteral("generic-icon")));

    // The desktop entry.
    QStringList lines;
    const QMap<QString, QString> entry =
        desktopEntryKeys(dataHome.filePath(QStringLiteral("applications/quillo.desktop")), &lines);
    QCOMPARE(lines.value(0), QStringLiteral("[Desktop Entry]"));
    QCOMPARE(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
    QCOMPARE(entry.value(QStringLiteral("Name")), QStringLiteral("Quillo"));
    QCOMPARE(entry.value(QStringLiteral("MimeType")), QStringLiteral("application/x-quillo-deck;"));
    QCOMPARE(entry.value(QStringLiteral("Icon")), folder + QStringLiteral("/Pindra.ico"));
    QCOMPARE(entry.value(QStringLiteral("Exec")), QLatin1Char('"') + folder + QStringLiteral("/quillo\" %f"));

    // The type's icon, at the theme sizes the icon file has.
    QString why;
    QVERIFY2(samePicture(QImage(themeIcon(dataHome.path(), 16)), small, &why), qPrintable(why));
    QVERIFY2(samePicture(QImage(themeIcon(dataHome.path(), 32)), large, &why), qPrintable(why));
    QVERIFY(!QFileInfo::exists(themeIcon(dataHome.path(), 48)));
    QVERIFY(!QFileInfo::exists(dataHome.filePath(QStringLiteral("icons/hicolor/20x20"))));

    // Where the MIME database tool ran, it took the package.
    if (withTools && !QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty()) {
        QVERIFY(QFileInfo::exists(dataHome.filePath(QStringLiteral("mime/application/x-quillo-deck.xml"))));
        QVERIFY(readBytes(dataHome.filePath(QStringLiteral("mime/globs2"))).contains(":application/x-quillo-deck:*.qvr"));
    }
    if (!withTools)
        QVERIFY(!QFileInfo::exists(dataHome.filePath(QStringLiteral("mime/globs2"))));
}

void TestPlatformOs::registerAgainReplaces()
{
    QTemporaryDir dataHome;
    QTemporaryDir folder;
    EnvGuard xdg("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    const QImage picture = testPicture(48, 48, true);
    QVERIFY(writeBytes(folder.filePath(QStringLiteral("Pindra.ico")), iconFile(picture, IcoKind::Alpha32, 32)));
    const FileTypeAssociation type = deckType(folder.path());

    QVERIFY(RegisterFileType(type));
    const QString xmlPath = dataHome.filePath(QStringLiteral("mime/packages/quillo.xml"));
    const QString entryPath = dataHome.filePath(QStringLiteral("applications/quillo.desktop"));
    const QByteArray xml = readBytes(xmlPath);
    const QByteArray entry = readBytes(entryPath);
    const QByteArray icon = readBytes(themeIcon(dataHome.path(), 48));
    QVERIFY(!xml.isEmpty() && !entry.isEmpty() && !icon.isEmpty());

    // Damaged meanwhile, plus an icon size the icon file does not have.
    QVERIFY(writeBytes(xmlPath, "<mime-info"));
    QVERIFY(writeBytes(entryPath, "junk"));
    QVERIFY(QDir().mkpath(QFileInfo(themeIcon(dataHome.path(), 16)).path()));
    QVERIFY(writeBytes(themeIcon(dataHome.path(), 16), "old"));

    QVERIFY(RegisterFileType(type));
    QCOMPARE(readBytes(xmlPath), xml);
    QCOMPARE(readBytes(entryPath), entry);
    QCOMPARE(readBytes(themeIcon(dataHome.path(), 48)), icon);
    QVERIFY(!QFileInfo::exists(themeIcon(dataHome.path(), 16)));
}

void TestPlatformOs::execStartsProgramWithFile_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << "/opt/quillo";
    QTest::newRow("blanks") << "/home/ann/My Programs/Quillo 1.0";
    QTest::newRow("double quote") << "/opt/the \"best\" cards";
    QTest::newRow("dollar and backslash") << "/opt/$HOME/a\\b\\\\c";
    QTest::newRow("percent") << "/opt/100%/f%%";
    QTest::newRow("everything at once") << "/o p/'q'/`r`/$s/\\t/%u/~v;w&x|y<z>*?#()\t\n";
}

void TestPlatformOs::execStartsProgramWithFile()
{
    QFETCH(QString, folder);
    QTemporaryDir dataHome;
    EnvGuard xdg("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    const FileTypeAssociation type = deckType(folder); // its icon file is missing: no failure
    QVERIFY(RegisterFileType(type));

    QStringList lines;
    const QMap<QString, QString> entry =
        desktopEntryKeys(dataHome.filePath(QStringLiteral("applications/quillo.desktop")), &lines);
    const QString exec = unescapeDesktopString(entry.value(QStringLiteral("Exec")));
    const QString deck = QStringLiteral("/home/ann/My Decks/Spanish 1.qvr");
    QCOMPARE(execCommand(exec, deck), QStringList({type.programFile, deck}));
    QCOMPARE(unescapeDesktopString(entry.value(QStringLiteral("Icon"))), type.iconFile);
}

void TestPlatformOs::unwritableDataFolder_data()
{
    QTest::addColumn<QString>("dataHome"); // "<file>" is replaced by a regular file
    QTest::newRow("a regular file") << "<file>";
    QTest::newRow("below a regular file") << "<file>/share";
    QTest::newRow("inside /proc") << "/proc/quillo-test/share";
}

void TestPlatformOs::unwritableDataFolder()
{
    QFETCH(QString, dataHome);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("not a folder"));
    QVERIFY(writeBytes(file, "x"));
    dataHome.replace(QStringLiteral("<file>"), file);
    EnvGuard xdg("XDG_DATA_HOME", QFile::encodeName(dataHome));
    QTemporaryDir folder;
    QVERIFY(writeBytes(folder.filePath(QStringLiteral("Pindra.ico")),
                       iconFile(testPicture(16, 16, false), IcoKind::Rgb24, 24)));

    ScriptedPrompts prompts; // any prompt fails the test
    QVERIFY(!RegisterFileType(deckType(folder.path())));
    QCOMPARE(readBytes(file), QByteArray("x"));
    QVERIFY(prompts.calls().isEmpty());
}

// ---------------------------------------------------------------------------
// Icon conversion

void TestPlatformOs::icoToPng_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<IcoKind>("kind");
    QTest::addColumn<int>("bpp");
    QTest::addColumn<bool>("qtAgrees"); // Qt's own icon reader shows the same
    QTest::newRow("32-bit, alpha channel") << testPicture(16, 16, true) << IcoKind::Alpha32 << 32 << true;
    // Icons made before alpha channels existed: Windows draws them by their
    // mask; Qt's reader takes the empty channel literally (all transparent).
    QTest::newRow("32-bit, empty alpha, mask") << testPicture(16, 16, false) << IcoKind::MaskOnly32 << 32 << false;
    // Qt's reader also leaves out the mask of 24-bit pictures.
    QTest::newRow("24-bit, odd width") << testPicture(5, 3, false) << IcoKind::Rgb24 << 24 << false;
    QTest::newRow("8-bit palette") << testPicture(7, 4, false) << IcoKind::Indexed << 8 << true;
    QTest::newRow("4-bit palette, odd width") << testPicture(3, 5, false, 7) << IcoKind::Indexed << 4 << true;
    QTest::newRow("1-bit, rows across bytes") << testPicture(9, 2, false, 1) << IcoKind::Indexed << 1 << true;
    QTest::newRow("wide mask rows") << testPicture(40, 2, false, 5) << IcoKind::Indexed << 8 << true;
}

void TestPlatformOs::icoToPng()
{
    QFETCH(QImage, picture);
    QFETCH(IcoKind, kind);
    QFETCH(int, bpp);
    QFETCH(bool, qtAgrees);
    const QByteArray ico = iconFile(picture, kind, bpp);

    QString why;
    // The fixture holds the picture: Qt's own reader sees it too.
    if (qtAgrees && QImageReader::supportedImageFormats().contains("ico"))
        QVERIFY2(samePicture(QImage::fromData(ico, "ICO"), picture, &why, 1), qPrintable(QStringLiteral("fixture: ") + why));

    const QList<PngPicture> pictures = IcoToPng(ico);
    QCOMPARE(pictures.size(), qsizetype(1));
    QCOMPARE(pictures[0].width, picture.width());
    QCOMPARE(pictures[0].height, picture.height());
    QCOMPARE(pictures[0].bitCount, bpp);
    const QImage png = QImage::fromData(pictures[0].png, "PNG");
    QVERIFY(!png.isNull());
    QVERIFY2(samePicture(png, picture, &why), qPrintable(why));
}

void TestPlatformOs::icoToPngKeepsPngPictures()
{
    const QImage large = testPicture(256, 256, true);
    const QImage small = testPicture(16, 16, false);
    const QByteArray png = pngBytes(large);
    const QList<PngPicture> pictures =
        IcoToPng(iconFile({iconBitmap(small, IcoKind::Rgb24, 24), png}, {small.size(), QSize(0, 0)}));
    QCOMPARE(pictures.size(), qsizetype(2));
    QCOMPARE(pictures[0].width, 16);
    QCOMPARE(pictures[1].width, 256);
    QCOMPARE(pictures[1].height, 256);
    QCOMPARE(pictures[1].png, png); // unchanged
}

void TestPlatformOs::icoToPngSkipsDamage_data()
{
    const QImage picture = testPicture(8, 8, false);
    const QByteArray bitmap = iconBitmap(picture, IcoKind::Rgb24, 24);
    const QByteArray good = iconFile({bitmap}, {picture.size()});
    auto patched = [](QByteArray bytes, int at, const QByteArray &with) { return bytes.replace(at, with.size(), with); };
    const int image = 6 + 16; // where the one picture's bytes begin in a one-picture file

    QTest::addColumn<QByteArray>("ico");
    QTest::addColumn<int>("pictures");
    QTest::newRow("empty file") << QByteArray() << 0;
    QTest::newRow("a PNG file") << pngBytes(picture) << 0;
    QTest::newRow("a cursor file") << patched(good, 2, QByteArray("\x02\x00", 2)) << 0;
    QTest::newRow("count beyond the entries") << patched(good, 4, QByteArray("\x09\x00", 2)) << 1;
    QTest::newRow("picture beyond the end") << patched(good, 6 + 12, QByteArray("\xff\xff\x00\x00", 4)) << 0;
    QTest::newRow("length beyond the end") << patched(good, 6 + 8, QByteArray("\xff\xff\xff\x7f", 4)) << 0;
    // 8 rows of 24 colour bytes, then 8 mask rows of 4 bytes.
    QTest::newRow("colour rows cut short") << iconFile({bitmap.left(40 + 7 * 24)}, {picture.size()}) << 0;
    QTest::newRow("mask cut short: opaque") << iconFile({bitmap.left(40 + 8 * 24 + 28)}, {picture.size()}) << 1;
    QTest::newRow("compressed bitmap") << patched(good, image + 16, QByteArray("\x03\x00\x00\x00", 4)) << 0;
    QTest::newRow("15-bit colour") << patched(good, image + 14, QByteArray("\x0f\x00", 2)) << 0;
    QTest::newRow("huge width") << patched(good, image + 4, QByteArray("\x00\x00\x01\x00", 4)) << 0;
    QTest::newRow("negative width") << patched(good, image + 4, QByteArray("\xf8\xff\xff\xff", 4)) << 0;
    QTest::newRow("header longer than the picture")
        << patched(good, image, QByteArray("\x00\x10\x00\x00", 4)) << 0;
    QTest::newRow("palette longer than the depth allows")
        << patched(iconFile(testPicture(8, 8, false, 1), IcoKind::Indexed, 1), image + 32, QByteArray("\x03\x00\x00\x00", 4))
        << 0;
    QTest::newRow("PNG picture without header") << iconFile({QByteArray("\x89PNG\r\n\x1a\n", 8)}, {QSize(0, 0)}) << 0;
    QTest::newRow("one good, one damaged")
        << iconFile({bitmap, bitmap.left(30)}, {picture.size(), picture.size()}) << 1;
}

void TestPlatformOs::icoToPngSkipsDamage()
{
    QFETCH(QByteArray, ico);
    QFETCH(int, pictures);
    const QList<PngPicture> result = IcoToPng(ico);
    QCOMPARE(result.size(), qsizetype(pictures));
    for (const PngPicture &p : result)
        QVERIFY(!QImage::fromData(p.png, "PNG").isNull());
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], kHoldLockSwitch) == 0)
        return holdLockMain(QString::fromLocal8Bit(argv[2]));
    TestPlatformOs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_platform_os.moc"

// The services that touch the operating system for real: the single-instance
// lock (across processes) and the desktop file-type association.

#include "filetypes.h"
#include "outsidefile.h"
#include "scriptedprompts.h"
#include "singleinstance.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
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

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillo;

namespace {

// ---------------------------------------------------------------------------
// Helpers

// Sets an environment variable for a scope and puts the old value back.
class EnvGuard {
public:
    // Records whether the variable was set at all, so the destructor can unset it again instead of
    // leaving an empty value behind.
    EnvGuard(const char *name, const QByteArray &value)
        : m_name(name)
    {
        if (qEnvironmentVariableIsSet(name))
            m_old = qgetenv(name);
        qputenv(name, value);
    }
    ~EnvGuard()
    {
        // An optional holding a value, even an empty one, means the variable existed and is
        // restored; otherwise it is removed.
        if (m_old)
            qputenv(m_name, *m_old);
        else
            qunsetenv(m_name);
    }
    // A copy would restore or unset the same variable a second time in its own destructor.
    EnvGuard(const EnvGuard &) = delete;
    EnvGuard &operator=(const EnvGuard &) = delete;

private:
    const char *m_name;
    std::optional<QByteArray> m_old;
};

// True only when the file opened and every byte was written.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file reads as an empty array, which callers compare against the
    // expected bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// This test program started as a second process that takes the lock of a
// folder, reports "locked" or "refused" on one line and keeps the lock until
// its input is closed (or it is killed).
const char kHoldLockSwitch[] = "--hold-lock";

// Runs in the child process. It takes the lock of folder, prints one line, then reads standard
// input until end of file, so the lock lives until the parent closes the pipe or kills the child.
int holdLockMain(const QString &folder)
{
    SingleInstance instance(folder);
    std::fputs(instance.tryLock() ? "locked\n" : "refused\n", stdout);
    // Flushed at once because stdout to a pipe is buffered and the parent is waiting for this
    // line.
    std::fflush(stdout);
    // The body is empty: only end of input ends the wait.
    while (std::fgetc(stdin) != EOF) {
    }
    return 0;
}

class LockHolder {
public:
    explicit LockHolder(const QString &folder)
    {
        // Starts this same test executable with the hold-lock switch, which main routes to
        // holdLockMain; standard error is forwarded so the child's messages appear in the test
        // log.
        m_process.setProgram(QCoreApplication::applicationFilePath());
        m_process.setArguments({QString::fromLatin1(kHoldLockSwitch), folder});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
    }
    ~LockHolder()
    {
        // A helper still running at destruction is killed, so a failing test does not leave a
        // process holding a lock.
        if (m_process.state() != QProcess::NotRunning)
            kill();
    }
    // The helper's one-line report.
    QByteArray answer()
    {
        // Waits up to 30 seconds for each chunk until a whole line is there. If the wait times
        // out, readLine returns whatever is buffered, so the comparison fails instead of hanging.
        while (!m_process.canReadLine() && m_process.waitForReadyRead(30000)) {
        }
        return m_process.readLine().trimmed();
    }
    // Lets the helper end normally, giving the lock back.
    bool release()
    {
        // Closing the write channel gives the child end of file on stdin, its signal to return
        // normally and give up the lock.
        m_process.closeWriteChannel();
        return m_process.waitForFinished(30000) && m_process.exitStatus() == QProcess::NormalExit
            && m_process.exitCode() == 0;
    }
    // Ends the helper at once (SIGKILL), leaving its lock file behind.
    void kill()
    {
        // SIGKILL gives the child no chance to remove its lock file, which the takeover tests rely
        // on.
        m_process.kill();
        m_process.waitForFinished(30000);
    }

private:
    QProcess m_process;
};

// ---------------------------------------------------------------------------
// Icons

// The program's own document icon: 16, 32 and 48 pixel pictures in 32-bit
// colour, stored as bitmaps.
QString programIcon()
{
    // The path comes from a compile-time macro, so the icon is read from the source tree, not from
    // an installed copy.
    return QString::fromUtf8(QUILLO_SOURCE_DIR) + QStringLiteral("/resources/artwork/Pindra.ico");
}

QByteArray pngBytes(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// One picture of an icon file and the colour depth the file lists for it.
struct IconPicture {
    QImage picture;
    // The depth is written into the directory entry as given, independent of the PNG's real
    // format, so a test can list any depth for a picture.
    int depth;
};

// An icon file holding each picture as a PNG file, as icon files may since
// Windows Vista, so that a test can state pictures and depths freely.
QByteArray iconFile(const QList<IconPicture> &pictures)
{
    // Icon layout: a 6-byte header (reserved 0, type 1, picture count), one 16-byte directory
    // entry per picture, then the picture data in the same order.
    QByteArray directory;
    QByteArray images;
    QDataStream out(&directory, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(pictures.size());
    for (const IconPicture &p : pictures) {
        const QByteArray png = pngBytes(p.picture);
        // Width and height take one byte each, so a 256-pixel side would wrap to 0. Each offset is
        // the header plus all entries plus the PNG bytes already queued, so with three pictures
        // the first starts at 6 + 48 = 54 and the second at 54 plus the first PNG's size.
        out << quint8(p.picture.width() & 0xff) << quint8(p.picture.height() & 0xff) << quint8(0) << quint8(0)
            << quint16(1) << quint16(p.depth) << quint32(png.size())
            << quint32(6 + 16 * pictures.size() + images.size());
        images += png;
    }
    // The stream has written the whole directory into directory by now; the pictures follow it
    // directly.
    return directory + images;
}

// A picture whose every pixel differs: colour from the position, and some
// transparent pixels (fully transparent unless partial alpha is asked for).
QImage testPicture(int w, int h, bool partialAlpha, int colours = 0)
{
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // With colours set, pixels cycle through the first colours entries of a fixed palette
            // by x + 2y. Without it, the colour is computed from the position, so neighbouring
            // pixels differ.
            QRgb c = colours ? QList<QRgb>{0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff, 0xff808000,
                                           0xff008080, 0xff800080, 0xff101010}[(x + 2 * y) % colours]
                             : qRgba(x * 40 % 256, y * 60 % 256, (x * y * 13 + 7) % 256, 255);
            // Pixels where (x + y) % 3 == 2 become transparent: fully clear, or in partial mode
            // keeping their colour with an alpha that grows with x.
            if ((x + y) % 3 == 2)
                c = partialAlpha ? qRgba(qRed(c), qGreen(c), qBlue(c), 40 + x * 10) : qRgba(0, 0, 0, 0);
            img.setPixel(x, y, c);
        }
    }
    return img;
}

// Compares pixels as seen on screen: equal alpha, and equal colour where
// anything shows.
bool samePicture(const QImage &actualImage, const QImage &expectedImage, QString *why)
{
    // Both images are converted to straight ARGB32 so that pictures stored in different formats
    // can be compared pixel by pixel.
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
            // Colour is ignored where alpha is zero, because an invisible pixel's RGB may be
            // anything after encoding.
            if (qAlpha(pa) != qAlpha(pe) || (qAlpha(pe) != 0 && (pa & 0xffffff) != (pe & 0xffffff))) {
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

// The pictures of an icon file as Qt's own icon reader sees them, by size.
QMap<int, QImage> qtIconPictures(const QString &path)
{
    QMap<int, QImage> pictures;
    // Naming the ico format makes the reader use the icon decoder whatever the file is called.
    QImageReader reader(path, "ico");
    // Reading stops at the first picture the reader cannot jump to. Non-square pictures are
    // dropped, and a later picture of the same size replaces an earlier one in the map.
    for (int i = 0; i < reader.imageCount() && reader.jumpToImage(i); ++i) {
        const QImage picture = reader.read();
        if (!picture.isNull() && picture.width() == picture.height())
            pictures.insert(picture.width(), picture);
    }
    return pictures;
}

// ---------------------------------------------------------------------------
// A desktop entry read back the way a desktop reads it.

QMap<QString, QString> desktopEntryKeys(const QString &path, QStringList *lines)
{
    QMap<QString, QString> keys;
    *lines = QString::fromUtf8(readBytes(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : *lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // eq > 0 skips lines without a key, such as the group header or a line starting with '=';
        // a key seen twice keeps its last value.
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
        // A backslash that ends the value is kept as it is.
        if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const QChar n = value[++i];
        // s, n, t and r become blank, newline, tab and carriage return; any other escaped
        // character stands for itself, so two backslashes become one.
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
    // inArg tracks whether an argument has started, so a quoted empty pair still yields an empty
    // argument; quoted switches to the escape rules inside quotes.
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\')) {
                // Inside quotes a backslash may only be followed by a double quote, backtick,
                // dollar sign or backslash; anything else makes the value malformed.
                if (++i == exec.size() || !QStringLiteral("\"`$\\").contains(exec[i]))
                    return {};
                current += exec[i];
            } else if (c == QLatin1Char('%')) {
                // Inside quotes a percent sign must be doubled; a field code such as %f there
                // makes the value malformed.
                if (++i == exec.size() || exec[i] != QLatin1Char('%'))
                    return {};
                current += c;
            } else {
                current += c;
            }
        } else if (c == QLatin1Char(' ')) {
            // A blank ends the current argument, and runs of blanks add nothing.
            if (inArg)
                args << current;
            current.clear();
            inArg = false;
        } else if (c == QLatin1Char('"')) {
            // An opening quote starts an argument even if the quotes hold nothing.
            quoted = inArg = true;
        } else if (c == QLatin1Char('%')) {
            if (++i == exec.size())
                return {};
            // Outside quotes %% is a literal percent and %f the file; any other code, or a % at
            // the end, makes the value malformed. For example, "/opt/q" %f with file /d/x.qvr
            // gives the two arguments /opt/q and /d/x.qvr.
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
    // An unclosed quote makes the value malformed.
    if (quoted)
        return {};
    if (inArg)
        args << current;
    return args;
}

// The icon and program paths are built from programFolder without checking that they exist; some
// tests pass a folder that does not exist.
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
    // For size 32 this gives <dataHome>/icons/hicolor/32x32/mimetypes/ followed by the icon's file
    // name.
    return QStringLiteral("%1/icons/hicolor/%2x%2/mimetypes/").arg(dataHome).arg(size) + kTypeIcon;
}

// The sizes the type's icon is installed at, smallest first.
QList<int> installedIconSizes(const QString &dataHome)
{
    QList<int> sizes;
    const QDir theme(dataHome + QStringLiteral("/icons/hicolor"));
    for (const QString &folder : theme.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // The size is taken from the folder name before the first 'x', so 32x32 counts as 32;
        // folders that lack the icon are left out.
        if (QFileInfo::exists(theme.filePath(folder + QStringLiteral("/mimetypes/") + kTypeIcon)))
            sizes.append(folder.section(QLatin1Char('x'), 0, 0).toInt());
    }
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

} // namespace

// QTest runs the slots in the order declared here. main is defined below because the same
// executable also serves as the lock-holding helper.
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
    void registerPicksThemePictures();
    void registerWithUnusableIcon_data();
    void registerWithUnusableIcon();
    void execStartsProgramWithFile_data();
    void execStartsProgramWithFile();
    void unwritableDataFolder_data();
    void unwritableDataFolder();

    // Files named from outside
    void outsideFileBound_data();
    void outsideFileBound();
    void outsideFileKinds_data();
    void outsideFileKinds();
};

// ---------------------------------------------------------------------------
// Single instance

void TestPlatformOs::lockHeldForLifetime()
{
    QTemporaryDir dir;
    // Two SingleInstance objects in one process must exclude each other, not only separate
    // processes.
    auto first = std::make_unique<SingleInstance>(dir.path());
    QVERIFY(first->tryLock());
    QVERIFY(first->tryLock()); // asking again while holding it
    QVERIFY(first->isLocked());
    QCOMPARE(first->lockFilePath(), dir.filePath(QStringLiteral("quillo.lock")));
    QVERIFY(QFileInfo::exists(first->lockFilePath()));

    SingleInstance second(dir.path());
    QVERIFY(!second.tryLock());
    QVERIFY(!second.isLocked());

    // Destroying the holder must remove its lock file, so the second object can lock at once.
    first.reset();
    QVERIFY(!QFileInfo::exists(second.lockFilePath()));
    QVERIFY(second.tryLock());
}

void TestPlatformOs::otherProcessIsRefused()
{
    QTemporaryDir dir;
    {
        // The inner scope destroys both holders and mine before the final check, so the lock file
        // must be gone once nobody holds the lock.
        LockHolder other(dir.path());
        QCOMPARE(other.answer(), QByteArray("locked"));
        SingleInstance mine(dir.path());
        QVERIFY(!mine.tryLock());
        // release waits for a normal exit, so the child has given up the lock before mine tries
        // again.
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
    // The kill leaves a file that names a dead process, which tryLock must treat as stale and take
    // over.
    QVERIFY(mine.tryLock());
    QVERIFY(mine.isLocked());
}

// How the leftover file is made: naming a process that has ended, naming a live process of another
// program, or holding bytes that name no process.
enum class LockOwner { FinishedProcess, OtherProgram, Unreadable };

void TestPlatformOs::leftoverLockFile_data()
{
    QTest::addColumn<LockOwner>("owner");
    QTest::addColumn<QByteArray>("content"); // for Unreadable
    // The age is how far back the modification time is set; an unreadable file counts as stale
    // only when it is old.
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
    // sleep supplies a real process id. Argument 0 ends at once, while 60 keeps a process of
    // another program running under that id.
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
        // Waiting for the end ensures that the id in the file names a process that has finished.
        if (owner == LockOwner::FinishedProcess)
            QVERIFY(process.waitForFinished());
    }

    const QString lockPath = dir.filePath(QStringLiteral("quillo.lock"));
    {
        QFile f(lockPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(content), content.size());
        QVERIFY(f.flush()); // before the time is set, not when closing
        // With age 0 the file looks freshly written, which is the case where an unreadable file
        // must not be taken.
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
    }

    SingleInstance mine(dir.path());
    QCOMPARE(mine.tryLock(), takenOver);
    QCOMPARE(mine.isLocked(), takenOver);
    // A file that was taken over is rewritten and starts with this process's id; a refused one
    // must stay byte for byte as it was.
    if (takenOver)
        QVERIFY(readBytes(lockPath).startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
    else
        QCOMPARE(readBytes(lockPath), content);

    // In the other-program case the 60-second sleep is still running and is ended here.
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
    // A folder below a regular file can never be created, so no lock is possible. tryLock still
    // returns true so the program can run, while isLocked reports that no lock is held.
    SingleInstance instance(file + QStringLiteral("/sub"));
    QVERIFY(instance.tryLock());
    QVERIFY(!instance.isLocked());
}

// Which default-folder case is staged: a usable runtime folder, an unusable one, or an unusable
// one whose fallback in the temporary folder is blocked as well.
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
    // Gives the runtime folder owner-only permissions, the mode a per-user runtime folder is
    // expected to have.
    QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(writeBytes(runtime.filePath(QStringLiteral("a file")), "x"));
    // A runtime folder below a file can neither exist nor be created.
    const QString runtimeDir =
        runtimeFolder == RuntimeFolder::Usable ? runtime.path() : runtime.filePath(QStringLiteral("a file/run"));
    if (runtimeFolder == RuntimeFolder::UnusableNoQtSubstitute) {
        // Qt's substitute is "runtime-<user name>" in the temporary folder.
        const passwd *pw = getpwuid(geteuid());
        QVERIFY(pw);
        // A regular file that takes the substitute's name keeps Qt from creating that folder.
        QVERIFY(writeBytes(temp.filePath(QStringLiteral("runtime-") + QFile::decodeName(pw->pw_name)), "x"));
    }
    // The guards put both variables back after the test, even when a later check fails.
    EnvGuard xdg("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir));
    EnvGuard tmp("TMPDIR", QFile::encodeName(temp.path()));

    // A default-constructed SingleInstance picks its folder from the environment just set.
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

    // Whichever folder was chosen must allow a real lock.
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
    // Arguments with blanks, reserved characters or no characters at all are wrapped in double
    // quotes, and inside the quotes a double quote, backtick, dollar sign or backslash gets a
    // backslash. Percent signs are doubled whether quoted or not, and other characters stay bare.
    QTest::newRow("plain path") << "/opt/quillo/quillo" << "/opt/quillo/quillo";
    QTest::newRow("blanks") << "/opt/My Programs/quillo" << "\"/opt/My Programs/quillo\"";
    QTest::newRow("double quote") << "/opt/a\"b/quillo" << "\"/opt/a\\\"b/quillo\"";
    QTest::newRow("dollar and backslash") << "/opt/$HOME\\x/quillo" << "\"/opt/\\$HOME\\\\x/quillo\"";
    QTest::newRow("backtick") << "/opt/a`b" << "\"/opt/a\\`b\"";
    QTest::newRow("percent") << "/opt/100%/quillo" << "/opt/100%%/quillo";
    QTest::newRow("percent inside quotes") << "/opt/100 %/quillo" << "\"/opt/100 %%/quillo\"";
    QTest::newRow("reserved, no backslash") << "/o'p~q;r&s|t<u>v*w?x#y(z)" << "\"/o'p~q;r&s|t<u>v*w?x#y(z)\"";
    // Tab and newline force quoting but stay raw inside the quotes.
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
    // Each row must also come back through unescapeDesktopString. A backslash is doubled, the
    // control characters become n, t and r escapes, and only a leading blank becomes the s escape.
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
    // Registration must work whether or not the tools that rebuild the MIME database are on PATH.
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
    // A PATH that holds only an empty folder hides every external program.
    if (!withTools)
        path.emplace("PATH", QFile::encodeName(emptyBin.path()));

    const QString folder = install.filePath(QStringLiteral("My Programs/Quillo"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(programIcon(), folder + QStringLiteral("/Pindra.ico")));

    ScriptedPrompts prompts; // nothing may be asked
    // The program folder has a blank in its path, so the Exec line below must quote it.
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
    // Each child element may appear only once; its value is the name or pattern attribute when
    // there is one, otherwise its text.
    QMap<QString, QString> type; // element -> its text or name/pattern attribute
    while (xml.readNextStartElement()) {
        const QString name = xml.name().toString();
        QVERIFY2(!type.contains(name), qPrintable(name));
        if (xml.attributes().hasAttribute(QStringLiteral("name"))) {
            type[name] = xml.attributes().value(QStringLiteral("name")).toString();
            // skipCurrentElement moves past the element's end tag, so the next
            // readNextStartElement sees the next sibling.
            xml.skipCurrentElement();
        } else if (xml.attributes().hasAttribute(QStringLiteral("pattern"))) {
            type[name] = xml.attributes().value(QStringLiteral("pattern")).toString();
            xml.skipCurrentElement();
        } else {
            type[name] = xml.readElementText();
        }
    }
    // The loop ends at the closing mime-type tag or on an error; this check tells the two apart.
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
    QCOMPARE(entry.value(QStringLiteral("Icon")), QStringLiteral("application-x-quillo-deck"));
    // The quoted program path is followed by the %f field code for the file.
    QCOMPARE(entry.value(QStringLiteral("Exec")), QLatin1Char('"') + folder + QStringLiteral("/quillo\" %f"));

    // The type's icon, at each size of the icon file, as Qt shows the icon
    // file itself; the PNG files carry no notes of the reader.
    const QMap<int, QImage> pictures = qtIconPictures(programIcon());
    // The source icon must hold 16, 32 and 48 pixel pictures for the comparison below to test
    // anything.
    QCOMPARE(pictures.keys(), QList<int>({16, 32, 48}));
    QCOMPARE(installedIconSizes(dataHome.path()), pictures.keys());
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
        const QImage installed(themeIcon(dataHome.path(), it.key()));
        QString why;
        QVERIFY2(samePicture(installed, it.value(), &why), qPrintable(QStringLiteral("%1 px: ").arg(it.key()) + why));
        QCOMPARE(installed.textKeys(), QStringList());
    }

    // Where the MIME database tool ran, it took the package.
    if (withTools && !QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty()) {
        // update-mime-database writes a per-type file and a globs2 entry, which shows it processed
        // the package.
        QVERIFY(QFileInfo::exists(dataHome.filePath(QStringLiteral("mime/application/x-quillo-deck.xml"))));
        QVERIFY(readBytes(dataHome.filePath(QStringLiteral("mime/globs2"))).contains(":application/x-quillo-deck:*.qvr"));
    }
    // With no tools on PATH the database must not have been rebuilt.
    if (!withTools)
        QVERIFY(!QFileInfo::exists(dataHome.filePath(QStringLiteral("mime/globs2"))));
}

void TestPlatformOs::registerAgainReplaces()
{
    QTemporaryDir dataHome;
    QTemporaryDir folder;
    EnvGuard xdg("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    QVERIFY(QFile::copy(programIcon(), folder.filePath(QStringLiteral("Pindra.ico"))));
    const FileTypeAssociation type = deckType(folder.path());

    // The files from the first registration are the reference for the second one.
    QVERIFY(RegisterFileType(type));
    const QString xmlPath = dataHome.filePath(QStringLiteral("mime/packages/quillo.xml"));
    const QString entryPath = dataHome.filePath(QStringLiteral("applications/quillo.desktop"));
    const QByteArray xml = readBytes(xmlPath);
    const QByteArray entry = readBytes(entryPath);
    const QByteArray icon = readBytes(themeIcon(dataHome.path(), 16));
    QVERIFY(!xml.isEmpty() && !entry.isEmpty() && !icon.isEmpty());

    // Damaged meanwhile, plus an icon size the icon file does not have.
    QVERIFY(writeBytes(xmlPath, "<mime-info"));
    QVERIFY(writeBytes(entryPath, "junk"));
    QVERIFY(writeBytes(themeIcon(dataHome.path(), 16), "old"));
    QVERIFY(QDir().mkpath(QFileInfo(themeIcon(dataHome.path(), 64)).path()));
    QVERIFY(writeBytes(themeIcon(dataHome.path(), 64), "old"));

    // The second registration must write each damaged file back to the same bytes and remove the
    // 64-pixel icon, leaving exactly 16, 32 and 48.
    QVERIFY(RegisterFileType(type));
    QCOMPARE(readBytes(xmlPath), xml);
    QCOMPARE(readBytes(entryPath), entry);
    QCOMPARE(readBytes(themeIcon(dataHome.path(), 16)), icon);
    QCOMPARE(installedIconSizes(dataHome.path()), QList<int>({16, 32, 48}));
}

void TestPlatformOs::registerPicksThemePictures()
{
    QTemporaryDir dataHome;
    QTemporaryDir folder;
    EnvGuard xdg("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    // 20 pixels is no theme size; of two pictures of one size the deeper
    // one counts, wherever the file lists it.
    const QImage small = testPicture(16, 16, true);
    const QImage medium8 = testPicture(32, 32, false, 8);
    const QImage medium32 = testPicture(32, 32, true);
    const QImage large24 = testPicture(48, 48, false);
    const QImage large4 = testPicture(48, 48, false, 3);
    // The 8-bit 32-pixel picture comes before the 32-bit one, and the 24-bit 48-pixel picture
    // before the 4-bit one, so position in the file cannot decide which picture is picked.
    QVERIFY(writeBytes(folder.filePath(QStringLiteral("Pindra.ico")),
                       iconFile({{small, 32},
                                 {testPicture(20, 20, false), 32},
                                 {medium8, 8},
                                 {medium32, 32},
                                 {large24, 24},
                                 {large4, 4}})));

    QVERIFY(RegisterFileType(deckType(folder.path())));
    QCOMPARE(installedIconSizes(dataHome.path()), QList<int>({16, 32, 48}));
    QVERIFY(!QFileInfo::exists(dataHome.filePath(QStringLiteral("icons/hicolor/20x20"))));
    // The deeper picture of each size is expected, whatever its place in the file.
    const QList<std::pair<int, QImage>> expected = {{16, small}, {32, medium32}, {48, large24}};
    for (const auto &[size, picture] : expected) {
        QString why;
        QVERIFY2(samePicture(QImage(themeIcon(dataHome.path(), size)), picture, &why),
                 qPrintable(QStringLiteral("%1 px: ").arg(size) + why));
    }
}

void TestPlatformOs::registerWithUnusableIcon_data()
{
    const QByteArray icon = readBytes(programIcon());
    // Where the second picture begins, by the file's second directory entry.
    const quint32 secondPicture = icon.size() >= 6 + 2 * 16 ? qFromLittleEndian<quint32>(icon.constData() + 6 + 16 + 12) : 0;

    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("sizes"); // installed afterwards
    QTest::newRow("missing") << false << QByteArray() << QList<int>();
    QTest::newRow("empty") << true << QByteArray() << QList<int>();
    QTest::newRow("a PNG file") << true << pngBytes(testPicture(16, 16, false)) << QList<int>();
    // Keeping 100 bytes of the second picture leaves the first picture whole, so only its 16-pixel
    // size can be installed.
    QTest::newRow("cut short in the second picture") << true << icon.left(secondPicture + 100) << QList<int>({16});
}

void TestPlatformOs::registerWithUnusableIcon()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, sizes);
    QTemporaryDir dataHome;
    QTemporaryDir folder;
    EnvGuard xdg("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    const FileTypeAssociation type = deckType(folder.path());
    // Registered before with the whole icon.
    QVERIFY(QFile::copy(programIcon(), type.iconFile));
    QVERIFY(RegisterFileType(type));
    QCOMPARE(installedIconSizes(dataHome.path()), QList<int>({16, 32, 48}));

    // The icon is then replaced by the row's unusable bytes or left missing. Registration must
    // still succeed without asking anything and keep only the sizes it could read.
    QVERIFY(QFile::remove(type.iconFile));
    if (exists)
        QVERIFY(writeBytes(type.iconFile, bytes));
    ScriptedPrompts prompts; // nothing may be asked
    QVERIFY(RegisterFileType(type));
    QCOMPARE(installedIconSizes(dataHome.path()), sizes);
    QVERIFY(QFileInfo::exists(dataHome.filePath(QStringLiteral("mime/packages/quillo.xml"))));
    QVERIFY(QFileInfo::exists(dataHome.filePath(QStringLiteral("applications/quillo.desktop"))));
    const QMap<int, QImage> pictures = qtIconPictures(programIcon());
    // Each remaining size must match Qt's reading of the complete icon.
    for (const int size : sizes) {
        QString why;
        QVERIFY2(samePicture(QImage(themeIcon(dataHome.path(), size)), pictures.value(size), &why), qPrintable(why));
    }
}

void TestPlatformOs::execStartsProgramWithFile_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << "/opt/quillo";
    QTest::newRow("blanks") << "/home/ann/My Programs/Quillo 1.0";
    QTest::newRow("double quote") << "/opt/the \"best\" cards";
    QTest::newRow("dollar and backslash") << "/opt/$HOME/a\\b\\\\c";
    QTest::newRow("percent") << "/opt/100%/f%%";
    // Combines every troublesome character, including tab and newline, which must survive both
    // desktop escaping and Exec quoting.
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
    // The Exec value is read the way a desktop reads it: first its string escapes are resolved,
    // then it is split into arguments.
    const QString exec = unescapeDesktopString(entry.value(QStringLiteral("Exec")));
    const QString deck = QStringLiteral("/home/ann/My Decks/Spanish 1.qvr");
    // The command must be exactly the program path and the opened file, each as one argument
    // despite the blanks.
    QCOMPARE(execCommand(exec, deck), QStringList({type.programFile, deck}));
}

void TestPlatformOs::unwritableDataFolder_data()
{
    QTest::addColumn<QString>("dataHome"); // "<file>" is replaced by a regular file
    QTest::newRow("a regular file") << "<file>";
    QTest::newRow("below a regular file") << "<file>/share";
    // procfs does not allow new folders, so the data folder cannot be created there.
    QTest::newRow("inside /proc") << "/proc/quillo-test/share";
}

void TestPlatformOs::unwritableDataFolder()
{
    QFETCH(QString, dataHome);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("not a folder"));
    QVERIFY(writeBytes(file, "x"));
    // The placeholder becomes a real file's path, known only once the temporary folder exists.
    dataHome.replace(QStringLiteral("<file>"), file);
    EnvGuard xdg("XDG_DATA_HOME", QFile::encodeName(dataHome));
    QTemporaryDir folder;
    QVERIFY(QFile::copy(programIcon(), folder.filePath(QStringLiteral("Pindra.ico"))));

    ScriptedPrompts prompts; // any prompt fails the test
    // Registration must report failure without prompting and without changing the file that blocks
    // the folder.
    QVERIFY(!RegisterFileType(deckType(folder.path())));
    QCOMPARE(readBytes(file), QByteArray("x"));
    QVERIFY(prompts.calls().isEmpty());
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // When LockHolder starts this executable with the switch and a folder, the process only holds
    // the lock and runs no tests.
    if (argc == 3 && qstrcmp(argv[1], kHoldLockSwitch) == 0)
        return holdLockMain(QString::fromLocal8Bit(argv[2]));
    TestPlatformOs test;
    return QTest::qExec(&test, argc, argv);
}

// ---------------------------------------------------------------------------
// Files named from outside

void TestPlatformOs::outsideFileBound_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("bound");
    QTest::addColumn<bool>("more");
    // Rows give the file size, the read bound and whether the file holds more than the bound. At
    // most bound bytes are read, and more is set only when the size exceeds the bound, so 10 bytes
    // at bound 10 is not more.
    QTest::newRow("empty") << 0 << 10 << false;
    QTest::newRow("below the bound") << 9 << 10 << false;
    QTest::newRow("at the bound") << 10 << 10 << false;
    QTest::newRow("one byte beyond") << 11 << 10 << true;
    QTest::newRow("far beyond") << 100000 << 10 << true;
    QTest::newRow("bound 0") << 1 << 0 << true;
}

void TestPlatformOs::outsideFileBound()
{
    QFETCH(int, size);
    QFETCH(int, bound);
    QFETCH(bool, more);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data"));
    // Letters cycling from a to z let a wrong slice show in the content, not only in the length.
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 26);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(size));
    file.close();

    const OutsideFile read = ReadOutsideFile(path, bound);
    QCOMPARE(read.status, OutsideFile::Read);
    // On a file shorter than the bound, left(bound) is the whole file.
    QCOMPARE(read.bytes, bytes.left(bound));
    QCOMPARE(read.more, more);
}

void TestPlatformOs::outsideFileKinds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("status");
    // Only regular files are read, also when reached through a symbolic link; folders, FIFOs and
    // devices are refused by kind, and missing or empty names cannot be opened.
    QTest::newRow("missing") << "missing" << int(OutsideFile::CannotOpen);
    QTest::newRow("no name") << "" << int(OutsideFile::CannotOpen);
    QTest::newRow("folder") << "folder" << int(OutsideFile::NotRegularFile);
    // Opening a FIFO for reading normally blocks until a writer appears, so this row also shows
    // that the call returns.
    QTest::newRow("FIFO without a writer") << "fifo" << int(OutsideFile::NotRegularFile);
    QTest::newRow("device") << "/dev/zero" << int(OutsideFile::NotRegularFile);
    QTest::newRow("link to a file") << "link" << int(OutsideFile::Read);
}

void TestPlatformOs::outsideFileKinds()
{
    QFETCH(QString, name);
    QFETCH(int, status);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600), 0);
    QFile target(dir.filePath(QStringLiteral("target")));
    QVERIFY(target.open(QIODevice::WriteOnly));
    target.write("deck");
    target.close();
    QVERIFY(QFile::link(target.fileName(), dir.filePath(QStringLiteral("link"))));

    // Absolute names such as /dev/zero and the empty name are used as they are; every other name
    // is taken inside the temporary folder.
    const QString path = name.isEmpty() || name.startsWith(QLatin1Char('/')) ? name : dir.filePath(name);
    // A 1 MiB bound is far above the 4-byte target, so the link case reads it whole.
    const OutsideFile read = ReadOutsideFile(path, 1 << 20);
    QCOMPARE(int(read.status), status);
    QCOMPARE(read.bytes, status == OutsideFile::Read ? QByteArray("deck") : QByteArray());
    // errorString is filled exactly when the status is not Read.
    QCOMPARE(read.errorString.isEmpty(), status == OutsideFile::Read);
}

#include "tst_platform_os.moc"

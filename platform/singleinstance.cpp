#include "singleinstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <unistd.h>

namespace quillo {

namespace {

// A lock file whose content cannot be read (empty or garbled: the process
// that made it died between creating and writing it, or the disk lost the
// write) names no process that could be checked. Such a file is taken over
// once it is older than this; a starting instance writes its content within
// microseconds, so a younger one may still be in the middle of it.
constexpr int kUnreadableLockAgeMs = 5000;

QString lockFileIn(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

QString defaultLockFile()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return lockFileIn(runtime, QStringLiteral("quillo.lock"));
    // The temporary folder is shared by all users; the lock is per user.
    return lockFileIn(QDir::tempPath(), QStringLiteral("quillo-%1.lock").arg(::getuid()));
}

} // namespace

SingleInstance::SingleInstance(const QString &folder)
    : m_lock(std::make_unique<QLockFile>(folder.isEmpty() ? defaultLockFile()
                                                          : lockFileIn(folder, QStringLiteral("quillo.lock"))))
{
    // The lock is held for the whole run: it never goes stale by age, only
    // when the process named in it no longer runs.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryLock()
{
    if (m_lock->isLocked())
        return true;
    if (m_lock->tryLock(0))
        return true;
    if (m_lock->error() != QLockFile::LockFailedError) {
        // The lock file cannot be written at all (no such folder, no
        // rights, disk full). Whether another instance runs cannot be
        // told, and refusing would keep the program from ever starting.
        return true;
    }
    if (m_lock->getLockInfo(nullptr, nullptr, nullptr))
        return false; // a running process holds it
    m_lock->setStaleLockTime(kUnreadableLockAgeMs);
    const bool locked = m_lock->tryLock(0);
    m_lock->setStaleLockTime(0);
    return locked;
}

bool SingleInstance::isLocked() const
{
    return m_lock->isLocked();
}

QString SingleInstance::lockFilePath() const
{
    return m_lock->fileName();
}

QString SingleInstance::DefaultLockFolder()
{
    return QFileInfo(defaultLockFile()).absolutePath();
}

} // namespace quillo

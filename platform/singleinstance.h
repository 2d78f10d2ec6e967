#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace quillo {

// Tells whether this is the only running instance of the program for the
// current user. The instance holds a lock file in the user's runtime folder
// ($XDG_RUNTIME_DIR, or the temporary folder when there is none) from a
// successful tryLock() until the object is destroyed.
//
// A lock file left behind by a process that no longer runs (killed, crashed,
// or from before a reboot), or whose process id now belongs to another
// program, does not count: it is removed and taken over. So is a lock file
// without readable content once it is a few seconds old.
class SingleInstance {
public:
    // folder: where the lock file lives; empty means DefaultLockFolder().
    explicit SingleInstance(const QString &folder = QString());
    ~SingleInstance();

    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // False only when another running instance holds the lock. True when
    // this object now holds it (calling again stays true), and also when
    // the lock file cannot be written at all (missing folder, no rights):
    // then nobody can be told apart and the program is let run, holding
    // nothing (isLocked() false).
    bool tryLock();
    bool isLocked() const;

    QString lockFilePath() const;

    // The user's runtime folder, or the temporary folder when the runtime
    // folder cannot be found or created.
    static QString DefaultLockFolder();

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace quillo

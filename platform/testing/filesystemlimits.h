#pragma once

// Limits of the file system that tests put in place for a while: a full
// disk, and a folder that refuses writes even to root.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <csignal>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quillo {

// Lowers the file size limit of this process for its lifetime, so that a
// write past it fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit lowered = m_old;
        lowered.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_ok = false;
};

// Root may write into any folder. For its lifetime the calling thread sets
// aside the capabilities that allow that, so that a folder's permissions
// count as they do for a user.
class FolderPermissionsApply {
public:
    FolderPermissionsApply()
    {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        m_ok = syscall(SYS_capget, &m_header, m_saved) == 0;
        if (!m_ok)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_ok = syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~FolderPermissionsApply()
    {
        if (m_ok)
            syscall(SYS_capset, &m_header, m_saved);
    }
    FolderPermissionsApply(const FolderPermissionsApply &) = delete;
    FolderPermissionsApply &operator=(const FolderPermissionsApply &) = delete;
    bool ok() const { return m_ok; }

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_ok = false;
};

// A folder that takes no file, for its lifetime, in one of the ways a
// user's folder can refuse one:
// - "file in place": a file stands where the folder should be (made
//   instead of the folder and anything it held);
// - "read-only": the folder (made if missing) may not be written to;
// - "full disk": no file grows by a byte.
class FolderTakingNoFile {
public:
    FolderTakingNoFile(const QString &folder, const QString &way)
        : m_folder(folder)
        , m_way(way)
    {
        if (way == QLatin1String("file in place")) {
            QDir(folder).removeRecursively();
            QDir().mkpath(QFileInfo(folder).absolutePath());
            QFile blocker(folder);
            m_ok = blocker.open(QIODevice::WriteOnly);
        } else if (way == QLatin1String("read-only")) {
            m_ok = QDir().mkpath(folder) && QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            m_permissions = new FolderPermissionsApply;
            m_ok = m_ok && m_permissions->ok();
        } else if (way == QLatin1String("full disk")) {
            m_limit = new FileSizeLimit(0);
            m_ok = m_limit->ok();
        }
    }
    ~FolderTakingNoFile() { release(); }
    FolderTakingNoFile(const FolderTakingNoFile &) = delete;
    FolderTakingNoFile &operator=(const FolderTakingNoFile &) = delete;
    bool ok() const { return m_ok; }

    // Ends the limit before the object goes (the folder's permissions are
    // given back, a file in its place stays).
    void release()
    {
        delete m_limit;
        m_limit = nullptr;
        delete m_permissions;
        m_permissions = nullptr;
        if (m_way == QLatin1String("read-only"))
            QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private:
    QString m_folder;
    QString m_way;
    FileSizeLimit *m_limit = nullptr;
    FolderPermissionsApply *m_permissions = nullptr;
    bool m_ok = false;
};

} // namespace quillo

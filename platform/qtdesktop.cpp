#include "qtdesktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace quillo {

ShellResult QtDesktop::open(const QString &target)
{
    // A target with a scheme of its own ("mailto:", "https:") is a link;
    // anything else names a file.
    const QUrl link(target);
    const bool isLink = link.isValid() && link.scheme().size() > 1 && !QFileInfo(target).isAbsolute();
    QUrl url;
    if (isLink) {
        url = link;
    } else {
        if (!QFileInfo::exists(target))
            return ShellResult::FileNotFound;
        url = QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    }
    return QDesktopServices::openUrl(url) ? ShellResult::Opened : ShellResult::Failed;
}

} // namespace quillo

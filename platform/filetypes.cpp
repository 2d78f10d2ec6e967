#include "filetypes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QXmlStreamWriter>

#include <algorithm>

namespace quillo {

namespace {

// Picture sizes the hicolor theme has folders for; a picture of any other
// size would never be looked up.
constexpr int kThemeSizes[] = {16, 22, 24, 32, 36, 48, 64, 72, 96, 128, 192, 256, 512};

constexpr int kToolTimeoutMs = 10000;

bool writeFile(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QByteArray mimePackage(const FileTypeAssociation &type, const QString &iconName)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    w.writeStartElement(QStringLiteral("mime-info"));
    w.writeStartElement(QStringLiteral("mime-type"));
    w.writeAttribute(QStringLiteral("type"), type.mimeType);
    w.writeTextElement(QStringLiteral("comment"), type.description);
    w.writeEmptyElement(QStringLiteral("icon"));
    w.writeAttribute(QStringLiteral("name"), iconName);
    // Shown when the icon above is missing from the theme.
    w.writeEmptyElement(QStringLiteral("generic-icon"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("x-office-document"));
    // Globs match regardless of case unless marked otherwise, so decks
    // named "*.QVR" are found too.
    w.writeEmptyElement(QStringLiteral("glob"));
    w.writeAttribute(QStringLiteral("pattern"), QStringLiteral("*.") + type.extension);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

// The entry names its icon as the icon theme knows it: desktops look icons
// up by name and draw no .ico file.
QByteArray desktopEntry(const FileTypeAssociation &type, const QString &iconName)
{
    const QString exec = DesktopExecQuote(type.programFile) + QStringLiteral(" %f");
    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Version=1.0\n");
    text += QStringLiteral("Name=") + DesktopEntryEscape(type.applicationName) + QLatin1Char('\n');
    text += QStringLiteral("Exec=") + DesktopEntryEscape(exec) + QLatin1Char('\n');
    text += QStringLiteral("Icon=") + DesktopEntryEscape(iconName) + QLatin1Char('\n');
    text += QStringLiteral("MimeType=") + DesktopEntryEscape(type.mimeType) + QStringLiteral(";\n");
    text += QStringLiteral("Terminal=false\n");
    // The entry exists to open the file type; like the association itself
    // it adds no item to the application menus.
    text += QStringLiteral("NoDisplay=true\n");
    return text.toUtf8();
}

// The colour depth a picture has in the icon file. Qt's icon reader does
// not keep the file's format (it adds the mask as alpha channel and widens
// 24-bit colour) but notes the depth the file lists under this key, which
// QIcon reads as well to pick among pictures of one size.
int iconFileDepth(const QImage &picture)
{
    bool ok = false;
    const int depth = picture.text(QStringLiteral("_q_icoOrigDepth")).toInt(&ok);
    return ok ? depth : picture.depth();
}

// The picture as a PNG file. The PNG writer would store the reader's notes
// on the picture as text; the copy made from the bare pixels has none.
QByteArray pngFile(const QImage &picture)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    const QImage bare =
        QImage(argb.constBits(), argb.width(), argb.height(), argb.bytesPerLine(), argb.format()).copy();
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !bare.save(&buffer, "PNG"))
        return {};
    return png;
}

// Icon themes hold PNG, SVG and XPM pictures, not .ico files: of the icon
// file's pictures, the deepest one of each size the hicolor theme knows is
// installed as PNG under the MIME type's icon name. Pictures of an earlier
// registration that the icon no longer has are removed.
bool installTypeIcon(const QString &dataHome, const QString &iconFile, const QString &iconName)
{
    // Pictures the reader cannot decode are left out; a missing file or one
    // that is no icon has none.
    QList<QImage> pictures;
    QImageReader reader(iconFile, "ico");
    for (int i = 0; i < reader.imageCount(); ++i) {
        if (!reader.jumpToImage(i))
            break;
        const QImage picture = reader.read();
        if (!picture.isNull())
            pictures.append(picture);
    }

    bool ok = true;
    for (const int size : kThemeSizes) {
        const QImage *best = nullptr;
        for (const QImage &p : pictures) {
            if (p.size() == QSize(size, size) && (!best || iconFileDepth(p) > iconFileDepth(*best)))
                best = &p;
        }
        const QString path = QStringLiteral("%1/icons/hicolor/%2x%2/mimetypes/%3.png").arg(dataHome).arg(size).arg(iconName);
        if (best) {
            const QByteArray png = pngFile(*best);
            ok = !png.isEmpty() && writeFile(path, png) && ok;
        } else if (QFileInfo::exists(path)) {
            QFile::remove(path);
        }
    }
    return ok;
}

// Runs a database tool if it is installed, silently and for a bounded time.
void runTool(const QString &name, const QString &argument)
{
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty())
        return;
    QProcess process;
    process.setProgram(program);
    process.setArguments({argument});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(kToolTimeoutMs))
        return;
    if (!process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        process.waitForFinished(kToolTimeoutMs);
    }
}

bool isExecReserved(QChar c)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return reserved.contains(c);
}

} // namespace

QString DesktopExecQuote(const QString &argument)
{
    const bool quote = argument.isEmpty() || std::any_of(argument.begin(), argument.end(), isExecReserved);
    QString out;
    if (quote)
        out += QLatin1Char('"');
    for (const QChar c : argument) {
        if (c == QLatin1Char('%'))
            out += QLatin1Char('%');
        else if (quote && (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\')))
            out += QLatin1Char('\\');
        out += c;
    }
    if (quote)
        out += QLatin1Char('"');
    return out;
}

QString DesktopEntryEscape(const QString &value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else if (c == QLatin1Char(' ') && i == 0)
            out += QStringLiteral("\\s"); // readers strip leading blanks
        else
            out += c;
    }
    return out;
}

bool RegisterFileType(const FileTypeAssociation &type)
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty())
        return false;
    const QString name = type.applicationName.toLower();
    QString iconName = type.mimeType;
    iconName.replace(QLatin1Char('/'), QLatin1Char('-'));

    // The icon goes first: desktops that watch the MIME database pick the
    // icon up as soon as the type appears.
    bool ok = installTypeIcon(dataHome, type.iconFile, iconName);
    const bool mimeWritten = writeFile(dataHome + QStringLiteral("/mime/packages/") + name + QStringLiteral(".xml"),
                                       mimePackage(type, iconName));
    const bool entryWritten = writeFile(
        dataHome + QStringLiteral("/applications/") + name + QStringLiteral(".desktop"), desktopEntry(type, iconName));
    ok = ok && mimeWritten && entryWritten;

    if (mimeWritten)
        runTool(QStringLiteral("update-mime-database"), dataHome + QStringLiteral("/mime"));
    if (entryWritten)
        runTool(QStringLiteral("update-desktop-database"), dataHome + QStringLiteral("/applications"));
    return ok;
}

} // namespace quillo

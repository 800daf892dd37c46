#include "services/shareService.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace ShareService {

namespace {

QString &saveFolder()
{
    static QString folder;
    return folder;
}

QString askForPath(const QString &fileName, QWidget *parent)
{
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    const QString suffix = QFileInfo(fileName).suffix();
    const QString filter = suffix.isEmpty() ? QString() : suffix.toUpper() + u" (*."_s + suffix + u')';
    return QFileDialog::getSaveFileName(parent, QString(), QDir(downloads).filePath(fileName), filter);
}

}  // namespace

void setSaveFolder(const QString &folder)
{
    saveFolder() = folder;
}

Parsed<QString> saveAs(const QByteArray &bytes, const QString &fileName, QWidget *parent)
{
    // Only the name's last part is taken: a name never leads out of the folder.
    const QString name = QFileInfo(fileName).fileName();
    const QString path = saveFolder().isEmpty() ? askForPath(name, parent) : QDir(saveFolder()).filePath(name);
    if (path.isEmpty()) {
        return QString();
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        return ParseError{.path = {}, .reason = path + u": "_s + file.errorString()};
    }
    return path;
}

}  // namespace ShareService

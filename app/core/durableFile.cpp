#include "core/durableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

bool syncFile(QFile &file)
{
    if (!file.flush()) {
        return false;
    }
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

// A new file's name lives in its folder: without this the file may vanish with a power cut.
void syncFolderOf(const QString &path)
{
#ifndef Q_OS_WIN
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(path);  // NTFS journals the name with the file's own flush
#endif
}

QString failure(const QFile &file)
{
    return u"%1: %2"_s.arg(file.fileName(), file.errorString());
}

}  // namespace

namespace durable {

std::optional<QString> appendLine(const QString &path, const QString &line)
{
    const bool isNew = !QFileInfo::exists(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return failure(file);
    }
    const QByteArray record = (line + u'\n').toUtf8();
    if (file.write(record) != record.size() || !syncFile(file)) {
        return failure(file);
    }
    if (isNew) {
        syncFolderOf(path);
    }
    return std::nullopt;
}

CreateResult createExclusive(const QString &path, const QByteArray &content, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (QFileInfo::exists(path)) {
            return CreateResult::exists;
        }
        if (error) {
            *error = failure(file);
        }
        return CreateResult::failed;
    }
    if (file.write(content) != content.size() || !syncFile(file)) {
        if (error) {
            *error = failure(file);
        }
        // Left behind, a file without its content would pass for someone else's. (The file's
        // own remove() gives up once a write has failed.)
        file.close();
        QFile::remove(path);
        return CreateResult::failed;
    }
    syncFolderOf(path);
    return CreateResult::created;
}

Parsed<QStringList> readLines(const QString &path)
{
    QFile file(path);
    if (!file.exists()) {
        return QStringList();
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return ParseError{QString(), failure(file)};
    }
    const QByteArray bytes = file.readAll();
    QStringList lines = QString::fromUtf8(bytes.left(bytes.lastIndexOf('\n') + 1)).split(u'\n');
    lines.removeLast();  // what followed the last "\n": empty, or a torn record
    for (QString &line : lines) {
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
    }
    return lines;
}

}  // namespace durable

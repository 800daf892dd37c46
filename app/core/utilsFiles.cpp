// Files of the program's own: a file's bytes as text, and pictures downloaded to keep.

#include "core/utils.h"

#include "core/connection.h"

#include <QCoroNetworkReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QSaveFile>
#include <QStandardPaths>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

// Only the last part of `name`: a caller passing a name from elsewhere ("../x") cannot write
// outside the folder.
QString plainFileName(const QString &name)
{
    const QString fileName = QFileInfo(name).fileName();
    if (fileName.isEmpty() || fileName == u"."_s || fileName == u".."_s) {
        throw std::invalid_argument("Not a file name: \"" + name.toStdString() + '"');
    }
    return fileName;
}

QString documentsFile(const QString &fileName)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        fail(u"No documents folder to write %1 in"_s.arg(fileName));
    }
    return QDir(folder).filePath(fileName);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        fail(u"Cannot write %1: %2"_s.arg(path, file.errorString()));
    }
}

}  // namespace

QString Utils::setFileToBase64(const QString &file)
{
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly)) {
        fail(u"Cannot read %1: %2"_s.arg(file, source.errorString()));
    }
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError) {
        fail(u"Cannot read %1: %2"_s.arg(file, source.errorString()));
    }
    return QString::fromLatin1(bytes.toBase64());
}

QCoro::Task<std::optional<QString>> Utils::fileFromImageUrl(QString url, QString name)
{
    if (url.isEmpty()) {
        co_return std::nullopt;
    }
    const QString path = documentsFile(plainFileName(name));
    // No API headers: the token stays with the back office whatever host the picture is on.
    const std::shared_ptr<QNetworkAccessManager> client = Connection::plainClient();
    QNetworkReply *reply = client->get(QNetworkRequest(QUrl(url)));
    co_await reply;
    const Connection::Answer answer = Connection::readAnswer(*reply);
    reply->deleteLater();
    // An error page is not a picture.
    if (answer.failed) {
        fail(u"Cannot download %1: %2"_s.arg(name, answer.errorText));
    }
    writeFile(path, answer.body);
    co_return path;
}

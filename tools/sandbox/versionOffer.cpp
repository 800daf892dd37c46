// The version list of the demo back office. By default the program is up to date; with
// KELM_SANDBOX_OFFER_VERSION set to a later version the list offers it, with the size and
// SHA-256 of a small demo archive served from the update repository and a page about it.

#include "routes.h"

#include "support/fakeBackOffice.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;

namespace sandbox {

namespace {

const QString sandboxCurrentVersion = u"1.4.8"_s;

// An empty zip archive: only its end-of-directory record.
QByteArray demoUpdateArchive()
{
    QByteArray archive("PK\x05\x06", 4);
    archive.append(18, '\0');
    return archive;
}

QJsonObject versionEntry(const QString &platform, const QString &version)
{
    return {{u"platform"_s, platform}, {u"version"_s, version}, {u"force"_s, false}};
}

}  // namespace

void installVersionRoutes(FakeBackOffice &office, const QString &offeredVersion)
{
    static const QRegularExpression versionPattern(u"^[0-9]+(\\.[0-9]+)*$"_s);
    QJsonObject desktop = versionEntry(u"windows"_s, sandboxCurrentVersion);
    if (versionPattern.match(offeredVersion).hasMatch()) {
        const QByteArray archive = demoUpdateArchive();
        const QString folder = u"update/kelm/"_s;
        desktop.insert(u"version"_s, offeredVersion);
        desktop.insert(u"size"_s, archive.size());
        const QByteArray digest = QCryptographicHash::hash(archive, QCryptographicHash::Sha256);
        desktop.insert(u"sha256"_s, QString::fromLatin1(digest.toHex()));
        desktop.insert(u"trackViewUrl"_s, office.baseUrl() + folder + offeredVersion);
        office.on("GET", folder + u"app-"_s + offeredVersion + u".zip"_s,
                  FakeResponse::raw(200, archive, "application/zip"));
        office.on("GET", folder + offeredVersion,
                  FakeResponse::raw(200, "<!doctype html><title>Kelm " + offeredVersion.toUtf8()
                                        + "</title><h1>Kelm " + offeredVersion.toUtf8() + "</h1>",
                                    "text/html; charset=utf-8"));
    } else if (!offeredVersion.isEmpty()) {
        qWarning().noquote() << "sandbox: KELM_SANDBOX_OFFER_VERSION is not a version:"
                             << offeredVersion;
    }
    // Pinning stays off, and the kiosk shows a support number.
    const QJsonArray versions{desktop, versionEntry(u"phone"_s, u"7700-1234"_s)};
    office.on("GET", u"version"_s, FakeResponse::envelope(versions));
}

}  // namespace sandbox

#pragma once
// A fake cloud drive with its OAuth sign-in, served on a fake back office (HTTPS on 127.0.0.1
// with its test certificate): the authorise page (a 302 to the loopback redirect with a code and
// the state), the token endpoint (checks the code, the PKCE pair, the redirect and the client;
// issues and refreshes tokens), the files list of a folder, each file's media download, its
// public preview ("uc?id=") and its thumbnail. Codes hold "/" and "+", as real ones do.
//
//     FakeDrive drive;
//     drive.install(office);
//     drive.addFile({.id = u"f-1"_s, .name = u"soup.png"_s, .mimeType = u"image/png"_s,
//                    .parent = FakeDrive::rootId, .bytes = png});
//     config = drive.configured(config);
//     DriveAuth::setBrowserOpener([&drive](const QUrl &url) { drive.playBrowser(url); });

#include "support/fakeBackOffice.h"

#include "core/config.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace kelmtest {

class FakeDrive {
public:
    struct File {
        QString id;
        std::optional<QString> name;
        QString mimeType;
        QString parent;
        QByteArray bytes;  // media, preview and thumbnail
    };

    // Every route lies under this path of the office, clear of the back office's own.
    static inline const QString prefix = QStringLiteral("google/");
    static inline const QString rootId = QStringLiteral("root-folder");
    static inline const QString clientId = QStringLiteral("kelm-test-client");
    static inline const QString clientSecret = QStringLiteral("kelm-test-secret");

    // Serves the drive's routes on `office`, which must outlive them.
    void install(FakeBackOffice &office);
    // `config` pointed at the drive: endpoints, client and root folder.
    Config configured(Config config) const;
    // The same as a settings file's keys (the sandbox).
    QJsonObject settings() const;

    // A file, listed in its parent folder in the order added; its media, preview and thumbnail
    // are served from now on.
    void addFile(const File &file);

    // The code the next authorisation issues.
    void setNextCode(const QString &code) { m_nextCode = code; }
    QString lastCode() const { return m_lastCode; }
    // A refresh token the token endpoint accepts, as if an earlier sign-in had issued it.
    QString issueRefreshToken();
    bool isRefreshTokenValid(const QString &token) const { return m_refreshTokens.contains(token); }
    // Why the token endpoint refused, one line per refusal.
    QStringList refusals() const { return m_refusals; }
    // Access tokens issued so far.
    QStringList accessTokens() const { return m_accessTokens; }

    // Plays the browser: opens the authorise page at `url`, then follows its redirect to the
    // program's loopback listener, with `state` instead of the issued one when given.
    void playBrowser(const QUrl &url, std::optional<QString> state = std::nullopt);
    // Redirects the played browser has delivered (their answer came back).
    int redirectsDelivered() const { return m_delivered; }

private:
    FakeResponse authorize(const RecordedRequest &request);
    FakeResponse token(const RecordedRequest &request);
    FakeResponse list(const RecordedRequest &request) const;
    bool authorised(const RecordedRequest &request) const;
    QString issueAccessToken();

    FakeBackOffice *m_office = nullptr;
    QList<File> m_files;
    QString m_nextCode = QStringLiteral("4/0AQlEd8x+y/Zq");
    QString m_lastCode;
    // Issued codes → their PKCE challenge and redirect.
    struct Grant {
        QString challenge;
        QString redirect;
    };
    QHash<QString, Grant> m_codes;
    QStringList m_accessTokens;
    QStringList m_refreshTokens;
    QStringList m_refusals;
    int m_issued = 0;
    int m_delivered = 0;
    QNetworkAccessManager m_browser;
};

}  // namespace kelmtest

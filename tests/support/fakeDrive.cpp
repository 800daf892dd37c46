#include "support/fakeDrive.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace kelmtest {

namespace {

// An application/x-www-form-urlencoded body: "+" is a space, then percent-decoding.
QHash<QString, QString> formFields(const QByteArray &body)
{
    QHash<QString, QString> fields;
    for (const QByteArray &pair : body.split('&')) {
        // Splits at the first "=" alone, so a value may hold more of them, such as base64 padding.
        // A pair without "=" is dropped, and a repeated key keeps its last value.
        const qsizetype equals = pair.indexOf('=');
        if (equals < 0) {
            continue;
        }
        QByteArray value = pair.mid(equals + 1);
        // Must come before percent-decoding, or a real plus sent as "%2B" would turn into a space:
        // "a+b%2Bc" gives "a b+c".
        value.replace('+', ' ');
        fields.insert(QUrl::fromPercentEncoding(pair.left(equals)), QUrl::fromPercentEncoding(value));
    }
    return fields;
}

// A missing key gives an empty string, so callers can't tell it from an empty value. Unlike
// formFields, a "+" stays a plus here.
QString driveQueryValue(const QByteArray &query, const QString &key)
{
    return QUrlQuery(QString::fromLatin1(query)).queryItemValue(key, QUrl::FullyDecoded);
}

// The folder id inside "'<id>' in parents and trashed = false", its escapes undone.
std::optional<QString> folderOf(const QString &q)
{
    const QString tail = u"' in parents and trashed = false"_s;
    if (!q.startsWith(u'\'') || !q.endsWith(tail)) {
        return std::nullopt;
    }
    // The tail starts with the closing quote, so only the opening quote is taken off besides it.
    // An empty id between the quotes gives an empty string, not nullopt.
    const QString escaped = q.mid(1, q.size() - 1 - tail.size());
    QString id;
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        const QChar c = escaped.at(i);
        // Takes the character after a backslash as it is, which lets a quote be part of an id:
        // a\'b becomes a'b.
        if (c == u'\\' && i + 1 < escaped.size()) {
            id.append(escaped.at(++i));
        } else if (c == u'\'') {
            return std::nullopt;  // an unescaped quote ends the text early
        } else {
            id.append(c);
        }
    }
    return id;
}

// The S256 transform of PKCE: the digest's 32 bytes become 43 characters of unpadded base64url.
// Padding or the plain base64 alphabet would make the comparison with the client's challenge fail.
QString s256(const QString &verifier)
{
    return QString::fromLatin1(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

}  // namespace

// The handlers capture this object, so it must outlive the routes it puts on the office.
void FakeDrive::install(FakeBackOffice &office)
{
    m_office = &office;
    office.on("GET", prefix + u"o/oauth2/auth"_s, [this](const RecordedRequest &request) { return authorize(request); });
    office.on("POST", prefix + u"token"_s, [this](const RecordedRequest &request) { return token(request); });
    office.on("GET", prefix + u"drive/v3/files"_s, [this](const RecordedRequest &request) { return list(request); });
    // Needs no token, and searches the files on each request, so a file added or replaced later is
    // found without a new route.
    office.on("GET", prefix + u"uc"_s, [this](const RecordedRequest &request) {
        const QString id = driveQueryValue(request.query, u"id"_s);
        for (const File &file : std::as_const(m_files)) {
            if (file.id == id) {
                return FakeResponse::raw(200, file.bytes, file.mimeType.toUtf8());
            }
        }
        return FakeResponse::raw(404);
    });
    // Gives files added before the install their routes. Each id is already stored, so addFile
    // overwrites in place and does not append, which would disturb the list while this loop walks
    // it.
    for (const File &file : std::as_const(m_files)) {
        addFile(file);
    }
}

// Needs an earlier install, since the base address comes from the office. The paths repeat those
// registered there, so change both together; settings not set here keep the caller's values.
Config FakeDrive::configured(Config config) const
{
    const QString base = m_office->baseUrl() + prefix;
    config.driveAuthorizeUrl = base + u"o/oauth2/auth"_s;
    config.driveTokenUrl = base + u"token"_s;
    config.driveApiBase = base;
    config.driveWebBase = base;
    config.driveClientId = clientId;
    config.driveClientSecret = clientSecret;
    config.driveRootFolderId = rootId;
    return config;
}

// The same values as configured() as JSON, each keyed by its Config member's name.
QJsonObject FakeDrive::settings() const
{
    const Config config = configured(Config());
    return {{u"driveAuthorizeUrl"_s, config.driveAuthorizeUrl}, {u"driveTokenUrl"_s, config.driveTokenUrl},
            {u"driveApiBase"_s, config.driveApiBase},         {u"driveWebBase"_s, config.driveWebBase},
            {u"driveClientId"_s, config.driveClientId},       {u"driveClientSecret"_s, config.driveClientSecret},
            {u"driveRootFolderId"_s, config.driveRootFolderId}};
}

// May be called before or after install; before it, the file is only stored. A file with a known
// id replaces the stored one and keeps its place in the listing order.
void FakeDrive::addFile(const File &file)
{
    bool known = false;
    for (File &stored : m_files) {
        if (stored.id == file.id) {
            stored = file;
            known = true;
        }
    }
    if (!known) {
        m_files.append(file);
    }
    if (!m_office) {
        return;
    }
    const QString media = prefix + u"drive/v3/files/"_s + QString::fromLatin1(QUrl::toPercentEncoding(file.id));
    // The handler holds its own copy of the file, so it serves the content passed in this call. A
    // missing token is answered before a wrong "alt".
    m_office->on("GET", media, [this, file](const RecordedRequest &request) {
        if (!authorised(request)) {
            return FakeResponse::raw(401);
        }
        if (driveQueryValue(request.query, u"alt"_s) != u"media"_s) {
            return FakeResponse::raw(400);
        }
        return FakeResponse::raw(200, file.bytes, file.mimeType.toUtf8());
    });
    // Open without a token, unlike the media route. The id is encoded just as list() encodes it in
    // "thumbnailLink", so the two must stay alike.
    m_office->on("GET", prefix + u"thumb/"_s + QString::fromLatin1(QUrl::toPercentEncoding(file.id)),
                 FakeResponse::raw(200, file.bytes, file.mimeType.toUtf8()));
}

// Shares its counter with the refresh tokens: from a count of 0, a code exchange issues "access-1"
// and "1//refresh-2", and a later refresh "access-3". Tokens are appended, so issuing one does not
// retire earlier ones.
QString FakeDrive::issueAccessToken()
{
    m_accessTokens.append(u"access-%1"_s.arg(++m_issued));
    return m_accessTokens.last();
}

QString FakeDrive::issueRefreshToken()
{
    m_refreshTokens.append(u"1//refresh-%1"_s.arg(++m_issued));
    return m_refreshTokens.last();
}

// The scheme is matched exactly, and 7 is the length of "Bearer " with its space. Only membership
// in the issued list counts; the "expires_in" sent to the client is not consulted.
bool FakeDrive::authorised(const RecordedRequest &request) const
{
    const QByteArray header = request.header("Authorization");
    return header.startsWith("Bearer ") && m_accessTokens.contains(QString::fromLatin1(header.mid(7)));
}

// Answers at once with the redirect, with no consent page. A missing challenge passes here and is
// refused later, in token().
FakeResponse FakeDrive::authorize(const RecordedRequest &request)
{
    const QString redirect = driveQueryValue(request.query, u"redirect_uri"_s);
    const QString state = driveQueryValue(request.query, u"state"_s);
    if (driveQueryValue(request.query, u"client_id"_s) != clientId || driveQueryValue(request.query, u"response_type"_s) != u"code"_s
        || driveQueryValue(request.query, u"code_challenge_method"_s) != u"S256"_s
        || !QUrl(redirect).host().startsWith(u"127.0.0.1"_s)) {
        m_refusals.append(u"authorise: bad request "_s + QString::fromLatin1(request.query));
        return FakeResponse::raw(400, "bad authorisation request", "text/plain");
    }
    m_lastCode = m_nextCode;
    // Keeps what token() must see again. Authorising twice with the same next code replaces the
    // first grant.
    m_codes.insert(m_lastCode, {driveQueryValue(request.query, u"code_challenge"_s), redirect});
    FakeResponse answer = FakeResponse::raw(302, QByteArray(), "text/html");
    // Encoding keeps a state or code containing "&" or "=" in one piece. The query is appended
    // with "?", so the redirect address is expected to have none of its own.
    const QString location = redirect + u"?state="_s + QString::fromLatin1(QUrl::toPercentEncoding(state))
        + u"&code="_s + QString::fromLatin1(QUrl::toPercentEncoding(m_lastCode))
        + u"&scope="_s + QString::fromLatin1(QUrl::toPercentEncoding(driveQueryValue(request.query, u"scope"_s)));
    answer.headers.append({"Location", location.toUtf8()});
    return answer;
}

FakeResponse FakeDrive::token(const RecordedRequest &request)
{
    const QHash<QString, QString> form = formFields(request.body);
    // Every refusal looks the same to the client, a 400 with "invalid_grant"; the actual reason is
    // kept only in the refusals.
    const auto refuse = [this](const QString &why) {
        m_refusals.append(why);
        return FakeResponse::json(QJsonObject{{u"error"_s, u"invalid_grant"_s}}, 400);
    };
    if (form.value(u"client_id"_s) != clientId || form.value(u"client_secret"_s) != clientSecret) {
        return refuse(u"token: wrong client"_s);
    }
    QJsonObject answer{{u"token_type"_s, u"Bearer"_s}, {u"expires_in"_s, 3599},
                       {u"scope"_s, u"https://www.googleapis.com/auth/drive.readonly"_s}};
    // A refresh yields just a new access token; the client goes on using the refresh token it has.
    if (form.value(u"grant_type"_s) == u"refresh_token"_s) {
        if (!m_refreshTokens.contains(form.value(u"refresh_token"_s))) {
            return refuse(u"token: unknown refresh token"_s);
        }
        answer.insert(u"access_token"_s, issueAccessToken());
        return FakeResponse::json(answer);
    }
    if (form.value(u"grant_type"_s) != u"authorization_code"_s) {
        return refuse(u"token: grant type "_s + form.value(u"grant_type"_s));
    }
    const QString code = form.value(u"code"_s);
    if (!m_codes.contains(code)) {
        return refuse(u"token: unknown code "_s + code);
    }
    // Taking the code out makes it single-use, even when a check below fails: a second try with
    // the right verifier is then an unknown code.
    const Grant grant = m_codes.take(code);
    if (s256(form.value(u"code_verifier"_s)) != grant.challenge || grant.challenge.isEmpty()) {
        return refuse(u"token: the verifier does not match the challenge"_s);
    }
    if (form.value(u"redirect_uri"_s) != grant.redirect) {
        return refuse(u"token: another redirect"_s);
    }
    answer.insert(u"access_token"_s, issueAccessToken());
    answer.insert(u"refresh_token"_s, issueRefreshToken());
    return FakeResponse::json(answer);
}

// Lists only direct children of the folder, all in one answer; paging and field parameters in the
// query are not read.
FakeResponse FakeDrive::list(const RecordedRequest &request) const
{
    if (!authorised(request)) {
        return FakeResponse::json(QJsonObject{{u"error"_s, u"unauthenticated"_s}}, 401);
    }
    const std::optional<QString> folder = folderOf(driveQueryValue(request.query, u"q"_s));
    if (!folder) {
        return FakeResponse::json(QJsonObject{{u"error"_s, u"invalid query"_s}}, 400);
    }
    QJsonArray files;
    for (const File &file : m_files) {
        if (file.parent != *folder) {
            continue;
        }
        QJsonObject json{{u"id"_s, file.id}, {u"mimeType"_s, file.mimeType}, {u"parents"_s, QJsonArray{file.parent}}};
        // A file without a name is listed without the key, not with an empty one.
        if (file.name) {
            json.insert(u"name"_s, *file.name);
        }
        if (file.mimeType.startsWith(u"image/"_s)) {
            json.insert(u"thumbnailLink"_s, m_office->baseUrl() + prefix + u"thumb/"_s
                                                 + QString::fromLatin1(QUrl::toPercentEncoding(file.id)));
        }
        files.append(json);
    }
    // A folder without files answers without the key, as the drive does.
    return FakeResponse::json(files.isEmpty() ? QJsonObject() : QJsonObject{{u"files"_s, files}});
}

// Returns at once; the requests finish in the event loop, so a caller has to wait for the
// delivered count. A given state replaces the one in the redirect, which lets a caller play a
// mismatched answer.
void FakeDrive::playBrowser(const QUrl &url, std::optional<QString> state)
{
    QNetworkRequest request(url);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Without the office's own certificate among the authorities, the TLS handshake would fail.
    tls.addCaCertificate(m_office->certificate().certificate());
    request.setSslConfiguration(tls);
    // The redirect must stay unfollowed, so that its address can be read and its state changed
    // first.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *page = m_browser.get(request);
    QObject::connect(page, &QNetworkReply::finished, page, [this, page, state] {
        page->deleteLater();
        QUrl location(QString::fromUtf8(page->rawHeader("Location")));
        // A refused authorisation carries no Location, so nothing is delivered and the count
        // stays.
        if (!location.isValid() || location.isEmpty()) {
            return;
        }
        if (state) {
            QUrlQuery query(location);
            query.removeAllQueryItems(u"state"_s);
            query.addQueryItem(u"state"_s, *state);
            location.setQuery(query);
        }
        QNetworkReply *redirect = m_browser.get(QNetworkRequest(location));
        QObject::connect(redirect, &QNetworkReply::finished, redirect, [this, redirect] {
            redirect->deleteLater();
            // Counts finished requests whatever their outcome, a failed connection included.
            ++m_delivered;
        });
    });
}

}  // namespace kelmtest

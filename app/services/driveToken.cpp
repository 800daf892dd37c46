/*
 * Turns the token endpoint's raw body into a token pair or a parse error; one reader collects the
 * field failures and gives the verdict.
 */
#include "services/driveToken.h"

#include "core/json.h"

#include <QJsonDocument>

using namespace Qt::StringLiterals;

Parsed<DriveToken> readDriveToken(const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject()) {
        return ParseError{QString(), u"expected an object"_s};
    }
    json::Reader r(document.object());
    DriveToken token;
    token.accessToken = r.required<QString>("access_token");
    token.refreshToken = r.defaulted<QString>("refresh_token", {});
    // Checked only while nothing has failed, so an earlier failure is not followed by one about
    // emptiness.
    if (r.ok() && token.accessToken.isEmpty()) {
        r.fail("access_token", u"empty"_s);
    }
    return r.finish(std::move(token));
}

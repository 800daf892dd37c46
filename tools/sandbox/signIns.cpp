#include "signIns.h"

#include "support/fakeBackOffice.h"

#include <QRandomGenerator>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace sandbox {

namespace {

// Empty when the request carries none.
QString bearerToken(const kelmtest::RecordedRequest &request)
{
    const QByteArray authorization = request.header("Authorization");
    return authorization.startsWith("Bearer ") ? QString::fromLatin1(authorization.mid(7).trimmed()) : QString();
}

}  // namespace

SignIns::SignIns(const Staff &staff) : staff(staff) {}

std::optional<QString> SignIns::signIn(const QString &phone, const QString &password)
{
    const std::optional<Account> account = staff.find(phone);
    if (!account || account->password != password) {
        return std::nullopt;
    }
    return issue(*account);
}

QString SignIns::issue(const Account &account)
{
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    const QString token = QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding
                                                             | QByteArray::OmitTrailingEquals));
    phoneByToken.insert(token, account.phone);
    return token;
}

std::optional<Account> SignIns::accountOf(const kelmtest::RecordedRequest &request) const
{
    const auto phone = phoneByToken.constFind(bearerToken(request));
    return phone == phoneByToken.cend() ? std::nullopt : staff.find(*phone);
}

bool SignIns::expire(const kelmtest::RecordedRequest &request)
{
    return phoneByToken.remove(bearerToken(request)) > 0;
}

QString formValue(const QByteArray &form, const QString &key)
{
    // Form encoding writes a blank as "+", which QUrlQuery leaves as it is.
    QByteArray text = form;
    text.replace('+', "%20");
    return QUrlQuery(QString::fromLatin1(text)).queryItemValue(key, QUrl::FullyDecoded);
}

}  // namespace sandbox

/*
 * Ties requests to accounts and walks new accounts and new passwords through a code. Tokens map to
 * phone numbers, and the account itself is looked up in the staff each time, so the staff stays
 * the one store of accounts. signUp and forgot each leave a waiting entry under the phone, and
 * approve settles it: a registration becomes an account at once, while a recovery is only marked,
 * for setPassword to finish.
 */
#include "signIns.h"

#include "support/fakeBackOffice.h"

#include <QDebug>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace sandbox {

namespace {

// Empty when the request carries none.
QString bearerToken(const kelmtest::RecordedRequest &request)
{
    // A header of another scheme also yields an empty string; tokenNote checks for the header
    // itself to tell the two cases apart.
    const QByteArray authorization = request.header("Authorization");
    return authorization.startsWith("Bearer ") ? QString::fromLatin1(authorization.mid(7).trimmed()) : QString();
}

// What the back office asks of a new password: eight characters or more with a capital, a
// small letter and a digit, typed twice alike.
QString passwordRefusal(const QString &password, const QString &passwordAgain)
{
    // The three lookaheads each search from the start for one kind of character, so their order in
    // the password is free; "Abcdefg1" passes, "abcdefg1" lacks the capital.
    static const QRegularExpression rule(u"^(?=.*?[A-Z])(?=.*?[a-z])(?=.*?[0-9]).{8,}$"_s);
    if (!rule.match(password).hasMatch()) {
        return u"Нууц үг 8-аас дээш тэмдэгттэй, том, жижиг үсэг, тоо агуулсан байна."_s;
    }
    return password == passwordAgain ? QString() : u"Нууц үгнүүд таарахгүй байна."_s;
}

}  // namespace

SignIns::SignIns(Staff &staff) : staff(staff) {}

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
    // fillRange counts 32-bit words, so the 32 bytes are filled as 8 words; the size has to stay a
    // multiple of 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    // The URL-safe alphabet without padding gives 43 characters that fit a header as they are.
    const QString token = QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding
                                                             | QByteArray::OmitTrailingEquals));
    phoneByToken.insert(token, account.phone);
    return token;
}

std::optional<Account> SignIns::accountOf(const kelmtest::RecordedRequest &request) const
{
    // An empty token finds nothing, since only tokens made by issue are ever inserted.
    const auto phone = phoneByToken.constFind(bearerToken(request));
    return phone == phoneByToken.cend() ? std::nullopt : staff.find(*phone);
}

bool SignIns::expire(const kelmtest::RecordedRequest &request)
{
    return phoneByToken.remove(bearerToken(request)) > 0;
}

QString SignIns::tokenNote(const kelmtest::RecordedRequest &request) const
{
    if (!request.hasHeader("Authorization")) {
        return u"no Authorization"_s;
    }
    const QString token = bearerToken(request);
    if (token.isEmpty()) {
        return u"no token"_s;
    }
    const auto phone = phoneByToken.constFind(token);
    return phone == phoneByToken.cend() ? u"unknown token"_s : u"token of "_s + *phone;
}

QString SignIns::sendCode(const QString &phone)
{
    // The upper bound is exclusive: codes run from 1000 to 9999, so there are always four digits
    // and no leading zero to lose.
    const QString code = QString::number(QRandomGenerator::system()->bounded(1000, 10000));
    qInfo().noquote() << "sandbox: SMS to" << phone << "- code" << code;
    return code;
}

QString SignIns::signUp(const QString &phone, const QString &password, const QString &passwordAgain,
                        QJsonObject *member)
{
    static const QRegularExpression eightDigits(u"^[0-9]{8}$"_s);
    if (!eightDigits.match(phone).hasMatch()) {
        return u"Утасны дугаар буруу байна."_s;
    }
    if (staff.find(phone)) {
        return u"Энэ дугаар бүртгэлтэй байна."_s;
    }
    if (const QString refusal = passwordRefusal(password, passwordAgain); !refusal.isEmpty()) {
        return refusal;
    }
    // Reached only after every check, so a refusal stores nothing and leaves `member` untouched.
    // Signing up again before confirming replaces the entry, and the earlier code no longer
    // counts.
    registrations.insert(phone, {sendCode(phone), password, false});
    // The member as it will be once confirmed, with the phone not yet confirmed.
    QJsonObject answer = Staff::customer(phone, password).member;
    answer.insert(u"phoneConfirmed"_s, false);
    *member = answer;
    return {};
}

bool SignIns::forgot(const QString &phone)
{
    if (!staff.find(phone)) {
        return false;
    }
    recoveries.insert(phone, {sendCode(phone), QString(), false});
    return true;
}

bool SignIns::approve(const QString &phone, const QString &code)
{
    // A registration is tried first; a wrong code for it falls through to a recovery of the same
    // phone. The registration is removed once used, so its code works once.
    const auto registration = registrations.constFind(phone);
    if (registration != registrations.cend() && registration->code == code) {
        staff.addCustomer(phone, registration->password);
        registrations.remove(phone);
        return true;
    }
    const auto recovery = recoveries.find(phone);
    if (recovery != recoveries.end() && recovery->code == code) {
        // The entry stays, because setPassword asks for the same code again and needs this mark.
        recovery->approved = true;
        return true;
    }
    return false;
}

QString SignIns::setPassword(const QString &phone, const QString &code, const QString &password,
                             const QString &passwordAgain)
{
    const auto recovery = recoveries.constFind(phone);
    if (recovery == recoveries.cend() || !recovery->approved || recovery->code != code) {
        return u"Баталгаажуулах код буруу байна."_s;
    }
    // A refused password keeps the approved recovery, so another try can use the same code; only a
    // password that was set ends it.
    if (const QString refusal = passwordRefusal(password, passwordAgain); !refusal.isEmpty()) {
        return refusal;
    }
    staff.setPassword(phone, password);
    recoveries.remove(phone);
    return {};
}

QString formValue(const QByteArray &form, const QString &key)
{
    // Form encoding writes a blank as "+", which QUrlQuery leaves as it is.
    QByteArray text = form;
    // Done before decoding, so "x+y" gives "x y", while a real plus, sent as "%2B", is not touched
    // and decodes to "+".
    text.replace('+', "%20");
    return QUrlQuery(QString::fromLatin1(text)).queryItemValue(key, QUrl::FullyDecoded);
}

}  // namespace sandbox

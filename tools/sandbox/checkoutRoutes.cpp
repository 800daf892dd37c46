// The last steps of an order: the register lookup of the e-receipt choice and the business's
// bank accounts for invoices.

#include "routes.h"
#include "support/fakeBackOffice.h"

#include <QHash>
#include <QJsonArray>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

namespace sandbox {

namespace {

// The register numbers the demo knows: companies by 7 digits, persons by 2 letters + 8 digits.
QJsonObject checkoutMerchant(const QString &registerNo)
{
    // Built on the first call and kept for later ones. The lookup is exact, so a register number
    // with lower-case letters or spaces is not found.
    static const QHash<QString, QString> known{
        {u"1234567"_s, u"Номин Холдинг ХХК"_s},
        {u"5317878"_s, u"Таван Богд Трейд ХХК"_s},
        {u"2650972"_s, u"Монос Хүнс ХХК"_s},
        {u"УБ99031512"_s, u"Батболд Дорж"_s},
        {u"ӨҮ88120344"_s, u"Сарантуяа Ганбат"_s},
        {u"УБ12345678"_s, u"Болормаа Түмэн"_s},
    };
    // An unknown number gives an empty name, and the three flags follow from that: "1234567" is
    // found and marked as a payer of both taxes, "7654321" has all three flags false and an empty
    // name.
    const QString name = known.value(registerNo);
    return QJsonObject{{u"found"_s, !name.isEmpty()},
                       {u"vatpayer"_s, !name.isEmpty()},
                       {u"citypayer"_s, !name.isEmpty()},
                       {u"name"_s, name}};
}

QJsonArray checkoutBankAccounts()
{
    return QJsonArray{
        QJsonObject{{u"id"_s, u"acc-1"_s}, {u"name"_s, u"Хангай ресторан"_s},
                    {u"code"_s, u"5012345678"_s}, {u"bankName"_s, u"Хаан банк"_s}},
        QJsonObject{{u"id"_s, u"acc-2"_s}, {u"name"_s, u"Хангай — Зайсан"_s},
                    {u"code"_s, u"1705009911"_s}, {u"bankName"_s, u"Голомт банк"_s}},
        QJsonObject{{u"id"_s, u"acc-3"_s}, {u"name"_s, u"Хангай цалин"_s},
                    {u"code"_s, u"4900221177"_s}, {u"bankName"_s, u"Худалдаа хөгжлийн банк"_s}},
    };
}

}  // namespace

void installCheckoutRoutes(kelmtest::FakeBackOffice &office)
{
    office.on("GET", u"merchant/info"_s, [](const RecordedRequest &request) {
        // Register numbers of persons hold Cyrillic letters, which travel percent-encoded; full
        // decoding gives back the letters that the table's keys use. Without a regno the text is
        // empty and nothing is found.
        const QString registerNo = QUrlQuery(QString::fromUtf8(request.query))
                                       .queryItemValue(u"regno"_s, QUrl::FullyDecoded);
        // An unknown number is still a normal answer, so the caller has to look at "found" and not
        // at the status.
        return FakeResponse::envelope(checkoutMerchant(registerNo));
    });
    // The accounts never change, so the answer is built once here and served as it is.
    office.on("GET", u"bank/accounts"_s, FakeResponse::envelope(checkoutBankAccounts()));
}

}  // namespace sandbox

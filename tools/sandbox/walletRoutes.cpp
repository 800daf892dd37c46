// The demo back office's wallet apps: each invoice answers with a demo QR text, and the
// customer "scans" it a few seconds later, which pays the sale by that wallet's type and sends
// "OnPaymentChanged". Also the member's wallet balance, its history at two businesses and one
// demo gift card.

#include "paymentRoutes.h"

#include "business.h"
#include "demoId.h"
#include "signIns.h"

#include "support/fakeBackOffice.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

namespace sandbox {

namespace {

// The demo's gift cards and what each pays.
const QHash<QString, double> demoGiftCards{{u"A1B2C3"_s, 10000.0}, {u"B4C5D6"_s, 5000.0}};
constexpr double demoWalletBalance = 25000.0;

struct DemoInvoice {
    QString id;
    QString saleId;
    double amount = 0;
    QString date;
};

DemoInvoice demoInvoiceOf(const RecordedRequest &request, const QString &wallet)
{
    DemoInvoice invoice;
    invoice.saleId = formValue(request.query, u"memberSaleId"_s);
    invoice.amount = formValue(request.query, u"amount"_s).toDouble();
    invoice.date = QDateTime::currentDateTime().toString(u"yyyy-MM-ddTHH:mm:ss"_s);
    invoice.id = demoId(wallet + u"Invoice"_s, invoice.saleId + invoice.date);
    return invoice;
}

// What each wallet's back office answers, with a QR text that names the demo invoice.
QJsonObject demoInvoiceJson(int type, const DemoInvoice &invoice)
{
    const QString qr = u"KELM-DEMO-"_s + QString::number(type) + u'-' + invoice.id;
    const QJsonObject common{{u"id"_s, invoice.id}, {u"memberSaleId"_s, invoice.saleId},
                             {u"date"_s, invoice.date}, {u"amount"_s, invoice.amount},
                             {u"paidAmount"_s, 0.0}};
    QJsonObject json = common;
    switch (type) {
    case 6:
        json.insert(u"status"_s, 0);
        json.insert(u"qrData"_s, qr);
        break;
    case 7:
        json.insert(u"status"_s, 0);
        json.insert(u"qrText"_s, qr);
        break;
    case 12:
        json.insert(u"invoice_id"_s, invoice.id);
        json.insert(u"qr_text"_s, qr);
        json.insert(u"qPay_shortUrl"_s, u"https://127.0.0.1/q/"_s + invoice.id);
        json.insert(u"invoice_code"_s, u"KELM_DEMO"_s);
        json.insert(u"status"_s, 0);
        json.insert(u"callback_url"_s, u"https://127.0.0.1/qpay/callback"_s);
        break;
    case 13:
        json.insert(u"transactionId"_s, invoice.id);
        json.insert(u"invoice"_s, invoice.id);
        json.insert(u"status"_s, 0);
        json.insert(u"type"_s, 0);
        json.insert(u"callbackUrl"_s, u"https://127.0.0.1/socialpay/callback"_s);
        json.insert(u"redirectUrl"_s, u"https://127.0.0.1/socialpay/done"_s);
        json.insert(u"qrLink"_s, qr);
        json.insert(u"socialDeeplink"_s, u""_s);
        break;
    case 23:
        // DigiPay's payload to scan comes under "status".
        json.insert(u"invoiceId"_s, invoice.id);
        json.insert(u"redirectUrl"_s, u"https://127.0.0.1/digipay/done"_s);
        json.insert(u"status"_s, qr);
        break;
    default:
        break;
    }
    return json;
}

// The member's wallet movements at the demo business and at a second one with a long name:
// bonuses in, a gift card, a return and a deletion out, over the last weeks.
QJsonArray demoWalletHistory(const QDateTime &now)
{
    const Business demo = Business::demo();
    struct Movement {
        bool atDemo;
        double amount;
        int att;
        int type;
        int daysAgo;
    };
    static const Movement movements[] = {
        {true, 5000, 1, 0, 1},   {true, 10000, 1, 1, 3},  {true, 2500, -1, 2, 4},
        {true, 1500, 1, 0, 9},   {true, 4000, -1, 3, 15}, {false, 3000, 1, 0, 2},
        {false, 20000, 1, 1, 6}, {false, 7000, -1, 2, 20},
    };
    QJsonArray list;
    int n = 0;
    for (const Movement &movement : movements) {
        list.append(QJsonObject{
            {u"id"_s, u"demo-wallet-%1"_s.arg(++n)},
            {u"masterId"_s, movement.atDemo ? demo.id : u"demo-master-steppe"_s},
            {u"masterName"_s, movement.atDemo ? demo.name : u"Талын салхи кофе шоп"_s},
            {u"amount"_s, movement.amount},
            {u"att"_s, movement.att},
            {u"type"_s, movement.type},
            {u"date"_s, now.addDays(-movement.daysAgo).toString(Qt::ISODate)},
        });
    }
    return list;
}

}  // namespace

void installWalletRoutes(kelmtest::FakeBackOffice &office, QObject *context, SalePayer pay,
                         std::chrono::milliseconds scanDelay)
{
    const auto invoiceRoute = [context, pay, scanDelay](int type, const QString &wallet) {
        return [context, pay, scanDelay, type, wallet](const RecordedRequest &request) {
            const DemoInvoice invoice = demoInvoiceOf(request, wallet);
            QTimer::singleShot(scanDelay, context, [pay, type, invoice] {
                pay(invoice.saleId, type, invoice.amount);
            });
            return FakeResponse::envelope(demoInvoiceJson(type, invoice));
        };
    };
    office.on("POST", u"hipay/invoice"_s, invoiceRoute(6, u"hipay"_s));
    office.on("POST", u"toki/invoice"_s, invoiceRoute(7, u"toki"_s));
    office.on("GET", u"qpay/invoice/create/membersale"_s, invoiceRoute(12, u"qpay"_s));
    office.on("GET", u"socialpay/invoice/create/membersale"_s, invoiceRoute(13, u"socialpay"_s));
    office.on("GET", u"digipay/invoice/create/membersale"_s, invoiceRoute(23, u"digipay"_s));

    office.on("GET", u"member/wallet/balance"_s, FakeResponse::envelope(demoWalletBalance));
    office.on("GET", u"member/wallet/history"_s,
              FakeResponse::envelope(demoWalletHistory(QDateTime::currentDateTime())));
    office.on("GET", u"member/sale/giftcard/use"_s, [pay](const RecordedRequest &request) {
        const QString code = formValue(request.query, u"promoCode"_s);
        if (!demoGiftCards.contains(code)) {
            return FakeResponse::error(u"Бэлгийн картын код буруу байна"_s);
        }
        return pay(formValue(request.query, u"memberSaleId"_s), 14, demoGiftCards.value(code))
                   ? FakeResponse::envelope()
                   : FakeResponse::error(u"Гүйлгээ хийх боломжгүй"_s);
    });
}

}  // namespace sandbox

/*
 * Reads a card transaction's answer into text fields, maps it to the body posted to the back
 * office, and decides whether the last transaction held by the local service belongs to a given
 * sale. Recovery fetches that transaction, parses it and puts it through the match, returning only
 * yes or no; posting a record is a separate call.
 */
#include "models/dataBank.h"

#include "core/json.h"
#include "core/utils.h"
#include "models/localServices.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Compared as a whole with the answer's message, so letter case and the final full stop count.
const QString approvedMessage = u"Гүйлгээ зөвшөөрөгдсөн."_s;

}  // namespace

Parsed<DatabankPosSale> DatabankPosSale::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    DatabankPosSale sale;
    // Values stay text, which keeps leading zeros, and a field that is absent stays none.
    sale.dbRefNo = r.nullable<QString>("db_ref_no");
    sale.traceNo = r.nullable<QString>("trace_no");
    sale.amount = r.nullable<QString>("amount");
    sale.responseCode = r.nullable<QString>("response_code");
    sale.pan = r.nullable<QString>("pan");
    sale.authCode = r.nullable<QString>("auth_code");
    sale.terminalId = r.nullable<QString>("terminal_id");
    sale.rrn = r.nullable<QString>("rrn");
    sale.time = r.nullable<QString>("time");
    sale.date = r.nullable<QString>("date");
    sale.termAppName = r.nullable<QString>("term_app_name");
    sale.merchantId = r.nullable<QString>("merchant_id");
    sale.responseMsg = r.nullable<QString>("response_msg");
    // Accepted, not kept.
    for (const char *key : {"aid", "app_name", "tc", "entry_mode", "batch_no", "is_vatps", "merchant_name",
                            "version", "reader_id", "model", "pos_firmware", "terminal_date"}) {
        r.nullable<QString>(key);
    }
    return r.finish(std::move(sale));
}

OrderedJson DatabankPosSale::toMap(const QString &memberSaleId) const
{
    // Several keys differ from the fields: dbRefNo goes out as enc_track, responseMsg as note,
    // termAppName as mongo_id, and amount fills two keys. The status_code is fixed, so the
    // answer's own result travels in resp_code.
    return OrderedJson::object({{u"memberSaleId"_s, memberSaleId},
                                {u"paymentType"_s, 24},
                                {u"status_code"_s, u"true"_s},
                                {u"trace_no"_s, traceNo},
                                {u"note"_s, responseMsg},
                                {u"enc_track"_s, dbRefNo},
                                {u"amount"_s, amount},
                                {u"amount2"_s, amount},
                                {u"auth_code"_s, authCode},
                                {u"date"_s, date},
                                {u"time"_s, time},
                                {u"masked_pan"_s, pan},
                                {u"merchant_id"_s, merchantId},
                                {u"mongo_id"_s, termAppName},
                                {u"resp_code"_s, responseCode},
                                {u"rrn"_s, rrn},
                                {u"terminal_id"_s, terminalId}});
}

QCoro::Task<MyResult> DatabankPosSale::requestDtbPos(DatabankPosSale sale, QString memberSaleId)
{
    return Utils::request(utils::myUrl(u"databank/bt"_s), HttpRequestType::post, sale.toMap(memberSaleId));
}

bool isLastTransactionMatch(const DatabankPosSale &last, const QString &saleNo, double expected)
{
    // A missing code or message is none, which equals no text, so it is refused here too.
    if (last.responseCode != u"000"_s || last.responseMsg != approvedMessage) {
        return false;
    }
    bool isNumber = false;
    const double amount = last.amount.value_or(QString()).toDouble(&isNumber);
    // A difference of exactly 1 still passes: "15001" matches 15000, "15001.5" does not. The
    // finite check is needed because NaN would slip through the comparison.
    if (!isNumber || !std::isfinite(amount) || std::abs(amount - expected) > 1) {
        return false;
    }
    // The sale number is padded to twelve digits, so "4512" is compared as "000000004512".
    return last.dbRefNo == saleNo.rightJustified(12, u'0');
}

// Parameters are taken by value because the coroutine still uses them after suspending.
QCoro::Task<bool> recoverLastTransactionKhaan(QString saleNo, double expected)
{
    const MyResult result = co_await LocalService::getLastTransactionKhaan();
    // False means not confirmed: a failed call, no data, unreadable data and a mismatch all look
    // alike to the caller.
    if (!result.status || !result.hasData()) {
        co_return false;
    }
    const Parsed<DatabankPosSale> last = result.dataToObject<DatabankPosSale>();
    co_return last && isLastTransactionMatch(*last, saleNo, expected);
}

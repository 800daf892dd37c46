/*
 * Reads a kiosk's settings from the server and sends them back after a change. What fromJson keeps
 * and what toMap writes differ on purpose in a few fields, so a new setting has to be considered
 * in both.
 */
#include "models/kiosk.h"

#include "core/json.h"
#include "core/utils.h"
#include "models/apiRequest.h"

using namespace Qt::StringLiterals;

Parsed<Kiosk> Kiosk::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    Kiosk kiosk;
    kiosk.id = r.required<QString>("id");
    kiosk.branchId = r.required<QString>("branchId");
    kiosk.branchMemberId = r.required<QString>("branchMemberId");
    kiosk.floorNo = r.required<int>("floorNo");
    // A kiosk without a card terminal reads as an empty id, not as a failure.
    kiosk.terminalId = r.defaulted<QString>("terminalId", QString());
    kiosk.devport = r.nullable<QString>("devport");
    kiosk.host = r.nullable<QString>("host");
    kiosk.port = r.nullable<QString>("port");
    kiosk.isPrint = r.required<bool>("isPrint");
    kiosk.isNoVat = r.required<bool>("isNoVat");
    kiosk.isKass = r.defaulted<bool>("isKass", false);
    kiosk.hideForeign = r.defaulted<bool>("hideForeign", false);
    // Required even when isPrint is false, so a kiosk that prints nothing must still carry the
    // field.
    kiosk.printerName = r.required<QString>("printerName");
    r.defaulted<bool>("isAds", false);
    kiosk.paymentMethods = r.defaulted<QList<PaymentMethod>>("paymentMethods", {});
    return r.finish(std::move(kiosk));
}

Parsed<QList<PaymentMethod>> Kiosk::paymentMethodsMapToJson(const QJsonValue &value)
{
    // Reads a list on its own, outside a whole kiosk, and hands a failure back to the caller.
    return json::readOptionalList<PaymentMethod>(value);
}

OrderedJson Kiosk::toMap() const
{
    return OrderedJson::object({{u"id"_s, id},
                                {u"branchId"_s, branchId},
                                {u"branchMemberId"_s, branchMemberId},
                                {u"floorNo"_s, floorNo},
                                {u"devport"_s, devport},
                                {u"terminalId"_s, terminalId},
                                {u"host"_s, host},
                                {u"port"_s, port},
                                {u"isPrint"_s, isPrint},
                                {u"printerName"_s, printerName},
                                {u"isNoVat"_s, isNoVat},
                                {u"isKass"_s, isKass}});
}

Parsed<Kiosk> dataToKiosk(const MyResult &result)
{
    return result.dataToObject<Kiosk>();
}

QCoro::Task<MyResult> Kiosk::requestUpdate(const QString &field) const
{
    // The query names one field, yet the body carries all the settings toMap writes, so the kiosk
    // should be filled from the server before one of them is changed and sent.
    return Utils::request(utils::myUrl(u"kiosk"_s, apiRequest::query({{u"field"_s, field}})),
                          HttpRequestType::put, toMap());
}

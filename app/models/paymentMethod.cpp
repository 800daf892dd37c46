/*
 * Reads a kiosk's payment method and asks the server to add or remove it. Both requests send the
 * same body to the same path, so the HTTP verb alone tells them apart.
 */
#include "models/paymentMethod.h"

#include "core/json.h"
#include "core/utils.h"

using namespace Qt::StringLiterals;

Parsed<PaymentMethod> PaymentMethod::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    PaymentMethod method;
    method.id = r.required<QString>("id");
    method.kioskId = r.required<QString>("kioskId");
    method.name = r.required<QString>("name");
    method.isMatched = r.required<bool>("isMatched");
    // These values are dropped, but a missing or mistyped number still fails the record.
    r.required<int>("paymentType");
    r.required<int>("order");
    r.nullable<QString>("imgUrl");
    r.nullable<QString>("note");
    return r.finish(std::move(method));
}

// The two ids are enough to name the pairing.
OrderedJson PaymentMethod::toMap() const
{
    return OrderedJson::object({{u"id"_s, id}, {u"kioskId"_s, kioskId}});
}

QCoro::Task<MyResult> PaymentMethod::requestAdd() const
{
    return Utils::request(utils::myUrl(u"kiosk/paymentMethod"_s), HttpRequestType::post, toMap());
}

QCoro::Task<MyResult> PaymentMethod::requestRemove() const
{
    return Utils::request(utils::myUrl(u"kiosk/paymentMethod"_s), HttpRequestType::delete_, toMap());
}

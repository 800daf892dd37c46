/*
 * Reads a room charge from a JSON object: only the name is required, and the other absent fields
 * become empty text or a price of 0.
 */
#include "models/roomCharge.h"

#include "core/json.h"

Parsed<RoomCharge> RoomCharge::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    RoomCharge charge;
    charge.oid = r.defaulted<QString>("Oid", QString());
    charge.productId = r.defaulted<QString>("productId", QString());
    charge.name = r.required<QString>("name");
    charge.imageUrl = r.defaulted<QString>("imageUrl", QString());
    charge.price = r.defaulted<double>("price", 0);
    return r.finish(std::move(charge));
}

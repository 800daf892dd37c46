#include "models/voucher.h"

#include "core/json.h"

#include <QDateTime>

Parsed<Voucher> Voucher::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    Voucher voucher;
    voucher.id = r.required<QString>("id");
    // Checked, not kept: a voucher the back office garbled fails the sale that carries it.
    for (const char *key : {"masterId", "branchId", "phone", "promoCode", "imageUrl"}) {
        r.required<QString>(key);
    }
    r.required<QDateTime>("date");
    r.required<QDateTime>("endDate");
    r.required<double>("percent");
    r.required<int>("status");
    return r.finish(std::move(voucher));
}

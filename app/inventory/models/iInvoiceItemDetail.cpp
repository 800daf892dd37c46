/*
 * Reads the movements of one material and builds the request for its history. The request narrows
 * by business, branch, material, colour, size and period, and the caller passes the answer's list
 * to fromJsonList. Nothing is written back, so there is no JSON writer.
 */
#include "inventory/models/iInvoiceItemDetail.h"

#include "core/json.h"
#include "core/utils.h"
#include "inventory/inventoryApi.h"
#include "inventory/models/parentItem.h"

using namespace Qt::StringLiterals;

Parsed<IInvoiceItemDetail> IInvoiceItemDetail::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    IInvoiceItemDetail detail;
    detail.name = r.nullable<QString>("name");
    detail.note = r.nullable<QString>("note");
    detail.color = r.nullable<QString>("color");
    detail.memberName = r.nullable<QString>("memberName");
    detail.size = inventoryJson::numberOrText(r, "size", false);
    detail.qty = inventoryJson::numberOrText(r, "qty", false);
    // A movement without a kind fails to read; the struct's default of none is not a fallback for
    // a missing "type".
    detail.type = r.required<InvoiceType>("type");
    detail.date = r.nullable<QDateTime>("date");
    // Checked for its type and then dropped.
    r.nullable<QString>("code");
    return r.finish(std::move(detail));
}

Parsed<QList<IInvoiceItemDetail>> IInvoiceItemDetail::fromJsonList(const QJsonValue &list)
{
    // A null or absent list means no movements, not an error.
    return json::readOptionalList<IInvoiceItemDetail>(list);
}

QCoro::Task<MyResult> IInvoiceItemDetail::getInvoiceItemDetails(const QString &masterId, const QString &branchId,
                                                                const QString &materialId,
                                                                const std::optional<QString> &color,
                                                                std::optional<double> size, const QDateTime &start,
                                                                const QDateTime &end)
{
    // All seven parameters are sent in every request, even those without a value. With no colour
    // and a size of 2 the middle part reads "&color=&size=2.0&startDate=". The ids and the colour
    // are encoded, so a "&" in a colour's name cannot start a new parameter.
    const QString query = u"masterId="_s + utils::queryValue(masterId) + u"&branchId="_s + utils::queryValue(branchId)
                          + u"&materialId="_s + utils::queryValue(materialId) + u"&color="_s
                          + utils::queryValue(color.value_or(QString())) + u"&size="_s + numberText(size)
                          + u"&startDate="_s + inventoryDate(start) + u"&endDate="_s + inventoryDate(end);
    return InventoryApi::request(inventoryUrl(u"Invoice/item/detail"_s, query));
}

/*
 * Reads stock documents and their material lines, writes new ones, and builds the requests that
 * create and list them. Reading and writing are not mirror images: fromJson keeps the id, number
 * and date, while toCreateJson leaves them out, so the output of one is not a full copy for the
 * other. A document writes its lines through IInvoiceItem::toCreateJson, and createInvoice posts
 * the result. Answers come back unparsed, for the caller to read with the list functions.
 */
#include "inventory/models/iInvoice.h"

#include "core/json.h"
#include "core/utils.h"
#include "inventory/inventoryApi.h"

using namespace Qt::StringLiterals;

QString invoiceTypeWord(InvoiceType type)
{
    // loss and none break out to the return below the switch, which also catches a value outside
    // the enum, so a word always comes back.
    switch (type) {
    case InvoiceType::purchase: return u"Орлого"_s;
    case InvoiceType::sale: return u"Зарлага"_s;
    case InvoiceType::loss:
    case InvoiceType::none: break;
    }
    return u"Хорогдол"_s;
}

Parsed<IInvoiceItem> IInvoiceItem::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    IInvoiceItem line;
    line.oid = r.nullable<QString>("oid");
    line.materialId = r.nullable<QString>("materialId");
    line.color = r.nullable<QString>("color");
    line.name = r.nullable<QString>("materialName");
    // "name" is tried only when "materialName" is null or absent: {"materialName": null, "name":
    // "Flour"} gives "Flour". An empty "materialName" still counts as a name and stops the
    // fallback.
    if (!line.name) {
        line.name = r.nullable<QString>("name");
    }
    // These fields may come as a number or as its text: 2.5 and "2.5" both give 2.5, while "abc"
    // gives none and does not fail the line.
    line.size = inventoryJson::numberOrText(r, "size", false);
    line.price = inventoryJson::numberOrText(r, "price", false);
    line.qty = inventoryJson::numberOrText(r, "qty", false);
    line.measure = r.nullable<IMeasureType>("measure");
    // Read for their type alone: the values are dropped, but one of the wrong type still makes the
    // line fail in finish.
    r.nullable<QString>("invoiceId");
    r.nullable<QString>("code");
    r.nullable<QDateTime>("date");
    r.nullable<qint64>("att");
    return r.finish(std::move(line));
}

OrderedJson IInvoiceItem::toCreateJson() const
{
    // Only the price has a default: without one, 0.0 is sent, whereas a missing quantity or size
    // goes as null. The line's own id is left out, as the line is new.
    return OrderedJson::object({{u"materialId"_s, materialId},
                                {u"materialName"_s, name},
                                {u"measure"_s, measureJson(measure)},
                                {u"qty"_s, qty},
                                {u"price"_s, price.value_or(0.0)},
                                {u"size"_s, size},
                                {u"color"_s, color}});
}

Parsed<IInvoice> IInvoice::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    IInvoice invoice;
    invoice.oid = r.nullable<QString>("oid");
    invoice.masterId = r.nullable<QString>("masterId");
    invoice.branchId = r.nullable<QString>("branchId");
    invoice.code = r.nullable<QString>("code");
    invoice.type = r.nullable<InvoiceType>("type");
    invoice.note = r.nullable<QString>("note");
    invoice.memberId = r.nullable<QString>("memberId");
    invoice.date = r.nullable<QDateTime>("date");
    invoice.items = r.defaulted<QList<IInvoiceItem>>("items", {});
    r.nullable<QString>("memberName");
    r.nullable<bool>("isSuccess");
    r.nullable<QDateTime>("created");
    return r.finish(std::move(invoice));
}

Parsed<QList<IInvoice>> IInvoice::fromJsonList(const QJsonValue &list)
{
    return json::readOptionalList<IInvoice>(list);
}

Parsed<QList<IInvoiceItem>> IInvoice::fromJsonListItems(const QJsonValue &list)
{
    return json::readList<IInvoiceItem>(list);
}

OrderedJson IInvoice::toCreateJson() const
{
    // Missing lines and an empty list stay distinct in the body: the first gives null, the second
    // [].
    const OrderedJson lines = items ? OrderedJson::arrayOf(*items, [](const IInvoiceItem &line) { return line.toCreateJson(); })
                                    : OrderedJson(nullptr);
    // The kind goes as its enum index, not as its word, so reordering the enum's values would
    // change what is sent.
    return OrderedJson::object({{u"masterId"_s, masterId},
                                {u"branchId"_s, branchId},
                                {u"memberId"_s, memberId},
                                {u"type"_s, type ? OrderedJson(enumIndex(*type)) : OrderedJson(nullptr)},
                                {u"note"_s, note},
                                {u"items"_s, lines}});
}

QCoro::Task<MyResult> IInvoice::createInvoice(const IInvoice &invoice, const QString &masterId, const QString &branchId)
{
    // The business and branch go out twice: in the query from the arguments and in the body from
    // the document's own fields. Nothing here compares them, so the caller must keep them the
    // same.
    return InventoryApi::request(inventoryUrl(u"invoice"_s, u"&masterId="_s + utils::queryValue(masterId) + u"&branchId="_s
                                                        + utils::queryValue(branchId)),
                         HttpRequestType::post, invoice.toCreateJson());
}

QCoro::Task<MyResult> IInvoice::getInvoices(const QString &masterId, const std::optional<QString> &branchId, int type,
                                            const QDateTime &start, const QDateTime &end)
{
    // Without a branch the query holds "&branchId=null". An empty string counts as a branch and
    // leaves nothing after the equals sign, so pass nullopt to mean none.
    const QString branch = branchId ? utils::queryValue(*branchId) : u"null"_s;
    return InventoryApi::request(inventoryUrl(u"invoices"_s, u"&masterId="_s + utils::queryValue(masterId) + u"&branchId="_s
                                                         + branch + u"&type="_s + QString::number(type)
                                                         + u"&startDate="_s + inventoryDate(start)
                                                         + u"&endDate="_s + inventoryDate(end)));
}

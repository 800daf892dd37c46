/*
 * Reads a kitchen section with its nested products from JSON and sends its settings back. Reading
 * and writing are not symmetric: the product list is filled on reading but left out of the update
 * body, so an update carries only the section's own settings.
 */
#include "models/section.h"

#include "core/json.h"
#include "core/utils.h"
#include "models/apiRequest.h"

using namespace Qt::StringLiterals;

Parsed<Section> Section::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    Section section;
    section.id = r.required<QString>("id");
    section.branchId = r.required<QString>("branchId");
    section.branchMemberId = r.required<QString>("branchMemberId");
    section.floorNo = r.required<int>("floorNo");
    section.name = r.required<QString>("name");
    section.hint = r.required<QString>("hint");
    section.isPrint = r.required<bool>("isPrint");
    section.printerName = r.required<QString>("printerName");
    // Absent means empty, which stands for every table, so a reply without this field does not
    // fail.
    section.tableNo = r.defaulted<QString>("tableNo", QString());
    section.products = r.defaulted<QList<SectionProduct>>("products", {});
    return r.finish(std::move(section));
}

Parsed<QList<SectionProduct>> Section::productsMapToJson(const QJsonValue &value)
{
    return json::readOptionalList<SectionProduct>(value);
}

OrderedJson Section::toMap() const
{
    return OrderedJson::object({{u"id"_s, id},
                                {u"branchId"_s, branchId},
                                {u"branchMemberId"_s, branchMemberId},
                                {u"floorNo"_s, floorNo},
                                {u"name"_s, name},
                                {u"hint"_s, hint},
                                {u"isPrint"_s, isPrint},
                                {u"printerName"_s, printerName},
                                {u"tableNo"_s, tableNo}});
}

Parsed<Section> dataToSection(const MyResult &result)
{
    return result.dataToObject<Section>();
}

// The query names one field while the body carries all the settings, taken at the moment of the
// call; later changes to this object do not reach the request.
QCoro::Task<MyResult> Section::requestUpdate(const QString &field) const
{
    return Utils::request(utils::myUrl(u"section"_s, apiRequest::query({{u"field"_s, field}})),
                          HttpRequestType::put, toMap());
}

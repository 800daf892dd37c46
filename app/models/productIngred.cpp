/*
 * Reads ingredient icons and their groups from JSON, picks out the icons that have a size, and
 * requests the groups from the server. A group's reader pulls in its icons through the list read
 * of "files", and dataToProductIngredGroups applies that reader to a whole answer.
 */
#include "models/productIngred.h"

#include "core/json.h"
#include "core/utils.h"
#include "models/apiRequest.h"

namespace {

template <typename Source>
Parsed<ProductIngred> readIngred(const Source &json)
{
    json::Reader r(json);
    ProductIngred ingred;
    ingred.name = r.required<QString>("name");
    ingred.url = r.required<QString>("url");
    // Null is allowed and leaves the icon unchosen, see isChosen.
    ingred.size = r.nullable<QString>("size");
    return r.finish(std::move(ingred));
}

}  // namespace

Parsed<ProductIngred> ProductIngred::fromJson(const QJsonObject &json)
{
    return readIngred(json);
}

Parsed<ProductIngred> ProductIngred::fromNode(const json::Node &json)
{
    return readIngred(json);
}

Parsed<ProductIngredGroup> ProductIngredGroup::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    ProductIngredGroup group;
    group.name = r.required<QString>("name");
    group.selection = r.required<int>("selection");
    // A group without the key is valid and simply has no icons.
    group.files = r.defaulted<QList<ProductIngred>>("files", {});
    return r.finish(std::move(group));
}

Parsed<QList<ProductIngred>> ProductIngredGroup::filesMapToJson(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined()) {
        return QList<ProductIngred>();
    }
    return json::readList<ProductIngred>(value);
}

// Returns copies, so changing a returned icon leaves `files` as it was. `selection` is not
// enforced here: more icons than it allows are all returned.
QList<ProductIngred> ProductIngredGroup::selected() const
{
    QList<ProductIngred> chosen;
    for (const ProductIngred &file : files) {
        if (file.isChosen()) {
            chosen.append(file);
        }
    }
    return chosen;
}

Parsed<QList<ProductIngredGroup>> dataToProductIngredGroups(const MyResult &result)
{
    return result.dataToList<ProductIngredGroup>();
}

QCoro::Task<MyResult> ProductIngredGroup::requestSvgIngreds()
{
    return Utils::request(utils::myUrl(QStringLiteral("svg/ingreds")));
}

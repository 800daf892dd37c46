/*
 * Reads the help topics and their pages from the server's answer, and asks for them with a request
 * that takes no parameters.
 */
#include "models/help.h"

#include "core/json.h"
#include "core/utils.h"

using namespace Qt::StringLiterals;

Parsed<HelpItem> HelpItem::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    HelpItem item;
    item.note = r.required<QString>("note");
    item.imgUrl = r.nullable<QString>("imgUrl");
    return r.finish(std::move(item));
}

Parsed<Help> Help::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    Help help;
    help.name = r.required<QString>("name");
    // A topic without "items" is still read, with no pages, while one without "name" is refused.
    help.items = r.defaulted<QList<HelpItem>>("items", {});
    return r.finish(std::move(help));
}

QCoro::Task<MyResult> Help::request()
{
    return Utils::request(utils::myUrl(u"helps"_s));
}

Parsed<QList<Help>> dataToHelps(const MyResult &result)
{
    return result.dataToList<Help>();
}

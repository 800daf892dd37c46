/*
 * Reads image records from JSON, singly or as a list, out of a call's result, and requests the
 * server's SVG list.
 */
#include "models/myImage.h"

#include "core/json.h"
#include "core/utils.h"
#include "models/apiRequest.h"

Parsed<MyImage> MyImage::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    MyImage image;
    image.name = r.required<QString>("name");
    image.url = r.required<QString>("url");
    return r.finish(std::move(image));
}

// Without data this is an empty list, not a failure; one unreadable element fails the list.
Parsed<QList<MyImage>> dataToMyImages(const MyResult &result)
{
    return result.dataToList<MyImage>();
}

Parsed<MyImage> dataToMyImage(const MyResult &result)
{
    return result.dataToObject<MyImage>();
}

QCoro::Task<MyResult> MyImage::requestSvgs()
{
    return Utils::request(utils::myUrl(QStringLiteral("svgs")));
}

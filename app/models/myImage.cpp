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

Parsed<QList<MyImage>> MyResult::dataToMyImages() const
{
    return dataToList<MyImage>();
}

Parsed<MyImage> MyResult::dataToMyImage() const
{
    return dataToObject<MyImage>();
}

QCoro::Task<MyResult> MyImage::requestSvgs()
{
    return Utils::request(utils::myUrl(QStringLiteral("svgs")));
}

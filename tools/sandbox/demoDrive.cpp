/*
 * Fills a fake cloud drive with folders and drawn pictures, and answers the back office's requests
 * for picture uploads and ingredient icons. The drive belongs to the DemoWorld and is installed on
 * the office before its files are added. Uploads work at run time: each accepted picture gets a
 * GET route of its own on the same office. The icon catalogue is a fixed reply, built once from
 * the server base.
 */
#include "demoDrive.h"

#include "demoWorld.h"
#include "foodPicture.h"

#include "support/fakeBackOffice.h"

#include <QJsonArray>
#include <QJsonObject>

#include <memory>

using namespace Qt::StringLiterals;
using kelmtest::FakeDrive;
using kelmtest::FakeResponse;

namespace sandbox {

namespace {

FakeDrive::File demoFolder(const QString &id, const QString &name, const QString &parent)
{
    return {.id = id, .name = name, .mimeType = u"application/vnd.google-apps.folder"_s, .parent = parent, .bytes = {}};
}

FakeDrive::File demoPhoto(const QString &id, const FoodPicture &food, const QString &parent)
{
    return {.id = id, .name = food.name + u".png"_s, .mimeType = u"image/png"_s, .parent = parent,
            .bytes = drawFoodPicture(food)};
}

QJsonArray ingredFiles(const QStringList &names, const QString &serverBase)
{
    QJsonArray files;
    for (const QString &name : names) {
        files.append(QJsonObject{{u"name"_s, name}, {u"url"_s, serverBase + u"images/ingreds/"_s + name}});
    }
    return files;
}

}  // namespace

void installDemoDrive(kelmtest::FakeBackOffice &office, DemoWorld &world)
{
    FakeDrive &drive = world.drive;
    drive.install(office);
    const QString root = FakeDrive::rootId;
    drive.addFile(demoFolder(u"drive-food"_s, u"Хоол"_s, root));
    drive.addFile(demoFolder(u"drive-drinks"_s, u"Ундаа"_s, root));
    drive.addFile(demoFolder(u"drive-papers"_s, u"Баримт бичиг"_s, root));
    drive.addFile(demoPhoto(u"drive-banner"_s, {u"Баярын цэс"_s, QColor(0xC6, 0x28, 0x28), u"cake"_s}, root));
    const QList<FoodPicture> dishes{
        {u"Бууз"_s, QColor(0xE0, 0x8E, 0x45), u"dumpling"_s}, {u"Цуйван"_s, QColor(0xB5, 0x6A, 0x2E), u"plate"_s},
        {u"Гурилтай шөл"_s, QColor(0xD4, 0xA3, 0x4A), u"bowl"_s}, {u"Бургер"_s, QColor(0x8D, 0x5B, 0x2F), u"burger"_s},
        {u"Пицца"_s, QColor(0xE5, 0x5B, 0x3C), u"pizza"_s},       {u"Сэндвич"_s, QColor(0xC9, 0x9A, 0x50), u"sandwich"_s},
    };
    // The ids come from the position in the list, from drive-dish-0 for the first dish to
    // drive-dish-5 for the sixth. Reordering the list gives the ids to other dishes.
    for (int index = 0; index < dishes.size(); ++index) {
        drive.addFile(demoPhoto(u"drive-dish-%1"_s.arg(index), dishes.at(index), u"drive-food"_s));
    }
    drive.addFile(demoPhoto(u"drive-tea"_s, {u"Сүүтэй цай"_s, QColor(0xD7, 0xB8, 0x8C), u"cup"_s}, u"drive-drinks"_s));
    drive.addFile(demoPhoto(u"drive-juice"_s, {u"Жүүс"_s, QColor(0xF5, 0x9E, 0x0B), u"glass"_s}, u"drive-drinks"_s));
    drive.addFile({.id = u"drive-menu-pdf"_s, .name = u"Цэс.pdf"_s, .mimeType = u"application/pdf"_s,
                   .parent = u"drive-papers"_s, .bytes = "%PDF-1.4"});
}

void installPictureUploads(kelmtest::FakeBackOffice &office)
{
    // The handler outlives this call, so the counter is on the heap and shared by every copy of
    // the lambda. A captured local reference would dangle.
    auto uploads = std::make_shared<int>(0);
    office.on("PUT", u"product/image/change"_s, [&office, uploads](const kelmtest::RecordedRequest &request) {
        // A missing or non-string imageBase64 reads as an empty string and decodes to no bytes, so
        // the check below refuses it too.
        const QByteArray picture = QByteArray::fromBase64(request.json()[u"imageBase64"_s].toString().toLatin1());
        if (picture.isEmpty()) {
            return FakeResponse::error(u"Зураг хоосон байна"_s);
        }
        // Counted only after the check, so a refused upload uses up no number and the first
        // accepted one is upload-1.png.
        const QString name = u"upload-%1.png"_s.arg(++*uploads);
        office.on("GET", u"images/uploaded/"_s + name, FakeResponse::raw(200, picture, "image/png"));
        return FakeResponse::envelope(QJsonObject{{u"name"_s, name}, {u"url"_s, office.baseUrl() + u"images/uploaded/"_s + name}});
    });
    office.on("DELETE", u"product/image"_s, FakeResponse::envelope());
}

void installIngredCatalogue(kelmtest::FakeBackOffice &office, const QString &serverBase)
{
    const QJsonArray groups{
        QJsonObject{{u"name"_s, u"ingred_spicy"_s}, {u"selection"_s, 1},
                    {u"files"_s, ingredFiles({u"chili.svg"_s, u"chili1.svg"_s, u"chili2.svg"_s}, serverBase)}},
        QJsonObject{{u"name"_s, u"ingred_diet"_s}, {u"selection"_s, 2},
                    {u"files"_s, ingredFiles({u"leaf.svg"_s, u"milk.svg"_s}, serverBase)}},
    };
    office.on("GET", u"svg/ingreds"_s, FakeResponse::envelope(groups));
}

}  // namespace sandbox

#include "demoWorld.h"
#include "demoDrive.h"
#include "demoTemplates.h"
#include "foodPicture.h"
#include "routes.h"

#include "support/fakeBackOffice.h"

#include <QJsonObject>

#include <memory>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

namespace sandbox {

namespace {

QJsonArray allLinks(const DemoWorld &world)
{
    QJsonArray links;
    for (const QJsonArray &product : world.catalogue.subProducts) {
        for (const QJsonValue link : product) {
            links.append(link);
        }
    }
    return links;
}

void installPictures(FakeBackOffice &office, const DemoWorld &world)
{
    // Drawn on the first request and kept: sixty pictures take a moment to paint.
    for (auto picture = world.catalogue.pictures.cbegin(); picture != world.catalogue.pictures.cend(); ++picture) {
        auto png = std::make_shared<QByteArray>();
        office.on("GET", picture.key(), [png, food = picture.value()](const RecordedRequest &) {
            if (png->isEmpty()) {
                *png = drawFoodPicture(food);
            }
            return FakeResponse::raw(200, *png, "image/png");
        });
    }
    for (auto icon = world.catalogue.groupIcons.cbegin(); icon != world.catalogue.groupIcons.cend(); ++icon) {
        office.on("GET", icon.key(), FakeResponse::raw(200, drawGroupIcon(icon.value()), "image/svg+xml"));
    }
}

}  // namespace

void installCatalogueRoutes(FakeBackOffice &office, DemoWorld &world)
{
    office.on("GET", u"branch/menu"_s, [&world](const RecordedRequest &request) {
        const QJsonObject branch = findDemoBranch(world, formValue(request.query, u"branchId"_s));
        if (branch.isEmpty()) {
            return FakeResponse::error(u"Салбар олдсонгүй"_s);
        }
        const QJsonArray sold = world.liveCatalogue.branchProducts(world.business.id, branch[u"id"_s].toString());
        return FakeResponse::envelope(world.catalogue.menu(demoMenuStyle(world, branch), sold));
    });
    office.on("GET", u"products"_s, [&world](const RecordedRequest &) {
        return FakeResponse::envelope(world.liveCatalogue.products(world.business.id));
    });
    using Kind = kelmtest::FakeCatalogue::Kind;
    world.liveCatalogue.setProducts(world.business.id, world.catalogue.products);
    world.liveCatalogue.setRecords(Kind::group, world.business.id, world.catalogue.groups);
    world.liveCatalogue.setRecords(Kind::category, world.business.id, world.catalogue.categories);
    world.liveCatalogue.setRecords(Kind::type, world.business.id, world.catalogue.types);
    world.liveCatalogue.install(office);
    office.on("GET", u"product/subproducts"_s, [&world](const RecordedRequest &request) {
        return FakeResponse::envelope(world.catalogue.subProducts.value(formValue(request.query, u"productId"_s)));
    });
    office.on("GET", u"subproducts"_s, FakeResponse::envelope(allLinks(world)));
    office.on("GET", u"helps"_s, FakeResponse::envelope(QJsonArray()));
    installPictures(office, world);
    installTemplateIcons(office);
    installIngredCatalogue(office, office.baseUrl());
    installDemoDrive(office, world);
    installPictureUploads(office);
}

}  // namespace sandbox

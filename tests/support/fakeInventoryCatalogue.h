#pragma once
// The fake inventory service's material catalogue: the shared groups, categories, materials and
// variants, what each business has taken of them (a link with an id of its own per group,
// category, material and variant), the businesses' own materials, and their products with their
// recipes. FakeInventoryService answers the catalogue routes from it:
//
//     FakeInventoryCatalogue &catalogue = inventory.catalogue();
//     const QString flour = catalogue.addGroup(u"Гурил"_s);
//     const QString white = catalogue.addCategory(flour, u"Цагаан гурил"_s);
//     const QString sack = catalogue.addMaterial(white, u"Гурил 25кг"_s, IMeasureType::kilogram);
//     catalogue.takeGroup(masterId, flour, {white});
//     catalogue.takeMaterial(masterId, sack);

#include "fakeBackOffice.h"

#include "core/enums.h"

#include <QJsonArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace kelmtest {

class FakeInventoryCatalogue {
public:
    // `masterOf` names the business a request works for when its query does not (the similar
    // search): the signed-in person's.
    void install(FakeBackOffice &server, std::function<QString(const RecordedRequest &)> masterOf);

    // The shared catalogue; each returns the new record's id.
    QString addGroup(const QString &name);
    QString addCategory(const QString &groupId, const QString &name);
    QString addMaterial(const QString &categoryId, const QString &name, std::optional<IMeasureType> measure);
    QString addVariant(const QString &materialId, const QString &name, const QString &color, std::optional<double> size);
    // A business's own material (not shared), taken by it at once.
    QString addOwnMaterial(const QString &masterId, const QString &categoryId, const QString &name,
                           std::optional<IMeasureType> measure);
    QString addProduct(const QString &masterId, const QString &name, const QString &code);
    QString addRecipeLine(const QString &productId, const QJsonObject &line);
    // What a unit of the material cost: the cost adjustment prices the recipe lines with it.
    void setMaterialPrice(const QString &materialId, double price) { m_prices.insert(materialId, price); }

    // What a business takes; each returns the link's id.
    QString takeGroup(const QString &masterId, const QString &groupId, const QStringList &categoryIds = {});
    QString takeMaterial(const QString &masterId, const QString &materialId, bool withVariants = true);

    // What the routes answer, as the business sees it.
    QJsonArray groupsOf(const QString &masterId) const;
    QJsonArray materialsOf(const QString &masterId) const;
    QJsonObject productJson(const QString &productId) const;
    int materialCount() const { return int(m_materials.size()); }
    bool hasMaterial(const QString &materialId) const;

private:
    struct Category {
        QString oid;
        QString groupId;
        QString name;
    };
    struct Group {
        QString oid;
        QString name;
        QList<Category> categories;
    };
    struct Variant {
        QString oid;
        QString name;
        QString color;
        std::optional<double> size;
    };
    struct Material {
        QString oid;
        QString categoryId;
        QString name;
        std::optional<IMeasureType> measure;
        QString owner;  // empty for a shared material
        QList<Variant> variants;
    };
    struct Link {
        QString id;
        QString kind;  // "group", "category", "material", "variant"
        QString masterId;
        QString targetId;
        QString parent;  // the group's link of a category's, the material's of a variant's
    };
    struct Product {
        QString oid;
        QString name;
        QString code;
        QString masterId;
        QJsonArray lines;
    };

    QString nextId(const QString &prefix);
    QString linkOf(const QString &kind, const QString &masterId, const QString &targetId) const;
    QString addLink(const QString &kind, const QString &masterId, const QString &targetId, const QString &parent);
    void dropLink(const QString &id);
    const Link *findLink(const QString &id) const;
    Material *material(const QString &oid);
    QJsonObject groupJson(const Group &group, const QString &masterId, bool onlyTaken) const;
    QJsonObject materialJson(const Material &material, const QString &masterId) const;
    QJsonObject variantJson(const Variant &variant, const QString &materialId, const QString &masterId) const;
    void installRoutes(FakeBackOffice &server);

    std::function<QString(const RecordedRequest &)> m_masterOf;
    QList<Group> m_groups;
    QList<Material> m_materials;
    QList<Link> m_links;
    QList<Product> m_products;
    QHash<QString, double> m_prices;
    int m_serial = 0;
};

}  // namespace kelmtest

/*
 * Fills the fake inventory service's catalogue from a fixed tree of groups and categories, and
 * marks part of it as used by one business. The walk goes from group to category to material to
 * variant, because each add call returns the id that the next level needs. The flags in the tree
 * decide what the business uses, while a category's position in the tree decides how many
 * materials it gets.
 */
#include "demoMaterials.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace sandbox {

namespace {

struct DemoCategory {
    QString name;
    // Start of each material's name, before the brand; it may differ from the category's name, as
    // "Цаасан аяга" does in the category "Аяга".
    QString noun;
    IMeasureType measure;
    // Has an effect only when the group is taken too.
    bool taken;
};

struct DemoGroup {
    QString name;
    QList<DemoCategory> categories;
    bool taken;
};

// Needs at least eight entries: a category with eight materials reads indexes 0 to 7.
const QStringList materialBrands{u"Алтан тариа"_s, u"Дархан"_s, u"Их Монгол"_s, u"Сэлэнгэ"_s,
                         u"Хангай"_s,      u"Эрдэнэс"_s, u"Тэс"_s,       u"Бэрс"_s};
const QStringList packagingColours{u"цагаан"_s, u"хар"_s, u"улаан"_s};

QList<DemoGroup> demoMaterialGroups()
{
    return {
        {u"Гурил, будаа"_s,
         {{u"Улаан буудайн гурил"_s, u"Гурил"_s, IMeasureType::kilogram, true},
          {u"Будаа"_s, u"Будаа"_s, IMeasureType::kilogram, true},
          {u"Гоймон"_s, u"Гоймон"_s, IMeasureType::gramm, false}},
         true},
        {u"Тос, өөх"_s,
         {{u"Ургамлын тос"_s, u"Ургамлын тос"_s, IMeasureType::liter, true},
          {u"Цөцгийн тос"_s, u"Цөцгийн тос"_s, IMeasureType::gramm, true},
          {u"Өөх"_s, u"Хонины өөх"_s, IMeasureType::kilogram, false}},
         true},
        {u"Сүү, сүүн бүтээгдэхүүн"_s,
         {{u"Сүү"_s, u"Сүү"_s, IMeasureType::liter, true},
          {u"Тараг"_s, u"Тараг"_s, IMeasureType::liter, false},
          {u"Бяслаг"_s, u"Бяслаг"_s, IMeasureType::gramm, true},
          {u"Цөцгий"_s, u"Цөцгий"_s, IMeasureType::miloliter, false}},
         true},
        {u"Мах"_s,
         {{u"Үхрийн мах"_s, u"Үхрийн мах"_s, IMeasureType::kilogram, false},
          {u"Хонины мах"_s, u"Хонины мах"_s, IMeasureType::kilogram, false},
          {u"Тахианы мах"_s, u"Тахианы мах"_s, IMeasureType::kilogram, false}},
         false},
        {u"Савлагаа"_s,
         {{u"Аяга"_s, u"Цаасан аяга"_s, IMeasureType::unit, true},
          {u"Таг"_s, u"Аяганы таг"_s, IMeasureType::unit, true},
          {u"Уут"_s, u"Уут"_s, IMeasureType::unit, false},
          {u"Хайрцаг"_s, u"Хайрцаг"_s, IMeasureType::unit, false}},
         true},
        {u"Ундаа"_s,
         {{u"Ус"_s, u"Цэвэр ус"_s, IMeasureType::liter, false},
          {u"Жүүс"_s, u"Жүүс"_s, IMeasureType::liter, false},
          {u"Кофе"_s, u"Кофены үр"_s, IMeasureType::kilogram, false}},
         false},
    };
}

}  // namespace

void seedMaterials(kelmtest::FakeInventoryService &service, const QString &masterId)
{
    kelmtest::FakeInventoryCatalogue &catalogue = service.catalogue();
    // Runs on across the groups, so the counts keep alternating: the first group's categories get
    // 8, 7 and 8 materials, and the second group starts with 7.
    int place = 0;
    for (const DemoGroup &group : demoMaterialGroups()) {
        const QString groupId = catalogue.addGroup(group.name);
        QStringList taken;
        for (const DemoCategory &category : group.categories) {
            const QString categoryId = catalogue.addCategory(groupId, category.name);
            if (category.taken) {
                taken << categoryId;
            }
            // Ten categories hold eight materials, the other ten seven: 150 in all.
            const int count = place++ % 2 == 0 ? 8 : 7;
            for (int i = 0; i < count; ++i) {
                const QString material =
                    catalogue.addMaterial(categoryId, category.noun + u" "_s + materialBrands.at(i), category.measure);
                if (category.measure == IMeasureType::unit) {
                    // Packaging comes in sizes and packagingColours.
                    for (const int size : {250, 350, 500}) {
                        // Integer division turns the sizes into 2, 3 and 5, so material 0 takes
                        // colours 2, 0 and 2, and material 1 takes 0, 1 and 0.
                        const QString colour = packagingColours.at((i + size / 100) % packagingColours.size());
                        catalogue.addVariant(material, u"%1 мл %2"_s.arg(size).arg(colour), colour, size);
                    }
                } else {
                    catalogue.addVariant(material, u"Жижиг савлагаа"_s, QString(), 1);
                    catalogue.addVariant(material, u"Том савлагаа"_s, QString(), 25);
                }
                // The business uses the first three materials of each category it uses.
                if (category.taken && group.taken && i < 3) {
                    // The flag is true for the first two materials and false for the third, so the
                    // demo data holds both cases.
                    catalogue.takeMaterial(masterId, material, i != 2);
                }
            }
            // Packaging gets no material of the business's own; with the tree above, six
            // categories get one.
            if (category.taken && group.taken && category.measure != IMeasureType::unit) {
                catalogue.addOwnMaterial(masterId, categoryId, category.noun + u" (өөрийн)"_s, category.measure);
            }
        }
        if (group.taken) {
            // Comes after the category loop, when the list holds every taken category id of the
            // group.
            catalogue.takeGroup(masterId, groupId, taken);
        }
    }
}

}  // namespace sandbox

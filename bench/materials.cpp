// The material catalogue at 2,000 materials in 40 categories (three variants each), on a
// 1080 × 1920 window: reading the materials answer, filling a category's list when its chip
// is tapped, and the local part of the similar search for one keystroke. Each should fit a
// 16 ms frame.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_materials

#include "components/lists/iconRowsModel.h"
#include "components/textfields/myTextField.h"
#include "components/widgets/filterChip.h"
#include "core/json.h"
#include "core/myResult.h"
#include "inventory/models/iMaterial.h"
#include "widgets/inventory/screens/materialsPage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int materialCount = 2000;
constexpr int categoryCount = 40;
constexpr int groupCount = 4;

QString categoryId(int i)
{
    return u"cat-%1"_s.arg(i);
}

QByteArray materialsAnswer()
{
    QJsonArray materials;
    for (int i = 0; i < materialCount; ++i) {
        QJsonArray items;
        for (int v = 0; v < 3; ++v) {
            items.append(QJsonObject{{u"oid"_s, u"var-%1-%2"_s.arg(i).arg(v)},
                                     {u"materialId"_s, u"mat-%1"_s.arg(i)},
                                     {u"masterMaterialItemId"_s, v == 0 ? QJsonValue(u"link-%1"_s.arg(i)) : QJsonValue()},
                                     {u"name"_s, u"%1 мл"_s.arg(250 + v * 100)},
                                     {u"color"_s, u"цагаан"_s},
                                     {u"size"_s, 250 + v * 100}});
        }
        materials.append(QJsonObject{{u"oid"_s, u"mat-%1"_s.arg(i)},
                                     {u"categoryId"_s, categoryId(i % categoryCount)},
                                     {u"masterMaterialId"_s, u"mm-%1"_s.arg(i)},
                                     {u"name"_s, u"Материал %1 гурил"_s.arg(i)},
                                     {u"measure"_s, i % 5},
                                     {u"isGlobal"_s, i % 2 == 0},
                                     {u"code"_s, QJsonValue()},
                                     {u"items"_s, items}});
    }
    const QJsonObject envelope{{u"status"_s, true}, {u"message"_s, QJsonValue()}, {u"data"_s, materials}};
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

QList<IGroup> groups()
{
    QList<IGroup> list;
    for (int g = 0; g < groupCount; ++g) {
        IGroup group;
        group.oid = u"grp-%1"_s.arg(g);
        group.name = u"Бүлэг %1"_s.arg(g);
        for (int c = g; c < categoryCount; c += groupCount) {
            group.categories << ICategory{categoryId(c), group.oid, u"mc-%1"_s.arg(c), u"Ангилал %1"_s.arg(c)};
        }
        list << group;
    }
    return list;
}

FilterChip *chipTitled(QWidget *root, const QString &text)
{
    for (FilterChip *chip : root->findChildren<FilterChip *>()) {
        if (chip->text() == text) {
            return chip;
        }
    }
    return nullptr;
}

}  // namespace

class BenchMaterials : public QObject {
    Q_OBJECT

    QByteArray answer;
    QList<IMaterial> materials;
    std::unique_ptr<MaterialsPage> page;

private Q_SLOTS:
    void initTestCase()
    {
        answer = materialsAnswer();
        const Parsed<MyResult> result = MyResult::fromJson(json::parse(answer).value());
        QVERIFY(result);
        materials = IMaterial::fromListJson(result->data).value();
        QCOMPARE(materials.size(), materialCount);
        MaterialsPageOptions options;
        options.isInvoice = true;
        options.groups = groups();
        options.materials = materials;
        page = std::make_unique<MaterialsPage>(IMaster{u"m-1"_s, u"Demo"_s, u"M-1"_s, {}}, options);
        page->resize(1080, 1920);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        QTest::mouseClick(chipTitled(page.get(), u"Бүлэг 0"_s), Qt::LeftButton);
    }

    // Qt's share: the bytes to JSON values.
    void parseOnly()
    {
        QBENCHMARK {
            QVERIFY(json::parse(answer));
        }
    }

    // The answer's bytes to the materials with their variants.
    void readMaterials()
    {
        QBENCHMARK {
            const Parsed<MyResult> result = MyResult::fromJson(json::parse(answer).value());
            const Parsed<QList<IMaterial>> read = IMaterial::fromListJson(result->data);
            QCOMPARE(read->size(), materialCount);
        }
    }

    // A tap on a category's chip: its 50 materials into the list's model, the chips redrawn.
    void fillCategory()
    {
        int next = 0;
        QBENCHMARK {
            const QString category = u"Ангилал %1"_s.arg((next++ % 10) * groupCount);
            QTest::mouseClick(chipTitled(page.get(), category), Qt::LeftButton);
            QCOMPARE(page->materialsView()->rowsModel()->rowCount(), materialCount / categoryCount);
        }
    }

    // One keystroke in the search field: the category's materials filtered into the similar
    // list (the pick dialog asks the service nothing) and the list shown again.
    void searchKeystroke()
    {
        QTest::mouseClick(chipTitled(page.get(), u"Ангилал 0"_s), Qt::LeftButton);
        page->searchField()->setFocus();
        for (const QChar letter : u"гури"_s) {
            QTest::sendKeyEvent(QTest::Click, page->searchField(), Qt::Key_unknown, QString(letter), Qt::NoModifier);
        }
        QVERIFY(!page->similarMaterials().isEmpty());
        bool typed = false;
        QBENCHMARK {
            QTest::keyClick(page->searchField(), typed ? Qt::Key_Backspace : Qt::Key_L);
            typed = !typed;
        }
    }
};

QTEST_MAIN(BenchMaterials)
#include "materials.moc"

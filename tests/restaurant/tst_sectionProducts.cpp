// The rules behind the kitchen's product filters and its table choice, on their own: the texts
// that name no group or category, the order of the chips, and the table numbers kept and written.

#include "support/testRegistry.h"
#include "widgets/restaurant/device/sectionProducts.h"
#include "widgets/restaurant/device/tableNoDialog.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The name doubles as the product id, so the lists of names the rows expect tell the products
// apart. Fields not set here keep their defaults.
SectionProduct filteredProduct(const QString &name, const QString &group, const QString &category)
{
    SectionProduct product;
    product.productId = name;
    product.name = name;
    product.groupName = group;
    product.categoryName = category;
    return product;
}

}  // namespace

class TestSectionProductRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shownProducts_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("shown");
        const QString all = sectionProductFilters::all();
        const QString none = sectionProductFilters::none();
        QTest::newRow("everything") << all << all << QString() << QStringList{u"Бууз"_s, u"Кола"_s, u"Салат"_s};
        // An empty filter is not the same as none(): it lets all three products through, just as
        // all() does.
        QTest::newRow("empty group means all") << QString() << QString() << QString()
                                               << QStringList{u"Бууз"_s, u"Кола"_s, u"Салат"_s};
        // Blank covers whitespace too: Салат has a tab as its group, and in the next row Кола has
        // a single space as its category.
        QTest::newRow("blank group") << none << all << QString() << QStringList{u"Салат"_s};
        QTest::newRow("blank category") << all << none << QString() << QStringList{u"Кола"_s};
        // Groups compare by case, so хоол misses Бууз, whose group is Хоол. The search below
        // ignores case and finds Салат by сал.
        QTest::newRow("exact group only") << u"хоол"_s << all << QString() << QStringList{};
        QTest::newRow("name, any case") << all << all << u"сал"_s << QStringList{u"Салат"_s};
        // The filters add up: Кола matches the search but its group is Уух, so nothing is left.
        QTest::newRow("group and search") << u"Хоол"_s << all << u"кола"_s << QStringList{};
    }
    void shownProducts()
    {
        QFETCH(QString, group);
        QFETCH(QString, category);
        QFETCH(QString, search);
        QFETCH(QStringList, shown);
        const QList<SectionProduct> products{filteredProduct(u"Бууз"_s, u"Хоол"_s, u"Үндсэн"_s),
                                             filteredProduct(u"Кола"_s, u"Уух"_s, u" "_s),
                                             filteredProduct(u"Салат"_s, u"\t"_s, u"Ногоо"_s)};
        QStringList names;
        for (const SectionProduct &product : products) {
            // The search text is lower-cased by the caller, so shows() is handed the folded form.
            // Names are collected in the order of the products, which the expected lists follow.
            if (sectionProductFilters::shows(product, group, category, search.toLower())) {
                names << product.name;
            }
        }
        QCOMPARE(names, shown);
    }

    void tableTexts_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("written");
        // As text, 12 would sort before 3; by number the result is 3, 7, 12. The uneven blanks
        // around the commas become one comma and blank.
        QTest::newRow("numeric, not text order") << u"12,3 , 7"_s << false << u"3, 7, 12"_s;
        QTest::newRow("duplicates and blanks") << u"5, ,5,"_s << false << u"5"_s;
        // Choosing all tables is written as an empty text, whatever numbers were stored before.
        QTest::newRow("all") << u"1, 2"_s << true << QString();
        // An entry that is no number is kept, behind the numbers: b2 comes first in the stored
        // text and last in the written one.
        QTest::newRow("no number goes last") << u"b2, 10, 2"_s << false << u"2, 10, b2"_s;
    }
    void tableTexts()
    {
        QFETCH(QString, stored);
        QFETCH(bool, all);
        QFETCH(QString, written);
        QCOMPARE(tableNos::joined(tableNos::chosen(stored), all), written);
    }

    void offeredTables()
    {
        QCOMPARE(tableNos::offered(3, 5), (QList<int>{3, 4, 5}));
        // Bounds in the wrong order give an empty list; they are not swapped.
        QVERIFY(tableNos::offered(5, 3).isEmpty());
        // With no lower bound the upper one does not narrow the list either: 99 tables are
        // offered, not five.
        QCOMPARE(tableNos::offered(std::nullopt, 5).size(), 99);
        QCOMPARE(tableNos::offered(1, std::nullopt).last(), 99);
    }
};

KELM_TEST(TestSectionProductRules)
#include "tst_sectionProducts.moc"

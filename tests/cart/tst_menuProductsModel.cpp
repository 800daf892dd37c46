// The selected category's products as a list model: another category replaces the rows, while
// a cart tap or the take-away switch redraws only the product it touched.

#include "models/menu.h"
#include "providers/dataProvider.h"
#include "components/lists/menuProductsModel.h"
#include "support/testRegistry.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The name is the id in capitals, so that expected rows read as "P1". Both prices are equal, which
// means no discount.
Product menuModelProduct(const QString &id, const QString &categoryId)
{
    Product product;
    product.id = id;
    product.name = id.toUpper();
    product.groupId = u"g1"_s;
    product.categoryId = categoryId;
    product.price = 2500;
    product.discountedPrice = 2500;
    return product;
}

// One group with two categories: p1 and p2 in c1, p3 in c2.
Menu twoCategoryMenu()
{
    Menu menu;
    ProductGroup group;
    group.id = u"g1"_s;
    menu.groups = {group};
    // Nothing selects a category before the model is made, and the test expects the rows of c1,
    // the first one here.
    menu.categories = {ProductCategory{u"c1"_s, u"g1"_s, u"Хоол"_s}, ProductCategory{u"c2"_s, u"g1"_s, u"Ундаа"_s}};
    menu.products = {menuModelProduct(u"p1"_s, u"c1"_s), menuModelProduct(u"p2"_s, u"c1"_s),
                     menuModelProduct(u"p3"_s, u"c2"_s)};
    return menu;
}

// "+p" adds p to the cart, "take p" flips its take-away flag, "category c" selects c, "new sale"
// empties the cart.
void runMenuStep(DataProvider &provider, const QString &step)
{
    // The last word of the step: "category c2" gives "c2". A "+p2" has no space and gives the
    // whole step, so that branch cuts off the sign itself.
    const QString argument = step.section(u' ', -1);
    if (step.startsWith(u'+')) {
        // This product is made anew without a category. The id alone ties it to the menu's product
        // and to its row in the model.
        provider.addMemberSaleItem(menuModelProduct(step.mid(1), QString()));
    } else if (step.startsWith(u"take"_s)) {
        provider.changeToTake(argument);
    } else if (step.startsWith(u"category"_s)) {
        provider.setMenuCategoryItemSelected(argument);
    } else if (step == u"new sale"_s) {
        provider.initSale();
    }
}

// Reads each row through data() and its roles, as a view would. A row looks like "P1 1", with "
// take" at the end when the flag is set.
QStringList shownProducts(const MenuProductsModel &model)
{
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        shown.append(u"%1 %2%3"_s.arg(index.data().toString())
                         .arg(index.data(MenuProductsModel::OrderedQtyRole).toInt())
                         .arg(index.data(MenuProductsModel::ToTakeRole).toBool() ? u" take"_s : QString()));
    }
    return shown;
}

}  // namespace

class TestMenuProductsModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The selected group is kept outside the provider, so a new provider does not clear it; an
    // earlier row's choice could otherwise decide which products are shown.
    void init() { setSelectedGroupId(QString()); }

    void followsMenuAndCart_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("rowChanges");
        QTest::addColumn<QStringList>("shown");

        // p1 is in the cart once before each step.
        QTest::newRow("cart tap on a shown product")
            << u"+p2"_s << QStringList{u"change 1"_s} << QStringList{u"P1 1"_s, u"P2 1"_s};
        QTest::newRow("cart tap on the same product again")
            << u"+p1"_s << QStringList{u"change 0"_s} << QStringList{u"P1 2"_s, u"P2 0"_s};
        // p3 does go into the cart, but it has no row in c1, so the model must stay quiet.
        QTest::newRow("cart tap on a product of another category")
            << u"+p3"_s << QStringList{} << QStringList{u"P1 1"_s, u"P2 0"_s};
        QTest::newRow("take-away switch")
            << u"take p2"_s << QStringList{u"change 1"_s} << QStringList{u"P1 1"_s, u"P2 0 take"_s};
        // Only p1 had a quantity to lose. The row of p2 was at 0 before and after, so it is not
        // redrawn.
        QTest::newRow("new sale") << u"new sale"_s << QStringList{u"change 0"_s}
                                  << QStringList{u"P1 0"_s, u"P2 0"_s};
        QTest::newRow("another category")
            << u"category c2"_s << QStringList{u"reset"_s} << QStringList{u"P3 0"_s};
        QTest::newRow("the same category") << u"category c1"_s << QStringList{} << QStringList{u"P1 1"_s, u"P2 0"_s};
    }

    void followsMenuAndCart()
    {
        QFETCH(QString, step);
        DataProvider provider;
        provider.menu() = twoCategoryMenu();
        // The cart is filled before the model exists, so the model has to read the quantities when
        // it is made and not just follow later signals.
        runMenuStep(provider, u"+p1"_s);
        MenuProductsModel model(provider);
        // Checks the model's consistency whenever it signals a change and reports a breach as a
        // test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(shownProducts(model), (QStringList{u"P1 1"_s, u"P2 0"_s}));

        QStringList rowChanges;
        connect(&model, &QAbstractItemModel::dataChanged, this,
                [&](const QModelIndex &from, const QModelIndex &to) {
                    // Each change must cover a single row. A failed comparison leaves just this
                    // lambda, so the row is then missing from the list too.
                    QCOMPARE(from, to);
                    rowChanges.append(u"change %1"_s.arg(from.row()));
                });
        connect(&model, &QAbstractItemModel::modelReset, this, [&] { rowChanges.append(u"reset"_s); });
        connect(&model, &QAbstractItemModel::rowsInserted, this, [&] { rowChanges.append(u"insert"_s); });
        // No expected list has "insert" or "remove", so a model that changed its rows that way
        // would fail the comparison.
        connect(&model, &QAbstractItemModel::rowsRemoved, this, [&] { rowChanges.append(u"remove"_s); });

        runMenuStep(provider, step);
        // No event loop runs between the step and these checks, so the model has to follow the
        // provider within the call itself.
        QTEST(rowChanges, "rowChanges");
        QTEST(shownProducts(model), "shown");
    }
};

KELM_TEST(TestMenuProductsModel)
#include "tst_menuProductsModel.moc"

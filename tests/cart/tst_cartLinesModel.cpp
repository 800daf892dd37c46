// The cart lines as a list model: each cart operation reaches the list as the few row changes it
// makes (one row redrawn for a quantity, rows inserted or removed), never as a reset.

#include "components/lists/cartLinesModel.h"
#include "components/lists/cartRootLinesModel.h"
#include "providers/dataProvider.h"
#include "support/testRegistry.h"

#include <QAbstractItemModelTester>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The name is the id in capitals, so an expected "A" can only have come from the name, not the id.
// The round price makes totals easy to check: three units give 3000.
Product cartModelProduct(const QString &id)
{
    Product product;
    product.id = id;
    product.name = id.toUpper();
    product.discountedPrice = 1000;
    return product;
}

// One cart operation, written short: "+a" adds a, "+a@S" adds a as the root of set S, "+o@S/a"
// adds option o under a in set S, "-a" and "-a@S" take one off, "=a@S:3" sets the quantity,
// "xS" removes set S, "new" starts a new sale, "clear" logs out.
void runCartStep(DataProvider &provider, const QString &step)
{
    // The whole words are tested before the first character is taken as an operator; otherwise
    // "new" and "clear" would fall through the branches below and do nothing.
    if (step == u"new"_s) {
        provider.initSale();
        return;
    }
    if (step == u"clear"_s) {
        provider.clear();
        return;
    }
    if (step.startsWith(u'x')) {
        provider.removeSet(step.mid(1));
        return;
    }
    const QChar op = step.at(0);
    // Splits step by step: "=r@S:3" gives product r, set S and quantity 3, while "+o@S/r" gives
    // product o, set S and parent r.
    const QStringList parts = step.mid(1).split(u'@');
    std::optional<QString> setId;
    std::optional<QString> parentId;
    double qty = 0;
    if (parts.size() > 1) {
        QStringList setParts = parts.at(1).split(u':');
        // Without a colon value(1) is an empty text and converts to 0, which is harmless because
        // only "=" uses the quantity. The number is read from the part after "@", so "=a" alone
        // would set 0.
        qty = setParts.value(1).toDouble();
        const QStringList inSet = setParts.at(0).split(u'/');
        setId = inSet.at(0);
        if (inSet.size() > 1) {
            parentId = inSet.at(1);
        }
    }
    // A new product is built for each step, so the cart has to find its line by what the product
    // holds, not by a shared object.
    const Product product = cartModelProduct(parts.at(0));
    if (op == u'+') {
        provider.addMemberSaleItem(product, {.parentId = parentId, .setId = setId});
    } else if (op == u'-') {
        provider.removeMemberSaleItem(product, setId);
    } else if (op == u'=') {
        provider.addMemberSaleItemQty(product, setId, qty);
    }
}

// Reads names and quantities through the model's roles, as a view would. The format matches
// cartLines(), so the two lists can be compared directly.
QStringList shownLines(const CartLinesModel &model)
{
    QStringList lines;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        lines.append(index.data().toString() + u' '
                     + QString::number(index.data(CartLinesModel::QuantityRole).toDouble()));
    }
    return lines;
}

QStringList cartLines(const DataProvider &provider)
{
    QStringList lines;
    for (const MemberSaleItem &line : provider.saleItems()) {
        lines.append(line.itemName + u' ' + QString::number(line.qty));
    }
    return lines;
}

}  // namespace

// The models hear of cart changes only through the provider, so each test drives the provider with
// runCartStep() and watches the signals the model under test sends, or reads its roles.
class TestCartLinesModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void followsTheCartRowByRow_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("rowChanges");

        // Gives five rows: a at 0, the root r at 1, its options o and p at 2 and 3, and b at 4.
        // The row numbers expected below follow from this.
        const QStringList set = {u"+a"_s, u"+r@S"_s, u"+o@S/r"_s, u"+p@S/r"_s, u"+b"_s};
        QTest::newRow("new line") << QStringList{u"+a"_s} << u"+b"_s << QStringList{u"insert 1-1"_s};
        QTest::newRow("same product again")
            << QStringList{u"+a"_s, u"+b"_s} << u"+b"_s << QStringList{u"change 1"_s};
        // The quantity goes from 2 to 1, so the row stays and is redrawn; the next case starts at
        // 1 and loses its row.
        QTest::newRow("one off a line of 2")
            << QStringList{u"+a"_s, u"+a"_s, u"+b"_s} << u"-a"_s << QStringList{u"change 0"_s};
        QTest::newRow("last unit off") << QStringList{u"+a"_s, u"+b"_s} << u"-a"_s
                                       << QStringList{u"remove 0-0"_s};
        // Three neighbouring rows must leave in one removal, not three.
        QTest::newRow("set removed at once") << set << u"xS"_s << QStringList{u"remove 1-3"_s};
        // The options follow the root's quantity, so all three rows of the set change, each
        // announced on its own.
        QTest::newRow("set doubled: root and options")
            << set << u"=r@S:2"_s << QStringList{u"change 1"_s, u"change 2"_s, u"change 3"_s};
        // Taking the last unit off a root also takes its options, giving the same removal as "xS".
        QTest::newRow("set root at 1 taken off") << set << u"-r@S"_s << QStringList{u"remove 1-3"_s};
        QTest::newRow("new sale") << set << u"new"_s << QStringList{u"remove 0-4"_s};
        QTest::newRow("log-out") << set << u"clear"_s << QStringList{u"remove 0-4"_s};
        QTest::newRow("product not in the cart") << set << u"-z"_s << QStringList{};
    }

    void followsTheCartRowByRow()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, step);
        DataProvider provider;
        for (const QString &earlier : std::as_const(before)) {
            runCartStep(provider, earlier);
        }
        // Created after the earlier steps, so it has to pick up lines already in the cart, not
        // just later changes.
        CartLinesModel model(provider);
        // The tester checks the model's consistency on its signals and reports a breach as a test
        // failure, for instance a row count that disagrees with an announced insertion.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(shownLines(model), cartLines(provider));

        QStringList rowChanges;
        // Connected only now, so that rowChanges holds what the one step under test causes.
        connect(&model, &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex &, int first, int last) {
            rowChanges.append(u"insert %1-%2"_s.arg(first).arg(last));
        });
        connect(&model, &QAbstractItemModel::rowsRemoved, this, [&](const QModelIndex &, int first, int last) {
            rowChanges.append(u"remove %1-%2"_s.arg(first).arg(last));
        });
        connect(&model, &QAbstractItemModel::dataChanged, this,
                [&](const QModelIndex &from, const QModelIndex &to) {
                    // Requires a change to cover a single row. A failing QCOMPARE returns only
                    // from this lambda, but the failure is still recorded for the test.
                    QCOMPARE(from, to);
                    rowChanges.append(u"change %1"_s.arg(from.row()));
                });
        connect(&model, &QAbstractItemModel::modelReset, this, [&] { rowChanges.append(u"reset"_s); });

        runCartStep(provider, step);
        // QTEST compares with the value of the named column in the current row, which is why that
        // column is not fetched above.
        QTEST(rowChanges, "rowChanges");
        // The right signals are not enough: the rows read afterwards must also match the cart.
        QCOMPARE(shownLines(model), cartLines(provider));
    }

    // The root lines alone, and a root redrawn whenever a line of its set or of its product
    // changes, since it shows them.
    void rootsFollowTheirSets_data()
    {
        // The cart starts as a, r, o, b, so the roots are A, R and B at rows 0 to 2. B is row 3 of
        // the cart lines but row 2 here, hence "change 2" for "+b".
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("rowChanges");
        QTest::addColumn<QStringList>("roots");
        QTest::newRow("an option added") << u"+p@S/r"_s << QStringList{u"change 1"_s}
                                         << QStringList{u"A 1"_s, u"R 1"_s, u"B 1"_s};
        QTest::newRow("the set doubled") << u"=r@S:2"_s << QStringList{u"change 1"_s}
                                         << QStringList{u"A 1"_s, u"R 2"_s, u"B 1"_s};
        QTest::newRow("a plain line more") << u"+b"_s << QStringList{u"change 2"_s}
                                           << QStringList{u"A 1"_s, u"R 1"_s, u"B 2"_s};
        QTest::newRow("a new plain line") << u"+c"_s << QStringList{u"insert 3-3"_s}
                                          << QStringList{u"A 1"_s, u"R 1"_s, u"B 1"_s, u"C 1"_s};
        // Two cart lines go, r and its option o, but only r has a row among the roots.
        QTest::newRow("the set removed") << u"xS"_s << QStringList{u"remove 1-1"_s}
                                         << QStringList{u"A 1"_s, u"B 1"_s};
    }

    void rootsFollowTheirSets()
    {
        QFETCH(QString, step);
        DataProvider provider;
        for (const QString &earlier : {u"+a"_s, u"+r@S"_s, u"+o@S/r"_s, u"+b"_s}) {
            runCartStep(provider, earlier);
        }
        CartLinesModel lines(provider);
        // Built on the lines model rather than the provider, so changes pass through both. It is
        // declared after the model it points to and is therefore destroyed before it.
        CartRootLinesModel roots(&lines);
        QAbstractItemModelTester tester(&roots, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // A set, because one step may redraw the same root several times: doubling the set changes
        // both r and o. Insertions and removals go into a list instead, where a repetition would
        // be an error.
        QSet<QString> rowChanges;
        QStringList structure;
        connect(&roots, &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex &, int first, int last) {
            structure.append(u"insert %1-%2"_s.arg(first).arg(last));
        });
        connect(&roots, &QAbstractItemModel::rowsRemoved, this, [&](const QModelIndex &, int first, int last) {
            structure.append(u"remove %1-%2"_s.arg(first).arg(last));
        });
        connect(&roots, &QAbstractItemModel::dataChanged, this,
                [&](const QModelIndex &from, const QModelIndex &to) {
                    QCOMPARE(from, to);
                    rowChanges.insert(u"change %1"_s.arg(from.row()));
                });
        runCartStep(provider, step);
        QStringList heard = structure;
        // The set has no fixed order, which does not matter while a row expects at most one
        // changed root.
        heard.append(QStringList(rowChanges.cbegin(), rowChanges.cend()));
        QTEST(heard, "rowChanges");
        QStringList shown;
        for (int row = 0; row < roots.rowCount(); ++row) {
            shown.append(roots.index(row, 0).data().toString() + u' '
                         + QString::number(roots.line(row).qty));
        }
        QTEST(shown, "roots");
    }

    void rolesOfALine()
    {
        DataProvider provider;
        // Created on an empty cart, unlike in the tests above, so the lines read below arrived as
        // insertions and changes.
        CartLinesModel model(provider);
        runCartStep(provider, u"+r@S"_s);
        runCartStep(provider, u"+o@S/r"_s);
        runCartStep(provider, u"=r@S:3"_s);
        const QModelIndex root = model.index(0);
        QCOMPARE(root.data().toString(), u"R"_s);
        QCOMPARE(root.data(CartLinesModel::ProductIdRole).toString(), u"r"_s);
        QCOMPARE(root.data(CartLinesModel::QuantityRole).toDouble(), 3.0);
        // 3 x 1000. The option also costs 1000 and stands at 3, so the root's total covers its own
        // line only.
        QCOMPARE(root.data(CartLinesModel::TotalRole).toDouble(), 3000.0);
        QCOMPARE(root.data(CartLinesModel::SetIdRole).toString(), u"S"_s);
        QVERIFY(!root.data(CartLinesModel::IsOptionRole).toBool());
        QVERIFY(model.index(1).data(CartLinesModel::IsOptionRole).toBool());
        // The option was added at 1 and went to 3 with its root.
        QCOMPARE(model.index(1).data(CartLinesModel::QuantityRole).toDouble(), 3.0);
    }
};

KELM_TEST(TestCartLinesModel)
#include "tst_cartLinesModel.moc"

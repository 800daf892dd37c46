// The cart lines a confirmed choice writes, a set edited and confirmed again, the set's price and
// the group minimums checked on confirming.

#include "localize/lang.h"
#include "optionsWorld.h"
#include "providers/dataProvider.h"
#include "support/testRegistry.h"

#include <QSignalSpy>
#include <QTest>
#include <QUuid>

using namespace Qt::StringLiterals;
using namespace optionsTest;

namespace {

// Every line of the cart in one set; its id, or empty when they differ.
QString commonSetId(const QList<MemberSaleItem> &lines)
{
    // An empty cart yields a default-built line here, and lines without a set id agree with each
    // other; unless a default line carries an id, both cases end in an empty text.
    const std::optional<QString> setId = lines.value(0).setId;
    for (const MemberSaleItem &line : lines) {
        if (line.setId != setId) {
            return QString();
        }
    }
    return setId.value_or(QString());
}

// The set's lines alone, in cart order.
QList<MemberSaleItem> linesOfSet(const QList<MemberSaleItem> &cart, const QString &setId)
{
    QList<MemberSaleItem> lines;
    for (const MemberSaleItem &line : cart) {
        // A line without a set id does not match, not even when the id asked for is empty.
        if (line.setId == setId) {
            lines.append(line);
        }
    }
    return lines;
}

}  // namespace

// One OptionsWorld serves all the tests, and init() empties it before each test function and each
// data row. A test therefore makes its offers itself and builds its own DataProvider, which keeps
// the carts apart.
class TestOptionCart : public QObject {
    Q_OBJECT

    OptionsWorld world;

    // N lies in the burger and M in N, which allows choices two levels deep. A, N and x have
    // different prices, so a mixed-up price shows; y, M, z and w have none.
    void offerBurger()
    {
        world.offer(u"burger"_s, {u"multi | A price=1500 | N options price=2000"_s});
        world.offer(u"N"_s, {u"multi | M options | x price=500 | y"_s});
        world.offer(u"M"_s, {u"single | z | w"_s});
    }

    // The burger confirmed with these choices; the new set's id. `cartAtFlight` gets the
    // number of cart lines each time the fly-to-cart hook runs.
    QString confirm(DataProvider &provider, const QString &choices,
                    QList<qsizetype> *cartAtFlight = nullptr)
    {
        // The choices are put in as an existing result, not tapped one by one, so these tests
        // depend only on what confirming does.
        const auto selection = world.open(
            provider, rootProduct(), {.existingResult = world.resultOf(u"burger"_s, choices)});
        selection->setBeforeAdd([&provider, cartAtFlight] {
            if (cartAtFlight) {
                cartAtFlight->append(provider.saleItems().size());
            }
        });
        QCoro::waitFor(selection->addToCart());
        // New lines go to the end of the cart, so the last line belongs to the set just confirmed.
        // The cart must not be empty here.
        return provider.saleItems().constLast().setId.value_or(QString());
    }

private Q_SLOTS:
    // When this fails, Qt Test skips the test functions, so they do not run without a back office.
    void initTestCase() { QVERIFY(world.start()); }
    void init() { world.reset(); }

    void linesWritten_data()
    {
        QTest::addColumn<QString>("choices");
        QTest::addColumn<QString>("lines");

        // Equal units without options share one line with quantity 2. Units with options get a row
        // each, as their own choices may differ.
        QTest::newRow("an option without options twice") << u"A,A"_s << u"burger x1, A<burger x2"_s;
        QTest::newRow("an option with options twice")
            << u"N(x),N(y)"_s
            << u"burger x1, N#r1<burger^r1 x1, x<r1^r1 x1, N#r2<burger^r2 x1, y<r2^r2 x1"_s;
        // After "<" stands the direct parent and after "^" the row of the burger's option. For z
        // these differ: its parent is M, r2, while the row after "^" is N, r1.
        QTest::newRow("options two deep")
            << u"N(M(z),x)"_s
            << u"burger x1, N#r1<burger^r1 x1, M#r2<r1^r1 x1, z<r2^r1 x1, x<r1^r1 x1"_s;
        QTest::newRow("an empty nested choice still has its own row")
            << u"N()"_s << u"burger x1, N#r1<burger^r1 x1"_s;
    }

    void linesWritten()
    {
        QFETCH(QString, choices);
        QFETCH(QString, lines);
        offerBurger();
        DataProvider provider;
        // Created before confirming, as a spy records only signals emitted after it exists.
        QSignalSpy added(&provider, &DataProvider::cartAdded);
        QList<qsizetype> cartAtFlight;

        confirm(provider, choices, &cartAtFlight);

        const QList<MemberSaleItem> cart = provider.saleItems();
        QCOMPARE(describeLines(cart), lines);
        // An empty or malformed id parses to a null QUuid, so this proves both that the lines
        // share one set id and that it is a real UUID.
        QVERIFY(!QUuid::fromString(commonSetId(cart)).isNull());
        QCOMPARE(added.size(), 1);
        // A single 0 says two things: the hook ran once, and it ran while the cart was still
        // empty, before the lines were written.
        QCOMPARE(cartAtFlight, QList<qsizetype>{0});
        const Product root = rootProduct();
        // The options have no group or category in their links, so their lines must take them from
        // the root product. The root line itself is skipped.
        for (const MemberSaleItem &line : cart.mid(1)) {
            QCOMPARE(line.groupId, *root.groupId);
            QCOMPARE(line.categoryId, root.categoryId);
            QCOMPARE(line.discountPercent, 0.0);
            QVERIFY(!line.toTake);
        }
        QCOMPARE(cart.at(1).discountedPrice, choices.startsWith(u'A') ? 1500.0 : 2000.0);
    }

    void untouchedDefaultWithOptionsIsOnePlainLine()
    {
        // N is preselected but its own dialog is never opened, so it has no nested result and is
        // written without a row id, unlike "N()" in linesWritten_data(). The minimum of 1 in N's
        // group does not stop the confirm.
        world.offer(u"burger"_s, {u"multi | N default options"_s});
        world.offer(u"N"_s, {u"single min=1 | x"_s});
        DataProvider provider;
        const auto selection = world.open(provider, rootProduct());

        QCoro::waitFor(selection->addToCart());

        QCOMPARE(describeLines(provider.saleItems()), u"burger x1, N<burger x1"_s);
        QVERIFY(!selection->isOpen());
        // Only a nested selection hands its choices back; a root one has written them to the cart.
        QVERIFY(!selection->result());
    }

    void editKeepsQuantitiesAndSetId_data()
    {
        QTest::addColumn<QString>("choices");
        QTest::addColumn<double>("rootQty");

        QTest::newRow("plain option, root 3") << u"A,A"_s << 3.0;
        QTest::newRow("nested options, root 2") << u"A,N(x,x,M(w)),N(y)"_s << 2.0;
    }

    // Confirmed unchanged, an edited set writes the same lines with the same set id at the end.
    void editKeepsQuantitiesAndSetId()
    {
        QFETCH(QString, choices);
        QFETCH(double, rootQty);
        offerBurger();
        DataProvider provider;
        const QString setId = confirm(provider, choices);
        // The quantity given is the new total and not an addition: rootOfThreeShowsTwoUnitsOfSix()
        // goes from 1 to 3 by passing 3.
        provider.addMemberSaleItemQty(rootProduct(), setId, rootQty);
        // The tea is placed behind the set, so that the set moving to the end on confirming can be
        // seen.
        provider.addMemberSaleItem(rootProduct(u"tea"_s));
        // Kept as text with numbered rows, so the comparison still holds if the rewritten lines
        // get new row ids.
        const QString before = describeLines(linesOfSet(provider.saleItems(), setId));

        const auto selection = world.open(provider, rootProduct(), {.editingSetId = setId});
        // The line quantities are already multiplied by the root's, and the selection has to show
        // the units per root again.
        QCOMPARE(describe(selection->selections()), choices);
        QCoro::waitFor(selection->addToCart());

        const QList<MemberSaleItem> cart = provider.saleItems();
        QCOMPARE(cart.first().productId, u"tea"_s);
        QCOMPARE(describeLines(cart.mid(1)), before);
        QCOMPARE(commonSetId(cart.mid(1)), setId);
        QCOMPARE(cart.at(1).qty, rootQty);
        QVERIFY(!selection->isOpen());
    }

    void rootOfThreeShowsTwoUnitsOfSix()
    {
        offerBurger();
        DataProvider provider;
        const QString setId = confirm(provider, u"A,A"_s);
        // Two units for each of three burgers make a line of 6. Opened for editing, 6 divided by
        // the root's 3 gives the two units expected below.
        provider.addMemberSaleItemQty(rootProduct(), setId, 3);
        QCOMPARE(describeLines(provider.saleItems()), u"burger x3, A<burger x6"_s);

        const auto selection = world.open(provider, rootProduct(), {.editingSetId = setId});

        QCOMPARE(describe(selection->selections()), u"A,A"_s);
    }

    void priceOfTheSet()
    {
        offerBurger();
        DataProvider provider;
        const auto selection = world.open(
            provider, rootProduct(),
            {.existingResult = world.resultOf(u"burger"_s, u"A,A,N(x,y),N()"_s)});
        const QList<SelectedUnit> units = selection->selections().allUnits();

        // 10000 for the root, 3000 for two A, 4000 for two N and 500 for x make 17500. y has no
        // price and adds nothing.
        QCOMPARE(selection->totalPrice(), 10000 + 2 * 1500 + 2 * 2000 + 500.0);
        // The nested total counts the inner options alone, without N's own 2000.
        QCOMPARE(OptionSelection::nestedTotal(*units.at(2).nestedResult), 500.0);
        QCOMPARE(OptionSelection::nestedLabel(units.at(2)), std::optional<QString>(u"x, y"_s));
        QCOMPARE(OptionSelection::nestedLabel(units.at(0)), std::nullopt);
        // A nested result without choices gives no label, just like a unit that has no nested
        // result.
        QCOMPARE(OptionSelection::nestedLabel(units.at(3)), std::nullopt);
    }

    void priceBadge_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("badge");

        // The badge counts in thousands: 1500 gives 1.5 and 2000 gives 2 without a decimal. A
        // price of zero and a missing price both give an empty badge.
        QTest::newRow("1500") << u"A price=1500"_s << u"+1.5k"_s;
        QTest::newRow("2000") << u"A price=2000"_s << u"+2k"_s;
        QTest::newRow("500") << u"A price=500"_s << u"+0.5k"_s;
        QTest::newRow("0") << u"A price=0"_s << u""_s;
        QTest::newRow("no price") << u"A"_s << u""_s;
    }

    void priceBadge()
    {
        QFETCH(QString, item);
        QFETCH(QString, badge);
        world.offer(u"burger"_s, {u"multi | "_s + item});
        QCOMPARE(OptionSelection::priceBadge(world.itemOf(u"burger"_s, u"A"_s)), badge);
    }

    void requiredGroupNamedOnConfirm_data()
    {
        QTest::addColumn<QString>("firstGroup");
        QTest::addColumn<QString>("warning");

        QTest::newRow("named group") << u"multi min=1 name=Sauce | A"_s
                                     << u"select_required_option Sauce"_s;
        // "name=" sends an empty group name and so avoids the "Group2" which the offer would
        // otherwise fill in. The warning must then use the text for sub_product.
        QTest::newRow("group without a name") << u"multi min=1 name= | A"_s
                                              << u"select_required_option Нэмэлт сонголт"_s;
    }

    // Only the first group short of its minimum is named, and nothing reaches the cart.
    void requiredGroupNamedOnConfirm()
    {
        QFETCH(QString, firstGroup);
        QFETCH(QString, warning);
        // Installs the fallback text, so the expected warning does not depend on any translation
        // loaded elsewhere.
        Lang::install({{u"mn"_s, {{u"sub_product"_s, u"Нэмэлт сонголт"_s}}}});
        // The group of C has no minimum. The second lacks 1 unit and the third lacks 2, so two
        // groups are short and the single warning must name the earlier one.
        world.offer(u"burger"_s, {u"multi | C"_s, firstGroup, u"multi min=2 name=Drinks | B"_s});
        DataProvider provider;
        const auto selection = world.open(
            provider, rootProduct(), {.existingResult = world.resultOf(u"burger"_s, u"C"_s)});

        QCoro::waitFor(selection->addToCart());

        QCOMPARE(world.warnings, QStringList{warning});
        QVERIFY(provider.saleItems().isEmpty());
        // The selection stays open so that the missing option can still be chosen.
        QVERIFY(selection->isOpen());
    }

    void nestedConfirmHandsBackItsChoices()
    {
        offerBurger();
        DataProvider provider;
        const auto nested = world.open(provider, rootProduct(u"N"_s),
                                       {.isNested = true,
                                        .existingResult = world.resultOf(u"N"_s, u"x,M(w)"_s)});
        // Attached before confirming, so that the signal is counted even if it comes during
        // addToCart().
        QSignalSpy closed(nested.get(), &OptionSelection::closed);
        bool flew = false;
        nested->setBeforeAdd([&flew] { flew = true; });

        QCoro::waitFor(nested->addToCart());

        QCOMPARE(closed.size(), 1);
        QVERIFY(nested->result());
        // The choices come back in the order given, with M's own choice still inside it.
        QCOMPARE(describe(nested->result()->selections), u"x,M(w)"_s);
        QVERIFY(provider.saleItems().isEmpty());
        // The hook belongs to writing the cart, which a nested confirm does not do, so it must not
        // run.
        QVERIFY(!flew);
    }
};

// Qt Test finds the private slots through the meta-object, which is why the moc output is included
// after the class.
KELM_TEST(TestOptionCart)
#include "tst_optionCart.moc"

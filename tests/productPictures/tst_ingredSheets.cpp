// The ingredient icon sheets: the group limits as taps apply them, the catalogue's order in
// the answer, the sheets' heights, and the whole round against the fake back office down to
// the product's "ingred" text.

#include "components/buttons/myIconButton.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/modals/listSheet.h"
#include "components/tiles/defaultTile.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "models/product.h"
#include "support/peerTimeout.h"
#include "support/screenFixture.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/products/modals/ingredChoice.h"
#include "widgets/products/modals/ingredWidgets.h"
#include "widgets/products/modals/productIngredsModal.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using kelmtest::FakeResponse;
using namespace Qt::StringLiterals;

namespace {

// Builds one group's icons from sizes alone. The position gives the name, so {"m", "-"} becomes
// a.svg in "m" and b.svg with no size. Only "-" becomes an absent size; an empty string stays as a
// size that is present but empty.
QList<ProductIngred> icons(const QStringList &sizes)
{
    QList<ProductIngred> files;
    for (int i = 0; i < sizes.size(); ++i) {
        const QString name = QString(QChar(u'a' + i)) + u".svg"_s;
        files.append({name, u"https://127.0.0.1:1/"_s + name,
                      sizes.at(i) == u"-"_s ? std::nullopt : std::optional<QString>(sizes.at(i))});
    }
    return files;
}

// Reads the sizes back in the notation that icons() takes, so a list can be compared with a test
// row. An absent size and an empty one both come out as "-", so a comparison can't tell them
// apart.
QStringList sizesOf(const QList<ProductIngred> &files)
{
    QStringList sizes;
    for (const ProductIngred &icon : files) {
        sizes.append(icon.size.value_or(u"-"_s).isEmpty() ? u"-"_s : icon.size.value_or(u"-"_s));
    }
    return sizes;
}

// An empty answer alone is ambiguous: the sheet may still be open, or it may have closed without a
// choice. The done flag separates the two.
struct Outcome {
    bool done = false;
    std::optional<QList<ProductIngred>> answer;
};

// Both parameters are taken by value, so the coroutine's frame owns them while it is suspended and
// the outcome lives as long as either side needs it. The answer is stored before done is set, so a
// test that sees done can read it.
QCoro::Task<void> awaitSheet(QList<ProductIngred> chosen, std::shared_ptr<Outcome> outcome)
{
    outcome->answer = co_await productIngredsModal(chosen);
    outcome->done = true;
}

// The file name is appended to base as it stands, so base has to end with a slash. With no files
// the group still carries an empty "files" array.
QJsonObject groupJson(const QString &name, int selection, const QStringList &files, const QString &base)
{
    QJsonArray list;
    for (const QString &file : files) {
        list.append(QJsonObject{{u"name"_s, file}, {u"url"_s, base + file}});
    }
    return {{u"name"_s, name}, {u"selection"_s, selection}, {u"files"_s, list}};
}

}  // namespace

// The first three tests call plain functions on lists and numbers. The last two each build their
// own ScreenFixture, so no window or recorded request passes from one to the other.
class TestIngredSheets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Taps on sizes within a group's limit ("-": not chosen).
    void appliesTheGroupLimit_data()
    {
        QTest::addColumn<int>("selection");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("tapped");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("overLimit");
        // With a limit of one, a tap on another icon moves the mark instead of being refused: "m"
        // on a.svg goes and "s" on b.svg comes.
        QTest::newRow("single: a second clears the first") << 1 << QStringList{u"m"_s, u"-"_s} << 1 << u"s"_s
                                                          << QStringList{u"-"_s, u"s"_s} << false;
        QTest::newRow("single: the marked size clears") << 1 << QStringList{u"m"_s, u"-"_s} << 0 << u"m"_s
                                                       << QStringList{u"-"_s, u"-"_s} << false;
        QTest::newRow("two: a third is over") << 2 << QStringList{u"m"_s, u"s"_s, u"-"_s} << 2 << u"l"_s
                                             << QStringList{u"m"_s, u"s"_s, u"-"_s} << true;
        // The tapped icon is already one of the two chosen, so changing its size from "m" to "l"
        // leaves the count at two and passes.
        QTest::newRow("two: a size changes at the limit") << 2 << QStringList{u"m"_s, u"s"_s, u"-"_s} << 0 << u"l"_s
                                                         << QStringList{u"l"_s, u"s"_s, u"-"_s} << false;
        QTest::newRow("two: clearing one") << 2 << QStringList{u"m"_s, u"s"_s, u"-"_s} << 1 << u"s"_s
                                          << QStringList{u"m"_s, u"-"_s, u"-"_s} << false;
        QTest::newRow("two: then the third") << 2 << QStringList{u"m"_s, u"-"_s, u"-"_s} << 2 << u"l"_s
                                            << QStringList{u"m"_s, u"-"_s, u"l"_s} << false;
        // A limit of zero means that nothing can be chosen, not that there is no limit.
        QTest::newRow("zero: the first tap is over") << 0 << QStringList{u"-"_s, u"-"_s} << 0 << u"s"_s
                                                    << QStringList{u"-"_s, u"-"_s} << true;
        // The empty size at index 1 is not counted, so "m" and the new "s" make two, which is
        // within the limit.
        QTest::newRow("cleared icons do not count") << 2 << QStringList{u"m"_s, u""_s, u"-"_s} << 2 << u"s"_s
                                                   << QStringList{u"m"_s, u"-"_s, u"s"_s} << false;
    }
    void appliesTheGroupLimit()
    {
        QFETCH(int, selection);
        QFETCH(QStringList, before);
        QFETCH(int, tapped);
        QFETCH(QString, letter);
        QFETCH(QStringList, after);
        QFETCH(bool, overLimit);
        QList<ProductIngred> files = icons(before);
        // The tap changes files in place, and the returned value only tells whether it was
        // refused. In the rows over the limit, after equals before, so a refusal must leave the
        // marks untouched.
        const IngredTap tap = itemOnTap(files, files.at(tapped).name, letter, selection);
        QCOMPARE(tap == IngredTap::overLimit, overLimit);
        QCOMPARE(sizesOf(files), after);
    }

    // Icons chosen by name (an icon whose address moved stays chosen); groups without icons
    // are left out; the answer keeps the catalogue's order; a name gone from it is dropped.
    void readsTheChosenIntoTheCatalogue()
    {
        QList<ProductIngredGroup> catalogue{
            {u"spicy"_s, 1, icons({u"-"_s, u"-"_s})},
            {u"empty"_s, 2, {}},
            {u"diet"_s, 2, {{u"leaf.svg"_s, u"https://new/leaf.svg"_s, std::nullopt}, {u"milk.svg"_s, u"u"_s, std::nullopt}}},
        };
        // The order differs from the catalogue's, and b.svg matches the second icon that icons()
        // made for "spicy". The result is therefore b, leaf, milk.
        const QList<ProductIngred> chosen{{u"milk.svg"_s, u"old"_s, u"s"_s},
                                          {u"gone.svg"_s, u"old"_s, u"l"_s},
                                          {u"b.svg"_s, u"https://old/b.svg"_s, u"m"_s},
                                          {u"leaf.svg"_s, u"https://old/leaf.svg"_s, u"l"_s}};
        const QList<ProductIngredGroup> kept = chosenInCatalogue(catalogue, chosen);
        QCOMPARE(kept.size(), 2);
        Product product;
        product.ingreds = chosenIcons(kept);
        QCOMPARE(product.ingredsToString(), u"m---b.svg,l---leaf.svg,s---milk.svg,"_s);
        // Index 1 is leaf.svg because chosenIcons() leaves out a.svg, which has no size. Its
        // address is the catalogue's, not the one stored with the choice.
        QCOMPARE(product.ingreds.at(1).url, u"https://new/leaf.svg"_s);
        product.ingreds = chosenIcons({{u"spicy"_s, 1, icons({u"-"_s})}});
        QCOMPARE(product.ingredsToString(), QString());
    }

    void sizesTheSheets_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<qreal>("share");
        // The share is a fraction of the given height: 0.284 of 1000 is 284, and 0.2 of 460 is 92.
        QTest::newRow("three rows") << 3 << 1000.0 << 0.284;
        QTest::newRow("capped") << 20 << 1000.0 << 0.9;
        QTest::newRow("none") << 0 << 460.0 << 0.2;
    }
    void sizesTheSheets()
    {
        QFETCH(int, rows);
        QFETCH(qreal, height);
        QFETCH(qreal, share);
        const SheetSize size = ingredModalSize(rows, height);
        // The initial and the largest share are the same, and the smallest is two thirds of them,
        // so 0.9 gives 0.6. The tolerance absorbs floating-point rounding.
        QVERIFY(qAbs(size.initial - share) < 1e-9);
        QVERIFY(qAbs(size.max - share) < 1e-9);
        QVERIFY(qAbs(size.min - share * 2 / 3) < 1e-9);
    }

    // Against the office: the groups with icons are listed; the diet group's sheet marks the
    // chosen sizes, refuses a third icon with the limit's message, and its answer comes back to
    // the product as "m---a.svg,s---b.svg," in catalogue order.
    void choosesIconsThroughTheSheets()
    {
        kelmtest::ScreenFixture s;
        QVERIFY(s.openWindow(QSize(800, 1000)));
        const QString base = s.office.baseUrl() + u"images/ingreds/"_s;
        s.office.on("GET", u"svg/ingreds"_s,
                    FakeResponse::envelope(QJsonArray{groupJson(u"ingred_spicy"_s, 1, {}, base),
                                                      groupJson(u"ingred_diet"_s, 2, {u"a.svg"_s, u"b.svg"_s, u"c.svg"_s}, base)}));
        for (const QString &name : {u"a.svg"_s, u"b.svg"_s, u"c.svg"_s}) {
            s.office.on("GET", u"images/ingreds/"_s + name,
                        FakeResponse::raw(200, "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24'/>", "image/svg+xml"));
        }
        auto outcome = std::make_shared<Outcome>();
        // The task runs up to its first suspension here; the polling macros below keep the event
        // loop turning so that it can go on.
        QCoro::Task<void> running = awaitSheet({{u"b.svg"_s, base + u"b.svg"_s, u"s"_s}}, outcome);
        ListSheet *sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = qobject_cast<ListSheet *>(s.navigator->top())) != nullptr, kelmtest::peerTimeout);
        const QList<DefaultTile *> groups = sheet->findChildren<DefaultTile *>();
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups.first()->text(), Lang::get(u"ingred_diet"_s));
        QCOMPARE(groups.first()->findChildren<IngredDisc *>().size(), 1);

        QVERIFY(kelmtest::tap(groups.first()));
        ListSheet *items = nullptr;
        // Both sheets are of type ListSheet, so the cast alone would accept the first one while
        // the second is still opening.
        QTRY_VERIFY_WITH_TIMEOUT((items = qobject_cast<ListSheet *>(s.navigator->top())) && items != sheet,
                                 kelmtest::peerTimeout);
        const QList<IngredCell *> cells = items->findChildren<IngredCell *>();
        // Three icons with three sizes each, laid out icon by icon in the order s, m, l. Index 3
        // is thus b.svg in "s", 1 is a.svg in "m" and 8 is c.svg in "l".
        QCOMPARE(cells.size(), 9);
        QVERIFY(cells.at(3)->isMarked());  // b.svg in "s"
        QVERIFY(kelmtest::tap(cells.at(1)));  // a.svg in "m"
        QVERIFY(cells.at(1)->isMarked());
        QVERIFY(kelmtest::tap(cells.at(8)));  // c.svg in "l": a third
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MyAlertDialog *>(s.navigator->top()), kelmtest::peerTimeout);
        QCOMPARE(qobject_cast<MyAlertDialog *>(s.navigator->top())->spokenName(),
                 Lang::getDynamic(u"maximum_any_icons_selected"_s, u"2"_s));
        QVERIFY(!cells.at(8)->isMarked());
        QVERIFY(s.navigator->pop());
        // The cast gives both sides the same type, which the comparison macro requires.
        QTRY_COMPARE_WITH_TIMEOUT(s.navigator->top(), static_cast<QWidget *>(items), kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(items->findChild<MyIconButton *>(u"ingreds-confirm"_s)));

        QTRY_COMPARE_WITH_TIMEOUT(s.navigator->top(), static_cast<QWidget *>(sheet), kelmtest::peerTimeout);
        // The group's tile showed one disc for b.svg; after the inner sheet is confirmed it shows
        // a second for a.svg. The outer sheet needs its own confirmation before the coroutine gets
        // its answer.
        QTRY_COMPARE_WITH_TIMEOUT(sheet->findChildren<IngredDisc *>().size(), 2, kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(sheet->findChild<MyIconButton *>(u"ingreds-confirm"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done, kelmtest::peerTimeout);
        QVERIFY(outcome->answer);
        Product product;
        product.ingreds = *outcome->answer;
        QCOMPARE(product.ingredsToString(), u"m---a.svg,s---b.svg,"_s);
        // Opening the group's sheet reuses the loaded catalogue, so the whole round costs one
        // request.
        QCOMPARE(s.office.requests("GET", u"svg/ingreds"_s).size(), 1);
    }

    // A catalogue that does not load opens nothing and answers nothing.
    void answersNothingWhenTheCatalogueFails()
    {
        kelmtest::ScreenFixture s;
        QVERIFY(s.openWindow(QSize(800, 1000)));
        s.office.on("GET", u"svg/ingreds"_s, FakeResponse::error(u"Алдаа"_s));
        auto outcome = std::make_shared<Outcome>();
        QCoro::Task<void> running = awaitSheet({}, outcome);
        QTRY_VERIFY_WITH_TIMEOUT(s.navigator->depth() > 1, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!qobject_cast<ListSheet *>(s.navigator->top()), kelmtest::peerTimeout);
        // The coroutine is only expected to finish once this message is closed, so the wait for
        // done comes after the pop.
        QVERIFY(s.navigator->pop());  // the overlay's message closed
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done, kelmtest::peerTimeout);
        QVERIFY(!outcome->answer);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the generated .moc has to be included
// after it for its meta-object code to see the class.
KELM_TEST(TestIngredSheets)
#include "tst_ingredSheets.moc"

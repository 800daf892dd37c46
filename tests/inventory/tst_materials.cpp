// The material catalogue by touch against the fake inventory service: the material line row,
// the similar-materials search, the material sheets, the side panel and the pick dialogs.

#include "components/buttons/button.h"
#include "components/buttons/myIconButton.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/lists/iconRowsModel.h"
#include "components/modals/modalAppBar.h"
#include "components/screenState.h"
#include "components/snackBar/snackBar.h"
#include "components/textfields/myTextField.h"
#include "components/widgets/emptyState.h"
#include "components/widgets/filterChip.h"
#include "components/widgets/myText.h"
#include "core/colorContrast.h"
#include "core/creatingRoutes.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "inventory/models/parentItem.h"
#include "inventoryWorld.h"
#include "lostCreate.h"
#include "localize/lang.h"
#include "support/arrivals.h"
#include "support/languageScope.h"
#include "support/questionAnswers.h"
#include "support/shownNumbers.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/inventory/screens/materialLines.h"
#include "widgets/inventory/screens/materialLinesView.h"
#include "widgets/inventory/screens/materialsPage.h"
#include "widgets/inventory/shared/textFormField.h"
#include "widgets/inventory/widgets/addAndDeleteButton.h"
#include "widgets/inventory/widgets/buildDrawerGroup.h"
#include "widgets/inventory/widgets/materialBottomModal.h"
#include "widgets/inventory/widgets/materialItemDialog.h"
#include "widgets/inventory/widgets/parentItemWidget.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::peerTimeout;


namespace {

// A tap on a row once it is drawn under the finger (a sheet rebuilds its rows when it changes mode).
[[nodiscard]] bool tapRow(IconRowsView *view, int row, int part = CardDelegate::wholeCard)
{
    // A row that isn't there makes the helper return false, so the caller's QVERIFY fails at its
    // own line; the titles go to the log because the row count alone wouldn't show which list was
    // on screen.
    if (row >= view->rowsModel()->rowCount()) {
        qWarning().noquote() << "no row" << row << "among" << view->titles().join(u", "_s);
        return false;
    }
    const QModelIndex index = view->rowsModel()->index(row);
    // Any part but the trailing one is tapped as the card itself, without a point of its own. Only
    // the trailing part needs the position worked out below.
    if (part != IconRowCard::trailingPart) {
        return kelmtest::tapCard(view, index);
    }
    // The point is counted from the card's own corner, so only the size of visualRect is used: 24
    // pixels in from the right edge and halfway down. A card of 400 by 60 is tapped at (376, 30).
    const QSize card = view->visualRect(index).size();
    return kelmtest::tapCard(view, index, QPoint(card.width() - 24, card.height() / 2));
}

// Finds a chip by its exact text among the descendants of `root`. Hidden chips are passed over, so
// nullptr also means "not shown yet", and the waits in this class poll for a result that isn't
// null.
FilterChip *chip(QWidget *root, const QString &text)
{
    for (FilterChip *found : root->findChildren<FilterChip *>()) {
        if (found->isVisible() && found->text() == text) {
            return found;
        }
    }
    return nullptr;
}

// Types `text` key by key, as a keyboard with its letters would (Cyrillic included).
void typeInto(QWidget *widget, const QString &text)
{
    // Each QChar goes out as its own press and release, with the letter in the event's text and no
    // real key code. Cyrillic letters take one QChar each, so every one arrives whole. An empty
    // text sends nothing, which the rows with no name or no size rely on.
    for (const QChar letter : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }
}

// Keeps the order of the list and any repeats, so a caller can count an id to prove that a
// material appears only once.
QStringList materialIds(const QList<std::shared_ptr<IMaterial>> &materials)
{
    QStringList shown;
    for (const auto &material : materials) {
        shown << material->id();
    }
    return shown;
}

}  // namespace

// Drives the catalogue's widgets with taps and key events, then checks both sides: what the
// widgets show and which requests the fake service recorded. One window fixture and one inventory
// world serve the whole class, while init() gives each test a fresh service, fresh seed data and a
// new window. The helpers open a page, sheet or pick and return a pointer to it, or nullptr when
// it never came, so each test checks that pointer before going on.
class TestMaterials : public QObject {
    Q_OBJECT

    kelmtest::ScreenFixture world;
    kelmtest::InventoryWorld inventory;
    // The ids below are handed out by the catalogue in seed() and overwritten before each test.
    // The first four are a group and its three categories; the last two are shared materials.
    QString flourGroup;
    QString whiteFlour;
    QString milk;
    QString cups;
    QString sharedMilk;
    QString paperCup;

    kelmtest::FakeBackOffice &service() { return inventory.service->server(); }
    kelmtest::FakeInventoryCatalogue &catalogue() { return inventory.service->catalogue(); }
    QWidget *window() const { return world.window.get(); }
    Navigator &navigator() const { return *world.navigator; }
    IMaster master() const { return IMaster{inventory.masterId, u"Demo"_s, QString::fromLatin1(inventory.code), {}}; }

    // The numbers here are what the tests count on. The business uses eight materials: six flours
    // and two milks. Four more milks and the paper cup exist in the catalogue but are not in use,
    // so they can only be reached by the search.
    void seed()
    {
        flourGroup = catalogue().addGroup(u"Хүнсний бүтээгдэхүүн"_s);
        whiteFlour = catalogue().addCategory(flourGroup, u"Гурил"_s);
        milk = catalogue().addCategory(flourGroup, u"Сүү"_s);
        cups = catalogue().addCategory(flourGroup, u"Аяга"_s);
        // The group starts in use with all three of its categories. That is why the side panel has
        // four rows for it, and why taking one more category into use later makes four categories.
        catalogue().takeGroup(inventory.masterId, flourGroup, {whiteFlour, milk, cups});
        // Six flours are one more than the five places of the similar-materials list, so a search
        // for them is filled without the service.
        for (int i = 1; i <= 6; ++i) {
            catalogue().addOwnMaterial(inventory.masterId, whiteFlour, u"Гурил %1"_s.arg(i), IMeasureType::kilogram);
        }
        sharedMilk = catalogue().addMaterial(milk, u"Сүү цагаан"_s, IMeasureType::liter);
        catalogue().takeMaterial(inventory.masterId, sharedMilk);
        catalogue().addOwnMaterial(inventory.masterId, milk, u"Сүү тос"_s, IMeasureType::liter);
        // These four are shared and not taken. With the two milks already in use, a search for the
        // common name has more than five candidates and must be topped up from the service.
        for (const QString &name : {u"Сүү A"_s, u"Сүү B"_s, u"Сүү C"_s, u"Сүү D"_s}) {
            catalogue().addMaterial(milk, name, IMeasureType::liter);
        }
        // The cup is left out of use and has two variants, which gives the tests both a material
        // to take and variants to tick one at a time.
        paperCup = catalogue().addMaterial(cups, u"Цаасан аяга"_s, IMeasureType::unit);
        catalogue().addVariant(paperCup, u"Жижиг"_s, u"цагаан"_s, 250);
        catalogue().addVariant(paperCup, u"Том"_s, u"хар"_s, 400);
    }

    // The push is not awaited, so the page comes back before its groups have loaded. A caller has
    // to wait for a chip or a row before it taps anything.
    MaterialsPage *openPage(MaterialsPageOptions options = {})
    {
        auto *page = new MaterialsPage(master(), options);
        detached(navigator().push(page), &navigator());
        return page;
    }

    // The page with its group and a category chosen, once loaded.
    MaterialsPage *openCategory(const QString &category)
    {
        MaterialsPage *page = openPage();
        // QTRY_VERIFY returns from the function without a value, so it can't be used in a helper
        // that returns a pointer. The steps here wait with qWaitFor instead and hand back nullptr,
        // which the test then checks.
        if (!QTest::qWaitFor([page] { return chip(page, u"Хүнсний бүтээгдэхүүн"_s) != nullptr; }, peerTimeout)) {
            qWarning() << "no group chip; the page shows" << int(page->state()->phase()) << page->state()->errorText();
            return nullptr;
        }
        if (!kelmtest::tap(chip(page, u"Хүнсний бүтээгдэхүүн"_s))) {
            return nullptr;
        }
        // The category chips appear only after the group has been chosen, so this second wait
        // can't be merged with the first one.
        if (!QTest::qWaitFor([&] { return chip(page, category) != nullptr; }, peerTimeout)) {
            return nullptr;
        }
        if (!kelmtest::tap(chip(page, category))) {
            return nullptr;
        }
        // Read straight after the tap, without a wait: choosing a category has to take effect at
        // once, and a tap that chose nothing counts as a failure.
        return page->selectedCategory() ? page : nullptr;
    }

    // Focuses the field first and then types letter by letter, so the page sees each state of the
    // text on the way and may search for each of them. Typing "abc" passes through "a" and "ab".
    void type(MaterialsPage *page, const QString &text)
    {
        page->searchField()->setFocus();
        typeInto(page->searchField(), text);
    }

    MaterialBottomModal *openSheet(std::shared_ptr<IMaterial> material)
    {
        detached(MaterialBottomModal::createCustomBottomSheet(inventory.masterId, std::move(material), {}),
                 &navigator());
        // The result of the wait is left aside because the search below repeats the question: if
        // the sheet never came, it returns nullptr.
        QTest::qWaitFor([this] { return window()->findChild<MaterialBottomModal *>() != nullptr; }, peerTimeout);
        return window()->findChild<MaterialBottomModal *>();
    }

    // The options are taken by value because the coroutine goes on after the caller's frame has
    // gone. `picked` and `answered` are plain pointers into the test, so they have to live until
    // the answer has come. The separate flag is needed because an empty `picked` looks the same
    // before an answer and after a pick that gave nothing.
    QCoro::Task<void> pickInto(MaterialsPageOptions options, std::optional<MaterialPick> *picked, bool *answered)
    {
        *picked = co_await MaterialsPage::pick(master(), options);
        *answered = true;
    }

    // The catalogue's pick for a document, its answer going to `picked` once `answered`.
    MaterialsPage *openDocumentPick(std::optional<MaterialPick> *picked, bool *answered)
    {
        MaterialsPageOptions options;
        options.isInvoice = true;
        // The groups and materials are read straight from the fake catalogue and handed over, not
        // fetched by the page. documentPickReturnsTheLines relies on this when it checks that no
        // request was made at all.
        options.groups = IGroup::fromListJson(catalogue().groupsOf(inventory.masterId)).value();
        options.materials = IMaterial::fromListJson(catalogue().materialsOf(inventory.masterId)).value();
        detached(pickInto(options, picked, answered), &navigator());
        QTest::qWaitFor([this] { return window()->findChild<MaterialsPage *>() != nullptr; }, peerTimeout);
        return window()->findChild<MaterialsPage *>();
    }

    // Taps the first of the milks in the pick.
    void tapFirstMilk(MaterialsPage *page)
    {
        QVERIFY(kelmtest::tap(chip(page, u"Хүнсний бүтээгдэхүүн"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(chip(page, u"Сүү"_s), peerTimeout);
        QVERIFY(kelmtest::tap(chip(page, u"Сүү"_s)));
        // Only the milks in use are listed: the shared one and the business's own, so two rows.
        // Waiting for that count keeps the tap from landing on a list that is still being filled.
        QTRY_COMPARE_WITH_TIMEOUT(page->materialsView()->rowsModel()->rowCount(), 2, peerTimeout);
        QVERIFY(tapRow(page->materialsView(), 0));
    }

    // Looks only among the materials the business uses and reads them from the catalogue directly,
    // so no request is recorded. Each call builds a new object, and a name that is not in use
    // gives nullptr.
    std::shared_ptr<IMaterial> served(const QString &name)
    {
        for (const QJsonValue &json : catalogue().materialsOf(inventory.masterId)) {
            if (json[u"name"_s].toString() == name) {
                return std::make_shared<IMaterial>(IMaterial::fromJson(json.toObject()).value());
            }
        }
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The window fixture has to be ready first, since the inventory world is started on it.
        QVERIFY(world.ready());
        QVERIFY(inventory.start(world));
    }

    void init()
    {
        // The order matters: reseed() brings a new service, so the ids kept from the last test
        // mean nothing until seed() has filled the catalogue again. The window opens last, with
        // the data and the sign-in already in place.
        inventory.reseed();
        QVERIFY(inventory.service);
        seed();
        QVERIFY(inventory.signIn());
        QVERIFY(world.openWindow(QSize(1080, 1280)));
        // Qt gives keyboard focus only inside an active window, and several tests depend on fields
        // gaining and losing it.
        window()->activateWindow();
        // The service is new, its ids as they were: an earlier test's lost create is not this one's.
        creatingRoutes::forgetUncertain();
    }

    // The window is closed before the check, so the pages are gone when the requests are counted.
    // The catalogue must talk to the inventory service alone: a single request to `world.office`
    // fails the test that has just run.
    void cleanup()
    {
        world.closeWindow();
        QCOMPARE(world.office.requests().size(), 0);
    }

    // --- the material line row -----------------------------------------------------------

    void lineDifference_data()
    {
        QTest::addColumn<std::optional<double>>("balance");
        QTest::addColumn<std::optional<double>>("qty");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("hue");  // 1 green, -1 orange-red, 0 the name's colour
        // The difference is the balance less the quantity, a missing one counting as zero: 10 - 0
        // shows "(+10.0)" and 0 - 3 shows "(-3.0)". With both missing the result is "(0.0)", which
        // carries no sign.
        QTest::newRow("surplus") << std::optional<double>(10) << std::optional<double>() << u"(+10.0)"_s << 1;
        QTest::newRow("shortage") << std::optional<double>() << std::optional<double>(3) << u"(-3.0)"_s << -1;
        QTest::newRow("even") << std::optional<double>() << std::optional<double>() << u"(0.0)"_s << 0;
    }

    void lineDifference()
    {
        QFETCH(std::optional<double>, balance);
        QFETCH(std::optional<double>, qty);
        QFETCH(QString, shown);
        QFETCH(int, hue);
        ParentItemModel line;
        line.name = u"Гурил"_s;
        line.balance = balance;
        line.qty = qty;
        line.size = 1;
        // The row is only read here, never tapped or focused, so it can live on the stack without
        // a window.
        ParentItemWidget row(line, {.isReadOnly = true, .showQty = true, .isBalanceLine = true});
        QCOMPARE(row.differenceText()->text(), shown);
        const QColor shownColour = row.differenceText()->textColor();
        if (hue == 0) {
            QCOMPARE(shownColour, row.nameText()->textColor());
        } else {
            // Green or orange-red, and readable on the row.
            QCOMPARE(shownColour.green() > shownColour.red(), hue > 0);
            // 4.5 to 1 is the usual minimum contrast for normal text. The row in the name's colour
            // is left out of this check, as it has no colour of its own to prove.
            QVERIFY(contrastRatio(shownColour, Theme::colors().background) >= 4.5);
        }
        // The balance field shows the balance and cannot be edited.
        QVERIFY(!row.priceField()->isEnabled());
        // Both sides use the same formatter, so this holds for a missing balance too without
        // fixing here how a missing number is written.
        QCOMPARE(row.priceField()->text(), numberText(balance));
    }

    void lineFields()
    {
        // The row writes what is typed back into this very object. The checks on `line.qty`
        // further down therefore read the record and not the text of the field.
        ParentItemModel line;
        line.name = u"Гурил"_s;
        line.size = 1;
        line.measure = IMeasureType::kilogram;
        line.qty = 0;
        line.price = 1500;
        // Starts at a value the row would not report here, so the later comparison with 0.0 proves
        // that the callback really ran.
        double startQty = -1;
        int focusCalls = 0;
        auto *row = new ParentItemWidget(line, {.showQty = true,
                                                .showPrice = true,
                                                .onQtyFocusChange = [&](bool, double start) {
                                                    startQty = start;
                                                    ++focusCalls;
                                                }});
        // Unlike in lineDifference, the row has to be on screen, because the test moves the focus
        // between its fields.
        detached(navigator().push(row), &navigator());
        QTRY_VERIFY_WITH_TIMEOUT(row->isVisible(), peerTimeout);
        // At rest the quantity 0 shows as "0.0", and the price 1500 is grouped and carries the
        // currency sign.
        QCOMPARE(row->qtyField()->text(), u"0.0"_s);
        QCOMPARE(row->priceField()->text(), u"1,500₮"_s);
        QCOMPARE(row->detailText()->text(), u"Хэмжих нэгж: кг"_s);

        // A focused price gives up its currency sign so that it can be edited, "1,500₮" becoming
        // "1,500.0", and takes it back when the focus leaves. The value itself doesn't change on
        // the way.
        row->priceField()->setFocus();
        QTRY_COMPARE_WITH_TIMEOUT(row->priceField()->text(), u"1,500.0"_s, peerTimeout);
        row->qtyField()->setFocus();
        QTRY_COMPARE_WITH_TIMEOUT(row->priceField()->text(), u"1,500₮"_s, peerTimeout);
        // 0.0 gives way to what is typed; a letter is dropped.
        QCOMPARE(row->qtyField()->text(), QString());
        // The letter x is refused while the keys around it go through, so "2x.5" leaves "2.5". The
        // record follows while the field still has the focus.
        typeInto(row->qtyField(), u"2x.5"_s);
        QCOMPARE(row->qtyField()->text(), u"2.5"_s);
        QCOMPARE(line.qty, 2.5);
        // Gaining the focus was the first call and losing it here is the second. The start passed
        // along is the quantity from when the field was entered, 0.0, and not the 2.5 typed since.
        row->priceField()->setFocus();
        QTRY_COMPARE_WITH_TIMEOUT(focusCalls, 2, peerTimeout);
        QCOMPARE(startQty, 0.0);
        // Emptied, the quantity counts as 0.0 and not as missing.
        row->qtyField()->setFocus();
        row->qtyField()->selectAll();
        QTest::keyClick(row->qtyField(), Qt::Key_Backspace);
        QCOMPARE(line.qty, 0.0);
        // The options above ask for no deletion, and then the button doesn't exist at all instead
        // of being merely hidden.
        QVERIFY(row->deleteButton() == nullptr);
    }

    // The catalogue's rows change row by row: a new list by id, a changed mark, a row gone.
    void iconRowsFollowTheirRecords()
    {
        IconRowsModel model;
        // The tester follows every signal of the model and fails the test if rows are inserted or
        // removed without the matching begin and end calls, which counting the rows would not
        // show.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.assign({{.id = u"a"_s, .title = u"Гурил"_s}, {.id = u"b"_s, .title = u"Сүү"_s}});
        // Created after the first assign, so it counts only what the second one reports.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // The record "a" keeps its id and gets a new mark, which is the one change of data
        // expected, on row 0. Since "c" has another id than "b", its coming in must not be
        // reported as a change of the old row.
        model.assign({{.id = u"a"_s, .title = u"Гурил"_s, .trailing = Icons::tickSquare},
                      {.id = u"c"_s, .title = u"Тос"_s}});
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
        QCOMPARE(model.data(model.index(1), Qt::AccessibleTextRole).toString(), u"Тос"_s);
        // With "a" gone, "c" moves up from row 1 to row 0.
        model.removeId(u"a"_s);
        QCOMPARE(model.record(0).id, u"c"_s);
    }

    // --- the similar-materials search ----------------------------------------------------

    void manyLocalMatchesAskNothing()
    {
        MaterialsPage *page = openCategory(u"Гурил"_s);
        QVERIFY(page);
        // Opening the page made requests of its own; they are dropped so that the check below sees
        // only those of the search.
        service().forgetRequests();
        type(page, u"гурил"_s);
        // Checked without waiting: matches among the materials in use are found while typing. The
        // text is in small letters and the names are not, so the match ignores case. Six flours
        // match, and the list stops at five.
        QCOMPARE(page->similarMaterials().size(), 5);
        // A request that was not made can only be proved once the service is quiet; checked right
        // after the typing, one still on its way would be missed.
        QVERIFY(service().settle());
        QVERIFY(service().requests("GET", u"materials/similar"_s).isEmpty());
        QCOMPARE(page->similarView()->rowsModel()->rowCount(), 5);
    }

    void remoteFillsUpWithoutRepeats()
    {
        MaterialsPage *page = openCategory(u"Сүү"_s);
        QVERIFY(page);
        type(page, u"Сүү"_s);
        // Two of the five come from the materials in use and three places are left for the
        // service. The service knows the shared milk as well, so an answer added without comparing
        // ids could show it twice.
        QTRY_COMPARE_WITH_TIMEOUT(page->similarMaterials().size(), 5, peerTimeout);
        const QStringList shown = materialIds(page->similarMaterials());
        // A set drops repeats, so it holds five ids only if all five in the list are different.
        QCOMPARE(QSet<QString>(shown.cbegin(), shown.cend()).size(), 5);
        QCOMPARE(shown.first(), sharedMilk);
        // Only the material taken shows a tick in the drop-down.
        QCOMPARE(page->similarView()->rowsModel()->record(0).trailing, Icons::tickSquare);
        // Rows 0 and 1 are the two milks in use, so row 2 is the first one that came from the
        // service.
        QCOMPARE(page->similarView()->rowsModel()->record(2).trailing, Icons::emptySquare);
    }

    void lateAnswerForOldTextIsDropped()
    {
        MaterialsPage *page = openCategory(u"Сүү"_s);
        QVERIFY(page);
        // The hold catches the first request alone. Those for the longer text have to get through
        // while it waits, so that the old answer arrives last.
        service().hold("GET", u"materials/similar"_s);
        type(page, u"с"_s);
        // The first letter's request must be in the service's hands before more is typed. Without
        // this wait a later request could arrive first and be the one held.
        QTRY_COMPARE_WITH_TIMEOUT(service().heldCount(), 1, peerTimeout);
        typeInto(page->searchField(), u"үү a"_s);
        QTRY_COMPARE_WITH_TIMEOUT(page->similarMaterials().size(), 1, peerTimeout);
        QCOMPARE(page->similarMaterials().first()->name, u"Сүү A"_s);
        // The released answer belongs to the single letter, which fits every milk. If it were
        // accepted, the list would grow beyond the one match for the full text.
        QVERIFY(service().release());
        QVERIFY(service().settle());
        QCOMPARE(page->similarMaterials().size(), 1);
        QCOMPARE(page->similarMaterials().first()->name, u"Сүү A"_s);
    }

    void searchTextTravelsEncoded()
    {
        MaterialsPage *page = openCategory(u"Сүү"_s);
        QVERIFY(page);
        service().forgetRequests();
        type(page, u"a&b"_s);
        // Three keys make three requests, one each for "a", "a&" and "a&b".
        QTRY_COMPARE_WITH_TIMEOUT(service().requests("GET", u"materials/similar"_s).size(), 3, peerTimeout);
        // One request per keystroke, over parallel connections: they may arrive in any order.
        QByteArrayList queries;
        for (const auto &request : service().requests("GET", u"materials/similar"_s)) {
            queries << request.query;
        }
        // The ampersand has to travel as %26. Sent as it is, it would end the text at "a" and
        // start another parameter called "b".
        QVERIFY2(queries.contains(QByteArray("&categoryId=") + milk.toUtf8() + "&text=a%26b&count=5"),
                 queries.join(' ').constData());
        // Nothing similar: the add button offers a new material with the typed name.
        QTRY_COMPARE_WITH_TIMEOUT(page->searchField()->suffixIcon()->accessibleName(), u"Материал нэмэх"_s, peerTimeout);
    }

    // The names of our own beside the module's fixed texts speak the interface language, and
    // follow a change of it on an open page.
    void ownNamesFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("names");  // similar materials, add a material, add a variant, back
        QTest::newRow("mn") << u"mn"_s
                            << QStringList{u"Төстэй материалууд"_s, u"Материал нэмэх"_s, u"Дэд материал нэмэх"_s,
                                           u"Буцах"_s};
        QTest::newRow("en") << u"en"_s
                            << QStringList{u"Similar materials"_s, u"Add a material"_s, u"Add a sub-material"_s,
                                           u"Back"_s};
    }

    void ownNamesFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, names);
        MaterialsPage *page = openCategory(u"Гурил"_s);
        QVERIFY(page);
        // Set only after the page is open, so the page has to rename its parts while it is shown.
        // The object stays alive to the end of the test because all the names below are read under
        // this language.
        const kelmtest::LanguageScope inLanguage(language);
        QCOMPARE(page->similarView()->accessibleName(), names.at(0));
        // No flour in the seed has this name, so the search finds nothing and the field's button
        // turns into the one that adds a material.
        type(page, u"Хар гурил"_s);
        QTRY_COMPARE_WITH_TIMEOUT(page->searchField()->suffixIcon()->accessibleName(), names.at(1), peerTimeout);
        QVERIFY(kelmtest::tap(page->searchField()->suffixIcon()));
        QTRY_VERIFY_WITH_TIMEOUT(window()->findChild<MaterialBottomModal *>(), peerTimeout);
        QCOMPARE(window()->findChild<MaterialBottomModal *>()->addVariantButton()->accessibleName(), names.at(2));
        // The lines are declared before their view, so they are destroyed after it and the view
        // never points at a model that has gone.
        MaterialLinesModel lines;
        MaterialLinesView linesView(&lines, {});
        QCOMPARE(linesView.findChild<MyIconButton *>()->accessibleName(), names.at(3));
    }

    // --- the sheets ----------------------------------------------------------------------

    void sheetModes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<bool>("deletable");
        // The name decides the case: empty means a new material, "Сүү A" a shared one not in use,
        // "Гурил 1" one of the business's own and "Сүү цагаан" a shared one in use.
        QTest::newRow("create") << QString() << u"Материалын бүртгэл"_s << u"Үүсгэх"_s << false;
        QTest::newRow("take") << u"Сүү A"_s << u"Материалын бүртгэл"_s << u"Идвэхжүүлэх"_s << true;
        QTest::newRow("edit") << u"Гурил 1"_s << u"Засах"_s << u"Засах"_s << true;
        QTest::newRow("view") << u"Сүү цагаан"_s << u"Материалын бүртгэл"_s << u"Болсон"_s << true;
    }

    void sheetModes()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, primary);
        QFETCH(bool, deletable);
        auto material = std::make_shared<IMaterial>();
        // served() looks only among the materials in use and would return nullptr for this one, so
        // it is put together by hand with the fields that mark it as shared. With an empty name
        // the fresh object stays as it is.
        if (name == u"Сүү A"_s) {
            material->oid = u"shared-A"_s;
            material->name = name;
            material->isGlobal = true;
        } else if (!name.isEmpty()) {
            material = served(name);
        }
        QVERIFY(material);
        MaterialBottomModal *sheet = openSheet(material);
        QVERIFY(sheet);
        // The app bar shows its title in capitals, while the table of cases keeps the plain
        // wording.
        QCOMPARE(sheet->appBar()->titleText()->text(), title.toUpper());
        QCOMPARE(sheet->buttons()->addButton()->text(), primary);
        // isVisibleTo asks whether the button would show if the sheet did, so the answer doesn't
        // depend on whether the sheet is on screen yet.
        QCOMPARE(sheet->buttons()->deleteButton()->isVisibleTo(sheet), deletable);
        // A shared material's name and unit stay as they are.
        QCOMPARE(sheet->nameField()->field()->isReadOnly(), material->shared());
        // For a shared material the button is not created at all, so both sides are true; for one
        // of the business's own both are false.
        QCOMPARE(sheet->addVariantButton() == nullptr, material->shared());
    }

    void takingIntoUseShowsTheView()
    {
        MaterialsPage *page = openCategory(u"Аяга"_s);
        QVERIFY(page);
        type(page, u"аяга"_s);
        // The cup isn't among the materials in use, so this one match can only have come from the
        // service.
        QTRY_COMPARE_WITH_TIMEOUT(page->similarMaterials().size(), 1, peerTimeout);
        QVERIFY(tapRow(page->similarView(), 0));
        QTRY_VERIFY_WITH_TIMEOUT(window()->findChild<MaterialBottomModal *>(), peerTimeout);
        MaterialBottomModal *sheet = window()->findChild<MaterialBottomModal *>();
        QCOMPARE(sheet->mode(), MaterialBottomModal::Mode::addToMaster);
        // Not taken yet: the variants do not react.
        QVERIFY(tapRow(sheet->variantsView(), 0));
        // Gives a wrongly sent request time to arrive before the next line claims there was none.
        QVERIFY(service().settle());
        QVERIFY(service().requests("POST", u"materialItem"_s).isEmpty());

        QVERIFY(kelmtest::tap(sheet->buttons()->addButton()));
        QTRY_COMPARE_WITH_TIMEOUT(sheet->mode(), MaterialBottomModal::Mode::view, peerTimeout);
        const QList<kelmtest::RecordedRequest> taken = service().requests("POST", u"material"_s);
        QCOMPARE(taken.size(), 1);
        // Taking the material leaves its variants out: the list of items goes empty, and each
        // variant is taken by its own tap below.
        QCOMPARE(taken.first().json()[u"items"_s].toArray().size(), 0);
        QCOMPARE(sheet->buttons()->addButton()->text(), u"Болсон"_s);
        // Six flours, two milks and now the cup. The page behind counts it while the sheet is
        // still open.
        QCOMPARE(page->materials().size(), 6 + 2 + 1);

        // Now each variant goes into use and out of it with a tap.
        QVERIFY(tapRow(sheet->variantsView(), 0));
        // The tick has to be there before the second tap, because the same tap takes a variant
        // into use or out of it depending on its state.
        QTRY_COMPARE_WITH_TIMEOUT(sheet->variantsView()->rowsModel()->record(0).trailing, Icons::tickSquare, peerTimeout);
        QVERIFY(tapRow(sheet->variantsView(), 0));
        QTRY_COMPARE_WITH_TIMEOUT(sheet->variantsView()->rowsModel()->record(0).trailing, Icons::emptySquare, peerTimeout);
        // Two taps after the taking make one POST and one DELETE. The taps made before it must not
        // have added a POST.
        QVERIFY(kelmtest::arrivedTimes(service(), "POST", u"materialItem"_s, 1));
        QCOMPARE(service().requests("DELETE", u"materialItem"_s).size(), 1);
    }

    void variantDialogRefuses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("said");  // empty: that name and size are both needed
        // Four rows share this message: text that is no number, the two special values and a
        // number too large to hold.
        const QString noNumber = Lang::getDynamic(u"number_not_a_number"_s, u"Хэмжээ"_s);
        QTest::newRow("no name") << QString() << u"2"_s << QString();
        // A size of 0 is treated like a missing one and gets the same message as an empty field.
        QTest::newRow("size 0") << u"Том"_s << u"0"_s << QString();
        QTest::newRow("no size") << u"Том"_s << QString() << QString();
        QTest::newRow("negative") << u"Том"_s << u"-1"_s << Lang::getDynamic(u"number_negative"_s, u"Хэмжээ"_s);
        QTest::newRow("not a number") << u"Том"_s << u"abc"_s << noNumber;
        // Common number parsers accept "nan" and "inf" as values, so these have to be refused on
        // purpose and not just as unreadable text.
        QTest::newRow("nan") << u"Том"_s << u"nan"_s << noNumber;
        QTest::newRow("inf") << u"Том"_s << u"inf"_s << noNumber;
        // The largest double is about 1.8e308, so 1e400 doesn't fit and must not pass as infinity.
        QTest::newRow("1e400") << u"Том"_s << u"1e400"_s << noNumber;
        QTest::newRow("a fourth decimal") << u"Том"_s << u"0.0005"_s
                                          << Lang::getDynamic(u"number_decimals"_s, u"Хэмжээ"_s, u"3"_s);
    }

    void variantDialogRefuses()
    {
        QFETCH(QString, name);
        QFETCH(QString, size);
        QFETCH(QString, said);
        MaterialBottomModal *sheet = openSheet(served(u"Гурил 1"_s));
        QVERIFY(sheet);
        // Opening the sheet may have made requests; from here on, any request would mean that the
        // dialog sent a value it should have refused.
        service().forgetRequests();
        QVERIFY(kelmtest::tap(sheet->addVariantButton()));
        QTRY_VERIFY_WITH_TIMEOUT(window()->findChild<MaterialItemDialog *>(), peerTimeout);
        MaterialItemDialog *dialog = window()->findChild<MaterialItemDialog *>();
        QCOMPARE(dialog->mode(), MaterialItemDialog::Mode::addToMaterial);
        typeInto(dialog->nameField()->field(), name);
        typeInto(dialog->sizeField()->field(), size);
        QVERIFY(kelmtest::tap(dialog->button()));
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(navigator()), peerTimeout);
        QCOMPARE(kelmtest::topQuestion(navigator())->spokenName(), u"Талбарын утга алдаатай байна!"_s);
        // An empty `said` stands for the general message that name and size are both needed. The
        // other rows name the field and what is wrong with its number.
        QCOMPARE(kelmtest::topQuestion(navigator())->note(),
                 said.isEmpty() ? u"Нэр болон хэмжээг заавал оруулна уу!"_s : said);
        QVERIFY(service().requests().isEmpty());
        // The refusal lies on top of the dialog, which has to stay so that the value can be
        // corrected.
        QVERIFY(window()->findChild<MaterialItemDialog *>());
    }

    // A material not created yet keeps its variants in the sheet: removing one asks nothing.
    void unsavedVariantLeavesWithoutARequest()
    {
        // Without an id the material is unknown to the service, and this is what puts the variant
        // dialog into justReturn: it hands the variant to the sheet and sends nothing.
        auto material = std::make_shared<IMaterial>();
        material->categoryId = whiteFlour;
        material->name = u"Шинэ гурил"_s;
        material->measure = IMeasureType::kilogram;
        MaterialBottomModal *sheet = openSheet(material);
        QVERIFY(sheet);
        service().forgetRequests();
        QVERIFY(kelmtest::tap(sheet->addVariantButton()));
        QTRY_VERIFY_WITH_TIMEOUT(window()->findChild<MaterialItemDialog *>(), peerTimeout);
        MaterialItemDialog *dialog = window()->findChild<MaterialItemDialog *>();
        QCOMPARE(dialog->mode(), MaterialItemDialog::Mode::justReturn);
        typeInto(dialog->nameField()->field(), u"25кг"_s);
        typeInto(dialog->sizeField()->field(), u"25"_s);
        QVERIFY(kelmtest::tap(dialog->button()));
        QTRY_COMPARE_WITH_TIMEOUT(sheet->variantsView()->rowsModel()->rowCount(), 1, peerTimeout);
        // A tap on the trailing part of the card removes the variant, so the tap has to land there
        // and not in the middle.
        QVERIFY(tapRow(sheet->variantsView(), 0, IconRowCard::trailingPart));
        QTRY_COMPARE_WITH_TIMEOUT(sheet->variantsView()->rowsModel()->rowCount(), 0, peerTimeout);
        QVERIFY(service().settle());
        QVERIFY(service().requests().isEmpty());
        QVERIFY(material->variants().isEmpty());
    }

    void createdMaterialCarriesItsVariants()
    {
        MaterialsPage *page = openCategory(u"Гурил"_s);
        QVERIFY(page);
        type(page, u"Хар гурил"_s);
        QTRY_COMPARE_WITH_TIMEOUT(page->searchField()->suffixIcon()->accessibleName(), u"Материал нэмэх"_s, peerTimeout);
        QVERIFY(kelmtest::tap(page->searchField()->suffixIcon()));
        QTRY_VERIFY_WITH_TIMEOUT(window()->findChild<MaterialBottomModal *>(), peerTimeout);
        MaterialBottomModal *sheet = window()->findChild<MaterialBottomModal *>();
        // The text typed into the search is carried over as the name of the new material.
        QCOMPARE(sheet->nameField()->field()->text(), u"Хар гурил"_s);
        QCOMPARE(sheet->material()->measure, IMeasureType::kilogram);
        QVERIFY(kelmtest::tap(sheet->addVariantButton()));
        QTRY_VERIFY_WITH_TIMEOUT(window()->findChild<MaterialItemDialog *>(), peerTimeout);
        MaterialItemDialog *dialog = window()->findChild<MaterialItemDialog *>();
        typeInto(dialog->nameField()->field(), u"Шуудай"_s);
        typeInto(dialog->sizeField()->field(), u"25"_s);
        QVERIFY(kelmtest::tap(dialog->button()));
        QTRY_COMPARE_WITH_TIMEOUT(sheet->variantsView()->rowsModel()->rowCount(), 1, peerTimeout);
        QVERIFY(kelmtest::tap(sheet->buttons()->addButton()));
        // A sheet that created a material closes, while one that took a shared material into use
        // stays open and shows it.
        QTRY_VERIFY_WITH_TIMEOUT(!window()->findChild<MaterialBottomModal *>(), peerTimeout);
        const QList<kelmtest::RecordedRequest> made = service().requests("POST", u"material"_s);
        QCOMPARE(made.size(), 1);
        // The variant was added before the material existed, so it travels inside the material's
        // own request, and its size goes as a number and not as text.
        QCOMPARE(made.first().json()[u"items"_s].toArray().first()[u"size"_s].toDouble(), 25.0);
        QTRY_VERIFY_WITH_TIMEOUT(page->materialsView()->titles().contains(u"Хар гурил"_s), peerTimeout);
    }

    // --- creates whose answer never came ----------------------------------------------------
    // The sheet, dialog or panel keeps what was typed or ticked, the catalogue reads its lists
    // again at once, and the next tap finds what the first one made: one record, one row.

    // One of the business's own made in the sheet, or a shared one taken into use there.
    void lostMaterialIsFound_data()
    {
        QTest::addColumn<kelmtest::LostAnswer>("how");
        QTest::addColumn<bool>("shared");
        // Two kinds of material and two ways to lose the answer make four rows. The name is built
        // in a temporary string, which is enough because newRow copies it.
        for (const bool shared : {false, true}) {
            const QString kind = shared ? u"taken, "_s : u"own, "_s;
            QTest::newRow(qPrintable(kind + u"held past the time-out"_s)) << kelmtest::LostAnswer::late << shared;
            QTest::newRow(qPrintable(kind + u"applied, its answer lost"_s)) << kelmtest::LostAnswer::applied << shared;
        }
    }

    void lostMaterialIsFound()
    {
        QFETCH(kelmtest::LostAnswer, how);
        QFETCH(bool, shared);
        MaterialsPage *page = openCategory(shared ? u"Аяга"_s : u"Гурил"_s);
        QVERIFY(page);
        type(page, shared ? u"аяга"_s : u"Хар гурил"_s);
        if (shared) {
            QTRY_COMPARE_WITH_TIMEOUT(page->similarMaterials().size(), 1, peerTimeout);
            QVERIFY(tapRow(page->similarView(), 0));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(page->searchField()->suffixIcon()->accessibleName(), u"Материал нэмэх"_s,
                                      peerTimeout);
            QVERIFY(kelmtest::tap(page->searchField()->suffixIcon()));
        }
        QTRY_VERIFY_WITH_TIMEOUT(window()->findChild<MaterialBottomModal *>(), peerTimeout);
        MaterialBottomModal *sheet = window()->findChild<MaterialBottomModal *>();
        const MaterialBottomModal::Mode mode = sheet->mode();
        // The same tap is used twice: loseCreate makes it once to lose the answer, and the test
        // repeats it when the first attempt has to be found again.
        const auto save = [sheet] { return kelmtest::tap(sheet->buttons()->addButton()); };

        // The first path is the create whose answer gets lost, the second the list that the
        // catalogue reads again afterwards.
        QVERIFY(kelmtest::loseCreate(service(), u"material"_s, u"materials"_s, save, how));
        const QString name = shared ? u"Цаасан аяга"_s : u"Хар гурил"_s;
        // Held past the time-out, the record was not there yet when the list was read again, so
        // the sheet stays as it was and a second tap is needed. When the create was applied, the
        // list read again already shows it and no tap follows.
        if (how == kelmtest::LostAnswer::late) {
            QCOMPARE(window()->findChild<MaterialBottomModal *>(), sheet);
            QCOMPARE(sheet->mode(), mode);
            QVERIFY(!page->materialsView()->titles().contains(name));  // read before it was made
            QVERIFY(save());
        }

        // Made, the sheet closes; taken, it shows the material in use.
        QTRY_VERIFY_WITH_TIMEOUT(shared ? sheet->mode() == MaterialBottomModal::Mode::view
                                        : !window()->findChild<MaterialBottomModal *>(),
                                 peerTimeout);
        // One POST in all four cases, the second tap included: that tap has to find the first
        // record and not make another.
        QVERIFY(kelmtest::arrivedTimes(service(), "POST", u"material"_s, 1));
        // The page takes the sheet's answer once the sheet has gone.
        QTRY_COMPARE_WITH_TIMEOUT(page->materials().size(), 6 + 2 + 1, peerTimeout);
        // The test knows the cup's id from the seed, but that of a new material is given by the
        // service and has to be looked up by name.
        const QString id = shared ? paperCup : served(name)->id();
        // The id is counted in the page's data and the name in its rows, as a record could be
        // doubled in either one.
        QCOMPARE(materialIds(page->materials()).count(id), 1);
        QCOMPARE(page->materialsView()->titles().count(name), 1);
    }

    // A shared variant taken from the sheet, and a variant of the business's own material: the
    // sheet shows it once, and the catalogue's list, read again meanwhile, counts it.
    void lostTakeOfASharedVariantIsFound()
    {
        // Puts the cup into use with neither of its variants, so both begin unticked.
        catalogue().takeMaterial(inventory.masterId, paperCup, false);
        MaterialsPage *page = openCategory(u"Аяга"_s);
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(page->materialsView()->titles(), QStringList{u"Цаасан аяга"_s}, peerTimeout);
        QVERIFY(tapRow(page->materialsView(), 0));
        QTRY_VERIFY_WITH_TIMEOUT(window()->findChild<MaterialBottomModal *>(), peerTimeout);
        MaterialBottomModal *sheet = window()->findChild<MaterialBottomModal *>();
        const auto take = [sheet] { return tapRow(sheet->variantsView(), 0); };

        QVERIFY(kelmtest::loseCreate(service(), u"materialItem"_s, u"materials"_s, take));
        // The lost attempt must leave no tick behind: a variant shows as in use only once that is
        // known, and here it takes the second tap.
        QCOMPARE(sheet->variantsView()->rowsModel()->record(0).trailing, Icons::emptySquare);
        QVERIFY(take());

        QTRY_COMPARE_WITH_TIMEOUT(sheet->variantsView()->rowsModel()->record(0).trailing, Icons::tickSquare, peerTimeout);
        QVERIFY(kelmtest::arrivedTimes(service(), "POST", u"materialItem"_s, 1));
        // A shared material shows the variants in use out of those that exist, here one of two.
        QTRY_COMPARE_WITH_TIMEOUT(page->materialsView()->rowsModel()->record(0).subTitle, u"Дэд-материал: 1 / 2"_s,
                                  peerTimeout);
    }

    void lostVariantOfAnOwnMaterialIsFound_data() { kelmtest::addLostAnswerRows(); }

    void lostVariantOfAnOwnMaterialIsFound()
    {
        QFETCH(kelmtest::LostAnswer, how);
        MaterialsPage *page = openCategory(u"Гурил"_s);
        QVERIFY(page);
        // All six flours have to be listed before row 0 is tapped. None of them has a variant yet,
        // so the single title expected below can only be the new one.
        QTRY_VERIFY_WITH_TIMEOUT(page->materialsView()->rowsModel()->rowCount() == 6, peerTimeout);
        QVERIFY(tapRow(page->materialsView(), 0));
        QTRY_VERIFY_WITH_TIMEOUT(window()->findChild<MaterialBottomModal *>(), peerTimeout);
        MaterialBottomModal *sheet = window()->findChild<MaterialBottomModal *>();
        QVERIFY(kelmtest::tap(sheet->addVariantButton()));
        QTRY_VERIFY_WITH_TIMEOUT(window()->findChild<MaterialItemDialog *>(), peerTimeout);
        MaterialItemDialog *dialog = window()->findChild<MaterialItemDialog *>();
        typeInto(dialog->nameField()->field(), u"Шуудай"_s);
        typeInto(dialog->sizeField()->field(), u"25"_s);
        const auto save = [dialog] { return kelmtest::tap(dialog->button()); };

        QVERIFY(kelmtest::loseCreate(service(), u"materialItem"_s, u"materials"_s, save, how));
        // Only the held create leaves the dialog open. It must be the same dialog, with its typed
        // name and size, because the second tap sends them without typing again.
        if (how == kelmtest::LostAnswer::late) {
            QCOMPARE(window()->findChild<MaterialItemDialog *>(), dialog);
            QVERIFY(save());
        }

        QTRY_VERIFY_WITH_TIMEOUT(!window()->findChild<MaterialItemDialog *>(), peerTimeout);
        QVERIFY(kelmtest::arrivedTimes(service(), "POST", u"materialItem"_s, 1));
        QTRY_COMPARE_WITH_TIMEOUT(sheet->variantsView()->titles(), QStringList{u"Шуудай"_s}, peerTimeout);
        // For a material of the business's own there is no larger shared set to compare with, so
        // the line gives the count alone.
        QTRY_COMPARE_WITH_TIMEOUT(page->materialsView()->rowsModel()->record(0).subTitle, u"Дэд-материал: 1"_s,
                                  peerTimeout);
    }

    // The side panel: a group or a category taken into use.
    void lostTakeOfAGroupIsFound_data() { kelmtest::addLostAnswerRows(); }

    void lostTakeOfAGroupIsFound()
    {
        QFETCH(kelmtest::LostAnswer, how);
        // Added before the page opens, so the side panel lists the group, but the business hasn't
        // taken it into use.
        const QString dishes = catalogue().addGroup(u"Сав суулга"_s);
        catalogue().addCategory(dishes, u"Таваг"_s);
        MaterialsPage *page = openCategory(u"Гурил"_s);
        QVERIFY(page);
        page->openDrawer();
        IconRowsView *rows = page->drawer()->rowsView();
        // Looked up by title at each use, because reading the lists again may move the rows. The
        // result is -1 while the title is missing, hence the wait before the first tap.
        const auto row = [rows] { return int(rows->titles().indexOf(u"Сав суулга"_s)); };
        QTRY_VERIFY_WITH_TIMEOUT(row() >= 0, peerTimeout);
        const auto take = [rows, row] { return tapRow(rows, row()); };

        QVERIFY(kelmtest::loseCreate(service(), u"masterGroup"_s, u"groups"_s, take, how));
        if (how == kelmtest::LostAnswer::late) {
            // A group shows whether it is in use by its leading mark. After the held create it
            // must still be unticked.
            QCOMPARE(rows->rowsModel()->record(row()).leading, Icons::emptySquare);
            QVERIFY(take());
        }

        QTRY_COMPARE_WITH_TIMEOUT(rows->rowsModel()->record(row()).leading, Icons::tickSquare, peerTimeout);
        QVERIFY(kelmtest::arrivedTimes(service(), "POST", u"masterGroup"_s, 1));
        // Counted on the service's side: the seeded group and this one. A second record made by
        // the second tap would give three.
        QCOMPARE(catalogue().groupsOf(inventory.masterId).size(), 2);
    }

    void lostTakeOfACategoryIsFound_data() { kelmtest::addLostAnswerRows(); }

    void lostTakeOfACategoryIsFound()
    {
        QFETCH(kelmtest::LostAnswer, how);
        // Belongs to the group in use but is not itself taken, so it is listed in the side panel
        // among the group's other categories.
        catalogue().addCategory(flourGroup, u"Тос"_s);
        MaterialsPage *page = openCategory(u"Гурил"_s);
        QVERIFY(page);
        page->openDrawer();
        IconRowsView *rows = page->drawer()->rowsView();
        const auto row = [rows] { return int(rows->titles().indexOf(u"Тос"_s)); };
        QTRY_VERIFY_WITH_TIMEOUT(row() >= 0, peerTimeout);
        // Categories have no tick here; bold type is what marks one as in use.
        QVERIFY(!rows->rowsModel()->record(row()).bold);
        const auto take = [rows, row] { return tapRow(rows, row()); };

        QVERIFY(kelmtest::loseCreate(service(), u"category"_s, u"groups"_s, take, how));
        if (how == kelmtest::LostAnswer::late) {
            QVERIFY(!rows->rowsModel()->record(row()).bold);
            QVERIFY(take());
        }

        QTRY_VERIFY_WITH_TIMEOUT(rows->rowsModel()->record(row()).bold, peerTimeout);
        QVERIFY(kelmtest::arrivedTimes(service(), "POST", u"category"_s, 1));
        // Three categories were taken in seed() and this is the fourth; a doubled one would make
        // five.
        QCOMPARE(catalogue().groupsOf(inventory.masterId).at(0)[u"categories"_s].toArray().size(), 4);
    }

    // --- the side panel and the pick dialogs --------------------------------------------

    void removingTheShownGroupClearsTheChoice()
    {
        MaterialsPage *page = openCategory(u"Сүү"_s);
        QVERIFY(page);
        page->openDrawer();
        // One row for the group and three for its categories. Row 0 is the group itself, so the
        // tap below takes the whole group out of use.
        QTRY_VERIFY_WITH_TIMEOUT(page->drawer()->rowsView()->rowsModel()->rowCount() == 4, peerTimeout);
        QVERIFY(tapRow(page->drawer()->rowsView(), 0));
        // The category belongs to the group that is going, so both choices have to be cleared, and
        // the list of materials has nothing left to show.
        QTRY_VERIFY_WITH_TIMEOUT(!page->selectedGroup(), peerTimeout);
        QVERIFY(!page->selectedCategory());
        QCOMPARE(service().requests("DELETE", u"MasterGroup"_s).size(), 1);
        QVERIFY(catalogue().groupsOf(inventory.masterId).isEmpty());
        QVERIFY(!chip(page, u"Хүнсний бүтээгдэхүүн"_s));
        QVERIFY(!page->materialsView()->isVisible());
    }

    void documentPickReturnsTheLines()
    {
        std::optional<MaterialPick> picked;
        bool answered = false;
        MaterialsPage *page = openDocumentPick(&picked, &answered);
        QVERIFY(page);
        // A pick that starts without lines opens on the catalogue. Compare
        // recipeSaveRefusedWhileALineLacksItsQuantity, where a saved line makes it open on the
        // lines.
        QVERIFY(!page->showsLines());
        QCOMPARE(page->bottomButton()->text(), u"Нэмэх( +0 )"_s);
        // The pick dialog names its parts as the page does.
        QCOMPARE(page->similarView()->accessibleName(), u"Төстэй материалууд"_s);
        QCOMPARE(page->emptyState()->text(), u"Мэдээлэл оруулаагүй байна"_s);
        tapFirstMilk(page);
        QTRY_COMPARE_WITH_TIMEOUT(page->bottomButton()->text(), u"Нэмэх( +1 )"_s, peerTimeout);
        QCOMPARE(page->materialsView()->rowsModel()->record(0).trailing, Icons::tickSquare);
        // The bottom button has two jobs: from the catalogue it leads to the lines, and from the
        // lines it answers the pick. Two taps are therefore needed.
        QVERIFY(kelmtest::tap(page->bottomButton()));
        QTRY_VERIFY_WITH_TIMEOUT(page->showsLines(), peerTimeout);
        QCOMPARE(page->lineRows().size(), 1);
        QVERIFY(kelmtest::tap(page->bottomButton()));
        QTRY_VERIFY_WITH_TIMEOUT(answered, peerTimeout);
        QVERIFY(picked);
        QCOMPARE(picked->lines.size(), 1);
        QCOMPARE(picked->lines.first().materialId, sharedMilk);
        // A material picked without a variant counts as size 1 in its own unit.
        QCOMPARE(picked->lines.first().size, 1.0);
        QCOMPARE(picked->lines.first().measure, IMeasureType::liter);
        QVERIFY(service().settle());
        // Picking for a document only returns the lines to the caller; nothing is saved on the
        // way, and the lists were handed over at the start.
        QVERIFY(service().requests().isEmpty());
    }

    // What a picked line's quantity shows is what the pick answers, whichever way its text
    // came; while it shows a refusal the window says why and the pick stays open.
    void pickedQuantitiesAreWhatTheyShow_data()
    {
        kelmtest::addNumberRows({{u"qty"_s, kelmtest::NumberKind::count}},
                                kelmtest::RefusalPlace::alongBottom);
    }
    void pickedQuantitiesAreWhatTheyShow()
    {
        const kelmtest::NumberRow row = kelmtest::numberRow();
        std::optional<MaterialPick> picked;
        bool answered = false;
        MaterialsPage *page = openDocumentPick(&picked, &answered);
        QVERIFY(page);
        tapFirstMilk(page);
        QVERIFY(kelmtest::tap(page->bottomButton()));
        QTRY_VERIFY_WITH_TIMEOUT(page->showsLines(), peerTimeout);
        MyTextField *qty = page->lineRows().first()->qtyField();
        QVERIFY(kelmtest::tap(qty));
        // Enters the row's value in the way the row describes and returns what should come of it:
        // either a value or a refusal.
        const kelmtest::ShownNumber expected = kelmtest::enterRow(qty, row);
        // Old messages are removed first, so one found after the tap must come from that tap.
        qDeleteAll(window()->findChildren<SnackBar *>());
        QVERIFY(kelmtest::tap(page->bottomButton()));
        if (expected.refused) {
            QTRY_VERIFY_WITH_TIMEOUT(window()->findChild<SnackBar *>(), peerTimeout);
            QVERIFY(window()->findChild<SnackBar *>()->text().contains(ParentItemWidget::qtyHint));
            // Lets events that are already waiting run, so a page about to close would be gone
            // before the next line looks for it.
            QCoreApplication::processEvents();
            QVERIFY(window()->findChild<MaterialsPage *>());
            QVERIFY(!answered);
            // Mended, the pick answers what the field shows now.
            qty->setText(u"3"_s);
            qDeleteAll(window()->findChildren<SnackBar *>());
            QVERIFY(kelmtest::tap(page->bottomButton()));
        }
        QTRY_VERIFY_WITH_TIMEOUT(answered, peerTimeout);
        QVERIFY(picked);
        // After a refusal the answer is the 3 typed in its place. Otherwise it is the value shown,
        // and an emptied field counts as 0 on both sides.
        QCOMPARE(picked->lines.first().qty.value_or(0), expected.refused ? 3 : expected.value.value_or(0));
    }

    void recipeSaveRefusedWhileALineLacksItsQuantity()
    {
        auto product = std::make_shared<IProduct>();
        product->oid = catalogue().addProduct(inventory.masterId, u"Бууз"_s, u"P-1"_s);
        // The saved line has no quantity. Together with the new line, which starts without one
        // too, it is what makes the first save fail.
        IProductMaterial saved;
        saved.oid = u"pm-saved"_s;
        saved.materialId = served(u"Гурил 1"_s)->oid;
        saved.name = u"Гурил 1"_s;
        saved.size = 1;
        product->productMaterials = {saved};
        MaterialsPageOptions options;
        options.product = product;
        options.groups = IGroup::fromListJson(catalogue().groupsOf(inventory.masterId)).value();
        options.materials = IMaterial::fromListJson(catalogue().materialsOf(inventory.masterId)).value();
        detached(MaterialsPage::pick(master(), options), &navigator());
        QTRY_VERIFY_WITH_TIMEOUT(window()->findChild<MaterialsPage *>(), peerTimeout);
        MaterialsPage *page = window()->findChild<MaterialsPage *>();
        QVERIFY(page->showsLines());
        // To the catalogue and back with a new line of "Гурил 2".
        QTRY_VERIFY_WITH_TIMEOUT(page->findChild<MyIconButton *>(), peerTimeout);
        // The page may hold several icon buttons, so the one that leads back is chosen by its
        // accessible name and not by its place.
        for (MyIconButton *button : page->findChildren<MyIconButton *>()) {
            if (button->accessibleName() == u"Буцах"_s) {
                QVERIFY(kelmtest::tap(button));
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(!page->showsLines(), peerTimeout);
        QVERIFY(kelmtest::tap(chip(page, u"Хүнсний бүтээгдэхүүн"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(chip(page, u"Гурил"_s), peerTimeout);
        QVERIFY(kelmtest::tap(chip(page, u"Гурил"_s)));
        QTRY_COMPARE_WITH_TIMEOUT(page->materialsView()->rowsModel()->rowCount(), 6, peerTimeout);
        // A material already in the recipe is not picked twice.
        QVERIFY(tapRow(page->materialsView(), 0));
        // Row 0 is the flour already in the recipe. The tap is answered with a message, and the
        // count on the button below goes up only for row 1.
        QTRY_VERIFY_WITH_TIMEOUT(window()->findChild<SnackBar *>(), peerTimeout);
        QCOMPARE(window()->findChild<SnackBar *>()->text(), u"Эндээс устгах боломжгүй байна."_s);
        QVERIFY(tapRow(page->materialsView(), 1));
        QTRY_COMPARE_WITH_TIMEOUT(page->bottomButton()->text(), u"Нэмэх( +1 )"_s, peerTimeout);
        // The page adds the line to the product it was given, which the test still holds, so the
        // saved line and the new one can both be seen here before anything is sent.
        QCOMPARE(product->productMaterials.size(), 2);
        QCOMPARE(product->productMaterials.last().size, 1.0);

        QVERIFY(kelmtest::tap(page->bottomButton()));
        QTRY_VERIFY_WITH_TIMEOUT(page->showsLines(), peerTimeout);
        QCOMPARE(page->bottomButton()->text(), u"Хадгалах"_s);
        // The earlier message would otherwise be found again by the wait below. Deleting a null
        // pointer does nothing, so it doesn't matter if the message has already gone.
        delete window()->findChild<SnackBar *>();
        QVERIFY(kelmtest::tap(page->bottomButton()));
        QTRY_VERIFY_WITH_TIMEOUT(window()->findChild<SnackBar *>(), peerTimeout);
        QCOMPARE(window()->findChild<SnackBar *>()->text(), u"Материалын хэмжээ болон тоог шалгана уу."_s);
        QVERIFY(service().settle());
        QVERIFY(service().requests("POST", u"productMaterials"_s).isEmpty());

        // With both quantities typed the new line goes out, and the dialog answers every line.
        for (ParentItemWidget *row : page->lineRows()) {
            // Both lines need a quantity, the saved one as well, or the save would be refused
            // again.
            typeInto(row->qtyField(), u"0.2"_s);
        }
        QVERIFY(kelmtest::tap(page->bottomButton()));
        QTRY_VERIFY_WITH_TIMEOUT(!window()->findChild<MaterialsPage *>(), peerTimeout);
        const QList<kelmtest::RecordedRequest> sent = service().requests("POST", u"productMaterials"_s);
        QCOMPARE(sent.size(), 1);
        // Only "Гурил 2" is sent. The line that already has an id stays out, or the recipe would
        // get it a second time.
        QCOMPARE(sent.first().json().toArray().size(), 1);
        QCOMPARE(sent.first().json()[0][u"name"_s].toString(), u"Гурил 2"_s);
        QCOMPARE(sent.first().json()[0][u"productId"_s].toString(), product->oid);
    }
};

// The test class with its Q_OBJECT is declared in this source file and not in a header, so the moc
// output has to be included below for it to link.
KELM_TEST(TestMaterials)
#include "tst_materials.moc"

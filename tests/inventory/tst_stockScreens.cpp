// The stock screens by touch against the fake inventory service: a document entered from the
// catalogue's pick and a material's variants, saved once and read-only after; a count taken,
// stored and closed; the lines' figures saved as they show whichever way their text came; a
// material's movements followed by kind, branch and variant.

#include "components/appBars/pageAppBar.h"
#include "components/buttons/button.h"
#include "components/buttons/dialogButton.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/lists/iconRowsModel.h"
#include "components/screenState.h"
#include "components/snackBar/snackBar.h"
#include "components/textfields/myTextArea.h"
#include "components/widgets/emptyState.h"
#include "widgets/inventory/widgets/iDateRangeSliver.h"
#include "components/textfields/myTextField.h"
#include "components/widgets/filterChip.h"
#include "components/widgets/myText.h"
#include "components/dialogs/loadingDialog.h"
#include "components/dialogs/myAlertDialog.h"
#include "core/creatingRoutes.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "inventory/inventoryProvider.h"
#include "inventoryWorld.h"
#include "localize/lang.h"
#include "lostCreate.h"
#include "support/arrivals.h"
#include "support/languageScope.h"
#include "support/questionAnswers.h"
#include "support/shownNumbers.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/unansweredSave.h"
#include "widgets/inventory/screens/balancePage.h"
#include "widgets/inventory/screens/inventoriesPage.h"
#include "widgets/inventory/screens/invoicePage.h"
#include "widgets/inventory/screens/invoicesPage.h"
#include "widgets/inventory/screens/materialsPage.h"
#include "widgets/inventory/widgets/chooseBranchButton.h"
#include "widgets/inventory/widgets/invoiceItemDetailDialog.h"
#include "widgets/inventory/widgets/materialBottomModal.h"
#include "widgets/inventory/widgets/materialItemsModal.h"
#include "widgets/inventory/widgets/parentItemWidget.h"
#include "widgets/inventory/widgets/stockLines.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QJsonArray>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using kelmtest::peerTimeout;

namespace {

// Hidden chips are passed over, so a chip counts only once it can be touched. Null when there is
// none, which lets the tests poll this until a page has loaded its chips.
FilterChip *stockChip(QWidget *root, const QString &text)
{
    for (FilterChip *found : root->findChildren<FilterChip *>()) {
        if (found->isVisible() && found->text() == text) {
            return found;
        }
    }
    return nullptr;
}

// The icon of a page's bar that a screen reader reads as `name`; none when there is none.
template <typename Page>
MyIconButton *barButton(Page *page, const QString &name)
{
    // The template keyword is needed because the type of bar() depends on Page.
    const QList<MyIconButton *> buttons = page->bar()->template findChildren<MyIconButton *>();
    const auto found = std::find_if(buttons.cbegin(), buttons.cend(),
                                    [&name](MyIconButton *button) { return button->accessibleName() == name; });
    return found == buttons.cend() ? nullptr : *found;
}

// A QVERIFY that fails in a helper like this one marks the test as failed but returns from the
// helper alone; the calling test goes on with its next line.
void tapCard(CardListView *view, int row)
{
    QVERIFY(view);
    // The row has to exist before its index is made, since a tap on an invalid index would say
    // nothing about the card.
    QVERIFY(row < view->model()->rowCount());
    QVERIFY(kelmtest::tapCard(view, view->model()->index(row, 0)));
}

// Key by key, as a keyboard with these letters would (Cyrillic included).
void typeText(QWidget *widget, const QString &text)
{
    // The events go directly to the widget, so it is given the focus first, as a tap would.
    widget->setFocus();
    for (const QChar letter : text) {
        // QTest::keyClicks goes through Latin-1 characters and cannot carry Cyrillic. Here the
        // letter travels as the event's text, with no key code of its own.
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }
}

using Part = StockLinesView::Part;

// The parts of a row are painted areas and not widgets, so the tap goes to the middle of the
// part's rectangle. An empty rectangle means that the row does not show that part, for instance a
// quantity on a line still without a size.
void tapPart(StockLinesView *view, int row, Part part)
{
    QVERIFY(!view->partRect(row, part).isEmpty());
    QVERIFY(kelmtest::tap(view, view->partRect(row, part).center()));
}

// A tap on the row's quantity opens its field; the text typed replaces what it held.
void typeQty(StockLinesView *view, int row, const QString &text)
{
    tapPart(view, row, Part::qty);
    QVERIFY(view->editor());
    // The view has a single field that moves between rows; this makes sure it is at the tapped row
    // and not still at the one before.
    QCOMPARE(view->editorRow(), row);
    view->editor()->selectAll();
    // Enter is not pressed, so the field is still open when the helper returns. A test that needs
    // it closed has to move the focus or open another field.
    QTest::keyClicks(view->editor(), text);
}

// A finger on one painted part of a row.
bool touchPart(StockLinesView *view, int row, Part part)
{
    // Answers false for a part that is not shown, so the caller's QVERIFY reports the failure at
    // its own place.
    const QRect rect = view->partRect(row, part);
    return !rect.isEmpty() && kelmtest::tap(view, rect.center());
}

// The quantity typed into a row's field, opened by touch.
void touchQty(StockLinesView *view, int row, const QString &text)
{
    // Goes through touchPart, so a missing part and a missed tap both end in this one check.
    QVERIFY(touchPart(view, row, Part::qty));
    QVERIFY(view->editor());
    view->editor()->selectAll();
    QTest::keyClicks(view->editor(), text);
}

// The name a line's figure goes by in its refusals.
QString figureName(const QString &field)
{
    // The quantity's hint is used as it stands, while the price's is a key that has to be looked
    // up in the interface language.
    return field == u"qty" ? ParentItemWidget::qtyHint : Lang::get(ParentItemWidget::priceHint);
}

// Puts the table row's text into the open field its way (checking what it then shows, which it
// answers), then lets the message it brought along the bottom of the window go.
kelmtest::ShownNumber enterFigure(StockLinesView *view, const kelmtest::NumberRow &row)
{
    // QVERIFY returns nothing and cannot be used in a function with a result, so the failure is
    // recorded by hand and an empty figure is answered.
    if (!view->editor()) {
        QTest::qFail("no field is open", __FILE__, __LINE__);
        return {};
    }
    const kelmtest::ShownNumber shown = kelmtest::enterRow(view->editor(), row);
    // Deleted at once and not left to time out: the tests read the message again after pressing
    // save, and an old one would be taken for the answer to the save.
    qDeleteAll(view->window()->findChildren<SnackBar *>());
    return shown;
}

// What the window says along its bottom; empty when it says nothing.
QString snackOf(QWidget *window)
{
    // Takes the first message found, so a test that shows several in a row must remove the earlier
    // ones.
    const SnackBar *shown = window->findChild<SnackBar *>();
    return shown ? shown->text() : QString();
}

// Closes the loading overlay's failure by its close button; its message first.
QString closeOverlayFailure()
{
    // There may be no overlay yet, or one that is still loading; the wait ends when it has turned
    // into an error.
    if (!QTest::qWaitFor([] { return LoadingDialog::current() && LoadingDialog::current()->iconType() == LoadingType::error; },
                         peerTimeout)) {
        return QString();
    }
    // Guarded, because closing the overlay deletes it: the pointer turning null is the sign that
    // it has gone. The text is therefore read before the tap.
    const QPointer<LoadingDialog> overlay = LoadingDialog::current();
    const QString message = overlay->text();
    DialogButton *close = overlay->findChild<DialogButton *>();
    if (!close || !kelmtest::tap(close) || !QTest::qWaitFor([overlay] { return !overlay; }, peerTimeout)) {
        // Each way of failing answers an empty text, so the caller's comparison with the expected
        // message fails as well.
        return QString();
    }
    return message;
}

// The list items a screen reader finds under the lines' view.
QList<QAccessibleInterface *> accessibleRows(StockLinesView *view)
{
    // Under the view a reader finds both the rows and their painted texts, so the children are
    // sorted out by role. Without an accessible interface the loop does not run and the list stays
    // empty.
    QList<QAccessibleInterface *> rows;
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(view);
    for (int i = 0; list && i < list->childCount(); ++i) {
        if (QAccessibleInterface *child = list->child(i); child && child->role() == QAccessible::ListItem) {
            rows << child;
        }
    }
    return rows;
}

// A document line for the fake service with a name of its own, since the count screens show the
// names. An empty colour is sent as null.
QJsonObject stockDocLine(const QString &materialId, const QString &name, double qty, double size,
                         const QString &color = QString())
{
    return QJsonObject{{u"materialId"_s, materialId}, {u"materialName"_s, name}, {u"measure"_s, 2},
                       {u"qty"_s, qty},           {u"price"_s, 0.0},           {u"size"_s, size},
                       {u"color"_s, color.isEmpty() ? QJsonValue() : QJsonValue(color)}};
}

}  // namespace

// Runs the stock pages in a real window through touches and keys, then compares three things: what
// the page shows, what reached the service, and what the fake service holds. Each test has a fresh
// service, seed, provider and window. Pages are pushed on the navigator without waiting for them
// to close, and the tests poll for the state they need next. Void helpers that fail do not stop
// the test calling them; the openers that answer a page return null instead, which the tests
// check.
class TestStockScreens : public QObject {
    Q_OBJECT

    kelmtest::ScreenFixture world;
    // Reseeded before each test; the accessors below therefore ask for its service anew each time.
    kelmtest::InventoryWorld inventory;
    // Holds the business, its branches and the chosen branch. The pages are given a reference to
    // it, so it has to outlive the window; cleanup() keeps that order.
    std::unique_ptr<InventoryProvider> holder;
    // Ids from the latest seed: the branch that is not the default one, the material sold by
    // weight and the one sold by the piece.
    QString secondBranch;
    QString flour;
    QString cup;

    kelmtest::FakeBackOffice &service() { return inventory.service->server(); }
    kelmtest::FakeInventoryCatalogue &catalogue() { return inventory.service->catalogue(); }
    QWidget *window() const { return world.window.get(); }
    Navigator &navigator() const { return *world.navigator; }
    IMaster master() const { return IMaster{inventory.masterId, u"Demo"_s, QString::fromLatin1(inventory.code), {}}; }

    // One group with one category holding two materials, flour at row 0 of the catalogue and the
    // cup at row 1, and a second branch beside the default one. The row numbers used by the tests
    // rest on this order.
    void seed()
    {
        secondBranch = inventory.service->addBranch(inventory.masterId, u"Зах"_s, u"B-2"_s);
        const QString group = catalogue().addGroup(u"Хүнс"_s);
        const QString category = catalogue().addCategory(group, u"Гурил"_s);
        catalogue().takeGroup(inventory.masterId, group, {category});
        // Flour has no variants; the cup gets three, of 250, 350 and 500. A test naming variant
        // row 2 means the red one of 500.
        flour = catalogue().addOwnMaterial(inventory.masterId, category, u"Гурил"_s, IMeasureType::kilogram);
        cup = catalogue().addMaterial(category, u"Аяга"_s, IMeasureType::unit);
        catalogue().addVariant(cup, u"Жижиг"_s, u"цагаан"_s, 250);
        catalogue().addVariant(cup, u"Дунд"_s, u"хар"_s, 350);
        catalogue().addVariant(cup, u"Том"_s, u"улаан"_s, 500);
        catalogue().takeMaterial(inventory.masterId, cup);
        // A new provider for each test, so that a branch chosen in one does not carry over into
        // the next.
        holder = std::make_unique<InventoryProvider>();
        holder->setMaster(master());
        holder->setIBranches(IBranch::fromJsonList(inventory.service->branches(inventory.masterId)).value());
        // Comes after the branches are set, as there is none to choose from before. The default is
        // the world's first branch and not the one added above.
        holder->setDefaultBranch();
        // The provider is also registered as the current one, through a plain pointer that owns
        // nothing; it has to be taken back before the holder lets go.
        InventoryProvider::setCurrent(holder.get());
    }

    // Picks the materials at `rows` of the only category in the catalogue's pick dialog.
    void pickMaterials(InvoicePage *page, const QList<int> &rows)
    {
        // Started without waiting: the dialog's coroutine ends when the dialog closes, and the
        // taps that close it are still to come.
        detached(page->materialsDialog(), page);
        QTRY_VERIFY_WITH_TIMEOUT(window()->findChild<MaterialsPage *>(), peerTimeout);
        MaterialsPage *pick = window()->findChild<MaterialsPage *>();
        // The group's chip appears once the catalogue has loaded, and the category's chip once the
        // group is chosen, so each is polled for before its tap.
        QTRY_VERIFY_WITH_TIMEOUT(stockChip(pick, u"Хүнс"_s), peerTimeout);
        QVERIFY(kelmtest::tap(stockChip(pick, u"Хүнс"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(stockChip(pick, u"Гурил"_s), peerTimeout);
        QVERIFY(kelmtest::tap(stockChip(pick, u"Гурил"_s)));
        // Waits for the last row named, so the rows have to be given in ascending order.
        QTRY_VERIFY_WITH_TIMEOUT(pick->materialsView()->rowsModel()->rowCount() > rows.last(), peerTimeout);
        for (const int row : rows) {
            tapCard(pick->materialsView(), row);
        }
        // The button is pressed twice: the first tap goes from the catalogue to the picked lines,
        // the second hands them to the document.
        QVERIFY(kelmtest::tap(pick->bottomButton()));
        QTRY_VERIFY_WITH_TIMEOUT(pick->showsLines(), peerTimeout);
        QVERIFY(kelmtest::tap(pick->bottomButton()));
        // The dialog must have closed before the caller touches the page beneath it.
        QTRY_VERIFY_WITH_TIMEOUT(!window()->findChild<MaterialsPage *>(), peerTimeout);
    }

    // Answers null when the page does not load in time, so callers check the result before using
    // it.
    InvoicePage *openNewDocument(InvoiceType type)
    {
        auto *page = new InvoicePage(type, master(), {}, std::nullopt, *holder);
        detached(navigator().push(page), &navigator());
        if (!QTest::qWaitFor([page] { return page->isLoaded(); }, peerTimeout)) {
            return nullptr;
        }
        return page;
    }

    // The taps follow the order of the rows given, and the sheet hands the variants on in that
    // order: {2, 0, 1} gives the sizes 500, 250 and 350.
    void chooseInSheet(const QList<int> &rows)
    {
        QTRY_VERIFY_WITH_TIMEOUT(window()->findChild<MaterialItemsModal *>(), peerTimeout);
        MaterialItemsModal *sheet = window()->findChild<MaterialItemsModal *>();
        for (const int row : rows) {
            tapCard(sheet->rowsView(), row);
        }
        QVERIFY(kelmtest::tap(sheet->button()));
        // Waits for the sheet to go, because a later search for one would otherwise find this one
        // again.
        QTRY_VERIFY_WITH_TIMEOUT(!window()->findChild<MaterialItemsModal *>(), peerTimeout);
    }

    // A branch picked in the chooser's sheet, by touch.
    void touchBranch(ChooseBranchButton *button, int row)
    {
        // Opens the chooser by its own button, where chooseBranch calls it from code; the rest of
        // the way is the same.
        QVERIFY(kelmtest::tap(button->button()));
        // The sheet is recognised by its done button, since the page below can hold other lists.
        QTRY_VERIFY_WITH_TIMEOUT(navigator().top() && navigator().top()->findChild<NextButton *>(u"btn-radio-done"_s),
                                 peerTimeout);
        auto *list = navigator().top()->findChild<CardListView *>();
        QVERIFY(kelmtest::tapCard(list, list->model()->index(row, 0)));
        QVERIFY(kelmtest::tap(navigator().top()->findChild<NextButton *>(u"btn-radio-done"_s)));
    }

    // Both branches hold stock: flour and milk at the first, flour, milk and oil at the second.
    void stockBothBranches()
    {
        // Purchases alone, so the balances equal the quantities: 10 flour and 4 milk at the first
        // branch; 20 flour, 6 milk and 2 oil at the second. The line counts, 2 and 3, tell the
        // tests which branch's sheet is shown.
        kelmtest::FakeInventoryStock &stock = inventory.service->stock();
        const QDateTime morning(QDate::currentDate(), QTime(8, 0));
        stock.addInvoice(inventory.masterId, inventory.branchId, InvoiceType::purchase,
                         {stockDocLine(flour, u"Гурил"_s, 10, 1), stockDocLine(u"mat-x"_s, u"Сүү"_s, 4, 1)}, morning);
        stock.addInvoice(inventory.masterId, secondBranch, InvoiceType::purchase,
                         {stockDocLine(flour, u"Гурил"_s, 20, 1), stockDocLine(u"mat-x"_s, u"Сүү"_s, 6, 1),
                          stockDocLine(u"mat-y"_s, u"Тос"_s, 2, 1)},
                         morning);
    }

    // Needs stock at the chosen branch: with no lines the wait runs out and null is answered.
    BalancePage *openNewCount()
    {
        auto *page = new BalancePage(master(), true, std::nullopt, *holder);
        detached(navigator().push(page), &navigator());
        // The rows alone are not enough. The save button has to be visible too, as the tests go on
        // to press it.
        if (!QTest::qWaitFor([page] { return page->linesModel()->rowCount() > 0 && page->bottomButton()->isVisible(); },
                             peerTimeout)) {
            return nullptr;
        }
        return page;
    }

    // The chooser is started without a wait, because it ends only after the taps below.
    void chooseBranch(ChooseBranchButton *button, int row)
    {
        detached(button->choose(), button);
        QTRY_VERIFY_WITH_TIMEOUT(navigator().top() && navigator().top()->findChild<NextButton *>(u"btn-radio-done"_s),
                                 peerTimeout);
        tapCard(navigator().top()->findChild<CardListView *>(), row);
        QVERIFY(kelmtest::tap(navigator().top()->findChild<NextButton *>(u"btn-radio-done"_s)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(world.ready());
        QVERIFY(inventory.start(world));
    }

    // The service has to be new before seed() fills it, and seed() sets up the provider before a
    // page can ask for it. The window is activated last, as typing and the closing of fields
    // depend on the keyboard focus.
    void init()
    {
        inventory.reseed();
        QVERIFY(inventory.service);
        seed();
        QVERIFY(inventory.signIn());
        QVERIFY(world.openWindow(QSize(1080, 1280)));
        window()->activateWindow();
        // The service is new, its ids as they were: an earlier test's lost create is not this one's.
        creatingRoutes::forgetUncertain();
    }

    // Runs in this order for a reason: the window and its pages go first because they use the
    // provider, then the current pointer is cleared, and the provider is deleted last.
    void cleanup()
    {
        world.closeWindow();
        InventoryProvider::setCurrent(nullptr);
        holder.reset();
        // The stock screens must talk to the inventory service alone; a request arriving at the
        // world's own back office fails the test.
        QCOMPARE(world.office.requests().size(), 0);
    }

    // A line without a size takes the first picked variant; the others follow it in the
    // order picked. Colours are told apart within one material only.
    void variantLines_data()
    {
        QTest::addColumn<IMeasureType>("measure");
        QTest::addColumn<QString>("otherColour");  // on a line of another material
        QTest::addColumn<QString>("ownColour");    // on a line of the same material
        QTest::addColumn<QStringList>("made");     // colours of the new lines
        // There is a red line of the same material already, yet pieces get a new red one too: for
        // them the size matters as well, 1 against 500.
        QTest::newRow("pieces keep every variant") << IMeasureType::unit << u"Red"_s << u"red"_s
                                                   << QStringList{u"blue"_s, u"red"_s};
        // The red line belongs to another material and does not stand in the way, so blue and red
        // are both made.
        QTest::newRow("another material's colour") << IMeasureType::kilogram << u"Red"_s << QString()
                                                   << QStringList{u"blue"_s, u"red"_s};
        // The material has "RED" already and is sold by weight, so the red variant is skipped and
        // blue is the one new line.
        QTest::newRow("own colour, any case") << IMeasureType::kilogram << QString() << u"RED"_s
                                              << QStringList{u"blue"_s};
    }

    // Calls the static rule directly, with no page or service involved.
    void variantLines()
    {
        QFETCH(IMeasureType, measure);
        QFETCH(QString, otherColour);
        QFETCH(QString, ownColour);
        QFETCH(QStringList, made);
        IMaterial material;
        material.oid = u"mat-1"_s;
        material.name = u"Аяга"_s;
        material.measure = measure;
        const auto variant = [](const QString &colour, double size) {
            Imaterialitem item;
            item.color = colour;
            item.size = size;
            return item;
        };
        // The tapped line starts without size and colour, so it is the one that takes the first
        // variant. It is shared with the list, and the rule writes into it.
        auto tapped = std::make_shared<ParentItemModel>();
        tapped->materialId = material.oid;
        QList<std::shared_ptr<ParentItemModel>> lines{tapped};
        if (!otherColour.isEmpty()) {
            auto other = std::make_shared<ParentItemModel>();
            other->materialId = u"mat-2"_s;
            other->color = otherColour;
            lines << other;
        }
        if (!ownColour.isEmpty()) {
            auto own = std::make_shared<ParentItemModel>();
            own->materialId = material.oid;
            own->color = ownColour;
            own->size = 1;
            lines << own;
        }
        // Green goes into the tapped line itself, so at most blue and red can come back as new
        // lines.
        const QList<ParentItemModel> lineList =
            InvoicePage::linesForVariants(*tapped, material, {variant(u"green"_s, 250), variant(u"blue"_s, 350), variant(u"red"_s, 500)}, lines);
        QCOMPARE(tapped->color, u"green"_s);
        // The tapped line takes the variant's own size, also when the material is sold by weight.
        QCOMPARE(tapped->size, 250.0);
        QStringList colours;
        for (const ParentItemModel &line : lineList) {
            colours << line.color.value_or(QString());
            // New lines of pieces keep the size of their variant, 350 for blue and 500 for red;
            // lines sold by weight get a size of 1.
            QCOMPARE(line.size, measure == IMeasureType::unit ? std::optional<double>(line.color == u"blue"_s ? 350 : 500)
                                                               : std::optional<double>(1.0));
        }
        // Compared as a list, so the order of picking is checked along with the colours.
        QCOMPARE(colours, made);
    }

    // A sale: a piece material arrives without a size and blocks the save; its variants fill
    // it; a delete takes every line of that material, size and colour; the save goes once,
    // without prices, and leaves the document read-only.
    void documentEntry_data()
    {
        // The two kinds differ in the price: a purchase has one to fill in, a sale shows none and
        // sends 0.
        QTest::addColumn<InvoiceType>("type");
        QTest::newRow("purchase") << InvoiceType::purchase;
        QTest::newRow("sale") << InvoiceType::sale;
    }

    void documentEntry()
    {
        QFETCH(InvoiceType, type);
        InvoicePage *page = openNewDocument(type);
        QVERIFY(page);
        QCOMPARE(page->bar()->titleText()->text(), invoiceTypeWord(type) + u" бүртгэх"_s);
        // There is nothing to save while the document has no lines.
        QVERIFY(!page->saveButton()->isVisible());
        pickMaterials(page, {0, 1});
        QTRY_COMPARE_WITH_TIMEOUT(page->linesModel()->rowCount(), 2, peerTimeout);
        // Parented to the page, so it goes on checking the model's signals through the inserts and
        // removals below and goes away with the page.
        new QAbstractItemModelTester(page->linesModel(), QAbstractItemModelTester::FailureReportingMode::QtTest, page);
        QVERIFY(page->saveButton()->isVisible());
        // Pieces come without a size: no quantity yet, and the save is refused.
        const int cups = page->linesModel()->lines().at(0)->materialId == cup ? 0 : 1;
        StockLinesView *view = page->linesView();
        QVERIFY(view->partRect(cups, Part::qty).isEmpty());
        QCOMPARE(view->partText(cups, Part::sizePrompt), u"Хэмжээ тохируулах"_s);
        QVERIFY(kelmtest::tap(page->saveButton()));
        // The save is refused on the page with a message along the bottom, because the cup still
        // has no size.
        QTRY_VERIFY_WITH_TIMEOUT(window()->findChild<SnackBar *>(), peerTimeout);
        QCOMPARE(window()->findChild<SnackBar *>()->text(), u"Материалын тоо болон хэмжээг шалгана уу."_s);
        delete window()->findChild<SnackBar *>();

        // Three variants: the line takes the first, the other two follow it.
        tapPart(view, cups, Part::name);
        // Variants of 500, 250 and 350, in that order: the line itself takes 500 and two more are
        // made, which brings the document from 2 lines to 4.
        chooseInSheet({2, 0, 1});
        QTRY_COMPARE_WITH_TIMEOUT(page->linesModel()->rowCount(), 4, peerTimeout);
        QList<double> sizes;
        // The new lines stand directly after the tapped one and not at the end of the document, so
        // three rows from the cup's are read.
        for (int row = cups; row < cups + 3; ++row) {
            sizes << page->linesModel()->lines().at(row)->size.value_or(0);
        }
        QCOMPARE(sizes, (QList<double>{500, 250, 350}));
        QCOMPARE(page->linesModel()->lines().at(cups)->color, u"улаан"_s);
        // A delete takes the line and every line like it (here: itself only).
        tapPart(view, cups + 2, Part::remove);
        // The line of 350 goes. Its neighbours are the same material but have other sizes and
        // colours, so they stay.
        QTRY_COMPARE_WITH_TIMEOUT(page->linesModel()->rowCount(), 3, peerTimeout);

        // With sizes in place, all three remaining rows show a quantity to type.
        for (int row = 0; row < 3; ++row) {
            QVERIFY(!view->partRect(row, Part::qty).isEmpty());
            typeQty(view, row, u"4"_s);
            // The price is shown in a purchase and not in a sale.
            QCOMPARE(!view->partRect(row, Part::price).isEmpty(), type == InvoiceType::purchase);
            if (type == InvoiceType::purchase) {
                // One field at a time: the price's takes over from the quantity's.
                tapPart(view, row, Part::price);
                QVERIFY(view->editor());
                QCOMPARE(view->editorRow(), row);
                QTest::keyClicks(view->editor(), u"1500"_s);
            }
            // Reads 4.0 whether the quantity's field has made way for the price's or, as in a
            // sale, is still open: what is typed goes into the line straight away.
            QCOMPARE(view->partText(row, Part::qty), u"4.0"_s);
        }
        // Typing the note also takes the focus from the last figure's field.
        typeText(page->noteField(), u"Өглөөний"_s);
        // The requests made while picking are dropped, so the count below is about the save.
        service().forgetRequests();
        QVERIFY(kelmtest::tap(page->saveButton()));
        QTRY_VERIFY_WITH_TIMEOUT(!page->isCreate(), peerTimeout);
        const QList<kelmtest::RecordedRequest> sent = service().requests("POST", u"invoice"_s);
        QCOMPARE(sent.size(), 1);
        // The branch travels in the query; the type, note and lines are in the body.
        QCOMPARE(sent.first().queryValue(u"branchId"_s), inventory.branchId);
        const QJsonObject body = sent.first().json().toObject();
        QCOMPARE(body[u"type"_s].toInt(), enumIndex(type));
        QCOMPARE(body[u"note"_s].toString(), u"Өглөөний"_s);
        const QJsonArray items = body[u"items"_s].toArray();
        QCOMPARE(items.size(), 3);
        for (const QJsonValue &item : items) {
            QCOMPARE(item[u"qty"_s].toDouble(), 4.0);
            // A sale's lines still carry a price, sent as 0.
            QCOMPARE(item[u"price"_s].toDouble(), type == InvoiceType::purchase ? 1500.0 : 0.0);
        }
        // Read-only from now on: the stored document, no actions, no save.
        QCOMPARE(page->bar()->titleText()->text(), invoiceTypeWord(type) + u" харах"_s);
        QVERIFY(!page->saveButton()->isVisible());
        // The lines stay on the page after the save, now as those of the stored document.
        QTRY_COMPARE_WITH_TIMEOUT(page->linesModel()->rowCount(), 3, peerTimeout);
        QVERIFY(!view->editor());
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(view->partText(row, Part::qty), u"4.0"_s);
            QVERIFY(view->partRect(row, Part::remove).isEmpty());
            // tapPart first checks that the figure is still painted, so this shows a part that is
            // there but opens nothing.
            tapPart(view, row, Part::qty);
            QVERIFY(!view->editor());
            if (type == InvoiceType::purchase) {
                tapPart(view, row, Part::price);
                QVERIFY(!view->editor());
            }
        }
        QVERIFY(!page->noteField()->isEnabled());
        // One document on the service side too, after the refused first press and the one that
        // went through.
        QCOMPARE(inventory.service->stock().invoiceCount(), 1);
    }

    // A document or a count whose answer never came: found at once, it shows stored as
    // answered; applied late, the entry keeps its lines, the list under it is read again at
    // once, and the next save finds the record the first one made and shows it stored.
    void lostDocumentIsFound_data() { kelmtest::addLostAnswerRows(); }

    void lostDocumentIsFound()
    {
        // Says how the answer is lost: the record may be found at once, or the create may be
        // applied late.
        QFETCH(kelmtest::LostAnswer, how);
        // The entry is opened from the list's own button, so that there is a list underneath to be
        // read again when the answer is lost.
        auto *list = new InvoicesPage(master(), InvoiceType::purchase, *holder);
        detached(navigator().push(list), &navigator());
        QTRY_COMPARE_WITH_TIMEOUT(list->state()->phase(), ScreenState::Phase::content, peerTimeout);
        QVERIFY(kelmtest::tap(list->newButton()));
        // Waits for the entry to be on top, as the list page stays in the window below it.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<InvoicePage *>(navigator().top()), peerTimeout);
        auto *page = qobject_cast<InvoicePage *>(navigator().top());
        QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), peerTimeout);
        // Flour alone: it comes with a size, so a quantity is enough for the save to go out.
        pickMaterials(page, {0});
        QTRY_COMPARE_WITH_TIMEOUT(page->linesModel()->rowCount(), 1, peerTimeout);
        typeQty(page->linesView(), 0, u"4"_s);
        // Handed over as a function, because the press has to happen after the create's route has
        // been prepared to lose its answer.
        const auto save = [page] { return kelmtest::tap(page->saveButton()); };

        QVERIFY(kelmtest::loseCreate(service(), u"invoice"_s, u"invoices"_s, save, how, u"invoices"_s));
        if (how == kelmtest::LostAnswer::late) {
            // Applied late, the page cannot know yet that its document exists: it is still an
            // entry, with its line, and is saved again by hand.
            QVERIFY(page->isCreate());
            QCOMPARE(page->linesModel()->rowCount(), 1);
            QVERIFY(save());
        }

        QTRY_VERIFY_WITH_TIMEOUT(!page->isCreate(), peerTimeout);
        // One POST in either case: the second press finds the record of the first one and does not
        // create another.
        QVERIFY(kelmtest::arrivedTimes(service(), "POST", u"invoice"_s, 1));
        QCOMPARE(inventory.service->stock().invoiceCount(), 1);
        QCOMPARE(page->linesModel()->rowCount(), 1);
        QCOMPARE(page->linesView()->partText(0, Part::qty), u"4.0"_s);
    }

    void lostCountIsFound_data() { kelmtest::addLostAnswerRows(); }

    void lostCountIsFound()
    {
        QFETCH(kelmtest::LostAnswer, how);
        // A count takes its lines from the balance, so there must be stock before the page opens.
        stockBothBranches();
        auto *list = new InventoriesPage(master(), *holder);
        detached(navigator().push(list), &navigator());
        QTRY_COMPARE_WITH_TIMEOUT(list->state()->phase(), ScreenState::Phase::content, peerTimeout);
        QVERIFY(kelmtest::tap(list->newButton()));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<BalancePage *>(navigator().top()), peerTimeout);
        auto *page = qobject_cast<BalancePage *>(navigator().top());
        QTRY_COMPARE_WITH_TIMEOUT(page->linesModel()->rowCount(), 2, peerTimeout);
        // Both lines are typed, so the save does not stop to ask about uncounted ones.
        typeQty(page->linesView(), 0, u"9"_s);
        typeQty(page->linesView(), 1, u"4"_s);
        const auto save = [page] { return kelmtest::tap(page->bottomButton()); };

        QVERIFY(kelmtest::loseCreate(service(), u"Inventory"_s, u"Inventories"_s, save, how, u"Inventories"_s));
        if (how == kelmtest::LostAnswer::late) {
            // The page is still a new count and keeps the typed 9, ready to be saved again.
            QCOMPARE(page->mode(), BalancePage::Mode::newCount);
            QCOMPARE(page->linesView()->partText(0, Part::qty), u"9.0"_s);
            QVERIFY(save());
        }

        QTRY_COMPARE_WITH_TIMEOUT(page->mode(), BalancePage::Mode::storedCount, peerTimeout);
        QVERIFY(kelmtest::arrivedTimes(service(), "POST", u"Inventory"_s, 1));
        QCOMPARE(inventory.service->stock().countCount(), 1);
        // The page has taken over the id of the record the service holds, and does not show a copy
        // without one.
        QCOMPARE(page->sheet()->oid, inventory.service->stock().count(0)[u"oid"_s].toString());
        QCOMPARE(page->linesView()->partText(0, Part::qty), u"9.0"_s);
    }

    // A count: the balance from the documents, a note kept over a branch switch, lines left
    // empty sent as 0, then stored (no branch chooser, read-only) and closed.
    void countTakenStoredAndClosed()
    {
        stockBothBranches();
        // Kept for the check at the very end; the service is not reseeded within a test, so the
        // reference stays good.
        kelmtest::FakeInventoryStock &stock = inventory.service->stock();
        auto *page = new BalancePage(master(), true, std::nullopt, *holder);
        detached(navigator().push(page), &navigator());
        QTRY_COMPARE_WITH_TIMEOUT(page->linesModel()->rowCount(), 2, peerTimeout);
        QCOMPARE(page->mode(), BalancePage::Mode::newCount);
        QCOMPARE(page->bar()->titleText()->text(), u"Тооллого"_s);
        QVERIFY(page->branchButton()->isVisible());
        typeText(page->noteField(), u"Сарын тооллого"_s);
        StockLinesView *view = page->linesView();
        // The purchase at this branch was 10, so a count of 8 leaves a difference of 2.
        typeQty(view, 0, u"8"_s);
        // The difference is balance minus count, so a shortage shows with a plus: 10 - 8 = +2.
        QCOMPARE(view->partText(0, Part::difference), u"(+2.0)"_s);

        // Another branch: its sheet, the typed quantities gone, the note kept.
        chooseBranch(page->branchButton(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(page->linesModel()->rowCount(), 3, peerTimeout);
        QCOMPARE(page->noteField()->text(), u"Сарын тооллого"_s);
        // Quantities counted at one branch mean nothing at another, so the new sheet starts
        // without them.
        QCOMPARE(page->linesModel()->lines().at(0)->qty, std::nullopt);
        typeQty(view, 0, u"21"_s);
        // More counted than expected gives a minus: 20 - 21 = -1.
        QCOMPARE(view->partText(0, Part::difference), u"(-1.0)"_s);

        service().forgetRequests();
        QVERIFY(kelmtest::tap(page->bottomButton()));
        // Two lines were never typed: the save asks before they go as 0.
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(navigator()), peerTimeout);
        QVERIFY(kelmtest::answerQuestion(navigator(), u"yes"_s));
        QTRY_COMPARE_WITH_TIMEOUT(page->mode(), BalancePage::Mode::storedCount, peerTimeout);
        const QList<kelmtest::RecordedRequest> stored = service().requests("POST", u"Inventory"_s);
        QCOMPARE(stored.size(), 1);
        // Stored under the branch that was switched to, not the one the page opened with.
        QCOMPARE(stored.first().queryValue(u"branchId"_s), secondBranch);
        const QJsonObject body = stored.first().json().toObject();
        QCOMPARE(body[u"note"_s].toString(), u"Сарын тооллого"_s);
        const QJsonArray items = body[u"items"_s].toArray();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(0)[u"qty"_s].toDouble(), 21.0);
        QCOMPARE(items.at(1)[u"qty"_s], QJsonValue(0.0));
        QCOMPARE(items.at(2)[u"qty"_s], QJsonValue(0.0));

        QVERIFY(!page->branchButton()->isVisible());
        // The same button now closes the count. Compared in lower case, so the way the button
        // capitalises its text does not matter.
        QCOMPARE(page->bottomButton()->text().toLower(), u"хаалт хийх"_s);
        QVERIFY(!page->noteField()->isEnabled());
        QCOMPARE(page->noteField()->text(), u"Сарын тооллого"_s);
        QCOMPARE(page->linesModel()->rowCount(), 3);
        QVERIFY(!view->editor());
        for (int row = 0; row < 3; ++row) {
            tapPart(view, row, Part::qty);
            QVERIFY(!view->editor());
        }
        QCOMPARE(view->partText(0, Part::qty), u"21.0"_s);
        // The second press closes the stored count and does not store it again.
        QVERIFY(kelmtest::tap(page->bottomButton()));
        QTRY_COMPARE_WITH_TIMEOUT(page->mode(), BalancePage::Mode::closedCount, peerTimeout);
        QVERIFY(!page->bottomButton()->isVisible());
        const QList<kelmtest::RecordedRequest> closed = service().requests("GET", u"Inventory/end"_s);
        QCOMPARE(closed.size(), 1);
        // The close names no branch, even though the count belongs to the second one.
        QVERIFY(closed.first().query.endsWith("&branchId=null"));
        QCOMPARE(stock.count(0)[u"isClosed"_s].toBool(), true);
    }

    // What a document line's open field shows is what the save sends, whichever way its text
    // came; while it shows a refusal the window says why and nothing goes.
    void documentFiguresSaveWhatTheyShow_data()
    {
        // Both figures of a document line go through the shared number table, one as a count and
        // one as money. A refusal is expected along the bottom of the window, since a painted row
        // has no room for it.
        kelmtest::addNumberRows({{u"qty"_s, kelmtest::NumberKind::count}, {u"price"_s, kelmtest::NumberKind::money}},
                                kelmtest::RefusalPlace::alongBottom);
    }
    void documentFiguresSaveWhatTheyShow()
    {
        const kelmtest::NumberRow row = kelmtest::numberRow();
        InvoicePage *page = openNewDocument(InvoiceType::purchase);
        QVERIFY(page);
        // Both materials are picked, as the shared helper is used to doing, and the cup is then
        // taken out: without a size it would block the save for a reason of its own.
        pickMaterials(page, {0, 1});
        QTRY_COMPARE_WITH_TIMEOUT(page->linesModel()->rowCount(), 2, peerTimeout);
        StockLinesView *view = page->linesView();
        // The pieces' line has no size: only the flour's is kept.
        tapPart(view, page->linesModel()->lines().at(0)->materialId == cup ? 0 : 1, Part::remove);
        QTRY_COMPARE_WITH_TIMEOUT(page->linesModel()->rowCount(), 1, peerTimeout);
        // Both figures are valid before the row's text is entered, so a refusal can come only from
        // the figure under test.
        typeQty(view, 0, u"4"_s);
        tapPart(view, 0, Part::price);
        QTest::keyClicks(view->editor(), u"1500"_s);
        // Opens the tested figure's field again; it stays open when save is pressed, which is the
        // case to cover.
        tapPart(view, 0, row.field == u"qty" ? Part::qty : Part::price);
        const kelmtest::ShownNumber expected = enterFigure(view, row);
        service().forgetRequests();
        QVERIFY(kelmtest::tap(page->saveButton()));
        // The message must name the figure exactly when its field shows a refusal. enterFigure has
        // cleared the earlier message, so this one belongs to the save.
        QCOMPARE(snackOf(window()).contains(figureName(row.field)), expected.refused);
        // The document has one line, so the figure is read from the first item of the body.
        kelmtest::checkSavedAsShown(service(), "POST", u"invoice"_s, expected,
                                    [field = row.field](const QJsonValue &body) { return body[u"items"_s][0][field]; });
    }

    // What a counted line's open field shows is what the count stores, whichever way its text
    // came; while it shows a refusal the window says why and nothing goes.
    void countFiguresSaveWhatTheyShow_data()
    {
        kelmtest::addNumberRows({{u"qty"_s, kelmtest::NumberKind::count}},
                                kelmtest::RefusalPlace::alongBottom);
    }
    void countFiguresSaveWhatTheyShow()
    {
        const kelmtest::NumberRow row = kelmtest::numberRow();
        // The sheet is made by hand and given to the page, so neither stock nor a balance request
        // is needed. Its count of 5 is valid and gives way to the row's text.
        IInventory sheet;
        sheet.branchId = inventory.branchId;
        IInventoryItem item;
        item.materialId = u"mat-0"_s;
        item.name = u"Гурил"_s;
        item.measure = IMeasureType::kilogram;
        item.size = 1;
        item.balance = 10;
        item.qty = 5;
        sheet.items = QList<IInventoryItem>{item};
        auto *page = new BalancePage(master(), true, sheet, *holder);
        detached(navigator().push(page), &navigator());
        StockLinesView *view = page->linesView();
        // A row can be touched only when it has been laid out in view, so visibility alone is not
        // waited for.
        QTRY_VERIFY_WITH_TIMEOUT(view->isVisible() && !view->rowsInView().isEmpty(), peerTimeout);
        tapPart(view, 0, Part::qty);
        const kelmtest::ShownNumber expected = enterFigure(view, row);
        QVERIFY(kelmtest::tap(page->bottomButton()));
        QCOMPARE(snackOf(window()).contains(figureName(u"qty"_s)), expected.refused);
        // Pressing save with the field still open must send what it shows. The sheet has a single
        // line, so the first item is the one.
        kelmtest::checkSavedAsShown(service(), "POST", u"Inventory"_s, expected,
                                    [](const QJsonValue &body) { return body[u"items"_s][0][u"qty"_s]; });
    }

    // The next branch's sheet fails to load: the first branch's lines go with their save, so
    // nothing can store them as a count of the second; its sheet, once loaded, is the one saved.
    void countNeverLandsInAnotherBranch()
    {
        stockBothBranches();
        // The working route is kept, since the replacement passes on to it whatever it does not
        // refuse.
        const kelmtest::FakeHandler balance = service().route("GET", u"balance"_s);
        QVERIFY(balance);
        // Shared, so that copies of the handler count together and the count outlives this line's
        // scope in the handler.
        auto refused = std::make_shared<int>(0);
        service().on("GET", u"balance"_s, [this, balance, refused](const kelmtest::RecordedRequest &r) {
            // Requests for the first branch fall through at once and do not raise the counter. The
            // second branch's first request finds 0 and is refused; its retry finds 1 and is
            // answered.
            if (r.queryValue(u"branchId"_s) == secondBranch && (*refused)++ == 0) {
                return kelmtest::FakeResponse::error(u"Үлдэгдэл уншсангүй"_s);
            }
            return balance(r);
        });
        BalancePage *page = openNewCount();
        QVERIFY(page);
        typeText(page->noteField(), u"Оройн"_s);
        // Both lines of the first branch are typed, so this count would be ready to store if it
        // were to survive the switch.
        touchQty(page->linesView(), 0, u"8"_s);
        touchQty(page->linesView(), 1, u"4"_s);
        service().forgetRequests();

        touchBranch(page->branchButton(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(page->state()->phase(), ScreenState::Phase::error, peerTimeout);
        // The overlay covers the page and has to be closed before the retry below can be touched.
        QCOMPARE(closeOverlayFailure(), u"Үлдэгдэл уншсангүй"_s);
        QCOMPARE(page->state()->errorText(), u"Үлдэгдэл уншсангүй"_s);
        QVERIFY(!page->bottomButton()->isVisible());
        // The old lines and the sheet are both dropped; with either left, a count of the first
        // branch could be stored under the second.
        QCOMPARE(page->linesModel()->rowCount(), 0);
        QVERIFY(!page->sheet());
        // The provider has already moved to the second branch although its sheet failed to load,
        // which is exactly why the old lines are not allowed to stay.
        QCOMPARE(holder->branch()->id(), secondBranch);
        // Even asked in code, the save has nothing of this branch to send.
        detached(page->createInventory(), page);
        QVERIFY(service().settle());
        QVERIFY(service().requests("POST", u"Inventory"_s).isEmpty());

        // The retry loads the second branch's sheet; that is what goes, with the note typed.
        QVERIFY(kelmtest::tap(page->state()->retryButton()));
        QTRY_COMPARE_WITH_TIMEOUT(page->linesModel()->rowCount(), 3, peerTimeout);
        QVERIFY(page->bottomButton()->isVisible());
        QCOMPARE(page->noteField()->text(), u"Оройн"_s);
        // All three lines get a quantity, 1 to 3, so no question about uncounted lines comes up.
        for (int row = 0; row < 3; ++row) {
            touchQty(page->linesView(), row, QString::number(row + 1));
        }
        QVERIFY(kelmtest::tap(page->bottomButton()));
        QTRY_COMPARE_WITH_TIMEOUT(page->mode(), BalancePage::Mode::storedCount, peerTimeout);
        const QList<kelmtest::RecordedRequest> stored = service().requests("POST", u"Inventory"_s);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().queryValue(u"branchId"_s), secondBranch);
        const QJsonObject body = stored.first().json().toObject();
        QCOMPARE(body[u"note"_s].toString(), u"Оройн"_s);
        const QJsonArray items = body[u"items"_s].toArray();
        QCOMPARE(items.size(), 3);
        // A balance of 20 is the second branch's flour; the first branch has 10.
        QCOMPARE(items.at(0)[u"balance"_s].toDouble(), 20.0);
        QCOMPARE(items.at(0)[u"qty"_s].toDouble(), 1.0);
        // Oil is in stock at the second branch alone, so its presence shows whose sheet was
        // stored.
        QCOMPARE(items.at(2)[u"materialName"_s].toString(), u"Тос"_s);
    }

    // Lines never typed are stored as 0: the save asks first, and only "yes" sends.
    // The question speaks the interface language.
    void uncountedLinesAsked_data()
    {
        QTest::addColumn<int>("typed");     // rows typed, from the top
        QTest::addColumn<QString>("answer");  // empty: no question is asked
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("note");
        const QString mnTitle = u"Тоолоогүй мөр байна"_s;
        const QString mnNote = u"%1 мөрийг тоолоогүй байна. Тэдгээрийн тоо 0 болж хадгалагдана."_s;
        // With both lines typed there is nothing to ask, so the answer and the texts are empty.
        QTest::newRow("all counted") << 2 << QString() << true << u"mn"_s << QString() << QString();
        // The one row that refuses; the number in the note is the count of untyped lines, 2 - 1 =
        // 1.
        QTest::newRow("one left, no") << 1 << u"no"_s << false << u"mn"_s << mnTitle << mnNote.arg(1);
        QTest::newRow("none typed, yes") << 0 << u"yes"_s << true << u"mn"_s << mnTitle << mnNote.arg(2);
        QTest::newRow("none typed, yes, in English")
            << 0 << u"yes"_s << true << u"en"_s << u"Some lines are not counted"_s
            << u"2 lines are not counted. They will be saved with a quantity of 0."_s;
    }

    void uncountedLinesAsked()
    {
        QFETCH(int, typed);
        QFETCH(QString, answer);
        QFETCH(bool, sent);
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, note);
        // Set before the page is opened, so the page and its question are both built in this
        // language.
        const kelmtest::LanguageScope inLanguage(language);
        stockBothBranches();
        BalancePage *page = openNewCount();
        QVERIFY(page);
        // The texts in the table count on two lines in stock.
        QCOMPARE(page->linesModel()->rowCount(), 2);
        for (int row = 0; row < typed; ++row) {
            touchQty(page->linesView(), row, u"3"_s);
        }
        service().forgetRequests();
        QVERIFY(kelmtest::tap(page->bottomButton()));
        if (!answer.isEmpty()) {
            // The question has to appear in answer to the press; rows that expect none go straight
            // on to the save.
            QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(navigator()), peerTimeout);
            QCOMPARE(kelmtest::topQuestion(navigator())->title(), title);
            QCOMPARE(kelmtest::topQuestion(navigator())->note(), note);
            // Nothing may have gone out while the question is open.
            QVERIFY(service().requests("POST", u"Inventory"_s).isEmpty());
            QVERIFY(kelmtest::answerQuestion(navigator(), answer));
        }
        if (sent) {
            QTRY_COMPARE_WITH_TIMEOUT(page->mode(), BalancePage::Mode::storedCount, peerTimeout);
            const QList<kelmtest::RecordedRequest> stored = service().requests("POST", u"Inventory"_s);
            QCOMPARE(stored.size(), 1);
            const QJsonArray items = stored.first().json()[u"items"_s].toArray();
            for (int row = 0; row < 2; ++row) {
                // Rows are typed from the top, so those below the typed number must arrive as 0.
                // The JSON value is compared, which a null would fail.
                QCOMPARE(items.at(row)[u"qty"_s], QJsonValue(row < typed ? 3.0 : 0.0));
            }
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!kelmtest::topQuestion(navigator()), peerTimeout);
            // Gives a request that should not exist the time to arrive before the log is read.
            QVERIFY(service().settle());
            QVERIFY(service().requests("POST", u"Inventory"_s).isEmpty());
            QCOMPARE(page->mode(), BalancePage::Mode::newCount);
            // The refusing row of the table typed one line, so the first row must still hold its
            // 3.
            QCOMPARE(page->linesModel()->lines().at(0)->qty, std::optional<double>(3.0));
            QVERIFY(page->bottomButton()->isVisible());
        }
    }

    // A refused save or close is shown by the overlay and leaves the count as it was: what was
    // typed, the mode, the button. Each reached the service once; the next press goes again.
    void countRefusals()
    {
        stockBothBranches();
        BalancePage *page = openNewCount();
        QVERIFY(page);
        typeText(page->noteField(), u"Сарын"_s);
        // Both lines are counted, so the save goes out without a question and the refusal is the
        // service's.
        touchQty(page->linesView(), 0, u"9"_s);
        touchQty(page->linesView(), 1, u"4"_s);
        service().forgetRequests();
        // Both working routes are kept before either is replaced, so that the save and the close
        // can be made to work again one at a time.
        const kelmtest::FakeHandler store = service().route("POST", u"Inventory"_s);
        const kelmtest::FakeHandler end = service().route("GET", u"Inventory/end"_s);
        service().on("POST", u"Inventory"_s, kelmtest::FakeResponse::error(u"Хадгалж чадсангүй"_s));
        service().on("GET", u"Inventory/end"_s, kelmtest::FakeResponse::error(u"Хааж чадсангүй"_s));

        QVERIFY(kelmtest::tap(page->bottomButton()));
        QCOMPARE(closeOverlayFailure(), u"Хадгалж чадсангүй"_s);
        // A refusal is an answer: the request went once and is not repeated on its own.
        QVERIFY(kelmtest::arrivedTimes(service(), "POST", u"Inventory"_s, 1));
        QCOMPARE(page->mode(), BalancePage::Mode::newCount);
        QVERIFY(page->branchButton()->isVisible());
        QVERIFY(page->noteField()->isEnabled());
        QCOMPARE(page->noteField()->text(), u"Сарын"_s);
        QCOMPARE(page->linesView()->partText(0, Part::qty), u"9.0"_s);
        QCOMPARE(page->linesView()->partText(1, Part::qty), u"4.0"_s);
        // The difference is still there as well: 10 - 9 = +1.
        QCOMPARE(page->linesView()->partText(0, Part::difference), u"(+1.0)"_s);

        service().on("POST", u"Inventory"_s, store);
        QVERIFY(kelmtest::tap(page->bottomButton()));
        QTRY_COMPARE_WITH_TIMEOUT(page->mode(), BalancePage::Mode::storedCount, peerTimeout);
        // Two in total, the refused one and the one from this press.
        QVERIFY(kelmtest::arrivedTimes(service(), "POST", u"Inventory"_s, 2));

        QVERIFY(kelmtest::tap(page->bottomButton()));
        QCOMPARE(closeOverlayFailure(), u"Хааж чадсангүй"_s);
        QCOMPARE(service().requests("GET", u"Inventory/end"_s).size(), 1);
        // The refused close leaves the count stored and open, so the button can be pressed again.
        QCOMPARE(page->mode(), BalancePage::Mode::storedCount);
        QVERIFY(page->bottomButton()->isVisible());
        QCOMPARE(page->noteField()->text(), u"Сарын"_s);
        QCOMPARE(page->linesView()->partText(0, Part::qty), u"9.0"_s);
        // The replaced route answered in place of the real one, so the fake's own record was not
        // closed.
        QCOMPARE(inventory.service->stock().count(0)[u"isClosed"_s].toBool(), false);

        service().on("GET", u"Inventory/end"_s, end);
        QVERIFY(kelmtest::tap(page->bottomButton()));
        QTRY_COMPARE_WITH_TIMEOUT(page->mode(), BalancePage::Mode::closedCount, peerTimeout);
        QCOMPARE(inventory.service->stock().count(0)[u"isClosed"_s].toBool(), true);
    }

    // A count's end whose connection closes before any answer: it reached the service once (a
    // read would have gone again), the overlay says it may have been saved and the count stays
    // open; pressed again, it goes again and the count is closed.
    void countEndWithoutAnAnswer()
    {
        stockBothBranches();
        BalancePage *page = openNewCount();
        QVERIFY(page);
        // Both lines are typed so that the count is stored without a question; the close is what
        // the test is about.
        touchQty(page->linesView(), 0, u"9"_s);
        touchQty(page->linesView(), 1, u"4"_s);
        QVERIFY(kelmtest::tap(page->bottomButton()));
        QTRY_COMPARE_WITH_TIMEOUT(page->mode(), BalancePage::Mode::storedCount, peerTimeout);
        // Replaced after the count is stored, so that just the close loses its answer.
        const kelmtest::FakeHandler end = service().route("GET", u"Inventory/end"_s);
        service().on("GET", u"Inventory/end"_s, kelmtest::FakeResponse::hangUp());

        QVERIFY(kelmtest::tap(page->bottomButton()));
        // Without an answer the page cannot tell whether the count was closed, so the message
        // leaves it open and does not call it a failure.
        QVERIFY(kelmtest::overlaySays(Lang::get(u"may_have_been_saved"_s)));
        QVERIFY(kelmtest::closeOverlay());
        // A repeat sent by the network layer would show up by now; only then does a count of one
        // mean anything.
        QVERIFY(service().settle());
        QCOMPARE(service().requests("GET", u"Inventory/end"_s).size(), 1);
        QCOMPARE(page->mode(), BalancePage::Mode::storedCount);

        service().on("GET", u"Inventory/end"_s, end);
        QVERIFY(kelmtest::tap(page->bottomButton()));
        QTRY_COMPARE_WITH_TIMEOUT(page->mode(), BalancePage::Mode::closedCount, peerTimeout);
        // Two in total: the unanswered one and the one just pressed.
        QCOMPARE(service().requests("GET", u"Inventory/end"_s).size(), 2);
        QCOMPARE(inventory.service->stock().count(0)[u"isClosed"_s].toBool(), true);
    }

    // The balance of a branch that cannot be read says why in place of the lines; the retry
    // shows it once it can.
    void balanceLoadRefused()
    {
        stockBothBranches();
        const kelmtest::FakeHandler balance = service().route("GET", u"balance"_s);
        service().on("GET", u"balance"_s, kelmtest::FakeResponse::error(u"Үлдэгдэл уншсангүй"_s));
        // Opened as a plain balance, not as a new count, so there is no button at the bottom to
        // press.
        auto *page = new BalancePage(master(), false, std::nullopt, *holder);
        detached(navigator().push(page), &navigator());
        QTRY_COMPARE_WITH_TIMEOUT(page->state()->phase(), ScreenState::Phase::error, peerTimeout);
        QCOMPARE(page->state()->errorText(), u"Үлдэгдэл уншсангүй"_s);
        QVERIFY(!page->bottomButton()->isVisible());
        // The chooser stays in place, so another branch can be tried while this one cannot be
        // read.
        QVERIFY(page->branchButton()->isVisible());
        service().on("GET", u"balance"_s, balance);
        // Tapped straight away, with no overlay to close first: this failure is shown in place of
        // the lines.
        QVERIFY(kelmtest::tap(page->state()->retryButton()));
        QTRY_COMPARE_WITH_TIMEOUT(page->linesModel()->rowCount(), 2, peerTimeout);
        QCOMPARE(page->state()->phase(), ScreenState::Phase::content);
        // The refused load and the retry; switching the route back sends nothing by itself.
        QCOMPARE(service().requests("GET", u"balance"_s).size(), 2);
    }

    // A refused document save is shown by the overlay; the lines, their quantities and the
    // note stay, and the next save sends them once more.
    void documentSaveRefused()
    {
        InvoicePage *page = openNewDocument(InvoiceType::loss);
        QVERIFY(page);
        // Flour has a size from the start, so a quantity makes the line complete and the refusal
        // can come only from the service.
        pickMaterials(page, {0});
        QTRY_COMPARE_WITH_TIMEOUT(page->linesModel()->rowCount(), 1, peerTimeout);
        touchQty(page->linesView(), 0, u"2"_s);
        typeText(page->noteField(), u"Хагарсан"_s);
        service().forgetRequests();
        // Kept so that the second press meets the service's usual behaviour.
        const kelmtest::FakeHandler create = service().route("POST", u"invoice"_s);
        service().on("POST", u"invoice"_s, kelmtest::FakeResponse::error(u"Баримт хадгалагдсангүй"_s));
        QVERIFY(kelmtest::tap(page->saveButton()));
        QCOMPARE(closeOverlayFailure(), u"Баримт хадгалагдсангүй"_s);
        QVERIFY(kelmtest::arrivedTimes(service(), "POST", u"invoice"_s, 1));
        // Still an entry: the page turns into the read-only view on success alone.
        QVERIFY(page->isCreate());
        QVERIFY(page->saveButton()->isVisible());
        QCOMPARE(page->linesModel()->rowCount(), 1);
        QCOMPARE(page->linesView()->partText(0, Part::qty), u"2.0"_s);
        QCOMPARE(page->noteField()->text(), u"Хагарсан"_s);
        // The replaced route refused before anything reached the stock.
        QCOMPARE(inventory.service->stock().invoiceCount(), 0);

        service().on("POST", u"invoice"_s, create);
        QVERIFY(kelmtest::tap(page->saveButton()));
        QTRY_VERIFY_WITH_TIMEOUT(!page->isCreate(), peerTimeout);
        const QList<kelmtest::RecordedRequest> sent = service().requests("POST", u"invoice"_s);
        // The log holds the refused request and the second one; the last is read to see that
        // nothing typed had to be entered again.
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.last().json()[u"note"_s].toString(), u"Хагарсан"_s);
        QCOMPARE(sent.last().json()[u"items"_s].toArray().at(0)[u"qty"_s].toDouble(), 2.0);
        QCOMPARE(inventory.service->stock().invoiceCount(), 1);
    }

    // A business new to the inventory: its lists say so (the bottom button stays the way on),
    // the catalogue offers the group panel, and a category without materials a material, in the
    // interface language.
    void emptyScreensSayWhatToDo_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");  // the empty list, the group action, refresh, the material action
        QTest::newRow("mn") << u"mn"_s
                            << QStringList{u"Мэдээлэл оруулаагүй байна"_s, u"бүлэг сонгох"_s, u"Шинэчлэх"_s,
                                           u"материал нэмэх"_s};
        QTest::newRow("en") << u"en"_s
                            << QStringList{u"No information entered"_s, u"choose groups"_s, u"Refresh"_s,
                                           u"add a material"_s};
    }

    void emptyScreensSayWhatToDo()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        const kelmtest::LanguageScope inLanguage(language);
        // A second business is made next to the seeded one, with a branch but no documents, groups
        // or materials. The seeded business would not show these screens empty.
        const QString fresh = inventory.service->addMaster(u"Шинэ"_s, u"M-NEW"_s);
        inventory.service->addBranch(fresh, u"Төв"_s, u"N-1"_s);
        const IMaster business{fresh, u"Шинэ"_s, u"M-NEW"_s, {}};
        // A provider of its own, so that the pages look at the new business while the holder stays
        // with the seeded one.
        InventoryProvider provider;
        provider.setMaster(business);
        provider.setIBranches(IBranch::fromJsonList(inventory.service->branches(fresh)).value());

        auto *documents = new InvoicesPage(business, InvoiceType::purchase, provider);
        detached(navigator().push(documents), &navigator());
        // An empty list still counts as content here: the page shows its date range and button
        // around the empty text. The balance page further down uses a separate empty phase.
        QTRY_COMPARE_WITH_TIMEOUT(documents->state()->phase(), ScreenState::Phase::content, peerTimeout);
        QVERIFY(documents->emptyState()->isVisible());
        QCOMPARE(documents->emptyState()->text(), texts.at(0));
        QVERIFY(barButton(documents, texts.at(2)));
        QVERIFY(!documents->list()->isVisible());
        // An empty answer means that nothing hinders a tap, so the button and the date range can
        // be used with no documents listed.
        QVERIFY(kelmtest::whyNotTappable(documents->newButton()).isEmpty());
        QVERIFY(kelmtest::whyNotTappable(documents->rangeHeader()).isEmpty());
        navigator().pop();

        auto *counts = new InventoriesPage(business, provider);
        detached(navigator().push(counts), &navigator());
        QTRY_COMPARE_WITH_TIMEOUT(counts->state()->phase(), ScreenState::Phase::content, peerTimeout);
        QVERIFY(counts->emptyState()->isVisible());
        QVERIFY(kelmtest::whyNotTappable(counts->newButton()).isEmpty());
        navigator().pop();

        auto *balance = new BalancePage(business, false, std::nullopt, provider);
        detached(navigator().push(balance), &navigator());
        // This page has nothing else to show around the text, so the screen state itself turns
        // empty and provides it.
        QTRY_COMPARE_WITH_TIMEOUT(balance->state()->phase(), ScreenState::Phase::empty, peerTimeout);
        QCOMPARE(balance->state()->emptyState()->text(), texts.at(0));
        QVERIFY(balance->state()->emptyState()->textLabel()->isVisible());
        navigator().pop();

        auto *materials = new MaterialsPage(business);
        detached(navigator().push(materials), &navigator());
        QTRY_VERIFY_WITH_TIMEOUT(materials->emptyState()->isVisible(), peerTimeout);
        QCOMPARE(materials->emptyState()->actionButton()->text().toLower(), texts.at(1));
        // The action opens the group panel. It is closed again below so that it does not cover the
        // chips.
        QVERIFY(kelmtest::tap(materials->emptyState()->actionButton()));
        QVERIFY(materials->drawerOpen());
        materials->closeDrawer();

        // A group taken with a category of no material: the empty state offers a material.
        const QString group = catalogue().addGroup(u"Сав"_s);
        // Added while the page is open, so the page knows nothing of it until it is refreshed.
        const QString category = catalogue().addCategory(group, u"Аяга таваг"_s);
        catalogue().takeGroup(fresh, group, {category});
        MyIconButton *refresh = barButton(materials, texts.at(2));
        QVERIFY(refresh);
        QVERIFY(kelmtest::tap(refresh));
        QTRY_VERIFY_WITH_TIMEOUT(stockChip(materials, u"Сав"_s), peerTimeout);
        // With a group to choose the first empty text goes. It comes back, with another action,
        // once a category without materials is chosen.
        QVERIFY(!materials->emptyState()->isVisible());
        QVERIFY(kelmtest::tap(stockChip(materials, u"Сав"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(stockChip(materials, u"Аяга таваг"_s), peerTimeout);
        QVERIFY(kelmtest::tap(stockChip(materials, u"Аяга таваг"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(materials->emptyState()->isVisible(), peerTimeout);
        // Now the action offers a material and no longer the groups, since the group is there and
        // the category is what lacks something.
        QCOMPARE(materials->emptyState()->actionButton()->text().toLower(), texts.at(3));
        QVERIFY(kelmtest::tap(materials->emptyState()->actionButton()));
        QTRY_VERIFY_WITH_TIMEOUT(window()->findChild<MaterialBottomModal *>(), peerTimeout);
    }

    // The icons of a document and of a material's movements are named in the interface language.
    void documentNamesFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("names");  // add a material, choose a variant
        QTest::newRow("mn") << u"mn"_s << QStringList{u"Материал нэмэх"_s, u"Хувилбар сонгох"_s};
        QTest::newRow("en") << u"en"_s << QStringList{u"Add a material"_s, u"Choose a variant"_s};
    }

    void documentNamesFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, names);
        // In place before the pages are made, as their names are set from the language in force.
        const kelmtest::LanguageScope inLanguage(language);
        InvoicePage *document = openNewDocument(InvoiceType::purchase);
        QVERIFY(document);
        QVERIFY(barButton(document, names.at(0)));
        // The second material served is the cup, which has variants to choose from.
        const IMaterial material = IMaterial::fromListJson(catalogue().materialsOf(inventory.masterId)).value().at(1);
        auto *movements = new InvoiceItemDetailDialog(material, std::nullopt, *holder);
        detached(navigator().pushDialog(movements), &navigator());
        // Read through the accessible name, because the button shows an icon and no text.
        QCOMPARE(movements->variantButton()->accessibleName(), names.at(1));
    }

    // The rows are painted: a tap on a quantity opens the one field, which writes into the
    // line as it is typed and goes on Enter or when focus leaves, the row then showing what was
    // typed. A screen reader reads each row as a list item with its name, difference and
    // values, and opens its quantity as a tap does; a stored count opens none.
    void paintedRows()
    {
        // Three hand-made lines with the same balance of 10 and no count, so each difference below
        // is simply 10 minus what is typed.
        IInventory sheet;
        sheet.branchId = inventory.branchId;
        QList<IInventoryItem> items;
        for (int i = 0; i < 3; ++i) {
            IInventoryItem item;
            item.materialId = u"mat-%1"_s.arg(i);
            item.name = u"Материал %1"_s.arg(i);
            item.measure = IMeasureType::kilogram;
            item.size = 1;
            item.balance = 10;
            items << item;
        }
        sheet.items = items;
        auto *page = new BalancePage(master(), true, sheet, *holder);
        detached(navigator().push(page), &navigator());
        StockLinesView *view = page->linesView();
        QTRY_VERIFY_WITH_TIMEOUT(view->isVisible() && !view->rowsInView().isEmpty(), peerTimeout);
        // The field closes when it loses the focus, and focus events need an active window.
        QVERIFY(QTest::qWaitForWindowActive(window()));
        QCOMPARE(page->mode(), BalancePage::Mode::newCount);
        QCOMPARE(view->partText(0, Part::qty), QString());
        // In a count the price's place shows the balance. It is there to compare with and cannot
        // be edited.
        QCOMPARE(view->partText(0, Part::price), u"10.0"_s);
        QVERIFY(!view->isEditable(0, Part::price));

        typeQty(view, 0, u"8"_s);
        // Guarded, since closing the field deletes the widget a little later: editor() is empty at
        // once, while the widget itself is waited for.
        const QPointer<MyTextField> first = view->editor();
        QTest::keyClick(first, Qt::Key_Return);
        QVERIFY(!view->editor());
        QTRY_VERIFY_WITH_TIMEOUT(!first, peerTimeout);
        QCOMPARE(page->linesModel()->lines().at(0)->qty, 8.0);
        QCOMPARE(view->partText(0, Part::qty), u"8.0"_s);
        // 10 expected and 8 counted leaves +2.
        QCOMPARE(view->partText(0, Part::difference), u"(+2.0)"_s);
        // Another row's field takes over; the row left keeps what was typed.
        typeQty(view, 1, u"12"_s);
        typeQty(view, 2, u"3"_s);
        QCOMPARE(view->editorRow(), 2);
        QCOMPARE(view->partText(1, Part::difference), u"(-2.0)"_s);
        // The row that was left keeps its 12, and its difference is 10 - 12 = -2, although Enter
        // was not pressed.
        QCOMPARE(page->linesModel()->lines().at(1)->qty, 12.0);
        // Moves the focus out of the view altogether, the other way for a field to close.
        page->noteField()->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(!view->editor(), peerTimeout);
        QCOMPARE(page->linesModel()->lines().at(2)->qty, 3.0);
        // 10 - 3 = +7, kept from a field that was closed by losing the focus.
        QCOMPARE(view->partText(2, Part::difference), u"(+7.0)"_s);

        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(view);
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        QList<QAccessibleInterface *> rows = accessibleRows(view);
        QCOMPARE(rows.size(), 3);
        // The name joins the material with its difference, so a reader hears the result of the
        // count first.
        QCOMPARE(rows.at(0)->text(QAccessible::Name), u"Материал 0 (+2.0)"_s);
        QCOMPARE(rows.at(1)->text(QAccessible::Name), u"Материал 1 (-2.0)"_s);
        // The unit, balance and quantity follow in the description, with the same decimals as the
        // painted texts.
        QCOMPARE(rows.at(0)->text(QAccessible::Description), u"Хэмжих нэгж: кг, Үлдэгдэл: 10.0, тоо хэмжээ: 8.0"_s);
        QCOMPARE(rows.at(0)->parent(), list);
        QVERIFY(!rows.at(0)->state().invisible);
        QVERIFY(!rows.at(0)->state().readOnly);
        // Neighbouring rows are neighbouring children, so a reader walks them in the order shown.
        QCOMPARE(list->indexOfChild(rows.at(1)), list->indexOfChild(rows.at(0)) + 1);
        // The painted texts are parts of the list where they are drawn.
        QStringList texts;
        for (int i = 0; i < list->childCount(); ++i) {
            if (list->child(i)->role() == QAccessible::StaticText) {
                texts << list->child(i)->text(QAccessible::Name);
                // Accessible rectangles are in screen coordinates, so the corner is mapped back to
                // the view before checking that the text lies within it.
                QVERIFY(view->rect().contains(QRect(view->mapFromGlobal(list->child(i)->rect().topLeft()), list->child(i)->rect().size())));
            }
        }
        QVERIFY(texts.contains(u"(+2.0)"_s));
        QVERIFY(texts.contains(u"12.0"_s));
        QAccessibleActionInterface *actions = rows.at(2)->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
        // Does through the accessible action what a tap on the quantity does: the field opens at
        // that row.
        actions->doAction(QAccessibleActionInterface::setFocusAction());
        QCOMPARE(view->editorRow(), 2);

        // Stored: the rows read the stored values and open no field, by touch or by a reader.
        QVERIFY(kelmtest::tap(page->bottomButton()));
        QTRY_COMPARE_WITH_TIMEOUT(page->mode(), BalancePage::Mode::storedCount, peerTimeout);
        QVERIFY(!view->editor());
        // Asked for again, because storing replaces what the rows show and the earlier interfaces
        // may no longer stand for them.
        rows = accessibleRows(view);
        QCOMPARE(rows.size(), 3);
        for (int row = 0; row < 3; ++row) {
            QVERIFY(rows.at(row)->state().readOnly);
            QVERIFY(!rows.at(row)->actionInterface()->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
            // Carried out although it is not offered, since a reader might still ask for it; no
            // field may open.
            rows.at(row)->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
            tapPart(view, row, Part::qty);
            QVERIFY(!view->editor());
        }
        QCOMPARE(view->partText(1, Part::qty), u"12.0"_s);
    }

    // The catalogue's search mode follows a tapped material: its movements open at once on its
    // first variant, even for a material without variants.
    void searchOpensMovements_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("size");
        // Flour has no variant, so the query has an empty colour and the size of 1 that such lines
        // use.
        QTest::newRow("no variants") << 0 << QString() << u"1.0"_s;
        // The cup opens on its first variant, the white one of 250, without asking for one.
        QTest::newRow("pieces") << 1 << u"цагаан"_s << u"250.0"_s;
    }

    void searchOpensMovements()
    {
        QFETCH(int, row);
        QFETCH(QString, colour);
        QFETCH(QString, size);
        MaterialsPageOptions options;
        // Search mode turns a tap on a material into a look at its movements, where the pick
        // dialog would add a line.
        options.isSearch = true;
        options.inventory = holder.get();
        auto *page = new MaterialsPage(master(), options);
        detached(navigator().push(page), &navigator());
        QTRY_VERIFY_WITH_TIMEOUT(stockChip(page, u"Хүнс"_s), peerTimeout);
        QVERIFY(kelmtest::tap(stockChip(page, u"Хүнс"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(stockChip(page, u"Гурил"_s), peerTimeout);
        QVERIFY(kelmtest::tap(stockChip(page, u"Гурил"_s)));
        QTRY_COMPARE_WITH_TIMEOUT(page->materialsView()->rowsModel()->rowCount(), 2, peerTimeout);
        // Clears the catalogue's loading from the log, so that the movement request is the one
        // counted.
        service().forgetRequests();
        tapCard(page->materialsView(), row);
        QTRY_VERIFY_WITH_TIMEOUT(window()->findChild<InvoiceItemDetailDialog *>(), peerTimeout);
        // One request and not two: the dialog does not load first without a variant and then again
        // with it.
        QTRY_COMPARE_WITH_TIMEOUT(service().requests("GET", u"Invoice/item/detail"_s).size(), 1, peerTimeout);
        const kelmtest::RecordedRequest asked = service().requests("GET", u"Invoice/item/detail"_s).first();
        QCOMPARE(asked.queryValue(u"materialId"_s), row == 0 ? flour : cup);
        QCOMPARE(asked.queryValue(u"branchId"_s), inventory.branchId);
        QCOMPARE(asked.queryValue(u"color"_s), colour);
        QCOMPARE(asked.queryValue(u"size"_s), size);
    }

    // The chips bring a kind to the top without a request; a branch or a variant loads again
    // with its own query.
    void movements()
    {
        kelmtest::FakeInventoryStock &stock = inventory.service->stock();
        // An hour back, with the sale and the loss one and two minutes later, so the three have
        // different times and none lies in the future.
        const QDateTime morning = QDateTime::currentDateTime().addSecs(-3600);
        // White and 250, the cup's first variant, so the dialog's opening query finds these lines
        // without a choice being made.
        const QJsonObject small{{u"materialId"_s, cup}, {u"materialName"_s, u"Аяга"_s}, {u"measure"_s, 4},
                                {u"qty"_s, 5.0},     {u"price"_s, 0.0},          {u"size"_s, 250.0},
                                {u"color"_s, u"цагаан"_s}};
        stock.addInvoice(inventory.masterId, inventory.branchId, InvoiceType::purchase, {small}, morning);
        stock.addInvoice(inventory.masterId, inventory.branchId, InvoiceType::sale, {small}, morning.addSecs(60));
        stock.addInvoice(inventory.masterId, inventory.branchId, InvoiceType::loss, {small}, morning.addSecs(120));
        const IMaterial material = IMaterial::fromListJson(catalogue().materialsOf(inventory.masterId)).value().at(1);
        QCOMPARE(material.oid, cup);
        auto *dialog = new InvoiceItemDetailDialog(material, std::nullopt, *holder);
        detached(navigator().pushDialog(dialog), &navigator());
        QTRY_COMPARE_WITH_TIMEOUT(dialog->rowsModel()->rowCount(), 3, peerTimeout);
        new QAbstractItemModelTester(dialog->rowsModel(), QAbstractItemModelTester::FailureReportingMode::QtTest, dialog);
        QList<kelmtest::RecordedRequest> asked = service().requests("GET", u"Invoice/item/detail"_s);
        // The first load already names the variant, as the two values below show.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().queryValue(u"color"_s), u"цагаан"_s);
        QCOMPARE(asked.first().queryValue(u"size"_s), u"250.0"_s);
        // The purchase leads until a chip is touched.
        QCOMPARE(dialog->lines().first().type, InvoiceType::purchase);

        // The chip changes the order and takes nothing out: the kind touched comes first.
        QVERIFY(kelmtest::tap(dialog->kindChip(InvoiceType::loss)));
        QCOMPARE(dialog->lines().first().type, InvoiceType::loss);
        QVERIFY(kelmtest::tap(dialog->kindChip(InvoiceType::sale)));
        QCOMPARE(dialog->lines().first().type, InvoiceType::sale);
        // The model shown on screen follows the same order as the dialog's lines.
        QCOMPARE(dialog->rowsModel()->record(0).type, InvoiceType::sale);
        // Still the one request from opening: reordering works on the lines already loaded.
        QCOMPARE(service().requests("GET", u"Invoice/item/detail"_s).size(), 1);

        chooseBranch(dialog->branchButton(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(service().requests("GET", u"Invoice/item/detail"_s).size(), 2, peerTimeout);
        QCOMPARE(service().requests("GET", u"Invoice/item/detail"_s).last().queryValue(u"branchId"_s), secondBranch);
        // The second branch has no movements, so the rows of the first must go and not stay on
        // show.
        QTRY_COMPARE_WITH_TIMEOUT(dialog->rowsModel()->rowCount(), 0, peerTimeout);
        // The choice is made in the shared provider, so other pages will see the new branch as
        // well.
        QCOMPARE(holder->branch()->id(), secondBranch);

        detached(dialog->chooseVariant(), dialog);
        // Row 2 is the red variant of 500.
        chooseInSheet({2});
        QTRY_COMPARE_WITH_TIMEOUT(service().requests("GET", u"Invoice/item/detail"_s).size(), 3, peerTimeout);
        const kelmtest::RecordedRequest last = service().requests("GET", u"Invoice/item/detail"_s).last();
        QCOMPARE(last.queryValue(u"color"_s), u"улаан"_s);
        QCOMPARE(last.queryValue(u"size"_s), u"500.0"_s);
        // The branch and then the variant changed, but the material asked about is still the cup.
        QCOMPARE(last.queryValue(u"materialId"_s), cup);
    }
};

// Registers the class with the test runner; the moc include below belongs to its Q_OBJECT.
KELM_TEST(TestStockScreens)
#include "tst_stockScreens.moc"

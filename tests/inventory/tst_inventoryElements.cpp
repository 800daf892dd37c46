// The inventory screens' shared elements: the radio-list sheet and the branch filter on it,
// and the small texts the dropdown and the date header show.

#include "components/buttons/nextButton.h"
#include "components/lists/cardDelegate.h"
#include "components/modals/sheetFractions.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "inventory/inventoryProvider.h"
#include "support/screenFixture.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/inventory/widgets/chooseBranchButton.h"
#include "widgets/inventory/widgets/chooseRadioButtonModal.h"
#include "widgets/inventory/widgets/customDropDownWidget.h"
#include "widgets/inventory/widgets/iDateRangeSliver.h"

#include <QTest>

using namespace Qt::StringLiterals;
using radioChoice::RadioItem;
using kelmtest::peerTimeout;

namespace {

// Shows the radio-list sheet and the branch filter in a real window, works them by taps and checks
// what comes back. ask() runs the sheet as a coroutine and leaves its result in answered, which
// the test polls. rows() finds the list on the navigator's top page and so also tells whether a
// sheet is open. init() opens a window and clears answered before each test, cleanup() closes the
// window; the sheet's size and the shown texts are checked by plain calls.
IBranch elementBranch(const QString &oid, const QString &name)
{
    IBranch made;
    made.oid = oid;
    made.name = name;
    return made;
}

}  // namespace

class TestInventoryElements : public QObject {
    Q_OBJECT

    kelmtest::ScreenFixture world;
    // Two layers: the outer one is empty until the sheet has closed, the inner one is empty when
    // it closed without a choice.
    std::optional<std::optional<QString>> answered;

    Navigator &navigator() const { return *world.navigator; }

    // The parameters are taken by value because the coroutine lives on after the caller's
    // statement, when temporaries passed by reference would be gone.
    QCoro::Task<void> ask(QList<RadioItem> items, std::optional<QString> selected)
    {
        const QString title = u"Салбар сонгох"_s;
        answered = co_await radioChoice::chooseRadioButtonModal(items, selected, title);
    }

    // Null both when there is no page and when the top page has no card list, so tests can poll it
    // for a sheet that opens or closes.
    CardListView *rows() const { return navigator().top() ? navigator().top()->findChild<CardListView *>() : nullptr; }

    void tapRow(int row)
    {
        CardListView *view = rows();
        // A failed check leaves only this helper; the calling test goes on with its next line.
        QVERIFY(view);
        QVERIFY(kelmtest::tapCard(view, view->model()->index(row, 0)));
    }

    void pressDone()
    {
        auto *done = navigator().top()->findChild<NextButton *>(u"btn-radio-done"_s);
        QVERIFY(done);
        QVERIFY(kelmtest::tap(done));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(world.ready()); }

    void init()
    {
        QVERIFY(world.openWindow(QSize(800, 1000)));
        answered.reset();
    }

    void cleanup() { world.closeWindow(); }

    void sheetSize_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<qreal>("share");
        QTest::newRow("3 items") << 3 << 0.485;
        // Twenty rows need more room than allowed, so the share stops at the limit of 0.9 that
        // sheetSize() passes in.
        QTest::newRow("20 items") << 20 << 0.9;
    }

    void sheetSize()
    {
        QFETCH(int, items);
        QFETCH(qreal, share);
        const SheetSize size = listSheetSize(radioChoice::rowHeight, items,
                                             radioChoice::headerRoom, 800, 0.9);
        QCOMPARE(size.initial, share);
        QCOMPARE(size.max, share);
        // The smallest size is two thirds of the opening one: 0.9 gives 0.6.
        QCOMPARE(size.min, share * 2 / 3);
    }

    void choice_data()
    {
        QTest::addColumn<int>("tapped");  // -1: none
        QTest::addColumn<bool>("done");
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::newRow("done unchanged") << -1 << true << std::optional(u"b-1"_s);
        QTest::newRow("tap then done") << 1 << true << std::optional(u"b-2"_s);
        // The tap alone decides nothing: closed without the done button, the sheet gives no answer
        // at all, not even the branch selected at the start.
        QTest::newRow("dismissed") << 1 << false << std::optional<QString>();
    }

    void choice()
    {
        QFETCH(int, tapped);
        QFETCH(bool, done);
        QFETCH(std::optional<QString>, expected);
        detached(ask({{u"b-1"_s, u"Төв"_s}, {u"b-2"_s, u"Зах"_s}}, u"b-1"_s), &navigator());
        QTRY_VERIFY_WITH_TIMEOUT(rows(), peerTimeout);
        if (tapped >= 0) {
            tapRow(tapped);
        }
        if (done) {
            pressDone();
        } else {
            navigator().pop();
        }
        // Waits on the outer optional, which is also set after a dismissal; waiting for a chosen
        // value would time out in that row.
        QTRY_VERIFY_WITH_TIMEOUT(answered.has_value(), peerTimeout);
        QCOMPARE(*answered, expected);
    }

    void branchFilter()
    {
        InventoryProvider inventory;
        int changes = 0;
        const ChooseBranchButton::OnChange counted = [&changes](IBranch) -> QCoro::Task<void> {
            ++changes;
            co_return;
        };
        auto *button = new ChooseBranchButton({elementBranch(u"b-1"_s, u"Төв"_s), elementBranch(u"b-2"_s, u"Зах"_s)}, std::nullopt,
                                              inventory, counted, world.window.get());
        // No branch chosen yet: the one picked becomes the provider's.
        detached(button->choose(), button);
        QTRY_VERIFY_WITH_TIMEOUT(rows(), peerTimeout);
        tapRow(1);
        pressDone();
        QTRY_COMPARE_WITH_TIMEOUT(changes, 1, peerTimeout);
        QCOMPARE(inventory.branch()->id(), u"b-2"_s);
        // The same branch again changes nothing.
        detached(button->choose(), button);
        QTRY_VERIFY_WITH_TIMEOUT(rows(), peerTimeout);
        // Done without a tap confirms the branch the sheet opened with, which is now b-2.
        pressDone();
        // The sheet being gone is the sign to go by here, since no change is expected that could
        // be waited for.
        QTRY_VERIFY_WITH_TIMEOUT(!rows(), peerTimeout);
        QCOMPARE(changes, 1);
        QCOMPARE(inventory.branch()->id(), u"b-2"_s);
        // The parent window closes only in cleanup(), after the local provider given to this
        // button has been destroyed, so the button is deleted first.
        delete button;
    }

    void shownTexts()
    {
        // Only the part after the dot is shown; a name without a dot, as on the next line, stays
        // whole.
        QCOMPARE(CustomDropdownField::shownName(u"PermissionType.admin"_s), u"admin"_s);
        QCOMPARE(CustomDropdownField::shownName(u"kilogram"_s), u"kilogram"_s);
        // Month and day carry no leading zero, and a missing date gives an empty text.
        QCOMPARE(IDateRangeSliver::dateText(QDate(2024, 5, 1)), u"2024-5-1"_s);
        QCOMPARE(IDateRangeSliver::dateText(std::nullopt), QString());
    }
};

KELM_TEST(TestInventoryElements)
#include "tst_inventoryElements.moc"

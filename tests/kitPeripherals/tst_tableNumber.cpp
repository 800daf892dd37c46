// The table number sheet in its three modes and the return history of a sale.

#include "components/buttons/nextButton.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/modals/listSheet.h"
#include "components/modals/returnItemDetail.h"
#include "components/modals/saleNoChange.h"
#include "components/textfields/calculatorTextField.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/myText.h"
#include "kit/kitTestSupport.h"
#include "sheets/sheetsTestSupport.h"
#include "kitPeripheralsSupport.h"
#include "support/onlyRequest.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>

using kelmtest::FakeResponse;
using kittest::watch;
using namespace Qt::StringLiterals;

namespace {

// Finds the number field inside the sheet's calculator row. Null when the sheet has no such row,
// which callers check or take for granted from the sheet they opened.
MyTextField *tableField(QWidget *sheet)
{
    auto *row = sheet->findChild<CalculatorTextField *>();
    return row ? row->field() : nullptr;
}

// Closes the information dialog on top with its only button; its note is returned.
QString closeInfoDialog(Navigator *navigator)
{
    auto *dialog = qobject_cast<MyAlertDialog *>(navigator->top());
    // Anything else on top gives an empty note, which matches neither message expected in
    // storing(), so a missing dialog fails the comparison there.
    if (!dialog) {
        return QString();
    }
    // Read before the tap, since the dialog may be gone once its button has been pressed.
    const QString note = dialog->spokenName();
    if (!kelmtest::tap(dialog->findChildren<QAbstractButton *>().last())) {
        return QString();
    }
    return note;
}

// The quantity and the total are fixed, and only the name and the date vary. The total is for the
// whole row: returnHistoryRows() expects "2ш | 15,000₮", not twice that amount.
MemberSaleItem returnItem(const QString &name, const QDateTime &date)
{
    MemberSaleItem item;
    item.itemName = name;
    item.date = date;
    item.qty = 2;
    item.priceTotal = 15000;
    return item;
}

}  // namespace

// Each test opens its sheet in a window of its own and reads the outcome from three places: the
// watched answer, the top of the navigator and the requests the office received. The office is
// shared, so init() empties it before every test, and a test that expects a request registers the
// route itself.
class TestTableNumber : public QObject {
    Q_OBJECT

    kelmtest::FakeBackOffice office;

private Q_SLOTS:
    void initTestCase() { QVERIFY(kitperipherals::useOffice(office)); }
    void cleanupTestCase() { Config::install(kelmtest::loopbackConfig()); }
    void init() { office.reset(); }

    // Each row turns on exactly one of the two flags. The third mode, with neither flag, is the
    // one storing() covers.
    void returningModes_data()
    {
        QTest::addColumn<bool>("changeTable");
        QTest::addColumn<bool>("onlyReturn");
        QTest::newRow("moving a sale") << true << false;
        QTest::newRow("combining sales") << false << true;
    }

    // The number comes back to the table board, which sends the move itself.
    void returningModes()
    {
        QFETCH(bool, changeTable);
        QFETCH(bool, onlyReturn);
        auto window = sheetstest::rootWindow(QSize(800, 900));
        QVERIFY(window->exposed);
        auto answer = watch(saleNoChange(u"4"_s, u"s-1"_s, {.changeTable = changeTable, .onlyReturn = onlyReturn}));
        QWidget *sheet = window->navigator->top();
        MyTextField *field = tableField(sheet);
        QVERIFY(field);
        QCOMPARE(field->text(), u"4"_s);
        auto *save = sheet->findChild<NextButton *>();
        // The sheet opens with the present number, "4". When combining sales that number can be
        // confirmed at once, but a move needs another number first, so its button starts inactive.
        QCOMPARE(save->isActive(), onlyReturn);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, u"127"_s);
        // The field takes two digits at most: the "7" of "127" is dropped and "12" remains.
        QCOMPARE(field->text(), u"12"_s);
        QVERIFY(save->isActive());
        QVERIFY(kelmtest::tap(save));
        QTRY_VERIFY_WITH_TIMEOUT(answer->done, kelmtest::peerTimeout);
        QCOMPARE(answer->value, QVariant(u"12"_s));
        // The office is left to settle before its requests are counted, so that one sent late
        // would still be seen.
        QVERIFY(office.settle());
        QVERIFY(office.requests().isEmpty());
    }

    void emptyEntryDisablesSave()
    {
        auto window = sheetstest::rootWindow(QSize(800, 900));
        QVERIFY(window->exposed);
        // This mode is chosen because its button is active from the start, as returningModes()
        // shows. The inactive state after Backspace can then only come from the empty entry.
        watch(saleNoChange(u"4"_s, u"s-1"_s, {.onlyReturn = true}));
        QWidget *sheet = window->navigator->top();
        MyTextField *field = tableField(sheet);
        auto *save = sheet->findChild<NextButton *>();
        field->setFocus();
        // Puts the cursor behind the "4" without selecting anything, so that a single Backspace
        // empties the field.
        field->end(false);
        QTest::keyClick(field, Qt::Key_Backspace);
        QVERIFY(!save->isActive());
        QTest::keyClicks(field, u"9"_s);
        QVERIFY(save->isActive());
    }

    // The sheet opens tall enough for its row and its button: nothing to scroll to.
    void theSheetHoldsItsRows()
    {
        auto window = sheetstest::rootWindow(QSize(800, 900));
        QVERIFY(window->exposed);
        watch(saleNoChange(u"4"_s, u"s-1"_s));
        QWidget *sheet = window->navigator->top();
        auto *save = sheet->findChild<NextButton *>();
        // Position and size mean nothing until the sheet has been laid out, so the checks wait for
        // a button with a height.
        QTRY_VERIFY_WITH_TIMEOUT(save->isVisible() && save->height() > 0, kelmtest::peerTimeout);
        // The button's rectangle is moved into the sheet's coordinates, since it may sit several
        // widgets deep. On failure the message gives its bottom edge against the sheet's height.
        const QRect inSheet(save->mapTo(sheet, QPoint()), save->size());
        QVERIFY2(sheet->rect().contains(inSheet), qPrintable(u"%1 in %2"_s.arg(inSheet.bottom()).arg(sheet->height())));
        // A scroll bar whose maximum is 0 has no distance to travel, so all the content fits.
        QCOMPARE(sheet->findChild<QScrollArea *>()->verticalScrollBar()->maximum(), 0);
    }

    // Both rows send the same request; only the office's reply differs, and with it the message
    // and what happens to the sheet.
    void storing_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("stored") << true;
        QTest::newRow("refused") << false;
    }

    // The sheet stores the number itself: "refresh" after the success message, open after a
    // refusal with the number still typed.
    void storing()
    {
        QFETCH(bool, accepted);
        office.on("GET", u"member/sale/update/tableNo"_s,
                  accepted ? FakeResponse::envelope() : FakeResponse::error(u"Ширээ олдсонгүй"_s));
        auto window = sheetstest::rootWindow(QSize(800, 900));
        QVERIFY(window->exposed);
        auto answer = watch(saleNoChange(u"4"_s, u"s-1"_s));
        QWidget *sheet = window->navigator->top();
        MyTextField *field = tableField(sheet);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, u"7"_s);
        QVERIFY(kelmtest::tap(sheet->findChild<NextButton *>()));
        // A dialog comes up for either reply, so this wait serves both rows.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MyAlertDialog *>(window->navigator->top()), kelmtest::peerTimeout);
        kelmtest::verifyOnlyRequest(office, "GET", u"member/sale/update/tableNo"_s, "id=s-1&tableNo=7", {});
        // Even a successful save does not answer yet: the sheet waits until the message has been
        // closed.
        QVERIFY(!answer->done);
        QCOMPARE(closeInfoDialog(window->navigator), accepted ? u"Амжилттай"_s : u"Ширээ олдсонгүй"_s);
        if (accepted) {
            QTRY_VERIFY_WITH_TIMEOUT(answer->done, kelmtest::peerTimeout);
            QCOMPARE(answer->value, QVariant(u"refresh"_s));
        } else {
            // After the refusal is closed the same sheet must be on top again, with the "7" kept
            // and the answer still open, so the user can correct the number and save again.
            QTRY_COMPARE_WITH_TIMEOUT(window->navigator->top(), sheet, kelmtest::peerTimeout);
            QCOMPARE(field->text(), u"7"_s);
            QVERIFY(!answer->done);
        }
    }

    // Oldest first, each row with its date and "qty ш | total ₮".
    void returnHistoryRows()
    {
        auto window = sheetstest::rootWindow(QSize(800, 900));
        const QDateTime first(QDate(2025, 3, 5), QTime(9, 30));
        // The rows are handed over newest first, 7 March before 5 March, so the order checked
        // below can only come from the sheet's own sorting. The sheet is built directly and owned
        // here instead of being opened through the navigator.
        std::unique_ptr<ListSheet> sheet(returnItemDetailSheet(
            {returnItem(u"Бууз"_s, first.addDays(2)), returnItem(u"Цай"_s, first)}));
        const QList<DefaultTile *> rows = sheet->findChildren<DefaultTile *>();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0)->text(), u"Цай"_s);
        QCOMPARE(rows.at(0)->subTitleText()->text(), u"2025-03-05 09:30"_s);
        QCOMPARE(rows.at(1)->text(), u"Бууз"_s);
        QStringList trailing;
        // Collects every text in the row, so the check does not depend on which label holds the
        // amount, and a failure can list what was there.
        for (MyText *text : rows.at(0)->findChildren<MyText *>()) {
            trailing.append(text->text());
        }
        QVERIFY2(trailing.contains(u"2ш | 15,000₮"_s), qPrintable(trailing.join(u'|')));
    }

    // One return opens as tall as eight would.
    void returnHistoryHeight()
    {
        auto window = sheetstest::rootWindow(QSize(800, 900));
        QVERIFY(window->exposed);
        watch(returnItemDetail({returnItem(u"Цай"_s, QDateTime::currentDateTime())}));
        QWidget *one = window->navigator->top();
        QTRY_VERIFY_WITH_TIMEOUT(one->height() > 0, kelmtest::peerTimeout);
        // Kept as a number, because the first sheet is popped before the second one is measured.
        const int height = one->height();
        // The row's value has room beside its title.
        auto *value = one->findChild<TileTrailingText *>();
        // A value at least as wide as its size hint has room for its full text.
        QTRY_VERIFY_WITH_TIMEOUT(value->width() >= value->sizeHint().width(), kelmtest::peerTimeout);
        window->navigator->pop();
        QList<MemberSaleItem> eight;
        for (int i = 0; i < 8; ++i) {
            eight.append(returnItem(u"Цай"_s, QDateTime::currentDateTime()));
        }
        watch(returnItemDetail(eight));
        // The old pointer is only compared here, never followed, since the popped sheet may
        // already be destroyed.
        QTRY_VERIFY_WITH_TIMEOUT(window->navigator->top() != one, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(window->navigator->top()->height(), height, kelmtest::peerTimeout);
        // Eight rows of 60, the header's 70 and a margin of 16, in a window of 900.
        QCOMPARE(height, 8 * 60 + 70 + 16);
    }
};

KELM_TEST(TestTableNumber)
#include "tst_tableNumber.moc"

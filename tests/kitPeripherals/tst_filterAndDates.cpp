// The group/category filter of the product lists and the start/end chooser of a sales download
// with its day dialog.

#include "components/buttons/nextButton.h"
#include "components/modals/chooseStartEndDate.h"
#include "components/modals/groupCategoryFilterModal.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "core/clock.h"
#include "kit/kitTestSupport.h"
#include "sheets/sheetsTestSupport.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"
#include "components/dialogs/dateDialog.h"
#include "components/dialogs/myCustomDate.h"

#include <QAbstractButton>
#include <QPointer>
#include <QPushButton>

using kittest::watch;
using namespace Qt::StringLiterals;

// Lets the optional travel through the test data columns, which hold their values as QVariant. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Builds a product from the three values the filter looks at. A null groupId stands for a product
// without a group.
Product filterProduct(const QString &groupId, const QString &groupName, const QString &category)
{
    Product product;
    // isNull and not isEmpty: an empty but non-null string would be kept as an id.
    product.groupId = groupId.isNull() ? std::nullopt : std::optional<QString>(groupId);
    product.groupName = groupName;
    product.categoryName = category;
    return product;
}

// Drinks (g1) with Hot and Cold, Food (g2) with Hot and a product without a category name.
QList<Product> filterProducts()
{
    // The order counts, since the filter lists names as they first occur: Hot, Cold, the empty
    // name, Side. Hot stands under two groups to show that it is listed once.
    return {filterProduct(u"g1"_s, u"Drinks"_s, u"Hot"_s), filterProduct(u"g1"_s, u"Drinks"_s, u"Cold"_s),
            filterProduct(u"g2"_s, u"Food"_s, u"Hot"_s), filterProduct(u"g2"_s, u"Food"_s, QString()),
            // No group id: no category; an empty group name: no group chip.
            filterProduct(QString(), u"Loose"_s, u"Stray"_s), filterProduct(u"g3"_s, QString(), u"Side"_s)};
}

// Finds a group or category chip by its exact text, or gives null. Asking for checkable buttons
// leaves out the sheet's plain ones, such as "done" and "delete".
QAbstractButton *chip(QWidget *sheet, const QString &text)
{
    for (QAbstractButton *button : sheet->findChildren<QAbstractButton *>()) {
        if (button->isCheckable() && button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

// The chips in the order the sheet holds them, with a star behind a marked one, so that one
// comparison covers order, texts and marks: "Food*" is Food, chosen.
QStringList chipTexts(QWidget *sheet)
{
    QStringList texts;
    for (QAbstractButton *button : sheet->findChildren<QAbstractButton *>()) {
        if (button->isCheckable()) {
            texts.append(button->text() + (button->isChecked() ? u"*"_s : QString()));
        }
    }
    return texts;
}

// Presses a chip and returns when the old chip is gone. After that the next lookup finds the new
// chips and not one about to be deleted.
void tapChip(QWidget *sheet, const QString &text)
{
    // QPointer turns null when the button is destroyed, which is what the wait below looks for; a
    // plain pointer would dangle.
    QPointer<QAbstractButton> button = chip(sheet, text);
    QVERIFY2(button, qPrintable(text));
    QTest::mouseClick(button, Qt::LeftButton);
    // The sheet draws its chips anew.
    QTRY_VERIFY_WITH_TIMEOUT(!button, kelmtest::peerTimeout);
}

// Row 0 is the start and row 1 the end. value() gives null for a row that does not exist, where
// at() would assert.
DefaultTile *periodRow(QWidget *sheet, int index)
{
    return sheet->findChildren<DefaultTile *>().value(index);
}

}  // namespace

// The filter is tested first by itself and then through its sheet, the chooser through its day
// dialog, and the calendar of that dialog alone. The date tests fix the time through Clock before
// they build a widget, since the widgets take today from it.
class TestFilterAndDates : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The clock source is shared by the whole program, so a day fixed by one test must not reach
    // the next.
    void cleanup() { Clock::setSource({}); }

    void categoriesOfAGroup_data()
    {
        QTest::addColumn<std::optional<QString>>("group");
        QTest::addColumn<QStringList>("categories");
        // Stray is missing because its product has no group id; Side is there although its group
        // has no name.
        QTest::newRow("no group") << std::optional<QString>() << QStringList{u"Hot"_s, u"Cold"_s, u""_s, u"Side"_s};
        QTest::newRow("Drinks") << std::optional<QString>(u"Drinks"_s) << QStringList{u"Hot"_s, u"Cold"_s};
        QTest::newRow("Food") << std::optional<QString>(u"Food"_s) << QStringList{u"Hot"_s, u""_s};
        // A group that the products do not have filters nothing, as if none were chosen.
        QTest::newRow("a group not offered") << std::optional<QString>(u"Gone"_s)
                                             << QStringList{u"Hot"_s, u"Cold"_s, u""_s, u"Side"_s};
    }

    void categoriesOfAGroup()
    {
        QFETCH(std::optional<QString>, group);
        QFETCH(QStringList, categories);
        // The pair is group first, then category.
        const GroupCategoryFilter filter(filterProducts(), {group, std::nullopt});
        // The chosen group does not narrow the groups. Drinks appears once for its two products;
        // Loose, which has no id, and the nameless g3 are left out.
        QCOMPARE(filter.groups(), (QStringList{u"Drinks"_s, u"Food"_s}));
        QCOMPARE(filter.categories(), categories);
    }

    // Opened with Food and Cold: Cold is not Food's, so nothing is marked and it is not answered.
    void staleCategoryIsCleared()
    {
        auto window = sheetstest::rootWindow(QSize(800, 900));
        QVERIFY(window->exposed);
        // The arguments run category first, then group, the reverse of GroupCategoryChoice. Both
        // are optional strings, so a swap would compile.
        auto answer = watch(showGroupCategoryFilterModal(nullptr, u"Cold"_s, u"Food"_s, filterProducts()));
        QWidget *sheet = window->navigator->top();
        // Food's two categories, with no star on either. The empty category name is shown as
        // "Ангилалгүй".
        QCOMPARE(chipTexts(sheet), (QStringList{u"Drinks"_s, u"Food*"_s, u"Hot"_s, u"Ангилалгүй"_s}));
        QTest::mouseClick(sheet->findChild<NextButton *>(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(answer->done, kelmtest::peerTimeout);
        QVERIFY(answer->value == (GroupCategoryChoice{u"Food"_s, std::nullopt}));
    }

    void choosingChips_data()
    {
        // The chips are pressed in this order, and "delete", where asked for, comes after them and
        // before "done".
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<bool>("deleteFirst");
        QTest::addColumn<std::optional<QString>>("group");
        QTest::addColumn<std::optional<QString>>("category");
        const std::optional<QString> none;
        // The nameless category answers an empty string, which is a choice; nullopt means that no
        // category was chosen.
        QTest::newRow("no name") << QStringList{u"Ангилалгүй"_s} << false << none << std::optional<QString>(u""_s);
        // Cold is valid under Drinks, but Food offers Hot and the empty name, so changing the
        // group drops it and the answer is Food alone.
        QTest::newRow("Drinks then Food drops Cold")
            << QStringList{u"Drinks"_s, u"Cold"_s, u"Food"_s} << false << std::optional<QString>(u"Food"_s) << none;
        QTest::newRow("a second tap clears") << QStringList{u"Hot"_s, u"Hot"_s} << false << none << none;
        QTest::newRow("delete") << QStringList{u"Drinks"_s, u"Hot"_s} << true << none << none;
    }

    void choosingChips()
    {
        QFETCH(QStringList, taps);
        QFETCH(bool, deleteFirst);
        QFETCH(std::optional<QString>, group);
        QFETCH(std::optional<QString>, category);
        auto window = sheetstest::rootWindow(QSize(800, 900));
        QVERIFY(window->exposed);
        auto answer = watch(showGroupCategoryFilterModal(nullptr, std::nullopt, std::nullopt, filterProducts()));
        QWidget *sheet = window->navigator->top();
        // The chips are looked up by text at each step, because a tap replaces them.
        for (const QString &tap : taps) {
            tapChip(sheet, tap);
        }
        if (deleteFirst) {
            // The sheet's first QPushButton is "delete". It takes all marks away but leaves the
            // sheet open, so "done" is still needed to answer.
            QTest::mouseClick(sheet->findChild<QPushButton *>(), Qt::LeftButton);
            // No star in the joined texts means that no group and no category is marked.
            QTRY_VERIFY_WITH_TIMEOUT(!chipTexts(sheet).join(u',').contains(u'*'), kelmtest::peerTimeout);
            QCOMPARE(window->navigator->top(), sheet);
        }
        QTest::mouseClick(sheet->findChild<NextButton *>(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(answer->done, kelmtest::peerTimeout);
        QVERIFY(answer->value == (GroupCategoryChoice{group, category}));
    }

    void dateChooser_data()
    {
        QTest::addColumn<QString>("dialogAnswer");  // "" for no dialog at all
        QTest::addColumn<QDateTime>("start");
        // With the clock at 17 June the period starts on the 1st, at midnight.
        const QDateTime first(QDate(2025, 6, 1), QTime(0, 0));
        QTest::newRow("done at once") << QString() << first;
        QTest::newRow("yes keeps the day") << u"yes"_s << QDateTime(QDate(2025, 6, 20), QTime(0, 0));
        QTest::newRow("no goes back to the first") << u"no"_s << first;
    }

    // The start row is edited in the dialog; "done" answers both days. "no" puts the start back
    // to the first of the month, not to the day shown before.
    void dateChooser()
    {
        QFETCH(QString, dialogAnswer);
        QFETCH(QDateTime, start);
        // The time of day matters: an end left alone is answered as 14:05, while a picked day
        // comes back at midnight.
        const QDateTime now(QDate(2025, 6, 17), QTime(14, 5));
        // Set before the chooser opens, as it takes its first period from the clock.
        Clock::setSource([now] { return now; });
        auto window = sheetstest::rootWindow(QSize(1000, 900));
        QVERIFY(window->exposed);
        auto answer = watch(chooseStartEndDate());
        QWidget *sheet = window->navigator->top();
        QCOMPARE(periodRow(sheet, 0)->findChild<TileTrailingText *>()->text(), u"2025.06.01"_s);
        if (!dialogAnswer.isEmpty()) {
            // The click aims at the middle of rowRect, which need not be the middle of the whole
            // tile.
            QTest::mouseClick(periodRow(sheet, 0), Qt::LeftButton, {}, periodRow(sheet, 0)->rowRect().center());
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<DateDialog *>(window->navigator->top()), kelmtest::peerTimeout);
            auto *dialog = qobject_cast<DateDialog *>(window->navigator->top());
            // The dialog opens with the row's own day marked.
            QVERIFY(dialog->calendar()->cellOf(QDate(2025, 6, 1))->isMarked());
            QTest::mouseClick(dialog->calendar()->cellOf(QDate(2025, 6, 20)), Qt::LeftButton);
            // The row behind the dialog follows the calendar at once, before yes or no. "No"
            // therefore has to set the start again; closing the dialog would not be enough.
            QCOMPARE(periodRow(sheet, 0)->findChild<TileTrailingText *>()->text(), u"2025.06.20"_s);
            QVERIFY(dialog->calendar()->cellOf(QDate(2025, 6, 20))->isMarked());
            QVERIFY(!dialog->calendar()->cellOf(QDate(2025, 6, 1))->isMarked());
            QTest::mouseClick(dialogAnswer == u"yes" ? dialog->yesButton() : dialog->noButton(), Qt::LeftButton);
            // The row's final text and "done" make sense once the dialog has gone and the sheet is
            // on top again.
            QTRY_COMPARE_WITH_TIMEOUT(window->navigator->top(), sheet, kelmtest::peerTimeout);
            QTRY_COMPARE_WITH_TIMEOUT(periodRow(sheet, 0)->findChild<TileTrailingText *>()->text(), start.toString(u"yyyy.MM.dd"_s),
                                      kelmtest::peerTimeout);
        }
        QTest::mouseClick(sheet->findChild<NextButton *>(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(answer->done, kelmtest::peerTimeout);
        // The answer is an optional, so it is checked before it is read.
        QVERIFY(answer->value);
        QCOMPARE(answer->value->first, start);
        // The end row was not touched, so the whole of `now` comes back, time included.
        QCOMPARE(answer->value->second, now);
    }

    // An end before the start comes back as picked.
    void reversedPeriodIsKept()
    {
        Clock::setSource([] { return QDateTime(QDate(2025, 6, 17), QTime(14, 5)); });
        auto window = sheetstest::rootWindow(QSize(1000, 900));
        QVERIFY(window->exposed);
        auto answer = watch(chooseStartEndDate());
        QWidget *sheet = window->navigator->top();
        // Start 20 June, end 10 June: ten days the wrong way round, neither swapped nor refused.
        const QList<QDate> days{QDate(2025, 6, 20), QDate(2025, 6, 10)};
        for (int row = 0; row < 2; ++row) {
            QTest::mouseClick(periodRow(sheet, row), Qt::LeftButton, {}, periodRow(sheet, row)->rowRect().center());
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<DateDialog *>(window->navigator->top()), kelmtest::peerTimeout);
            auto *dialog = qobject_cast<DateDialog *>(window->navigator->top());
            QTest::mouseClick(dialog->calendar()->cellOf(days.at(row)), Qt::LeftButton);
            QTest::mouseClick(dialog->yesButton(), Qt::LeftButton);
            // Without this wait the next round could still find the first row's dialog on top and
            // pick the end day in it.
            QTRY_COMPARE_WITH_TIMEOUT(window->navigator->top(), sheet, kelmtest::peerTimeout);
        }
        QTest::mouseClick(sheet->findChild<NextButton *>(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(answer->done, kelmtest::peerTimeout);
        QCOMPARE(answer->value->first, QDateTime(days.at(0), QTime(0, 0)));
        // The end is at midnight here because it was picked, unlike the untouched end in
        // dateChooser.
        QCOMPARE(answer->value->second, QDateTime(days.at(1), QTime(0, 0)));
    }

    // 11 January and 1 November have the same "d M yyyy" digits: only the day picked is marked.
    void markedDayIsADate()
    {
        Clock::setSource([] { return QDateTime(QDate(2024, 1, 20), QTime(8, 0)); });
        auto window = sheetstest::rootWindow(QSize(1000, 900));
        // Today and the selected day both lie in January 2024, so a single step leads to February.
        // The callback does nothing, as no day is clicked.
        MyCustomDate calendar([](const QDateTime &) {}, {.selectedDay = QDate(2024, 1, 11)});
        QVERIFY(calendar.cellOf(QDate(2024, 1, 11))->isMarked());
        calendar.showNextMonth();
        // A shown month is given as its first day.
        QCOMPARE(calendar.shownMonth(), QDate(2024, 2, 1));
        // 11 February has the same day number as the selected day, so a mark that went by the
        // number alone would show here.
        for (MyCustomDateCell *cell : calendar.cells()) {
            QVERIFY(!cell->isMarked());
        }
    }

    void monthSteps_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QDate>("shown");
        // February has no 31st. The step must stop there and not run over into March; the row
        // below checks the same going back.
        QTest::newRow("31 January, next") << QDate(2025, 1, 31) << true << QDate(2025, 2, 1);
        QTest::newRow("31 March, previous") << QDate(2025, 3, 31) << false << QDate(2025, 2, 1);
    }

    void monthSteps()
    {
        QFETCH(QDate, today);
        QFETCH(bool, forward);
        QFETCH(QDate, shown);
        Clock::setSource([today] { return QDateTime(today, QTime(12, 0)); });
        auto window = sheetstest::rootWindow(QSize(1000, 900));
        // No day is selected, so the calendar starts from the month of the clock's today.
        MyCustomDate calendar([](const QDateTime &) {});
        // The conditional is used for its calls; neither result is needed.
        forward ? calendar.showNextMonth() : calendar.showPreviousMonth();
        QCOMPARE(calendar.shownMonth(), shown);
        // Every day of the month has a cell, whatever weekday the 1st falls on.
        for (int day = 1; day <= shown.daysInMonth(); ++day) {
            // cellOf is checked as a pointer: a null one would mean a day left out of the grid.
            QVERIFY(calendar.cellOf(QDate(shown.year(), shown.month(), day)));
        }
        // The first cell is the weekday heading "Да", so cells() holds headings as well as days.
        QCOMPARE(calendar.cells().at(0)->text(), u"Да"_s);
    }
};

// Q_OBJECT in a source file needs the .moc include below, or the class's meta-object code would be
// missing at link time.
KELM_TEST(TestFilterAndDates)
#include "tst_filterAndDates.moc"

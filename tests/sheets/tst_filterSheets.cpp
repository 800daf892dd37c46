// The filter sheets as a sales list opens them: the index in force is marked, a tap answers
// the row's index; the rows keep to a centred column on a wide window; the header's title
// grows on a kiosk.

#include "components/modals/filterModals.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/widgets/myText.h"
#include "components/widgets/radioIcon.h"
#include "core/utils.h"
#include "sheetsTestSupport.h"
#include "support/screenFixture.h"  // AppMode as a table column
#include "localize/lang.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"

#include <QVBoxLayout>

#include <functional>

using kittest::watch;
using namespace Qt::StringLiterals;

namespace {

using FilterSheet = std::function<QCoro::Task<std::optional<int>>(int)>;

// The data table holds plain names, and this turns them into the function that opens the sheet.
// All five take the selected index and answer an optional one. A name not matched above the last
// line, "sale" included, gives the sale sheet.
FilterSheet filterSheetNamed(const QString &name)
{
    if (name == u"date"_s) {
        return dateFilterModal;
    }
    if (name == u"status"_s) {
        return orderStatusFilterModal;
    }
    if (name == u"type"_s) {
        return orderTypeFilterModal;
    }
    if (name == u"product"_s) {
        return productFilterModal;
    }
    return saleFilterModal;
}

// The titles of the rows whose radio is on.
QStringList markedTitles(QWidget *sheet)
{
    // The titles come in row order, and the list stays empty when no radio is on, which the row
    // with an index out of range relies on.
    QStringList marked;
    for (DefaultTile *tile : sheetstest::tilesOf(sheet)) {
        if (tile->findChild<RadioIcon *>()->isSelected()) {
            marked.append(tile->text());
        }
    }
    return marked;
}

}  // namespace

class TestFilterSheets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // headerTitleScale() changes the app mode for the whole process, so it goes back to user after
    // every row.
    void cleanup() { Utils::setAppMode(AppMode::user); }

    void marksAndAnswers_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("tapped");
        QTest::addColumn<int>("answer");
        // "marked" and "tapped" are translation keys, not titles. Here the date sheet is given 3:
        // it shows 9 rows with "this_7_days" marked, and a tap on "today" answers 1.
        QTest::newRow("date") << u"date"_s << 3 << 9 << u"this_7_days"_s << u"today"_s << 1;
        QTest::newRow("status") << u"status"_s << 5 << 8 << u"paid"_s << u"completed"_s << 7;
        QTest::newRow("type") << u"type"_s << 0 << 5 << u"all_type"_s << u"vip_service"_s << 4;
        QTest::newRow("product") << u"product"_s << 1 << 2 << u"alphabet"_s << u"date"_s << 0;
        QTest::newRow("sale") << u"sale"_s << 2 << 3 << u"high_returns"_s << u"demand_is_high"_s << 0;
        // The type sheet has 5 rows, so 9 points at none of them: nothing is marked, and a tap
        // still answers the index of its row, 3.
        QTest::newRow("an index of no row") << u"type"_s << 9 << 5 << QString() << u"pickup"_s << 3;
    }

    void marksAndAnswers()
    {
        QFETCH(QString, sheet);
        QFETCH(int, selected);
        QFETCH(int, rows);
        QFETCH(QString, marked);
        QFETCH(QString, tapped);
        QFETCH(int, answer);
        auto window = sheetstest::rootWindow(QSize(800, 900));
        QVERIFY(window->exposed);
        const auto answered = watch(filterSheetNamed(sheet)(selected));
        QWidget *top = window->navigator->top();
        QVERIFY(qobject_cast<ListSheet *>(top));
        QCOMPARE(sheetstest::tilesOf(top).size(), rows);
        // An empty key stands for no marked row. It has to become an empty list, since a list with
        // one empty title would not be equal to it.
        QCOMPARE(markedTitles(top),
                 marked.isEmpty() ? QStringList() : QStringList{Lang::get(marked)});

        DefaultTile *row = sheetstest::tileTitled(top, Lang::get(tapped));
        QVERIFY(row);
        sheetstest::tap(row);
        QTRY_VERIFY_WITH_TIMEOUT(answered->done, kelmtest::peerTimeout);
        QCOMPARE(answered->value, std::optional<int>(answer));
        // Only the page at the bottom is left, so the sheet was taken off the stack and did not
        // just answer.
        QCOMPARE(window->navigator->depth(), 1);
    }

    void rowsKeepToACentredColumn_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("padding");
        QTest::addColumn<qreal>("tileWidth");
        // Padding on both sides leaves 1000 - 2 * 200 = 600, which is the tile width here.
        QTest::newRow("1000 wide") << 1000 << 200 << 600.0;
        // Here the padding leaves 500 - 2 * 16 = 468, yet the tile's width is 406, so one column
        // cannot be worked out from the other.
        QTest::newRow("500 wide") << 500 << 16 << 406.0;
    }

    void rowsKeepToACentredColumn()
    {
        QFETCH(int, width);
        QFETCH(int, padding);
        QFETCH(qreal, tileWidth);
        auto window = sheetstest::rootWindow(QSize(width, 800));
        QVERIFY(window->exposed);
        watch(dateFilterModal(0));
        auto *sheet = qobject_cast<ListSheet *>(window->navigator->top());
        QVERIFY(sheet);
        const QMargins margins = sheet->rows()->contentsMargins();
        // Equal margins left and right are what centres the column.
        QCOMPARE(margins.left(), padding);
        QCOMPARE(margins.right(), padding);
        for (DefaultTile *tile : sheetstest::tilesOf(sheet)) {
            QCOMPARE(tile->metrics().safeWidth, tileWidth);
        }
    }

    void headerTitleScale_data()
    {
        QTest::addColumn<AppMode>("mode");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<qreal>("titleSize");
        // Measured against the 16.0 of the manager row, this is 1.4 times as large, and the other
        // two kiosk rows are 1.1 times. The large step needs both the portrait shape and the
        // width: 1920 x 1080 and 800 x 1280 each miss one of them.
        QTest::newRow("kiosk, portrait 1080") << AppMode::kiosk << QSize(1080, 1920) << 22.4;
        QTest::newRow("kiosk, landscape") << AppMode::kiosk << QSize(1920, 1080) << 17.6;
        QTest::newRow("kiosk, portrait 800") << AppMode::kiosk << QSize(800, 1280) << 17.6;
        QTest::newRow("manager, portrait 1080") << AppMode::manager << QSize(1080, 1920) << 16.0;
    }

    void headerTitleScale()
    {
        QFETCH(AppMode, mode);
        QFETCH(QSize, window);
        QFETCH(qreal, titleSize);
        // Not used by name below, but it has to live as long as the header, which measures the
        // root window.
        auto root = sheetstest::rootWindow(window);
        Utils::setAppMode(mode);
        ModalAppBar header(u"Эрэмблэх"_s);
        // Sizes such as 22.4 have no exact binary form, so a scaled value may differ in its last
        // digits.
        QVERIFY(qAbs(header.titleSize() - titleSize) < 1e-9);
        // The header puts the title in capitals itself, Cyrillic letters included.
        QCOMPARE(header.titleText()->text(), u"ЭРЭМБЛЭХ"_s);
    }

    void headerWithoutTitleIsTheHandleAlone()
    {
        auto root = sheetstest::rootWindow(QSize(800, 600));
        ModalAppBar header(u"Эрэмблэх"_s, {.showTitle = false, .subTitle = u"тайлбар"_s});
        QCOMPARE(header.titleText(), nullptr);
        // A subtitle was passed too, yet no text at all may be there: showTitle = false drops
        // both.
        QVERIFY(header.findChildren<MyText *>().isEmpty());
    }
};

KELM_TEST(TestFilterSheets)
#include "tst_filterSheets.moc"

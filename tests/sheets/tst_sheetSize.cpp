// How tall the list sheets open, how far they can be dragged, and that a sheet let go below its
// minimum or tapped outside answers nothing.

#include "components/modals/filterModals.h"
#include "components/modals/sheetFractions.h"
#include "components/widgets/modalHeader.h"
#include "core/navigation/routeHost.h"
#include "sheetsTestSupport.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"

using kittest::watch;
using namespace Qt::StringLiterals;

namespace {

RouteHost *hostOf(QWidget *content)
{
    return qobject_cast<RouteHost *>(content->parentWidget());
}

// Drags the grab handle of the sheet on top by `dy` (down when positive) and lets go.
void dragHandle(QWidget *sheet, int dy)
{
    auto *handle = sheet->findChild<ModalHeader *>();
    QVERIFY(handle);
    // In the window's coordinates: the handle moves with the sheet.
    QWidget *window = handle->window();
    const QPoint start = handle->mapTo(window, handle->rect().center());
    sheetstest::drag(window, start, start + QPoint(0, dy));
}

}  // namespace

class TestSheetSize : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shares_data()
    {
        QTest::addColumn<qreal>("row");
        QTest::addColumn<int>("rows");
        QTest::addColumn<qreal>("header");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<qreal>("cap");
        QTest::addColumn<qreal>("share");
        // The date sheet: (540 + 20 + 16) / 500 = 1.152, capped.
        QTest::newRow("date sheet, 500 high") << 60.0 << 9 << 20.0 << 500.0 << 0.9 << 0.9;
        QTest::newRow("date sheet, 1000 high") << 60.0 << 9 << 20.0 << 1000.0 << 0.9 << 0.576;
        QTest::newRow("ten businesses, 1000 high") << 64.0 << 10 << 80.0 << 1000.0 << 0.95 << 0.736;
        QTest::newRow("ten businesses, 700 high") << 64.0 << 10 << 80.0 << 700.0 << 0.95 << 0.95;
        // Six languages: (432 + 76 + 16) = 524.
        QTest::newRow("languages, 600 high") << 72.0 << 6 << 76.0 << 600.0 << 0.9 << 0.8733333;
        QTest::newRow("languages, 500 high") << 72.0 << 6 << 76.0 << 500.0 << 0.9 << 0.9;
        QTest::newRow("no height") << 60.0 << 2 << 70.0 << 0.0 << 0.9 << 0.9;
    }

    void shares()
    {
        QFETCH(qreal, row);
        QFETCH(int, rows);
        QFETCH(qreal, header);
        QFETCH(qreal, height);
        QFETCH(qreal, cap);
        QFETCH(qreal, share);
        const SheetSize size = listSheetSize(row, rows, header, height, cap);
        QVERIFY2(qAbs(size.initial - share) < 1e-6, qPrintable(QString::number(size.initial)));
        QCOMPARE(size.max, size.initial);
        QVERIFY(qAbs(size.min - share * 2 / 3) < 1e-6);
    }

    void sheetFollowsTheWindowAndTheDrag()
    {
        auto window = sheetstest::rootWindow(QSize(800, 500));
        QVERIFY(window->exposed);
        const auto answer = watch(dateFilterModal(0));
        QWidget *sheet = window->navigator->top();
        QVERIFY(sheet);
        QCOMPARE(sheet->height(), 450);  // 0.9 of 500

        window->window->resize(800, 1000);
        QTRY_COMPARE_WITH_TIMEOUT(sheet->height(), 900, kelmtest::peerTimeout);

        // Up is capped at the opening share; down stays where it is let go above the minimum.
        dragHandle(sheet, -100);
        QCOMPARE(sheet->height(), 900);
        dragHandle(sheet, 200);
        QCOMPARE(sheet->height(), 700);
        QVERIFY(!answer->done);
    }

    void closingWithoutATap_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("dragged below the minimum") << u"drag"_s;
        QTest::newRow("barrier tap") << u"barrier"_s;
        QTest::newRow("escape") << u"escape"_s;
    }

    // The sheet was given 3; it answers nothing, never the index it was given.
    void closingWithoutATap()
    {
        QFETCH(QString, how);
        auto window = sheetstest::rootWindow(QSize(800, 1000));
        QVERIFY(window->exposed);
        const auto answer = watch(dateFilterModal(3));
        QWidget *sheet = window->navigator->top();
        QVERIFY(hostOf(sheet));
        if (how == u"drag"_s) {
            // Opens at 0.576 of 1000; the minimum is 384 high.
            dragHandle(sheet, 200);
        } else if (how == u"barrier"_s) {
            window->tapBarrier();
        } else {
            QTest::keyClick(window->window.get(), Qt::Key_Escape);
        }
        QTRY_VERIFY_WITH_TIMEOUT(answer->done, kelmtest::peerTimeout);
        QCOMPARE(answer->value, std::nullopt);
        QCOMPARE(window->navigator->depth(), 1);
    }
};

KELM_TEST(TestSheetSize)
#include "tst_sheetSize.moc"

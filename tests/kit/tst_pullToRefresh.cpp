// Pull-to-refresh by mouse as by touch (a touchscreen often reaches Qt as a mouse): pressed at
// the top of the content, dragged down and let go, on the empty area, on a tile or on a list of
// its own, it reloads; the indicator comes down with the pull and shows its spinner long
// enough to be seen; a short or upward drag, a list scrolled down and an item held and dragged
// pull nothing; a tap stays a tap.

#include "components/lists/reorderableCardList.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/slidableDeleteTile.h"
#include "components/widgets/circularProgress.h"
#include "components/widgets/pullToRefresh.h"
#include "widgets/home/endlessPager.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"

#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A pull-to-refresh area filling its window, counting its reloads; show() puts the content in.
struct PullWindow {
    PullWindow()
    {
        window->resize(600, 1000);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        area = new PullToRefresh([this]() -> QCoro::Task<void> {
            ++refreshes;
            co_return;
        });
        layout->addWidget(area);
    }

    void show(QWidget *content)
    {
        area->setWidget(content);
        window->show();
        exposed = QTest::qWaitForWindowExposed(window.get());
    }

    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    PullToRefresh *area = nullptr;
    int refreshes = 0;
    bool exposed = false;
};

// A page of a tile, a list of its own and an empty area.
struct Page : PullWindow {
    Page()
    {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        tile = new QPushButton(u"Бууз"_s);
        tile->setFixedHeight(120);
        QObject::connect(tile, &QPushButton::clicked, [this] { ++taps; });
        column->addWidget(tile);
        list = new QListWidget;
        list->setFixedHeight(200);
        for (int i = 0; i < 40; ++i) {
            list->addItem(u"Мөр %1"_s.arg(i));
        }
        column->addWidget(list);
        empty = new QWidget;
        empty->setMinimumHeight(500);
        column->addWidget(empty, 1);
        show(content);
    }

    QPushButton *tile = nullptr;
    QListWidget *list = nullptr;
    QWidget *empty = nullptr;
    int taps = 0;
};

QPoint middleOf(const QWidget *widget)
{
    return widget->rect().center();
}

class RowCard : public CardDelegate {
public:
    RowCard() : CardDelegate(QSize(400, 64)) {}

protected:
    void paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const override
    {
        painter.drawText(card, index.data().toString());
    }
};

// A page of the kit's widgets that take a drag of their own: cards put in order by holding
// one, a row slid aside to delete it, pages swiped through.
struct DragPage : PullWindow {
    DragPage()
    {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        cards = new ReorderableCardList(new RowCard);
        cards->setHoldInterval(50);
        cards->setModel(&rows);
        cards->setFixedHeight(4 * 64 + 8);
        column->addWidget(cards);
        row = new SlidableDeleteTile(new DefaultTile({.title = u"Бат"_s, .onTap = [] {}}), [] {});
        column->addWidget(row);
        pager = new EndlessPager([](int) { return new QWidget; });
        pager->setCount(3);
        pager->setFixedHeight(200);
        column->addWidget(pager);
        column->addStretch(1);
        show(content);
    }

    QStringListModel rows{{u"Бууз"_s, u"Хуушуур"_s, u"Цуйван"_s, u"Цай"_s}};
    ReorderableCardList *cards = nullptr;
    SlidableDeleteTile *row = nullptr;
    EndlessPager *pager = nullptr;
};

}  // namespace

class TestPullToRefresh : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mouseDrag_data()
    {
        QTest::addColumn<QString>("on");
        QTest::addColumn<int>("down");
        QTest::addColumn<int>("refreshes");
        QTest::newRow("empty area, 300 px") << u"empty"_s << 300 << 1;
        QTest::newRow("empty area, 480 px") << u"empty"_s << 480 << 1;
        QTest::newRow("tile, 300 px") << u"tile"_s << 300 << 1;
        QTest::newRow("tile, 480 px") << u"tile"_s << 480 << 1;
        QTest::newRow("list at its top") << u"list"_s << 300 << 1;
        QTest::newRow("short of the pull distance") << u"empty"_s << PullToRefresh::pullDistance - 20 << 0;
        QTest::newRow("upwards") << u"empty"_s << -300 << 0;
    }

    void mouseDrag()
    {
        QFETCH(QString, on);
        QFETCH(int, down);
        QFETCH(int, refreshes);
        Page page;
        QVERIFY(page.exposed);
        QWidget *target = on == u"tile"_s ? page.tile : on == u"list"_s ? page.list->viewport() : page.empty;
        QSignalSpy finished(page.area, &PullToRefresh::refreshFinished);
        QVERIFY(kelmtest::drag(target, middleOf(target), QPoint(0, down)));
        QCOMPARE(page.refreshes, refreshes);
        // A pull is no tap on what it started on.
        QCOMPARE(page.taps, 0);
        QVERIFY(!page.area->pullProgress());
        if (refreshes > 0) {
            QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kelmtest::peerTimeout);
            // A reload that answered at once still shows its spinner a moment, then goes.
            QVERIFY(page.area->indicator()->isVisible());
            QVERIFY(!page.area->indicator()->progress());
        }
        QTRY_VERIFY_WITH_TIMEOUT(!page.area->indicator()->isVisible(), kelmtest::peerTimeout);
    }

    // While the pull is under way the indicator comes down with it; past the pull distance its
    // arc is whole and letting go reloads.
    void indicatorFollowsThePull()
    {
        Page page;
        QVERIFY(page.exposed);
        QVERIFY(kelmtest::drag(page.empty, middleOf(page.empty), QPoint(0, PullToRefresh::pullDistance / 2), false));
        QCOMPARE(page.area->pullProgress(), std::optional<qreal>(0.5));
        QVERIFY(page.area->indicator()->isVisible());
        const int halfway = page.area->indicator()->y();
        kelmtest::dragRelease();
        QCOMPARE(page.refreshes, 0);
        QVERIFY(!page.area->indicator()->isVisible());

        QVERIFY(kelmtest::drag(page.empty, middleOf(page.empty), QPoint(0, 300), false));
        QCOMPARE(page.area->pullProgress(), std::optional<qreal>(1.0));
        QVERIFY(page.area->indicator()->y() > halfway);
        QCOMPARE(page.refreshes, 0);
        kelmtest::dragRelease();
        QCOMPARE(page.refreshes, 1);
    }

    // A list of the content's own that is scrolled down takes the drag; so does an item held and
    // dragged (the page calls cancelPull), however far it goes.
    void dragsThatAreNoPull()
    {
        Page page;
        QVERIFY(page.exposed);
        page.list->verticalScrollBar()->setValue(page.list->verticalScrollBar()->maximum());
        QVERIFY(kelmtest::drag(page.list->viewport(), middleOf(page.list->viewport()), QPoint(0, 300)));
        QCOMPARE(page.refreshes, 0);
        QVERIFY(!page.area->indicator()->isVisible());

        QVERIFY(kelmtest::drag(page.tile, middleOf(page.tile), QPoint(0, 300), false));
        QVERIFY(page.area->pullProgress());
        page.area->cancelPull();
        QVERIFY(!page.area->pullProgress());
        QVERIFY(!page.area->indicator()->isVisible());
        kelmtest::dragRelease();
        QCOMPARE(page.refreshes, 0);
    }

    // A widget that takes the drag for its own (the page calls nothing): the card held and
    // carried down, the row slid aside and the pages swiped, drifting far down meanwhile, pull
    // nothing, and each does what it does.
    void widgetsWithADragOfTheirOwn_data()
    {
        QTest::addColumn<QString>("on");
        QTest::newRow("a card held and carried down") << u"card"_s;
        QTest::newRow("a row slid aside") << u"row"_s;
        QTest::newRow("pages swiped") << u"pager"_s;
    }

    void widgetsWithADragOfTheirOwn()
    {
        QFETCH(QString, on);
        DragPage page;
        QVERIFY(page.exposed);
        if (on == u"card"_s) {
            QSignalSpy moved(page.cards, &ReorderableCardList::rowMoved);
            const QPoint first = page.cards->visualRect(page.rows.index(0)).center();
            QVERIFY(kelmtest::drag(page.cards->viewport(), first, QPoint(0, 0), false));
            QTRY_COMPARE_WITH_TIMEOUT(page.cards->liftedRow(), 0, kelmtest::peerTimeout);
            QVERIFY(kelmtest::dragFurther(QPoint(0, 2 * 64)));
            QCOMPARE(moved.size(), 1);
            QCOMPARE(page.rows.stringList().first(), u"Хуушуур"_s);
        } else if (on == u"row"_s) {
            QVERIFY(kelmtest::drag(page.row->tile(), middleOf(page.row->tile()), QPoint(-300, 160)));
            QVERIFY(page.row->isOpen());
        } else {
            QSignalSpy paged(page.pager, &EndlessPager::pageChanged);
            QVERIFY(kelmtest::drag(page.pager, middleOf(page.pager), QPoint(-400, 160)));
            QTRY_COMPARE_WITH_TIMEOUT(paged.size(), 1, kelmtest::peerTimeout);
        }
        QCOMPARE(page.refreshes, 0);
        QVERIFY(!page.area->pullProgress());
        QVERIFY(!page.area->indicator()->isVisible());
    }

    // A tap is a tap, and two pulls in a row, pressed at the same place, reload twice.
    void tapsAndPullsInARow()
    {
        Page page;
        QVERIFY(page.exposed);
        QVERIFY(kelmtest::tap(page.tile));
        QCOMPARE(page.taps, 1);
        QCOMPARE(page.refreshes, 0);
        QVERIFY(!page.area->indicator()->isVisible());
        QVERIFY(kelmtest::drag(page.tile, middleOf(page.tile), QPoint(0, 300)));
        QVERIFY(kelmtest::drag(page.tile, middleOf(page.tile), QPoint(0, 300)));
        QTRY_COMPARE_WITH_TIMEOUT(page.refreshes, 2, kelmtest::peerTimeout);
        QCOMPARE(page.taps, 1);
    }
};

KELM_TEST(TestPullToRefresh)
#include "tst_pullToRefresh.moc"

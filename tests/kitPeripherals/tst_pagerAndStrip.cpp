// The tab bar, the pager under paged lists and the day strip above one-day lists.

#include "components/tabBar/myTabBar.h"
#include "components/tabBar/pagination.h"
#include "components/timelineDate/datePicker.h"
#include "components/widgets/myText.h"
#include "core/theme.h"
#include "kit/kitTestSupport.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "localize/loader.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"

#include <QComboBox>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {

// The page size is fixed at 20 and the page count is not worked out from the items, so a caller
// keeps the two in step: 134 items at 20 make 7 pages.
Paging pagerPaging(int totalPages, int currentPage, int totalItems = 0)
{
    Paging paging;
    paging.totalPages = totalPages;
    paging.currentPage = currentPage;
    paging.totalItems = totalItems;
    paging.pageSize = 20;
    return paging;
}

}  // namespace

// These widgets get their content through options and hand taps to callbacks, so most tests
// collect what is reported in a local variable and compare it afterwards. The day strip and the
// tab bar stand in a window of their own size.
class TestPagerAndStrip : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The texts must be installed before a widget asks for one.
    void init() { Lang::install(initializeI18n()); }
    // The language is shared by the program. Tests that switch to English would otherwise leave it
    // to the next one, and several expect Mongolian texts without setting the language.
    void cleanup() { setCurrentLanguageCode(u"mn"_s); }

    void pageButtons_data()
    {
        QTest::addColumn<int>("totalPages");
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("pages");
        // Up to five pages are shown with the current one in the middle where there is room. At 1
        // there is none on the left, so the five start at the first page.
        QTest::newRow("12 pages at 1") << 12 << 1 << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("12 pages at 6") << 12 << 6 << QList<int>{4, 5, 6, 7, 8};
        // Centred on 11 the five would be 9 to 13; they are moved back to 8 to 12, the same as for
        // page 12.
        QTest::newRow("12 pages at 11") << 12 << 11 << QList<int>{8, 9, 10, 11, 12};
        QTest::newRow("12 pages at 12") << 12 << 12 << QList<int>{8, 9, 10, 11, 12};
        QTest::newRow("3 pages") << 3 << 2 << QList<int>{1, 2, 3};
        // An empty list still shows page 1.
        QTest::newRow("no pages") << 0 << 1 << QList<int>{1};
    }

    // The bar shows the pages of Paging::pages, marks the current one and reports taps as they
    // are: the owner turns −1 and −2 into pages.
    void pageButtons()
    {
        QFETCH(int, totalPages);
        QFETCH(int, current);
        QFETCH(QList<int>, pages);
        // Declared before the bar, because the callback writes to it by reference.
        QList<int> reported;
        Pagination bar({.paging = pagerPaging(totalPages, current), .currentPage = current,
                        .onPageChanged = [&reported](int page) { reported.append(page); }});
        QList<int> shown;
        for (PageButton *button : bar.pageButtons()) {
            shown.append(button->page());
            // Exactly the button of the current page is marked.
            QCOMPARE(button->isCurrent(), button->page() == current);
        }
        QCOMPARE(shown, pages);
        QTest::mouseClick(bar.previousButton(), Qt::LeftButton);
        QTest::mouseClick(bar.nextButton(), Qt::LeftButton);
        QTest::mouseClick(bar.pageButtons().last(), Qt::LeftButton);
        // The arrows report -1 and -2 even at the first and last page, and the last button reports
        // its page even when that is the current one, as in "12 pages at 12".
        QCOMPARE(reported, (QList<int>{-1, -2, pages.last()}));
    }

    void pageButtonWidth_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("width");
        // Three digits fit in 40; each digit more adds 8, so 1000 needs 48 and 10000 needs 56.
        QTest::newRow("999") << 999 << 40;
        QTest::newRow("1000") << 1000 << 48;
        QTest::newRow("10000") << 10000 << 56;
    }

    void pageButtonWidth()
    {
        QFETCH(int, page);
        QFETCH(int, width);
        QCOMPARE(PageButton(page, false).sizeHint().width(), width);
    }

    void statusAndPageSize()
    {
        QString chosen;
        Pagination bar({.paging = pagerPaging(7, 2, 134), .currentPage = 2,
                        .onPageSizeChanged = [&chosen](const QString &size) { chosen = size; }});
        // The status is put together from the current page, the page count and the item count.
        QCOMPARE(bar.status()->text(), u"Хуудас 2/7 (нийт 134)"_s);
        QCOMPARE(bar.pageSize()->currentText(), u"20"_s);
        QCOMPARE(bar.pageSize()->count(), 5);
        // activated is the combo box's signal; emitting it stands for the user's choice without
        // opening the list. Index 4 is the last of the five sizes, and the callback gets its text.
        bar.pageSize()->activated(4);
        QCOMPARE(chosen, u"100"_s);
    }

    // Every text of the bar, and what it says to a screen reader, in the interface language,
    // again when the language changes while it shows.
    void speaksTheInterfaceLanguage()
    {
        Pagination bar({.paging = pagerPaging(7, 2, 134), .currentPage = 2});
        // The lambda reads the live bar at each call, so the same bar can be asked before and
        // after the change of language. Visible texts come first, then the accessible names.
        const auto texts = [&bar] {
            QStringList shown;
            for (const MyText *text : bar.findChildren<MyText *>()) {
                shown << text->text();
            }
            return shown << bar.previousButton()->accessibleName() << bar.nextButton()->accessibleName()
                         << bar.pageSize()->accessibleName();
        };
        // The page size label occurs twice: once as text, once as the accessible name of the combo
        // box.
        QCOMPARE(texts(), (QStringList{u"Хуудас 2/7 (нийт 134)"_s, u"Нэг хуудсанд:"_s, u"Өмнөх хуудас"_s,
                                       u"Дараагийн хуудас"_s, u"Нэг хуудсанд:"_s}));
        // The bar is not rebuilt; it has to renew its texts itself.
        setCurrentLanguageCode(u"en"_s);
        QCOMPARE(texts(), (QStringList{u"Page 2 of 7 (134 items)"_s, u"Page size:"_s, u"Previous page"_s,
                                       u"Next page"_s, u"Page size:"_s}));
    }

    // The back office may page by a size the choices lack: it shows, in its place by size.
    void pageSizeOutsideTheChoices()
    {
        QString chosen;
        // 60 items at 25 to a page make 3 pages.
        Paging paging = pagerPaging(3, 1, 60);
        paging.pageSize = 25;
        Pagination bar({.paging = paging, .currentPage = 1,
                        .onPageSizeChanged = [&chosen](const QString &size) { chosen = size; }});
        QCOMPARE(bar.pageSize()->currentText(), u"25"_s);
        QStringList shown;
        for (int i = 0; i < bar.pageSize()->count(); ++i) {
            shown.append(bar.pageSize()->itemText(i));
        }
        // 25 stands between 20 and 50, so there are six sizes and those after it move up by one.
        QCOMPARE(shown, (QStringList{u"5"_s, u"10"_s, u"20"_s, u"25"_s, u"50"_s, u"100"_s}));
        // Index 4 is now "50", where the plain list has "100": the choice must be read from the
        // list as shown and not from a fixed table.
        bar.pageSize()->activated(4);
        QCOMPARE(chosen, u"50"_s);
    }

    // Four tabs of 250 on a bar of 1,000: only the selected one has the line.
    void tabBar()
    {
        kittest::Window window(QSize(1000, 600));
        int tapped = -1;
        QList<TabBarItemOptions> items;
        for (int i = 0; i < 4; ++i) {
            // `i` is captured by value so that a tab reports its own number; a reference would
            // point to a loop variable that is gone by the time of the tap.
            items.append({.isSelected = i == 1, .title = u"Tab %1"_s.arg(i),
                          .onTap = [&tapped, i] { tapped = i; }, .width = 250});
        }
        MyTabBar bar(items);
        // No layout holds the bar, so the test gives it its size; the height is the bar's own, 40.
        bar.resize(1000, bar.sizeHint().height());
        QCOMPARE(bar.height(), 40);
        const ColorScheme &colors = Theme::colors();
        for (int i = 0; i < 4; ++i) {
            TabBarItem *item = bar.items().at(i);
            QCOMPARE(item->sizeHint().width(), 250);
            QCOMPARE(item->titleColor(), i == 1 ? colors.onSecondary : colors.surfaceVariant);
            // An unselected tab has no line colour at all, which is different from a transparent
            // one.
            QVERIFY(item->lineColor() == (i == 1 ? std::optional<QColor>(colors.secondary) : std::nullopt));
        }
        QTest::mouseClick(bar.items().at(3), Qt::LeftButton);
        QCOMPARE(tapped, 3);
    }

    // 62 days ending at the start date, newest at the right end where the strip opens.
    void dayStrip()
    {
        kittest::Window window(QSize(800, 600));
        const QDateTime start(QDate(2025, 6, 17), QTime(15, 30));
        QList<QDateTime> reported;
        // The strip is created with the window as its parent, which deletes it.
        auto *strip = new DatePicker({.startDate = start, .initialSelectedDate = start, .daysCount = 62,
                                      .onDateChange = [&reported](const QDateTime &day) { reported.append(day); }},
                                     window.window.get());
        strip->resize(800, 82);
        strip->show();
        QCOMPARE(strip->cells().size(), 62);
        QCOMPARE(strip->cells().first()->date(), QDate(2025, 6, 17));
        // 62 days with the start counted in: the last cell is 61 days back, 17 April.
        QCOMPARE(strip->cells().last()->date(), QDate(2025, 6, 17).addDays(-61));
        QVERIFY(strip->cells().first()->isSelected());
        // Until the strip is laid out the scroll range is 0, and the next comparison of value and
        // maximum would pass without showing anything.
        QTRY_VERIFY_WITH_TIMEOUT(strip->horizontalScrollBar()->maximum() > 0, kelmtest::peerTimeout);
        QCOMPARE(strip->horizontalScrollBar()->value(), strip->horizontalScrollBar()->maximum());
        // cells() runs from the newest day to the oldest, against the direction on screen: the
        // first cell is furthest right.
        QVERIFY(strip->cells().first()->x() > strip->cells().at(1)->x());
        // The day already selected reports again; another day takes the mark.
        QTest::mouseClick(strip->cells().first(), Qt::LeftButton);
        // Cell 2 is two days before the start, 15 June.
        QTest::mouseClick(strip->cells().at(2), Qt::LeftButton);
        // The days are reported at midnight although the start was given as 15:30.
        QCOMPARE(reported, (QList<QDateTime>{QDateTime(QDate(2025, 6, 17), QTime(0, 0)),
                                             QDateTime(QDate(2025, 6, 15), QTime(0, 0))}));
        QVERIFY(!strip->cells().first()->isSelected());
        QVERIFY(strip->cells().at(2)->isSelected());
        // 15:30 and 0:00 of one day compare as the same date.
        QVERIFY(DatePicker::compareDate(start, QDateTime(QDate(2025, 6, 17), QTime(0, 0))));
    }

    void dayNames_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("weekday");
        // 17 June 2025 is a Tuesday.
        QTest::newRow("English") << u"en"_s << u"JUN"_s << u"TUE"_s;
        QTest::newRow("Mongolian") << u"mn"_s << u"6-Р САР"_s << u"МЯ"_s;
    }

    void dayNames()
    {
        QFETCH(QString, language);
        QFETCH(QString, month);
        QFETCH(QString, weekday);
        // Set before the cell is built, so that its names are in the row's language.
        setCurrentLanguageCode(language);
        const DateWidget cell(70, QDate(2025, 6, 17), Qt::transparent, false);
        QCOMPARE(cell.monthText(), month);
        QCOMPARE(cell.weekdayText(), weekday);
        QCOMPARE(cell.text(), u"17"_s);
    }
};

// As the class is declared in a source file, its moc output has to be included here.
KELM_TEST(TestPagerAndStrip)
#include "tst_pagerAndStrip.moc"

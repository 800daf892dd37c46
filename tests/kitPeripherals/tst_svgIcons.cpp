// The icon page of the back office: sorted and filtered by file name, reloaded after its first
// frame and by a pull, and a failed reload keeps what was shown.

#include "components/textfields/myTextField.h"
#include "components/textfields/searchInputField.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "components/widgets/svgIcons.h"
#include "kit/kitTestSupport.h"
#include "sheets/sheetsTestSupport.h"
#include "kitPeripheralsSupport.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"

#include <QAbstractButton>
#include <QJsonArray>

using kelmtest::FakeResponse;
using kittest::watch;
using namespace Qt::StringLiterals;

namespace {

// The same picture answers every icon url, because the tests tell icons apart by their names and
// never by what is drawn.
const QByteArray svgDot = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><circle cx="12" cy="12" r="8"/></svg>)";

// Icons whose names sort unlike their file names.
QJsonArray svgList(kelmtest::FakeBackOffice &office, const QStringList &files)
{
    // For three files the names count down as "icon 3", "icon 2", "icon 1". With the list from
    // init() that makes Beta.SVG "icon 1" and Zeta.svg "icon 3", so a page sorted by name would
    // show Beta, alpha, Zeta and fail the comparison in sortedByFileName().
    QJsonArray icons;
    int n = 0;
    for (const QString &file : files) {
        // Each file gets its own route on the office, so the url put in its row leads to a real
        // answer.
        office.on("GET", u"files/svg/"_s + file, FakeResponse::raw(200, svgDot));
        icons.append(QJsonObject{{u"name"_s, u"icon %1"_s.arg(files.size() - n++)},
                                 {u"url"_s, office.url(u"files/svg/"_s + file).toString()}});
    }
    return icons;
}

QStringList shownNames(const SvgIcons *page)
{
    QStringList names;
    for (const MyImage &image : page->shownIcons()) {
        names.append(SvgIcons::fileName(image));
    }
    return names;
}

// Enters the filter through key events, as a user would, and replaces whatever the field held. An
// empty text clears the filter.
void typeFilter(SvgIcons *page, const QString &text)
{
    MyTextField *field = page->search()->field();
    field->setFocus();
    field->selectAll();
    // Typing an empty string sends no key at all and would leave the old filter standing, so
    // Backspace removes the selection instead.
    if (text.isEmpty()) {
        QTest::keyClick(field, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(field, text);
    }
}

}  // namespace

// The office lives as long as the test object, while the window and its page are made anew by each
// test and dropped in cleanup(). Most tests go through openPage(), which returns with the first
// load finished.
class TestSvgIcons : public QObject {
    Q_OBJECT

    kelmtest::FakeBackOffice office;
    std::unique_ptr<kittest::Window> window;
    SvgIcons *page = nullptr;

    // Opens the page and waits for its first load.
    void openPage()
    {
        window = sheetstest::rootWindow(QSize(800, 900));
        QVERIFY(window->exposed);
        watch(showSvgIcons());
        page = qobject_cast<SvgIcons *>(window->navigator->top());
        QVERIFY(page);
        // The request is awaited before the idle state. The page loads only after its first frame,
        // so an idle page could also be one that has not begun to load.
        QTRY_COMPARE_WITH_TIMEOUT(office.requests("GET", u"svgs"_s).size(), 1, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading() && !page->pullArea()->isRefreshing(), kelmtest::peerTimeout);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(kitperipherals::useOffice(office));
    }
    void cleanupTestCase() { Config::install(kelmtest::loopbackConfig()); }

    void init()
    {
        // The reset sets the request count back to zero, which the tests rely on when they expect
        // 1 request after opening and 2 after a reload. The routes have to be registered again
        // after it.
        office.reset();
        office.on("GET", u"svgs"_s,
                  FakeResponse::envelope(svgList(office, {u"Zeta.svg"_s, u"alpha.svg"_s, u"Beta.SVG"_s})));
    }

    void cleanup()
    {
        // The page belongs to the window's navigator, so the pointer is stale once the window is
        // gone and is cleared with it.
        window.reset();
        page = nullptr;
    }

    void sortedByFileName()
    {
        openPage();
        // The order ignores case: by character code both capitals would come before "alpha.svg".
        QCOMPARE(shownNames(page), (QStringList{u"alpha.svg"_s, u"Beta.SVG"_s, u"Zeta.svg"_s}));
        QStringList cells;
        for (QAbstractButton *cell : page->grid()->findChildren<QAbstractButton *>()) {
            cells.append(cell->text());
        }
        // The buttons in the grid must carry the same names in the same order as the page's own
        // list.
        QCOMPARE(cells, shownNames(page));
    }

    void filter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("extension in any case") << u"SVG"_s << QStringList{u"alpha.svg"_s, u"Beta.SVG"_s, u"Zeta.svg"_s};
        // "ETA" matches the end of "Beta" and "Zeta" whatever the case, and is not in "alpha.svg".
        QTest::newRow("inside the name") << u"ETA"_s << QStringList{u"Beta.SVG"_s, u"Zeta.svg"_s};
        QTest::newRow("nothing") << u"xyz"_s << QStringList{};
    }

    void filter()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        openPage();
        typeFilter(page, text);
        QCOMPARE(shownNames(page), shown);
        QCOMPARE(page->emptyText()->isVisible(), shown.isEmpty());
        // Clearing the field must bring back all three icons, even after "xyz" matched none, so
        // the filter has to work on the full list and not on the last result.
        typeFilter(page, QString());
        QCOMPARE(shownNames(page).size(), 3);
    }

    void failedReloadKeepsTheList()
    {
        openPage();
        // Set only after the first load, so the page already has a list to lose when the error
        // arrives.
        office.on("GET", u"svgs"_s, FakeResponse::error(u"Алдаа"_s));
        page->pullArea()->refresh();
        QTRY_COMPARE_WITH_TIMEOUT(office.requests("GET", u"svgs"_s).size(), 2, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!page->pullArea()->isRefreshing(), kelmtest::peerTimeout);
        QCOMPARE(shownNames(page), (QStringList{u"alpha.svg"_s, u"Beta.SVG"_s, u"Zeta.svg"_s}));
        QVERIFY(page->grid()->isVisible());
    }

    // A pull past the top reloads; the filter in the field stays in force over the new list.
    void pullKeepsTheFilter()
    {
        openPage();
        typeFilter(page, u"eta"_s);
        // Of the new files "theta.svg" and "Beta.SVG" contain "eta" and "gamma.svg" does not. Two
        // shown out of three held proves both that the list is new and that the filter still
        // applies.
        office.on("GET", u"svgs"_s,
                  FakeResponse::envelope(svgList(office, {u"theta.svg"_s, u"gamma.svg"_s, u"Beta.SVG"_s})));
        QWidget *cell = page->grid()->findChildren<QAbstractButton *>().first();
        QTest::mousePress(cell, Qt::LeftButton, {}, QPoint(10, 10));
        // Released still on the cell it started on: a pull, not a tap.
        QTest::mouseRelease(cell, Qt::LeftButton, {}, QPoint(10, 10 + PullToRefresh::pullDistance + 5));
        QTRY_COMPARE_WITH_TIMEOUT(office.requests("GET", u"svgs"_s).size(), 2, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!page->pullArea()->isRefreshing(), kelmtest::peerTimeout);
        QCOMPARE(page->search()->field()->text(), u"eta"_s);
        QCOMPARE(shownNames(page), (QStringList{u"Beta.SVG"_s, u"theta.svg"_s}));
        QCOMPARE(page->allIcons().size(), 3);
        QCOMPARE(window->navigator->top(), page);
    }

    void tapAnswersTheIcon()
    {
        window = sheetstest::rootWindow(QSize(800, 900));
        // openPage() is not used here because it drops the answer that this test has to watch.
        auto answer = watch(showSvgIcons());
        page = qobject_cast<SvgIcons *>(window->navigator->top());
        QTRY_VERIFY_WITH_TIMEOUT(!page->allIcons().isEmpty(), kelmtest::peerTimeout);
        // Index 1 is the second cell in file name order, Beta.SVG. It came last of three in the
        // list, hence the name "icon 1" below.
        QVERIFY(kelmtest::tap(page->grid()->findChildren<QAbstractButton *>().at(1)));
        QTRY_VERIFY_WITH_TIMEOUT(answer->done, kelmtest::peerTimeout);
        QVERIFY(answer->value);
        QCOMPARE(SvgIcons::fileName(*answer->value), u"Beta.SVG"_s);
        QCOMPARE(answer->value->name, u"icon 1"_s);
    }
};

KELM_TEST(TestSvgIcons)
#include "tst_svgIcons.moc"

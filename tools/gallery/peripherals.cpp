/*
 * Builds windows that show single components or dialogs on fixed sample data. They share one
 * helper, which makes the window and installs its navigator as the root; a dialog is opened only
 * after that, because it is tied to whatever Navigator::root() returns then. The icon page also
 * needs a server to load from, so it starts a fake back office and runs an event loop until the
 * icons have had time to arrive.
 */
#include "peripherals.h"

#include "components/dialogs/databankDialog.h"
#include "components/modals/groupCategoryFilterModal.h"
#include "components/modals/returnItemDetail.h"
#include "components/tabBar/myTabBar.h"
#include "components/tabBar/pagination.h"
#include "components/textfields/calculatorTextField.h"
#include "components/timelineDate/datePicker.h"
#include "components/widgets/pullToRefresh.h"
#include "components/widgets/svgIcons.h"
#include "core/config.h"
#include "core/detached.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "components/dialogs/dateDialog.h"
#include "routes.h"
#include "support/fakeBackOffice.h"
#include "support/loopbackConfig.h"

#include <QDateTime>
#include <QEventLoop>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A window of 960 × 1080 with its own navigator showing `page`.
QWidget *peripheralWindow(QWidget *page)
{
    auto *window = new QWidget;
    window->setAutoFillBackground(true);
    window->resize(960, 1080);
    utils::setRootWindow(window);
    auto *navigator = new Navigator(window);
    // With durations scaled to zero, a dialog opened right afterwards is not caught half-way
    // through its transition.
    navigator->setDurationScale(0);
    Navigator::setRoot(navigator);
    navigator->replaceAll(page ? page : new QWidget);
    return window;
}

Product galleryProduct(const QString &groupId, const QString &group, const QString &category)
{
    Product product;
    product.groupId = groupId;
    product.groupName = group;
    product.categoryName = category;
    return product;
}

// The date counts back from the present moment, so the dates shown move with the day of the run.
MemberSaleItem galleryReturn(const QString &name, int daysAgo, double qty, double total)
{
    MemberSaleItem item;
    item.itemName = name;
    item.date = QDateTime::currentDateTime().addDays(-daysAgo);
    item.qty = qty;
    item.priceTotal = total;
    return item;
}

}  // namespace

QWidget *peripheralsPage()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(24);
    QList<TabBarItemOptions> tabs;
    const QStringList titles{u"Хүлээгдэж буй"_s, u"Бэлэн"_s, u"Хүргэсэн"_s, u"Цуцалсан"_s};
    for (int i = 0; i < titles.size(); ++i) {
        tabs.append({.isSelected = i == 1, .title = titles.at(i), .width = 240});
    }
    column->addWidget(new MyTabBar(tabs));
    const QDateTime now = QDateTime::currentDateTime();
    column->addWidget(new DatePicker({.startDate = now.addDays(3), .initialSelectedDate = now, .daysCount = 100}));
    column->addWidget(new CalculatorTextField({.label = u"Ширээний дугаар"_s, .text = u"12"_s}));
    column->addWidget(new CalculatorTextField({.label = u"Үлдэгдэл"_s, .fixedValue = u"24 ш"_s}));
    column->addStretch(1);
    Paging paging;
    // The numbers must agree, as totalPages is set by hand: 134 items at 20 a page fill six pages
    // and leave 14 for a seventh.
    paging.totalItems = 134;
    paging.pageSize = 20;
    paging.currentPage = 2;
    paging.totalPages = 7;
    column->addWidget(new Pagination({.paging = paging, .currentPage = 2}));
    QWidget *window = peripheralWindow(page);
    detached(showDateDialog([](const QDateTime &) {}, QDate::currentDate()), Navigator::root());
    return window;
}

QWidget *databankPage()
{
    QWidget *window = peripheralWindow(nullptr);
    detached(showDatabankDialog(), Navigator::root());
    return window;
}

QWidget *groupFilterPage()
{
    QWidget *window = peripheralWindow(nullptr);
    // The sample has a group with two categories, a product without a category and a group with a
    // single one. The category and group names passed below are those of the first product.
    const QList<Product> products{galleryProduct(u"g1"_s, u"Ундаа"_s, u"Халуун"_s),
                                  galleryProduct(u"g1"_s, u"Ундаа"_s, u"Хүйтэн"_s),
                                  galleryProduct(u"g2"_s, u"Хоол"_s, u"Үндсэн хоол"_s),
                                  galleryProduct(u"g2"_s, u"Хоол"_s, QString()),
                                  galleryProduct(u"g3"_s, u"Амттан"_s, u"Бялуу"_s)};
    detached(showGroupCategoryFilterModal(window, u"Халуун"_s, u"Ундаа"_s, products), Navigator::root());
    return window;
}

QWidget *returnsPage()
{
    QWidget *window = peripheralWindow(nullptr);
    detached(returnItemDetail({galleryReturn(u"Бууз"_s, 1, 2, 5000), galleryReturn(u"Сүүтэй цай"_s, 3, 1, 1500)}),
             Navigator::root());
    return window;
}

QWidget *svgIconsPage()
{
    // Static, so the server outlives this call, and its port tells whether it runs: a later call
    // finds a port other than 0 and skips the set-up. When the start fails, the result is a window
    // with an empty page.
    static kelmtest::FakeBackOffice office;
    if (office.port() == 0) {
        if (!office.start()) {
            return peripheralWindow(nullptr);
        }
        sandbox::installKitRoutes(office);
        Config config = kelmtest::loopbackConfig();
        // The address is asked for after the start, and the config is installed before SvgIcons is
        // built, so that its first load goes to the fake office.
        config.apiBase = office.baseUrl();
        config.extraCaFile = office.certificate().pemFile();
        Config::install(config);
    }
    auto *page = new SvgIcons;
    QWidget *window = peripheralWindow(page);
    // Shown here, so the page's own first load runs now and the icons have arrived when the
    // gallery takes its picture.
    window->show();
    QEventLoop loop;
    QObject::connect(page->pullArea(), &PullToRefresh::refreshFinished, &loop, [&loop] {
        QTimer::singleShot(1500, &loop, &QEventLoop::quit);  // the drawings load after the list
    });
    // The upper limit for the whole wait, so a refresh that does not finish cannot block the
    // gallery. It also cuts the pause above short: a refresh finishing after 9 s leaves the
    // drawings 1 s, not 1.5 s.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return window;
}

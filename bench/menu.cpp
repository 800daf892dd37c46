// A branch menu of 1,000 products in 40 groups and 120 categories: reading it from the answer's
// bytes as a kiosk does (with its filters), browsing its categories, and adding 50 products with
// two options each to the cart (each add recounts the containers over the whole menu).
// A big one of 20,000 products in 200 groups and 1,000 categories (13.5 MB): reading it for a
// kiosk and for a user (budget: median under 100 ms on two cores, 60 ms the next mark), where
// that time goes, the memory it takes with the product grid shown, and a group tap until it is
// repainted.
//   QT_QPA_PLATFORM=offscreen taskset -c 2,3 build/bench/bench_menu

#include "core/answerResult.h"
#include "core/freedMemory.h"
#include "core/json.h"
#include "core/jsonDom.h"
#include "core/jsonParallel.h"
#include "core/keptRecords.h"
#include "core/theme.h"
#include "core/utils.h"
#include "models/menu.h"
#include "providers/dataProvider.h"
#include "widgets/menu/products/productGrid.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QTest>
#include <QUuid>

#include <algorithm>
#include <memory>
#include <utility>

#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

struct MenuShape {
    int products;
    int groups;
    int categoriesPerGroup;
    int repricedEvery = 0;  // every nth product costs 10 more: the owner's edit between two reads
};
constexpr MenuShape usualMenu{1000, 40, 3};
constexpr MenuShape bigMenu{20000, 200, 5};
constexpr MenuShape bigMenuRepriced{20000, 200, 5, 100};

QJsonObject productJson(int i, const MenuShape &shape)
{
    const int categoriesPerGroup = shape.categoriesPerGroup;
    const int category = i % (shape.groups * categoriesPerGroup);
    return {{u"id"_s, u"p-%1"_s.arg(i)},
            {u"masterId"_s, u"m-1"_s},
            {u"code"_s, u"C%1"_s.arg(i)},
            {u"name"_s, u"Бүтээгдэхүүн %1"_s.arg(i)},
            {u"subTitle"_s, i % 3 == 0 ? u"Шинэ"_s : QString()},
            {u"categoryId"_s, u"c-%1"_s.arg(category)},
            {u"categoryName"_s, u"Ангилал %1"_s.arg(category)},
            {u"groupId"_s, u"g-%1"_s.arg(category / categoriesPerGroup)},
            {u"groupName"_s, u"Цэс %1"_s.arg(category / categoriesPerGroup)},
            {u"price"_s, 1000.0 + i + (shape.repricedEvery > 0 && i % shape.repricedEvery == 0 ? 10 : 0)},
            {u"imageUrl"_s, u"https://img.example/p/%1.png"_s.arg(i)},
            {u"note"_s, u"Тайлбар"_s},
            {u"isActive"_s, true},
            {u"showOnMenu"_s, i % 10 != 0},
            {u"noPickup"_s, i % 25 == 0},
            {u"bestSeller"_s, i % 7 == 0},
            {u"productType"_s, i % 3},
            {u"packageId"_s, i % 4 == 0 ? QJsonValue(u"pk-1"_s) : QJsonValue()},
            {u"packageQty"_s, 1},
            {u"packageInQty"_s, 2},
            {u"model"_s, 12},
            {u"calories"_s, 300 + i % 200},
            {u"order"_s, i},
            {u"portion"_s, u"1"_s},
            {u"modified"_s, u"2024-05-01T10:00:00"_s},
            {u"discountPercent"_s, 0.0},
            {u"discountedPrice"_s, 1000.0 + i},
            {u"priceWithDefaults"_s, 1500.0 + i},
            {u"hasSubProducts"_s, i % 5 == 0},
            {u"ingreds"_s, QJsonArray{QJsonObject{{u"name"_s, u"a.svg"_s},
                                                  {u"url"_s, u"https://img.example/a.svg"_s},
                                                  {u"size"_s, u"m"_s}}}}};
}

QByteArray menuAnswer(const MenuShape &shape)
{
    const int categoriesPerGroup = shape.categoriesPerGroup;
    QJsonArray products;
    for (int i = 0; i < shape.products; ++i) {
        products.append(productJson(i, shape));
    }
    QJsonArray groups;
    QJsonArray categories;
    for (int g = 0; g < shape.groups; ++g) {
        groups.append(QJsonObject{{u"id"_s, u"g-%1"_s.arg(g)}, {u"name"_s, u"Цэс %1"_s.arg(g)},
                                  {u"svgUrl"_s, u"https://img.example/g.svg"_s}, {u"order"_s, g}});
        for (int c = 0; c < categoriesPerGroup; ++c) {
            const int id = g * categoriesPerGroup + c;
            categories.append(QJsonObject{{u"id"_s, u"c-%1"_s.arg(id)},
                                          {u"groupId"_s, u"g-%1"_s.arg(g)},
                                          {u"name"_s, u"Ангилал %1"_s.arg(id)}, {u"order"_s, c}});
        }
    }
    const QJsonObject style{
        {u"name"_s, u"Кафе"_s}, {u"branchName"_s, u"Төв"_s}, {u"currency"_s, 496},
        {u"defaultColor"_s, u"#FF5722"_s}, {u"backgroundColor"_s, u"#FFFFFF"_s},
        {u"textColor"_s, u"#000000"_s}, {u"productPadding"_s, 8.0}, {u"productRadius"_s, 12.0},
        {u"kioskGroupModel"_s, 2}, {u"groupModel"_s, 0}, {u"groupPadding"_s, 4.0},
        {u"groupRadius"_s, 8.0}, {u"groupIconColor"_s, u"#333333"_s}, {u"menuFillType"_s, 0},
        {u"hasSubProduct"_s, true}};
    const QJsonObject menu{
        {u"products"_s, products}, {u"groups"_s, groups}, {u"categories"_s, categories},
        {u"style"_s, style},
        {u"packages"_s, QJsonArray{QJsonObject{{u"id"_s, u"pk-1"_s}, {u"code"_s, u"PK"_s},
                                               {u"name"_s, u"Сав"_s}, {u"price"_s, 500.0}}}}};
    return QJsonDocument(QJsonObject{{u"status"_s, true}, {u"data"_s, menu}}).toJson(QJsonDocument::Compact);
}

constexpr double bigReadBudget = 100;
constexpr double bigReadMark = 60;

// As the program reads the menu's answer (Menu::request's reader).
Menu readMenu(const QByteArray &answer)
{
    const MyResult result = bigEnvelopeResult(answer);
    Parsed<Menu> menu = dataToMenu(result);
    if (!menu) {
        qFatal("%s", qPrintable(menu.error().message()));
    }
    return std::move(menu).value();
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The clock, the processor time of every thread, and the pages touched for the first time.
struct Sample {
    qint64 wall = 0;
    qint64 processor = 0;
    long faults = 0;
};

Sample sample()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto nanoseconds = [](const timeval &time) { return qint64(time.tv_sec) * 1'000'000'000 + time.tv_usec * 1000; };
    return {clock.nsecsElapsed(), nanoseconds(usage.ru_utime) + nanoseconds(usage.ru_stime), usage.ru_minflt};
}

// The process's resident memory in MB, as /proc tells it.
double residentMegabytes()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
        }
    }
    return -1;
}

Product option(const QString &id)
{
    Product product;
    product.id = id;
    product.price = 500;
    product.discountedPrice = 500;
    return product;
}

}  // namespace

class BenchMenu : public QObject {
    Q_OBJECT

    QByteArray answer;
    QByteArray bigAnswer;
    QByteArray bigRepricedAnswer;
    double startMegabytes = 0;
    std::unique_ptr<DataProvider> bigProvider;
    std::unique_ptr<ProductGrid> bigGrid;

private Q_SLOTS:
    void initTestCase()
    {
        startMegabytes = residentMegabytes();
        // As the program does: local-time lookups otherwise reread the zone for every date.
        if (qEnvironmentVariableIsEmpty("TZ")) {
            qputenv("TZ", ":/etc/localtime");
        }
        Utils::setAppMode(AppMode::kiosk);
        Utils::setOrderType(OrderType::pickup);
        Theme::instance().apply();  // a kiosk's light palette and style sheet, as the program's
        answer = menuAnswer(usualMenu);
        bigAnswer = menuAnswer(bigMenu);
        bigRepricedAnswer = menuAnswer(bigMenuRepriced);
        const Menu menu = readMenu(answer);
        qInfo("answer %lld bytes; kept %lld products, %lld groups, %lld categories",
              static_cast<long long>(answer.size()), static_cast<long long>(menu.products.size()),
              static_cast<long long>(menu.groups.size()),
              static_cast<long long>(menu.categories.size()));
    }

    // From the answer's bytes to the kiosk's menu: parse, read, filter.
    void readForKiosk()
    {
        QBENCHMARK {
            const Menu menu = readMenu(answer);
            QVERIFY(!menu.products.isEmpty());
        }
    }

    void readBigMenu_data()
    {
        QTest::addColumn<AppMode>("mode");
        QTest::newRow("kiosk") << AppMode::kiosk;
        QTest::newRow("user") << AppMode::user;
    }
    // Five reads, each after the previous menu was dropped, as the program drops the old menu
    // before it asks for a new one (a kiosk at each order); the median is the result. The first
    // read takes memory the process never had, which costs most on a virtual machine; a read
    // takes the products that came back as they were from the read before it. Then the answer
    // after an edit of the owner's (every hundredth product repriced).
    void readBigMenu()
    {
        QFETCH(AppMode, mode);
        Utils::setAppMode(mode);
        const qsizetype keptBefore = Product::keptReads().keptCount();
        QList<double> milliseconds;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer timer;
            timer.start();
            const Menu menu = readMenu(bigAnswer);
            milliseconds.append(timer.nsecsElapsed() / 1e6);
            QVERIFY(!menu.products.isEmpty());
        }
        QElapsedTimer timer;
        timer.start();
        const Menu repriced = readMenu(bigRepricedAnswer);
        const double repricedMilliseconds = timer.nsecsElapsed() / 1e6;
        QVERIFY(!repriced.products.isEmpty());
        qInfo("reads: %.1f (first, %lld products kept before it), %.1f, %.1f, %.1f, %.1f ms; median %.1f ms "
              "(budget %.0f ms, next mark %.0f ms); repriced: %.1f ms",
              milliseconds.at(0), static_cast<long long>(keptBefore), milliseconds.at(1), milliseconds.at(2),
              milliseconds.at(3), milliseconds.at(4), median(milliseconds), bigReadBudget, bigReadMark,
              repricedMilliseconds);
        QTest::setBenchmarkResult(median(milliseconds), QTest::WalltimeMilliseconds);
        Utils::setAppMode(AppMode::kiosk);
    }

    // Where a kiosk's read of the big menu goes, five times: the body parsed (simdjson), the
    // products read from it on every processor, and the rest (envelope, groups, categories,
    // filters, and dropping the parse). Beside the wall time: the processor time of all threads
    // and the pages the process touched for the first time (a fresh page costs ~13 µs on the
    // virtual machines we measure on).
    void bigMenuBreakdown()
    {
        struct Section {
            QList<double> wall;
            QList<double> processor;
            QList<double> faults;

            void add(const Sample &from, const Sample &to)
            {
                wall.append((to.wall - from.wall) / 1e6);
                processor.append((to.processor - from.processor) / 1e6);
                faults.append(double(to.faults - from.faults));
            }
            QString shown() const
            {
                return u"%1 ms (processor %2 ms, %3 fresh pages)"_s.arg(median(wall), 0, 'f', 1)
                    .arg(median(processor), 0, 'f', 1)
                    .arg(median(faults), 0, 'f', 0);
            }
        };
        Section parse;
        Section products;
        Section whole;
        for (int i = 0; i < 5; ++i) {
            const Sample start = sample();
            {
                const std::shared_ptr<const json::Dom> dom = json::Dom::parse(bigAnswer);
                QVERIFY(dom);
                const Sample parsed = sample();
                parse.add(start, parsed);
                const json::Reader answer(dom->root());
                const json::Reader data(answer.node("data"));
                const Parsed<QList<Product>> read = json::readListInParallel<Product>(data.node("products"));
                products.add(parsed, sample());
                QVERIFY(read);
            }
            const Sample before = sample();
            const Menu menu = readMenu(bigAnswer);
            whole.add(before, sample());
            QVERIFY(!menu.products.isEmpty());
        }
        qInfo().noquote() << u"kiosk read, medians: whole %1; parse %2; products %3"_s.arg(whole.shown(), parse.shown(),
                                                                                            products.shown());
    }

    // The parse alone: Qt's (the bytes to JSON values, as smaller answers are read) and the
    // fast parser's (the big menu's).
    void parseOnly_data()
    {
        QTest::addColumn<bool>("big");
        QTest::newRow("usual") << false;
        QTest::newRow("big") << true;
    }
    void parseOnly()
    {
        QFETCH(bool, big);
        const QByteArray &bytes = big ? bigAnswer : answer;
        QBENCHMARK {
            QVERIFY(json::parse(bytes));
        }
    }
    void fastParseOnly_data() { parseOnly_data(); }
    void fastParseOnly()
    {
        QFETCH(bool, big);
        const QByteArray &bytes = big ? bigAnswer : answer;
        QBENCHMARK {
            QVERIFY(json::Dom::parse(bytes));
        }
    }

    // The big menu loaded and its grid shown on a portrait kiosk: the process's memory then. The
    // answer's bytes go once read, as the program's do (the benchmarks above are done with them).
    void bigMenuMemory()
    {
        bigProvider = std::make_unique<DataProvider>();
        bigProvider->menu() = readMenu(std::exchange(bigAnswer, QByteArray()));
        giveBackFreedMemory();  // as the provider does after each menu read
        bigGrid = std::make_unique<ProductGrid>(*bigProvider);
        bigGrid->resize(1080, 1920);
        bigGrid->show();
        QCoreApplication::processEvents();
        bigGrid->repaint();
        qInfo("resident memory with the big menu shown: %.1f MB (%.1f MB at the start)", residentMegabytes(),
              startMegabytes);
    }

    // A tap on another group of the big menu until the grid has repainted.
    void bigMenuGroupTap()
    {
        QVERIFY(bigGrid);
        const QList<ProductGroup> groups = bigProvider->menu().groups;
        qsizetype next = 0;
        QBENCHMARK {
            next = (next + 1) % groups.size();
            bigProvider->setMenuGroupItemSelected(groups.at(next).id);
            QCoreApplication::processEvents();
            bigGrid->repaint();
        }
    }

    // Every group and category shown once, as the ordering screen does when browsing.
    void browseEveryCategory()
    {
        Menu menu = readMenu(answer);
        QBENCHMARK {
            qsizetype shown = 0;
            for (const ProductGroup &group : std::as_const(menu.groups)) {
                menu.setGroupItemSelected(group.id);
                for (const ProductCategory &category : menu.selectedGroupCategories()) {
                    menu.setCategoryItemSelected(category.id);
                    shown += menu.selectedCategoryItems().size();
                }
            }
            QVERIFY(shown > 0);
        }
    }

    // 50 sets of a root and two options (150 cart operations) on the loaded menu, each followed
    // by the commit; the per-operation time is the result divided by 150.
    void addFiftySetsToTheCart()
    {
        const Menu menu = readMenu(answer);
        const Product cheese = option(u"p-1"_s);
        const Product sauce = option(u"p-2"_s);
        QBENCHMARK {
            DataProvider provider;
            provider.menu() = menu;
            for (int i = 0; i < 50; ++i) {
                const Product &root = menu.products.at(i * 13 % menu.products.size());
                const QString setId = QUuid::createUuid().toString(QUuid::WithoutBraces);
                provider.addMemberSaleItem(root, {.setId = setId});
                provider.addMemberSaleItem(cheese, {.parentId = root.id, .setId = setId});
                provider.addMemberSaleItem(sauce, {.parentId = root.id, .setId = setId});
            }
            QCOMPARE(provider.saleItems().size(), 150);
        }
    }

    // One more operation on a cart that already holds 150 lines: raising a set's quantity.
    void raiseASetInAFullCart()
    {
        const Menu menu = readMenu(answer);
        DataProvider provider;
        provider.menu() = menu;
        for (int i = 0; i < 50; ++i) {
            const Product &root = menu.products.at(i);
            const QString setId = QUuid::createUuid().toString(QUuid::WithoutBraces);
            provider.addMemberSaleItem(root, {.setId = setId});
            provider.addMemberSaleItem(option(u"p-1"_s), {.parentId = root.id, .setId = setId});
            provider.addMemberSaleItem(option(u"p-2"_s), {.parentId = root.id, .setId = setId});
        }
        const std::optional<QString> setId = provider.saleItems().at(147).setId;
        const Product &last = menu.products.at(49);
        double qty = 1;
        QBENCHMARK {
            provider.addMemberSaleItemQty(last, setId, ++qty);
        }
    }
};

QTEST_MAIN(BenchMenu)
#include "menu.moc"

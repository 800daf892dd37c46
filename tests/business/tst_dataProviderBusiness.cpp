// DataProvider's businesses, branches, catalogue, banners and log-out reset, against the fake
// back office where it loads them itself.

#include "businessData.h"
#include "models/menu.h"
#include "providers/dataProvider.h"
#include "support/testRegistry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace businessTest;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;

namespace {

// Sets the id and the default flag and leaves the rest of the record as Master constructs it. A
// new object comes back from each call, so two businesses may share an id and still be told apart
// by pointer, which the branch edits rely on.
std::shared_ptr<Master> business(const QString &id, bool isDefault = false)
{
    auto master = std::make_shared<Master>();
    master->id = id;
    master->isDefault = isDefault;
    return master;
}

// An empty name is replaced, so branch(u"b-3"_s) is called "name of b-3" and a nameless branch
// cannot be built here. The opening hour stays unset, which branchEdits() later compares with
// zero.
std::shared_ptr<Branch> branch(const QString &id, const QString &name = QString())
{
    auto b = std::make_shared<Branch>();
    b->id = id;
    b->name = name.isEmpty() ? u"name of "_s + id : name;
    return b;
}

// "m-1*,m-2": the ids, the default one marked.
QString described(const QList<std::shared_ptr<Master>> &masters)
{
    // The parts keep the order of the list, so a comparison also checks that nothing was
    // reordered. An empty list gives an empty string, as the rows without businesses expect.
    QStringList parts;
    for (const auto &master : masters) {
        parts.append(master->id + (master->isDefault ? u"*"_s : QString()));
    }
    return parts.join(u',');
}

// Writes the branches in list order as "b-1=Төв,b-2=Зайсан", so one comparison covers ids, names,
// order and count.
QString branchNames(const Master &master)
{
    QStringList parts;
    for (const auto &b : master.branches) {
        parts.append(b->id + u'=' + b->name);
    }
    return parts.join(u',');
}

// The flag says that the member owns a business; it loads none. Tests set it apart from the list
// of businesses to reach the state where an owner is known but the businesses are not there yet.
Member owner(bool hasMaster = true)
{
    Member member;
    member.id = u"member-1"_s;
    member.hasMaster = hasMaster;
    return member;
}

}  // namespace

// Each test builds its own DataProvider, so no list or sale carries over inside a provider. The
// fake office is shared by the whole class and has to be reset between tests.
class TestDataProviderBusiness : public QObject {
    Q_OBJECT

    OfficeScope scope;
    // Must stay below scope: members are initialised in the order of declaration, and this
    // reference binds to a part of scope.
    FakeBackOffice &office = scope.office;

private Q_SLOTS:
    // Qt Test runs this once before the first test. If the check fails here, the test functions
    // are skipped instead of failing one by one without an office.
    void initTestCase()
    {
        QVERIFY(scope.start());
    }

    // Runs before each test function and again before each data row. reqProducts() reads the
    // recorded requests at 0 and 1 on each of its rows, so the record has to start afresh.
    void init() { office.reset(); }

    // The "after" column is the list once the question has been asked, since asking can write the
    // mark. With none marked, m-1 is chosen and the list turns from "m-1,m-2,m-3" into
    // "m-1*,m-2,m-3".
    void defaultMaster_data()
    {
        QTest::addColumn<QList<std::shared_ptr<Master>>>("masters");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("after");
        QTest::newRow("none marked: the first")
            << QList{business(u"m-1"_s), business(u"m-2"_s), business(u"m-3"_s)} << u"m-1"_s
            << u"m-1*,m-2,m-3"_s;
        QTest::newRow("the second marked")
            << QList{business(u"m-1"_s), business(u"m-2"_s, true), business(u"m-3"_s)}
            << u"m-2"_s << u"m-1,m-2*,m-3"_s;
        // The first marked business wins and the extra mark on m-3 is left alone, so asking does
        // not repair a list with two defaults.
        QTest::newRow("two marked: the first of them")
            << QList{business(u"m-1"_s), business(u"m-2"_s, true), business(u"m-3"_s, true)}
            << u"m-2"_s << u"m-1,m-2*,m-3*"_s;
        // The list type is spelled out because there is no element to deduce it from. The chosen
        // id is empty: an empty business is returned here, not a null pointer.
        QTest::newRow("no businesses") << QList<std::shared_ptr<Master>>() << QString() << QString();
    }

    void defaultMaster()
    {
        QFETCH(QList<std::shared_ptr<Master>>, masters);
        QFETCH(QString, chosen);
        QFETCH(QString, after);
        DataProvider provider;
        provider.setMasters(masters);
        // The spy is made after setMasters(), so whatever that call emits is not counted.
        QSignalSpy changed(&provider, &DataProvider::changed);
        const std::shared_ptr<Master> master = provider.defaultMaster();
        // Holds for the empty list too, and stops the test before the pointer is used below.
        QVERIFY(master);
        QCOMPARE(master->id, chosen);
        QCOMPARE(described(provider.masters()), after);
        // Marking the default while answering is silent. A notification here would come out of a
        // plain read, and a listener that asks again on changed could call itself.
        QCOMPARE(changed.count(), 0);
        // The business of the list itself; an empty one is not kept.
        QCOMPARE(provider.masters().contains(master), !masters.isEmpty());
    }

    // Two things are needed: the member's flag and at least one loaded business. The "after"
    // column shows that a positive answer also marks m-1 as default, while the member who owns
    // none leaves "m-1,m-2" unmarked.
    void isMyMaster_data()
    {
        QTest::addColumn<bool>("hasMaster");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("mine");
        QTest::addColumn<QString>("after");
        QTest::newRow("owner with businesses") << true << 2 << true << u"m-1*,m-2"_s;
        QTest::newRow("owner before they are loaded") << true << 0 << false << QString();
        QTest::newRow("businesses of a member who owns none") << false << 2 << false << u"m-1,m-2"_s;
    }

    void isMyMaster()
    {
        QFETCH(bool, hasMaster);
        QFETCH(int, count);
        QFETCH(bool, mine);
        QFETCH(QString, after);
        DataProvider provider;
        provider.setMember(owner(hasMaster));
        QList<std::shared_ptr<Master>> masters;
        for (int i = 1; i <= count; ++i) {
            // The businesses are numbered from 1 and none is marked, so a star in the result can
            // come only from the question. A count of 0 leaves the list empty.
            masters.append(business(u"m-%1"_s.arg(i)));
        }
        provider.setMasters(masters);
        QCOMPARE(provider.isMyMaster(), mine);
        QCOMPARE(described(provider.masters()), after);
    }

    // The list starts as "m-1*,m-2,m-3". An unknown id still takes the mark from m-1 and gives it
    // to nobody, so the list is left without a default until one is set or defaultMaster() picks
    // the first.
    void setMasterIsDefault_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("after");
        QTest::newRow("another one") << u"m-3"_s << u"m-1,m-2,m-3*"_s;
        QTest::newRow("an id nobody has") << u"m-9"_s << u"m-1,m-2,m-3"_s;
    }

    void setMasterIsDefault()
    {
        QFETCH(QString, id);
        QFETCH(QString, after);
        DataProvider provider;
        provider.setMasters({business(u"m-1"_s, true), business(u"m-2"_s), business(u"m-3"_s)});
        QSignalSpy changed(&provider, &DataProvider::changed);
        provider.setMasterIsDefault(id);
        QCOMPARE(described(provider.masters()), after);
        // One notification covers the whole change, although in the first row two records differ
        // afterwards: m-1 loses the mark and m-3 gains it.
        QCOMPARE(changed.count(), 1);
    }

    // Each edit changes the first business with the id (the second "m-1" is never touched)
    // and notifies once, also when no business has the id.
    void branchEdits_data()
    {
        using Edit = std::function<void(DataProvider &)>;
        // The edit itself is the test data: a function applied to the provider, so one test body
        // can check adding, renaming, deleting and replacing in the same way.
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");

        const QString before = u"b-1=Төв,b-2=Зайсан"_s;
        QTest::newRow("add") << Edit([](DataProvider &p) { p.addMasterBranch(u"m-1"_s, branch(u"b-3"_s, u"Яармаг"_s)); })
                             << u"b-1=Төв,b-2=Зайсан,b-3=Яармаг"_s << before;
        // A branch id is added once. The second call brings b-3 under another name, and the list
        // keeps "Яармаг" instead of taking "Яармаг 2" or holding b-3 twice.
        QTest::newRow("add twice") << Edit([](DataProvider &p) {
            p.addMasterBranch(u"m-1"_s, branch(u"b-3"_s, u"Яармаг"_s));
            p.addMasterBranch(u"m-1"_s, branch(u"b-3"_s, u"Яармаг 2"_s));
        }) << u"b-1=Төв,b-2=Зайсан,b-3=Яармаг"_s << before;
        QTest::newRow("add to nobody") << Edit([](DataProvider &p) { p.addMasterBranch(u"m-9"_s, branch(u"b-3"_s)); })
                                       << before << before;
        QTest::newRow("rename") << Edit([](DataProvider &p) {
            Branch renamed = *branch(u"b-2"_s, u"Зайсан 2"_s);
            // The hour differs from the stored one on purpose of the last check: if the rename
            // copied the whole branch, the stored branch would open at 11 hours instead of zero.
            renamed.openHour = std::chrono::hours(11);
            p.setMasterBranch(u"m-1"_s, renamed);
        }) << u"b-1=Төв,b-2=Зайсан 2"_s << before;
        // An unknown branch id changes nothing; setting a branch does not add it.
        QTest::newRow("rename a branch nobody has") << Edit([](DataProvider &p) {
            p.setMasterBranch(u"m-1"_s, *branch(u"b-9"_s, u"X"_s));
        }) << before << before;
        QTest::newRow("delete") << Edit([](DataProvider &p) { p.deleteMasterBranch(u"m-1"_s, u"b-1"_s); })
                                << u"b-2=Зайсан"_s << before;
        // The given list takes the place of the old one, so b-1 and b-2 are gone and nothing is
        // merged.
        QTest::newRow("replace") << Edit([](DataProvider &p) {
            p.setMasterBranches(u"m-1"_s, {branch(u"b-7"_s, u"Шинэ"_s)});
        }) << u"b-7=Шинэ"_s << before;
    }

    void branchEdits()
    {
        using Edit = std::function<void(DataProvider &)>;
        QFETCH(Edit, edit);
        QFETCH(QString, first);
        QFETCH(QString, second);
        DataProvider provider;
        const auto one = business(u"m-1"_s);
        const auto two = business(u"m-1"_s);
        // The braces are evaluated anew for each business, so the two lists hold separate branch
        // objects. With shared ones, a rename in the first business would show in the second and
        // the comparison would mean nothing.
        for (const auto &master : {one, two}) {
            master->branches = {branch(u"b-1"_s, u"Төв"_s), branch(u"b-2"_s, u"Зайсан"_s)};
        }
        // The business m-0 stands in front so that the edit has to search by id; one that took the
        // first entry would leave the expected business unchanged.
        provider.setMasters({business(u"m-0"_s), one, two});
        QSignalSpy changed(&provider, &DataProvider::changed);
        // Points to b-2, the branch that the rename row edits. Holding it here keeps it alive for
        // the last check even when the edit replaces the list.
        const std::shared_ptr<Branch> kept = one->branches.at(1);
        edit(provider);
        QCOMPARE(branchNames(*one), first);
        QCOMPARE(branchNames(*two), second);
        // A lower bound, because the "add twice" row makes two calls inside one edit.
        QVERIFY(changed.count() >= 1);
        // A rename changes the name only, in the same branch object.
        QCOMPARE(kept->openHour, std::chrono::microseconds::zero());
    }

    // Both entries with the id m-1 go in one call, leaving m-2. The lastMasterDeleted signal waits
    // until the list is empty, and the final count of two shows one changed per call, not one per
    // removed entry.
    void deleteMaster()
    {
        DataProvider provider;
        provider.setMasters({business(u"m-1"_s), business(u"m-2"_s), business(u"m-1"_s)});
        QSignalSpy changed(&provider, &DataProvider::changed);
        QSignalSpy home(&provider, &DataProvider::lastMasterDeleted);
        provider.deleteMaster(u"m-1"_s);
        QCOMPARE(described(provider.masters()), u"m-2"_s);
        QCOMPARE(home.count(), 0);
        provider.deleteMaster(u"m-2"_s);
        QVERIFY(provider.masters().isEmpty());
        QCOMPARE(home.count(), 1);
        QCOMPARE(changed.count(), 2);
    }

    void setMasterLogoUrl()
    {
        DataProvider provider;
        // Keeping the pointer shows that the logo is set on the stored business itself and not on
        // a copy. The neighbour m-0 must keep its empty address.
        const auto master = business(u"m-1"_s);
        provider.setMasters({business(u"m-0"_s), master});
        provider.setMasterLogoUrl(u"m-1"_s, u"https://img.example/new.png"_s);
        QCOMPARE(master->logoUrl, u"https://img.example/new.png"_s);
        QCOMPARE(provider.masters().first()->logoUrl, QString());
    }

    // The menu keeps its PIN groups in the user mode only for an owner whose businesses are
    // loaded; asking marks the default business.
    void pinGroupsFollowTheBusinesses_data()
    {
        QTest::addColumn<bool>("hasMaster");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("groups");
        QTest::addColumn<QString>("after");
        QTest::newRow("owner with businesses") << true << 1 << u"g1,g2,g3"_s << u"m-1*"_s;
        QTest::newRow("owner before they are loaded") << true << 0 << u"g1,g2"_s << QString();
        QTest::newRow("not an owner") << false << 1 << u"g1,g2"_s << u"m-1"_s;
    }

    void pinGroupsFollowTheBusinesses()
    {
        QFETCH(bool, hasMaster);
        QFETCH(int, count);
        QFETCH(QString, groups);
        QFETCH(QString, after);
        // Lives to the end of the test, so the menu is both loaded and read in user mode. Inside
        // this function it hides the member of the same name.
        const catalogueTest::ModeScope scope(AppMode::user);
        office.on("GET", u"branch/menu"_s, FakeResponse::envelope(catalogueTest::branchMenu()));
        DataProvider provider;
        // The member and the businesses are set before the menu is requested, so both are known
        // when the answer is taken in. With the same menu, an owner with a business gets g1,g2,g3
        // and the other two rows lose g3.
        provider.setMember(owner(hasMaster));
        provider.setMasters(count ? QList{business(u"m-1"_s)} : QList<std::shared_ptr<Master>>());
        QVERIFY(QCoro::waitFor(provider.reqMenu(u"b-1"_s)).status);
        QStringList ids;
        for (const ProductGroup &group : provider.menu().groups) {
            ids.append(group.id);
        }
        QCOMPARE(ids.join(u','), groups);
        QCOMPARE(described(provider.masters()), after);
    }

    // The "notifications" column is the expected count for both changed and productsChanged. The
    // "changedIds" column is what productsChanged carries: for the old list p-1 and the new list
    // p-7,p-1 it is p-1,p-7, old ids first and p-1 not repeated.
    void reqProducts_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("products");
        QTest::addColumn<int>("notifications");
        QTest::addColumn<QString>("changedIds");
        QTest::newRow("loaded: the old and the new ids")
            << FakeResponse::envelope(QJsonArray{catalogueTest::productJson(u"p-7"_s),
                                                 catalogueTest::productJson(u"p-1"_s)})
            << true << u"p-7,p-1"_s << 1 << u"p-1,p-7"_s;
        // A refusal keeps the products but still notifies, with an empty id list. An answer that
        // cannot be read also keeps them, and emits nothing.
        QTest::newRow("refused: kept") << FakeResponse::error(u"Алдаа"_s) << false << u"p-1"_s << 1
                                       << QString();
        QTest::newRow("unreadable: kept, untold")
            << FakeResponse::envelope(QJsonArray{with(catalogueTest::productJson(), u"price"_s, u"x"_s)})
            << false << u"p-1"_s << 0 << QString();
    }

    void reqProducts()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, status);
        QFETCH(QString, products);
        QFETCH(int, notifications);
        QFETCH(QString, changedIds);
        // The first request gets the plain product p-1 and the second gets the row's answer, so
        // each row starts from a loaded list that can be kept or replaced.
        office.on("GET", u"products"_s, kelmtest::sequence({FakeResponse::envelope(QJsonArray{catalogueTest::productJson()}), answer}));
        DataProvider provider;
        QVERIFY(QCoro::waitFor(provider.reqProducts(u"m-1"_s)).status);
        QSignalSpy changed(&provider, &DataProvider::changed);
        QSignalSpy productsChanged(&provider, &DataProvider::productsChanged);
        const MyResult result = QCoro::waitFor(provider.reqProducts(u"m-1"_s, u"b-1"_s));
        QCOMPARE(result.status, status);
        QStringList ids;
        for (const std::shared_ptr<Product> &product : provider.products()) {
            ids.append(product->id);
        }
        QCOMPARE(ids.join(u','), products);
        QCOMPARE(changed.count(), notifications);
        QCOMPARE(productsChanged.count(), notifications);
        // Without an emission there is no argument list to read, so the unreadable row has to skip
        // this.
        if (notifications > 0) {
            QCOMPARE(productsChanged.at(0).at(0).toStringList().join(u','), changedIds);
        }
        // With no branch given, the query carries the word null as the value instead of dropping
        // the key.
        QCOMPARE(office.requests().at(0).query, QByteArray("masterId=m-1&branchId=null"));
        QCOMPARE(office.requests().at(1).query, QByteArray("masterId=m-1&branchId=b-1"));
    }

    void setProduct()
    {
        office.on("GET", u"products"_s,
                  FakeResponse::envelope(QJsonArray{catalogueTest::productJson(u"p-1"_s),
                                                    catalogueTest::productJson(u"p-2"_s)}));
        DataProvider provider;
        QVERIFY(QCoro::waitFor(provider.reqProducts(u"m-1"_s)).status);
        // A picker's handle sees the change: the product is set in place.
        const std::shared_ptr<Product> held = provider.products().at(1);
        QSignalSpy productsChanged(&provider, &DataProvider::productsChanged);
        // A copy, so that the held product stays as it was until setProduct() is called.
        Product changedProduct = *held;
        changedProduct.imageUrl = u"https://img.example/p2.png"_s;
        provider.setProduct(changedProduct);
        QCOMPARE(held->imageUrl, u"https://img.example/p2.png"_s);
        // Shared pointers compare by address, so this proves that the object in the list was not
        // swapped for a new one.
        QCOMPARE(provider.products().at(1), held);
        QCOMPARE(productsChanged.at(0).at(0).toStringList(), QStringList{u"p-2"_s});
        Product unknown;
        unknown.id = u"p-9"_s;
        // An unknown product is not added: the size stays 2. The call still emits productsChanged,
        // with no ids, so listeners must cope with an empty list.
        provider.setProduct(unknown);
        QCOMPARE(provider.products().size(), 2);
        QCOMPARE(productsChanged.count(), 2);
        QCOMPARE(productsChanged.at(1).at(0).toStringList(), QStringList());
    }

    // Follows the same rule as the products: a refusal keeps banner A and notifies once, while a
    // banner without a usable imgUrl fails the reading and keeps A without a signal.
    void reqAppBanners_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("titles");
        QTest::addColumn<int>("notifications");
        QTest::newRow("loaded")
            << FakeResponse::envelope(QJsonArray{with(bannerJson(), u"title"_s, u"B"_s)}) << true
            << u"B"_s << 1;
        QTest::newRow("refused: kept") << FakeResponse::error(u"Алдаа"_s) << false << u"A"_s << 1;
        QTest::newRow("unreadable: kept, untold")
            << FakeResponse::envelope(QJsonArray{with(bannerJson(), u"imgUrl"_s, {})}) << false
            << u"A"_s << 0;
    }

    void reqAppBanners()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, status);
        QFETCH(QString, titles);
        QFETCH(int, notifications);
        office.on("GET", u"banners"_s,
                  kelmtest::sequence({FakeResponse::envelope(QJsonArray{with(bannerJson(), u"title"_s, u"A"_s)}), answer}));
        DataProvider provider;
        QVERIFY(QCoro::waitFor(provider.reqAppBanners()).status);
        // Made after the first load, so the count belongs to the second request alone.
        QSignalSpy changed(&provider, &DataProvider::changed);
        const MyResult result = QCoro::waitFor(provider.reqAppBanners());
        QCOMPARE(result.status, status);
        QStringList shown;
        for (const AppBanner &banner : provider.appBanners()) {
            shown.append(banner.title);
        }
        QCOMPARE(shown.join(u','), titles);
        QCOMPARE(changed.count(), notifications);
    }

    void clearForgetsEverythingUntold()
    {
        const catalogueTest::ModeScope scope(AppMode::kiosk);
        office.on("GET", u"branch/menu"_s, FakeResponse::envelope(catalogueTest::branchMenu()));
        office.on("GET", u"banners"_s, FakeResponse::envelope(QJsonArray{bannerJson()}));
        DataProvider provider;
        provider.setMember(owner());
        provider.setMasters({business(u"m-1"_s)});
        QVERIFY(QCoro::waitFor(provider.reqMenu(u"b-1"_s)).status);
        QVERIFY(QCoro::waitFor(provider.reqAppBanners()).status);
        // Chosen after the menu is loaded. The selection is read back at the end through a free
        // function and must outlive clear().
        provider.setMenuGroupItemSelected(u"g2"_s);
        // Opens the sale before an item is added, so there is something in it for clear() to drop.
        provider.initSale();
        Product product;
        product.id = u"p1"_s;
        provider.addMemberSaleItem(product);
        provider.setPublicMasters({MasterPublic()});
        provider.setHelps({Help()});
        provider.setNotifications({CustomNotification()});
        provider.setBannerIndex(2.5);
        // The table number is reached through free functions, not through the provider, and
        // clear() resets it all the same.
        setCurrentTableNo(u"12"_s);
        // Read once the sale is filled, so the later comparison shows that clear() itself does not
        // move the number.
        const int generation = provider.saleGeneration();

        QSignalSpy changed(&provider, &DataProvider::changed);
        provider.clear();
        // The reset does not emit changed, so a listener to that signal is not told that its data
        // is gone.
        QCOMPARE(changed.count(), 0);
        QVERIFY(provider.menu().groups.isEmpty());
        QVERIFY(provider.menu().products.isEmpty());
        // The sale is emptied but is still an object, so code may use memberSale() right after a
        // reset without meeting null.
        QVERIFY(provider.memberSale());
        QVERIFY(provider.memberSale()->items.isEmpty());
        QVERIFY(provider.saleItems().isEmpty());
        QCOMPARE(provider.member(), Member());
        QVERIFY(provider.masters().isEmpty());
        QVERIFY(provider.products().isEmpty());
        QVERIFY(provider.publicMasters().isEmpty());
        QVERIFY(provider.appBanners().isEmpty());
        QVERIFY(provider.helps().isEmpty());
        QVERIFY(provider.notifications().isEmpty());
        QVERIFY(provider.notificationGroups().isEmpty());
        QCOMPARE(provider.bannerIndex(), 0.0);
        QCOMPARE(currentTableNo(), QString());
        QCOMPARE(provider.saleGeneration(), generation);
        // The chosen group survives although the menu it belongs to is gone.
        QCOMPARE(selectedGroupId(), u"g2"_s);
    }
};

// The class has Q_OBJECT inside a .cpp, so the moc output is included below, after the class is
// complete. Without it the meta-object code would be missing at link time.
KELM_TEST(TestDataProviderBusiness)
#include "tst_dataProviderBusiness.moc"

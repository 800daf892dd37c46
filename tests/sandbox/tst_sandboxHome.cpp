// The home tab's demo data as the program reads it from a running sandbox: the banners, the
// published businesses page by page and by search, and each business's branches with a menu.

#include "sandboxFixture.h"

#include "models/banner.h"
#include "models/branch.h"
#include "models/menu.h"
#include "models/paging.h"
#include "support/testRegistry.h"

#include <QTest>

using namespace Qt::StringLiterals;
using sandbox::DemoRole;
using sandboxtest::ModeScope;
using sandboxtest::SandboxFixture;

// Reads the home tab's data through the program's own requests and parsers, against one sandbox
// that initTestCase starts as the owner and cleanupTestCase stops. Each test blocks on the
// request's coroutine with QCoro::waitFor, turns the answer into models with the matching dataTo
// function and compares them with the demo data. The tests share the fixture and hand no results
// to each other. The menus are the exception to the parsing: just the status of their answer is
// checked.
class TestSandboxHome : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        fixture = std::make_unique<SandboxFixture>(DemoRole::owner);
        // A failure here makes Qt Test skip the tests, so they can use the fixture without
        // checking it again.
        QVERIFY(fixture->started());
    }

    void cleanupTestCase() { fixture.reset(); }

    void bannersRead()
    {
        Parsed<QList<AppBanner>> banners = dataToAppBanners(QCoro::waitFor(AppBanner::request()));
        QVERIFY2(banners, banners ? "" : qPrintable(banners.error().message()));
        QCOMPARE(banners->size(), 3);
        for (const AppBanner &banner : *banners) {
            QVERIFY(banner.imgUrl.startsWith(fixture->sandbox().backOffice().baseUrl()));
        }
        QCOMPARE(banners->first().items.size(), 3);
    }

    // Three pages of businesses; every business has one or two branches, each with a menu.
    void businessesPageByPage()
    {
        // Held to the end of the test, so the pages, the branches and the menus are all requested
        // under the same mode.
        const ModeScope scope(AppMode::user, OrderType::pickup);
        int listed = 0;
        QList<int> branchCounts;
        for (int page = 1; page <= 3; ++page) {
            Parsed<MasterPublicPaging> answer
                = dataToMasterPublicPaging(QCoro::waitFor(MasterPublicPaging::request(page, QString())));
            QVERIFY2(answer, answer ? "" : qPrintable(answer.error().message()));
            QCOMPARE(answer->paging.totalPages, 3);
            listed += int(answer->items.size());
            if (page == 1) {
                // Follows two businesses of page 1 to their branches and menus. Their order
                // matters: the counts must come out as 1, then 2.
                for (const MasterPublic &master : std::as_const(answer->items).mid(0, 2)) {
                    Parsed<QList<Branch>> branches
                        = dataToBranches(QCoro::waitFor(Branch::requestBranches(master.id.value_or(QString()))));
                    QVERIFY(branches);
                    branchCounts.append(int(branches->size()));
                    const MyResult menu = QCoro::waitFor(Menu::request(branches->first().id, 0));
                    QVERIFY2(menu.status, qPrintable(menu.messageWS()));
                }
            }
        }
        QCOMPARE(listed, 45);
        QCOMPARE(branchCounts, (QList<int>{1, 2}));
    }

    void businessesSearched()
    {
        Parsed<MasterPublicPaging> answer
            = dataToMasterPublicPaging(QCoro::waitFor(MasterPublicPaging::request(1, u"пицца"_s)));
        QVERIFY(answer);
        QCOMPARE(answer->items.size(), 15);
        for (const MasterPublic &master : std::as_const(answer->items)) {
            // QString::contains minds the case by default, so a name with a capital first letter
            // would not match.
            QVERIFY(master.name->contains(u"пицца"_s));
        }
    }

private:
    std::unique_ptr<SandboxFixture> fixture;
};

// The class has Q_OBJECT and is declared in a .cpp file, so the .moc include below has to follow
// it.
KELM_TEST(TestSandboxHome)
#include "tst_sandboxHome.moc"

// The pages of each app mode and the bottom bar the shell gives them.

#include "core/utils.h"
#include "models/branch.h"
#include "shell/mainWidgets.h"
#include "support/screenFixture.h"
#include "support/testRegistry.h"

#include <QTest>

// Checks the exact, ordered page list that buildMainWidgets returns for an app mode, an owner flag
// and a kind of branch. The data function fills a table with one row per case, and the test
// function runs once for each row, sets the current branch and compares the lists. That branch is
// state shared with the code under test, so cleanup puts a default one back after each run.
Q_DECLARE_METATYPE(QList<PageKind>)

namespace {

const QList<PageKind> ownerPages = {PageKind::homeNew, PageKind::restaurantWidget,
                                    PageKind::reportWidgetV2, PageKind::notifications,
                                    PageKind::settings};
const QList<PageKind> userPages = {PageKind::homeNew, PageKind::notifications,
                                   PageKind::settings};

}  // namespace

class TestMainWidgets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { Branch::setCurrent(Branch()); }

    void pagesOfEachMode_data()
    {
        QTest::addColumn<AppMode>("mode");
        QTest::addColumn<bool>("hasMaster");
        QTest::addColumn<bool>("pickupBranch");
        QTest::addColumn<QList<PageKind>>("pages");

        // An owner is expected to get the same five pages whatever the mode, so the loop makes one
        // row per enum value, and a mode added to enumValues gets its row without an edit here.
        for (AppMode mode : enumValues<AppMode>()) {
            const QByteArray name = enumName(mode).toUtf8();
            QTest::newRow(("owner in " + name).constData()) << mode << true << false << ownerPages;
        }
        QTest::newRow("owner on a pickup kiosk") << AppMode::kiosk << true << true << ownerPages;
        QTest::newRow("user") << AppMode::user << false << false << userPages;
        QTest::newRow("business") << AppMode::business << false << false << userPages;
        QTest::newRow("manager") << AppMode::manager << false << false
                                 << QList<PageKind>{PageKind::managerWidget};
        QTest::newRow("waiter") << AppMode::waiter << false << false
                                << QList<PageKind>{PageKind::managerWidget};
        QTest::newRow("chef") << AppMode::chef << false << true
                              << QList<PageKind>{PageKind::chefWidget};
        QTest::newRow("kiosk") << AppMode::kiosk << false << false
                               << QList<PageKind>{PageKind::menuWidget};
        QTest::newRow("pickup kiosk") << AppMode::kiosk << false << true
                                      << QList<PageKind>{PageKind::homeNew};
    }

    void pagesOfEachMode()
    {
        QFETCH(AppMode, mode);
        QFETCH(bool, hasMaster);
        QFETCH(bool, pickupBranch);
        QFETCH(QList<PageKind>, pages);
        // The pickup flag is not an argument of buildMainWidgets. It can only reach it through the
        // current branch, which therefore has to be set before the call.
        Branch branch;
        branch.isPickup = pickupBranch;
        Branch::setCurrent(branch);
        QCOMPARE(buildMainWidgets(mode, hasMaster), pages);
    }
};

KELM_TEST(TestMainWidgets)
#include "tst_mainWidgets.moc"

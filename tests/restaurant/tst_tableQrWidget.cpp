// The table QR screen as an owner uses it: the branches loaded (none on a refusal), the branch
// tile that chooses only among several, the range sheet's defaults and rule, the grid gone with
// another branch, and the documents saved under their names with a page per table.

#include "branchSteps.h"
#include "components/buttons/button.h"
#include "components/buttons/nextButton.h"
#include "components/lists/cardDelegate.h"
#include "components/screenState.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/myText.h"
#include "kit/kitTestSupport.h"
#include "localize/lang.h"
#include "ownerWorld.h"
#include "services/shareService.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/restaurant/tableQr/tableQrWidget.h"

#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using restauranttest::OwnerWorld;
using restauranttest::storedBranch;

namespace {

// Pushes the screen onto the world's navigator and hands it back once its state has left loading.
// Null means the wait ran out, so each caller checks the pointer before using it.
TableQrWidget *openScreen(OwnerWorld &world)
{
    auto *screen = new TableQrWidget(u"m-1"_s, *world.provider);
    kittest::watch(world.navigator->push(screen));
    // A phase other than loading ends the wait, so a screen whose branch list was refused is
    // returned too, not reported as null.
    const bool loaded = QTest::qWaitFor([&] { return screen->state()->phase() != ScreenState::Phase::loading; },
                                        kelmtest::peerTimeout);
    return loaded ? screen : nullptr;
}

// Reads a saved file back with Qt's PDF reader. A missing or unreadable file gives -1, which can't
// match an expected page count.
int pagesOf(const QString &path)
{
    QPdfDocument document;
    document.load(path);
    return document.status() == QPdfDocument::Status::Ready ? document.pageCount() : -1;
}

// Taps the sheet's button named `key` (its object name "qr-<key>").
bool tapSheetButton(const Navigator &navigator, const QString &key)
{
    // With no sheet open topSheet gives null, and the result is false instead of a search in
    // nothing.
    ListSheet *sheet = restauranttest::topSheet(navigator);
    return sheet && kelmtest::tap(sheet->findChild<Button *>(u"qr-"_s + key));
}

}  // namespace

// Each slot builds its own OwnerWorld, so branches and answers don't carry over. The save folder
// is set outside the world, and only documentsAreSaved touches it.
class TestTableQrWidget : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusedListShowsNoBranches()
    {
        OwnerWorld world({storedBranch(u"b-1"_s, u"Төв"_s)});
        // The world does hold a branch, so the empty screen below comes from the refusal and not
        // from an owner without branches. The answer has to be in place before openScreen waits
        // for the load.
        world.office.on("GET", u"branches"_s, FakeResponse::error(u"Алдаа"_s));
        TableQrWidget *screen = openScreen(world);
        QVERIFY(screen);
        QVERIFY(!screen->chosenBranch());
        auto *text = screen->findChild<MyText *>(u"table-qr-no-branches"_s);
        QVERIFY(text->isVisible());
        QCOMPARE(text->text(), Lang::get(u"table_qr_no_branches"_s));
    }

    // One branch: the tile names it and opens nothing.
    void oneBranchCannotBeChanged()
    {
        OwnerWorld world({storedBranch(u"b-1"_s, u"Төв"_s)});
        TableQrWidget *screen = openScreen(world);
        QVERIFY(screen);
        auto *tile = screen->findChild<DefaultTile *>(u"table-qr-branch"_s);
        QCOMPARE(tile->titleText()->text(), u"Төв"_s);
        QVERIFY(!tile->reactsToTaps());
        // The tap must report success, so that the missing sheet below is the tile's doing and not
        // a tap that went astray.
        QVERIFY(kelmtest::tapTile(tile));
        QVERIFY(!restauranttest::topSheet(*world.navigator));
    }

    // The range sheet opens at the branch's pager range; a single table makes a grid of one.
    void rangeSheetMakesTheGrid()
    {
        QJsonObject branch = storedBranch(u"b-1"_s, u"Төв"_s);
        // Start 3 and end 12 come back as the two field texts below; being different, they also
        // show which field holds which end.
        branch.insert(u"conusStartNo"_s, 3);
        branch.insert(u"conusEndNo"_s, 12);
        OwnerWorld world({branch});
        TableQrWidget *screen = openScreen(world);
        QVERIFY(screen);
        // No range has been confirmed yet, so the grid stays hidden even though the branch carries
        // one.
        QVERIFY(!screen->findChild<CardListView *>(u"table-qr-grid"_s)->isVisible());
        QVERIFY(kelmtest::tap(screen->findChild<Button *>(u"table-qr-table"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(restauranttest::topSheet(*world.navigator), kelmtest::peerTimeout);
        const QList<MyTextField *> fields = restauranttest::topSheet(*world.navigator)->findChildren<MyTextField *>();
        QCOMPARE(fields.size(), 2);
        QCOMPARE(fields.at(0)->text(), u"3"_s);
        QCOMPARE(fields.at(1)->text(), u"12"_s);
        // 5 to 501 is more than a document holds: confirm waits.
        QVERIFY(!restauranttest::saveSheet(*world.navigator, {u"5"_s, u"600"_s}));
        // The sheet was tapped open once and is still there after the refused 5 to 600. Both ends
        // count, so 5 to 5 gives the list {5} and not an empty one.
        QVERIFY(restauranttest::saveSheet(*world.navigator, {u"5"_s, u"5"_s}));
        QTRY_COMPARE_WITH_TIMEOUT(screen->tableNumbers(), QList<int>{5}, kelmtest::peerTimeout);
        QVERIFY(screen->findChild<CardListView *>(u"table-qr-grid"_s)->isVisible());
        // The number in the label is the count of tables, here 1, not the table's number 5.
        QCOMPARE(screen->findChild<Button *>(u"table-qr-bulk"_s)->titleText()->text(),
                 Lang::get(u"download_qr"_s) + u" (1)"_s);
    }

    // Another branch takes the grid away; the same one keeps it.
    void anotherBranchClearsTheGrid()
    {
        OwnerWorld world({storedBranch(u"b-1"_s, u"Төв"_s), storedBranch(u"b-2"_s, u"Зайсан"_s)});
        TableQrWidget *screen = openScreen(world);
        QVERIFY(screen);
        screen->setRange(1, 20);
        // Each pair is the row to tap and the tables left afterwards. Row 0 is the branch already
        // chosen, so its 20 tables stay; row 1 is b-2 and leaves 0. The order matters, because
        // after row 1 there would be no grid left to keep.
        for (const auto &[row, tables] : {std::pair{0, 20}, std::pair{1, 0}}) {
            auto *tile = screen->findChild<DefaultTile *>(u"table-qr-branch"_s);
            QVERIFY(tile->reactsToTaps());
            QVERIFY(kelmtest::tapTile(tile));
            QTRY_VERIFY_WITH_TIMEOUT(restauranttest::topSheet(*world.navigator), kelmtest::peerTimeout);
            auto *list = restauranttest::topSheet(*world.navigator)->findChild<CardListView *>(u"branchesList"_s);
            QVERIFY(list);
            const QModelIndex branch = list->model()->index(row, 0);
            // The card is tapped by its place in the list, so the row must first be laid out
            // inside the viewport.
            QTRY_VERIFY_WITH_TIMEOUT(list->viewport()->rect().contains(list->visualRect(branch)), kelmtest::peerTimeout);
            QVERIFY(kelmtest::tapCard(list, branch));
            // For row 0 the values compared next hold even before the tap; waiting for the sheet
            // to close makes them speak of the state after the choice.
            QTRY_VERIFY_WITH_TIMEOUT(!restauranttest::topSheet(*world.navigator), kelmtest::peerTimeout);
            QTRY_COMPARE_WITH_TIMEOUT(screen->chosenBranch()->id, row == 0 ? u"b-1"_s : u"b-2"_s,
                                      kelmtest::peerTimeout);
            QTRY_COMPARE_WITH_TIMEOUT(screen->tableNumbers().size(), tables, kelmtest::peerTimeout);
        }
        QVERIFY(!screen->findChild<Button *>(u"table-qr-bulk"_s)->isVisible());
    }

    // A table's page and the range document land in the folder under their names.
    void documentsAreSaved()
    {
        // Declared before the world, so the folder is deleted only after the screen and its
        // navigator are gone.
        QTemporaryDir folder;
        ShareService::setSaveFolder(folder.path());
        // The slash in the branch name can't stand in a file name; the names expected below have
        // an underscore there.
        OwnerWorld world({storedBranch(u"b-1"_s, u"Төв/1"_s)});
        TableQrWidget *screen = openScreen(world);
        QVERIFY(screen);
        screen->setRange(1, 20);
        auto *grid = screen->findChild<CardListView *>(u"table-qr-grid"_s);
        // Row 6 counts from 0 and the range starts at 1, so this card is table 7.
        QTRY_VERIFY_WITH_TIMEOUT(grid->visualRect(grid->model()->index(6, 0)).isValid(), kelmtest::peerTimeout);
        QVERIFY(kelmtest::tapCard(grid, grid->model()->index(6, 0)));
        QTRY_VERIFY_WITH_TIMEOUT(restauranttest::topSheet(*world.navigator), kelmtest::peerTimeout);
        QVERIFY(tapSheetButton(*world.navigator, u"download_qr"_s));
        // Compared without waiting: the single page has to be on disk by the time the tap returns,
        // unlike the range document below.
        QCOMPARE(pagesOf(folder.filePath(u"Төв_1_table_7.pdf"_s)), 1);
        // The sheet stays open after a download, so it is popped by hand before the button behind
        // it is tapped.
        QVERIFY(world.navigator->pop());
        QTRY_VERIFY_WITH_TIMEOUT(!restauranttest::topSheet(*world.navigator), kelmtest::peerTimeout);

        auto *bulk = screen->findChild<Button *>(u"table-qr-bulk"_s);
        QVERIFY(kelmtest::tap(bulk));
        // Checked right after the tap, while the document is still being made; a blocking write
        // would already be over here.
        QVERIFY(screen->isBulkBusy());
        QCOMPARE(bulk->titleText()->text(), Lang::get(u"loading"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isBulkBusy(), kelmtest::peerTimeout);
        QCOMPARE(pagesOf(folder.filePath(u"Төв_1_tables.pdf"_s)), 20);
        QCOMPARE(bulk->titleText()->text(), Lang::get(u"download_qr"_s) + u" (20)"_s);
        // The folder setting is static and the temporary folder goes away with this slot, so the
        // path is replaced first.
        ShareService::setSaveFolder(QString());
    }
};

// The Q_OBJECT class is declared in this source file, so moc's output has to be included after it.
KELM_TEST(TestTableQrWidget)
#include "tst_tableQrWidget.moc"

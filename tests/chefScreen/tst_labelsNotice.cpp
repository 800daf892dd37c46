// What the kitchen screen says about its labels under its app bar: the labels whose printing a
// stop of the program left unknown, found when the screen opens and fetches its list (no hub
// event needed), until the cook dismisses them; and another copy of the program that prints
// this PC's labels, while it does.

#include "chefScreenWorld.h"

#include "components/widgets/myText.h"
#include "core/config.h"
#include "localize/lang.h"
#include "models/section.h"
#include "providers/chefHub.h"
#include "support/fakeLabelPrinter.h"
#include "support/kitchenRows.h"
#include "support/peerTimeout.h"
#include "support/screenFixture.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/chef/chefWidget.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;
using chefScreenTest::ChefScreenWorld;

namespace {

void writeLedgerFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The device's kitchen role prints on 127.0.0.1, at the port the settings name.
void printOn(ChefScreenWorld &world, quint16 port)
{
    Config config = Config::current();
    config.printerPort = port;
    Config::install(config);
    Section printing;
    printing.id = u"sec-1"_s;
    printing.isPrint = true;
    printing.printerName = u"127.0.0.1"_s;
    QJsonObject role = kelmtest::memberJson(BranchMemberType::chef);
    role.insert(u"section"_s, printing.toMap().toJsonValue());
    world.setMembers(QJsonArray{role});
}

}  // namespace

class TestLabelsNotice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void namesUnconfirmedLabelsUntilDismissed()
    {
        ChefScreenWorld world;
        QVERIFY(world.ready());
        kelmtest::FakeLabelPrinter printer;
        QVERIFY(printer.start());
        printOn(world, printer.port());

        // Before the stop, order #45 of two lines was claimed and its first label was being
        // sent; the back office still lists it as paid.
        const PrintLedger &ledger = world.chefHub->ledger();
        const QByteArray claimed = "2026-12-14T09:31:00.000";
        writeLedgerFile(ledger.lockFile(u"sale-45"_s), claimed);
        writeLedgerFile(world.journalFolder() + u"/journal_"_s + ledger.todayDateString() + u".txt"_s,
                        "claim sale-45 " + claimed + "\norder sale-45 2\nsend sale-45 1\n");
        world.answerOrders(OrderStatus::paid,
                           kelmtest::FakeResponse::envelope(QJsonArray{
                               kitchenTest::orderRow(u"45"_s, u"line-1"_s, {{u"dayNo"_s, 45}, {u"memberSaleId"_s, u"sale-45"_s}}),
                               kitchenTest::orderRow(u"45"_s, u"line-2"_s, {{u"dayNo"_s, 45}, {u"memberSaleId"_s, u"sale-45"_s}})}));
        ChefWidget *screen = world.open();
        QVERIFY(screen);

        QTRY_VERIFY_WITH_TIMEOUT(!screen->labelsNotice()->isHidden(), kelmtest::peerTimeout);
        QCOMPARE(screen->labelsNoticeText()->text(), Lang::get(u"labels_unconfirmed"_s) + u" #45 1/2"_s);
        QTRY_COMPARE_WITH_TIMEOUT(printer.jobs().size(), 1, kelmtest::peerTimeout);  // the rest of the order: label 2 only

        QVERIFY(kelmtest::tap(screen->labelsNotice()->findChild<QWidget *>(u"btn-chefOrder-dismissLabels"_s)));
        QVERIFY(screen->labelsNotice()->isHidden());
        QCOMPARE(printer.jobs().size(), 1);
    }

    void saysWhenAnotherCopyPrints()
    {
        ChefScreenWorld world;
        QVERIFY(world.ready());
        kelmtest::FakeLabelPrinter printer;
        QVERIFY(printer.start());
        printOn(world, printer.port());
        world.paidOrders(2);
        // The first copy of the program, printing on the same PC.
        auto first = std::make_unique<PrintLedger>(world.ledgerFolder(), world.journalFolder());
        first->setLabelPrinter([](StickerData, StickerPrinterConfig) -> QCoro::Task<MyResult> {
            co_return MyResult::success();
        });
        QCoro::waitFor(first->checkAndPrintNewOrders({}, u"127.0.0.1"_s));

        ChefWidget *screen = world.open();
        QVERIFY(screen);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->labelsNotice()->isHidden(), kelmtest::peerTimeout);
        QCOMPARE(screen->labelsNoticeText()->text(), Lang::get(u"another_copy_prints"_s));
        QVERIFY(screen->labelsNotice()->findChild<QWidget *>(u"btn-chefOrder-dismissLabels"_s)->isHidden());
        QTest::qWait(100);
        QCOMPARE(printer.jobs().size(), 0);

        // The first copy ends: this one takes over at its next fetch and prints the orders.
        first.reset();
        QCoro::waitFor(world.chefHub->fetchOrders());
        QTRY_COMPARE_WITH_TIMEOUT(printer.jobs().size(), 2, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(screen->labelsNotice()->isHidden(), kelmtest::peerTimeout);
    }
};

KELM_TEST(TestLabelsNotice)
#include "tst_labelsNotice.moc"

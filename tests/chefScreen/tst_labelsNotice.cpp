// Labels whose printing a stop of the program left unknown: the kitchen screen names them under
// its app bar until the cook dismisses the notice.

#include "chefScreenWorld.h"

#include "components/widgets/myText.h"
#include "models/section.h"
#include "providers/chefHub.h"
#include "support/kitchenRows.h"
#include "support/peerTimeout.h"
#include "support/screenFixture.h"
#include "support/testRegistry.h"
#include "widgets/chef/chefWidget.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTest>
#include <QUuid>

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

}  // namespace

class TestLabelsNotice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void namesUnconfirmedLabelsUntilDismissed()
    {
        ChefScreenWorld world;
        QVERIFY(world.ready());
        Section printing;
        printing.id = u"sec-1"_s;
        printing.isPrint = true;
        printing.printerName = u"127.0.0.1"_s;
        QJsonObject role = kelmtest::memberJson(BranchMemberType::chef);
        role.insert(u"section"_s, printing.toMap().toJsonValue());
        world.setMembers(QJsonArray{role});

        // A run before the stop claimed order #45 and was sending its only label.
        const QString saleId = u"sale-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
        const PrintLedger &ledger = world.chefHub->ledger();
        const QByteArray claimed = "2026-12-14T09:31:00.000";
        const QString journal = PrintLedger::standardJournalFolder() + u"/journal_"_s + ledger.todayDateString()
            + u".txt"_s;
        writeLedgerFile(ledger.lockFile(saleId), claimed);
        writeLedgerFile(journal, "claim " + saleId.toUtf8() + " " + claimed + "\norder " + saleId.toUtf8() + " 1\nsend "
                            + saleId.toUtf8() + " 1\n");
        ChefWidget *screen = world.open();
        QVERIFY(screen);
        QVERIFY(screen->labelsNotice()->isHidden());

        const QJsonArray rows{kitchenTest::orderRow(u"45"_s, u"line-1"_s, {{u"dayNo"_s, 45}, {u"memberSaleId"_s, saleId}})};
        world.fakeHub->sendToAll(u"chefHub"_s, u"OnOrderChanged"_s, QJsonArray{kelmtest::FakeHub::eventData(rows)});
        QTRY_VERIFY_WITH_TIMEOUT(!screen->labelsNotice()->isHidden(), kelmtest::peerTimeout);
        QVERIFY(screen->labelsNoticeText()->text().endsWith(u" #45 1/1"_s));

        QTest::mouseClick(screen->labelsNotice()->findChild<QWidget *>(u"btn-chefOrder-dismissLabels"_s),
                          Qt::LeftButton);
        QVERIFY(screen->labelsNotice()->isHidden());
        QFile::remove(ledger.lockFile(saleId));
        QFile::remove(ledger.todayFile());
        QFile::remove(journal);
    }
};

KELM_TEST(TestLabelsNotice)
#include "tst_labelsNotice.moc"

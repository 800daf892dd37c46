// The chef's sandbox has a label printer: the kitchen section prints to it, and each label it
// receives is kept as a PNG beside the settings file.

#include "sandboxFixture.h"

#include "models/branchMember.h"
#include "models/device.h"
#include "models/stickerPrinter.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"

#include <QCoroTask>
#include <QDir>
#include <QImage>
#include <QTest>

using namespace Qt::StringLiterals;
using sandbox::DemoRole;
using sandboxtest::SandboxFixture;

// Follows one label from the kitchen's settings to the saved picture. The test reads the members
// of the demo device, takes the printer from the section of the single member, prints a sticker to
// it and waits for the PNG in the fixture's folder. The fixture is local to the test, so the
// sandbox must stay up until the picture has been read.
class TestSandboxLabels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chefsLabelsAreSavedAsPictures()
    {
        SandboxFixture fixture(DemoRole::chef);
        QVERIFY(fixture.started());
        const MyResult answer = QCoro::waitFor(Device::requestMembers(u"demo-chef-pc"_s));
        Parsed<QList<BranchMember>> members = dataToBranchMembers(answer);
        // The size is read after the parse is known to have worked; exactly one member makes
        // first() below unambiguous.
        QVERIFY(members && members->size() == 1);
        const Section section = members->first().section;
        QVERIFY(section.isPrint);
        QCOMPARE(section.printerName, u"127.0.0.1"_s);

        const StickerData sticker{.orderNo = u"7"_s,
                                  .place = u"Ширээ 3"_s,
                                  .date = QDateTime(QDate(2025, 3, 7), QTime(12, 0)),
                                  .name = u"Хуушуур"_s,
                                  .quantity = 3,
                                  .index = 1,
                                  .total = 1};
        const MyResult printed = QCoro::waitFor(
            StickerPrinterService::printSticker(sticker, StickerPrinterConfig::forHost(section.printerName)));
        QVERIFY2(printed.status, qPrintable(printed.messageWS()));

        const QString picture = QDir(fixture.folder()).filePath(u"labels/label-1-1.png"_s);
        // The status above tells how the sending went, while the picture is written by the
        // sandbox's side, so the file is polled for instead of expected at once.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(picture), kelmtest::peerTimeout);
        // Widths from 629 to 631 pass. A file that is no readable image gives a null QImage of
        // width 0, which is 630 off and fails.
        QVERIFY(qAbs(QImage(picture).width() - 630) <= 1);
    }
};

KELM_TEST(TestSandboxLabels)
#include "tst_sandboxLabels.moc"

// The QR code reader: codes in a picture (a camera frame, a chosen file) close it once with the
// first one, a reading without a code changes nothing, and a pairing code typed or pasted into
// the cells comes back as the base64 of what was typed. Without a camera it says so and offers
// a picture instead.

#include "branchSteps.h"
#include "components/buttons/nextButton.h"
#include "components/pin/pinCodeFields.h"
#include "components/widgets/myText.h"
#include "components/widgets/qrCodeView.h"
#include "core/qrDecode.h"
#include "kit/kitTestSupport.h"
#include "support/screenFixture.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/common/scanDevice.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QImage qrOf(const QString &text, int side = 240)
{
    QrCodeView view(side);
    view.resize(side, side);
    view.setText(text);
    return view.grab().toImage();
}

// A camera frame of 1280 × 720 with the codes side by side.
QImage frameWith(const QStringList &texts)
{
    QImage frame(1280, 720, QImage::Format_RGB32);
    frame.fill(Qt::white);
    QPainter painter(&frame);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        painter.drawImage(QPoint(140 + int(i) * 560, 220), qrOf(texts.at(i)));
    }
    return frame;
}

QString base64(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

class ScanWorld : public kelmtest::ScreenFixture {
public:
    explicit ScanWorld(bool scanOnly = false)
    {
        if (!openWindow(QSize(800, 1000))) {
            return;
        }
        // Under the reader: whatever closes more than the reader shows here.
        under = new QWidget;
        kittest::watch(navigator->push(under));
        closed = kittest::watch(pushScanDevice(scanOnly));
        QTest::qWaitFor([this] { return qobject_cast<ScanDevice *>(navigator->top()) != nullptr; }, kelmtest::peerTimeout);
        page = qobject_cast<ScanDevice *>(navigator->top());
    }
    // The reader closed once, with `value`, and nothing under it.
    bool closedWith(const QString &value) const
    {
        return QTest::qWaitFor([this] { return closed->done; }, kelmtest::peerTimeout) && closed->value
               && *closed->value == value && navigator->top() == under;
    }

    QWidget *under = nullptr;
    QPointer<ScanDevice> page;
    std::shared_ptr<kittest::Watched<std::optional<QString>>> closed;
};

}  // namespace

class TestScanDevice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Frames as the camera hands them on: the first code of the first reading closes the page,
    // once, however often the camera reports codes after it.
    void framesCloseOnceWithTheFirstCode_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("pairing code") << QStringList{base64("c0de-of-device")};
        QTest::newRow("two codes in view") << QStringList{base64("first-device"), base64("second-device")};
    }
    void framesCloseOnceWithTheFirstCode()
    {
        QFETCH(QStringList, codes);
        ScanWorld world;
        QVERIFY(world.page);
        const QImage frame = frameWith(codes);
        const QStringList read = decodeQrCodes(frame);
        QCOMPARE(read.size(), codes.size());
        QVERIFY(codes.contains(read.first()));
        world.page->readImage(frame);
        if (world.page) {
            world.page->readImage(frameWith({codes.last()}));
        }
        QVERIFY(world.closedWith(read.first()));
    }

    // A reading without a code leaves the page open for the next one.
    void emptyReadingIsIgnored()
    {
        ScanWorld world;
        QVERIFY(world.page);
        world.page->handleCodes({});
        world.page->readImage(frameWith({}));
        QTest::qWait(50);
        QVERIFY(!world.closed->done);
        world.page->handleCodes({u"dGFibGU="_s});
        QVERIFY(world.closedWith(u"dGFibGU="_s));
    }

    // Typed as it stands (shown upper-cased); a pasted code loses the blanks around it and a
    // typed blank is not taken.
    void typedCode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pasted");
        QTest::newRow("typed") << u"ab12cd"_s << false;
        QTest::newRow("pasted with blanks") << u"  ab12cd \n"_s << true;
        QTest::newRow("blanks typed are refused") << u" ab 12cd"_s << false;
    }
    void typedCode()
    {
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        ScanWorld world;
        QVERIFY(world.page);
        QLineEdit *input = world.page->cells()->input();
        QTRY_VERIFY_WITH_TIMEOUT(input->hasFocus(), kelmtest::peerTimeout);
        if (pasted) {
            QGuiApplication::clipboard()->setText(typed);
            QTest::keySequence(input, QKeySequence::Paste);
        } else {
            const qsizetype last = typed.size() - 1;
            restauranttest::typeText(input, typed.left(last));
            QCOMPARE(world.page->cells()->shownCells().mid(0, 5), (QStringList{u"A"_s, u"B"_s, u"1"_s, u"2"_s, u"C"_s}));
            QVERIFY(!world.closed->done);
            restauranttest::typeText(input, typed.mid(last));
        }
        QVERIFY(world.closedWith(base64("ab12cd")));
    }

    // A chosen picture is read like a frame; one without a code keeps the page open.
    void pickedImageIsRead()
    {
        ScanWorld world;
        QVERIFY(world.page);
        QTemporaryDir dir;
        const QString blank = dir.filePath(u"blank.png"_s);
        const QString code = dir.filePath(u"code.png"_s);
        QVERIFY(frameWith({}).save(blank));
        QVERIFY(frameWith({base64("picked")}).save(code));
        QVERIFY(!world.page->readImageFile(blank));
        QVERIFY(!world.page->readImageFile(dir.filePath(u"missing.png"_s)));
        QVERIFY(!world.closed->done);
        QVERIFY(world.page->readImageFile(code));
        QVERIFY(world.closedWith(base64("picked")));
    }

    // Without a camera (as here) the page says so and offers a picture; scan-only has no cells.
    void withoutCamera_data()
    {
        QTest::addColumn<bool>("scanOnly");
        QTest::newRow("pairing") << false;
        QTest::newRow("scan only") << true;
    }
    void withoutCamera()
    {
        QFETCH(bool, scanOnly);
        ScanWorld world(scanOnly);
        QVERIFY(world.page);
        if (world.page->hasCamera()) {
            QSKIP("a camera is connected");
        }
        QVERIFY(world.page->findChild<MyText *>(u"scan-no-camera"_s)->isVisible());
        QVERIFY(world.page->findChild<NextButton *>(u"scan-choose-image"_s)->isVisible());
        QVERIFY(!world.page->findChild<QWidget *>(u"scan-torch"_s)->isVisible());
        QVERIFY(!world.page->findChild<QWidget *>(u"scan-switch-camera"_s)->isVisible());
        QCOMPARE(world.page->cells() != nullptr, !scanOnly);
        QCOMPARE(world.page->findChild<PinCodeFields *>() != nullptr, !scanOnly);
    }

    // The close button answers nothing.
    void closeAnswersNothing()
    {
        ScanWorld world;
        QVERIFY(world.page);
        QVERIFY(kelmtest::tap(world.page->findChild<QWidget *>(u"scan-close"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(world.closed->done, kelmtest::peerTimeout);
        QVERIFY(!world.closed->value);
    }
};

KELM_TEST(TestScanDevice)
#include "tst_scanDevice.moc"

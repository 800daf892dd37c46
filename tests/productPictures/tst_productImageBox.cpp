// The product picture box against the fake back office: a picked picture on a new or a stored
// product, uploads that succeed or fail, deletions, and a late download of the old picture;
// each over the product's imageUrl, imageId, local file and imageBase64, and what reached the
// office.

#include "components/buttons/cupertinoAction.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/modals/imageActionSheet.h"
#include "core/imageCompression.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "support/peerTimeout.h"
#include "support/screenFixture.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/products/productImageBox.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QJsonObject>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

using kelmtest::FakeResponse;
using namespace Qt::StringLiterals;

namespace {

QByteArray png(QColor color)
{
    QImage image(QSize(60, 40), QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct BoxWorld {
    kelmtest::ScreenFixture s;
    QTemporaryDir pictures;
    std::shared_ptr<Product> product = std::make_shared<Product>();
    std::vector<QCoro::Task<void>> tasks;
    bool ready = false;

    explicit BoxWorld(bool stored)
    {
        s.office.on("GET", u"pictures/old.png"_s, FakeResponse::raw(200, png(Qt::blue), "image/png"));
        if (stored) {
            product->id = u"p-1"_s;
            product->imageId = u"img-1"_s;
            product->imageUrl = oldUrl();
        }
        product->name = u"Бууз"_s;
        ready = s.openWindow(QSize(800, 900));
    }

    QString oldUrl() const { return s.office.url(u"pictures/old.png"_s).toString(); }
    QString newUrl() const { return s.office.url(u"pictures/new.png"_s).toString(); }
    ProductImageBox *box() const { return s.window->findChild<ProductImageBox *>(); }
    void open() { tasks.push_back(productPicturePage(product)); }

    // Taps the box and the sheet's row (1: the computer's pictures, 3: delete).
    void choose(int row)
    {
        QTRY_VERIFY_WITH_TIMEOUT(box() && box()->isVisible(), kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(box()));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ImageActionSheet *>(s.navigator->top()), kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(s.navigator->top()->findChildren<CupertinoAction *>().at(row)));
    }
    // Picks a new picture from the computer.
    void pick()
    {
        const QString source = QDir(pictures.path()).filePath(u"dish.png"_s);
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(png(Qt::red));
        file.close();
        choose(1);
        QFileDialog *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = s.window->findChild<QFileDialog *>()) && dialog->isVisible(),
                                 kelmtest::peerTimeout);
        // Typed into the dialog's name field, as a user would.
        auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
        QVERIFY(name);
        name->setText(source);
        QTRY_COMPARE_WITH_TIMEOUT(dialog->selectedFiles(), QStringList{source}, kelmtest::peerTimeout);
        static_cast<QDialog *>(dialog)->accept();
    }
};

}  // namespace

class TestProductImageBox : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A picked picture shows at once. A new product keeps it for its create request; a stored
    // one uploads it (once: the base64 goes after a success) and falls back to the old picture
    // when the upload fails, keeping the new picture's data.
    void uploadsAPickedPicture_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("puts");
        QTest::addColumn<bool>("localFile");
        QTest::addColumn<bool>("base64");
        QTest::newRow("new product") << false << true << 0 << true << true;
        QTest::newRow("stored, uploaded") << true << true << 1 << true << false;
        QTest::newRow("stored, refused") << true << false << 1 << false << true;
    }
    void uploadsAPickedPicture()
    {
        QFETCH(bool, stored);
        QFETCH(bool, ok);
        QFETCH(int, puts);
        QFETCH(bool, localFile);
        QFETCH(bool, base64);
        BoxWorld world(stored);
        QVERIFY(world.ready);
        world.s.office.on("PUT", u"product/image/change"_s,
                          ok ? FakeResponse::envelope(QJsonObject{{u"name"_s, u"new.png"_s}, {u"url"_s, world.newUrl()}})
                             : FakeResponse::error(u"Зураг хадгалагдсангүй"_s));
        world.open();
        if (stored) {
            QTRY_VERIFY_WITH_TIMEOUT(world.box() && world.box()->isSettled() && world.product->imageFile,
                                     kelmtest::peerTimeout);
        }
        world.pick();
        if (QTest::currentTestFailed()) {
            return;
        }
        // Picked (and sent, when stored): the base64 is set, or the upload has reached the office.
        QTRY_VERIFY_WITH_TIMEOUT(puts == 0 ? world.product->imageBase64.has_value()
                                           : world.s.office.requests("PUT", u"product/image/change"_s).size() == puts,
                                 kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!world.box()->isBusy(), kelmtest::peerTimeout);
        QVERIFY(world.s.office.settle());
        const QList<kelmtest::RecordedRequest> sent = world.s.office.requests("PUT", u"product/image/change"_s);
        QCOMPARE(sent.size(), puts);
        QCOMPARE(world.product->imageFile.has_value(), localFile);
        if (localFile) {
            QVERIFY(world.product->imageFile->startsWith(pictureWorkFolder()));
        }
        QCOMPARE(world.product->imageBase64.has_value(), base64);
        if (puts > 0) {
            QCOMPARE(sent.first().query, QByteArray("productId=p-1"));
            const QJsonObject body = sent.first().json().toObject();
            QCOMPARE(body[u"id"_s].toString(), u"img-1"_s);
            QVERIFY(QImage::fromData(QByteArray::fromBase64(body[u"imageBase64"_s].toString().toLatin1())).size() == QSize(60, 40));
        }
        if (stored) {
            QCOMPARE(world.product->imageUrl, std::optional<QString>(ok ? world.newUrl() : world.oldUrl()));
            QCOMPARE(world.product->imageId, ok ? QString() : u"img-1"_s);
        }
    }

    // "delete": a new product forgets its picture without a request; a stored one sends the
    // deletion and forgets it only when the office agrees (else the message, and it stays).
    void deletesThePicture_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("ok");
        QTest::newRow("new product") << false << true;
        QTest::newRow("stored, deleted") << true << true;
        QTest::newRow("stored, refused") << true << false;
    }
    void deletesThePicture()
    {
        QFETCH(bool, stored);
        QFETCH(bool, ok);
        BoxWorld world(stored);
        world.s.office.on("DELETE", u"product/image"_s,
                          ok ? FakeResponse::envelope() : FakeResponse::error(u"Устгаж чадсангүй"_s));
        world.product->imageBase64 = u"iVBORw0KGgo="_s;
        world.open();
        if (stored) {
            QTRY_VERIFY_WITH_TIMEOUT(world.box() && world.box()->isSettled(), kelmtest::peerTimeout);
        }
        world.choose(3);
        if (QTest::currentTestFailed()) {
            return;
        }
        if (!ok) {
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MyAlertDialog *>(world.s.navigator->top()), kelmtest::peerTimeout);
        }
        // The delete goes out after the sheet closes: wait for it before counting.
        QTRY_COMPARE_WITH_TIMEOUT(world.s.office.requests("DELETE", u"product/image"_s).size(), stored ? 1 : 0,
                                  kelmtest::peerTimeout);
        QVERIFY(world.s.office.settle());
        const QList<kelmtest::RecordedRequest> sent = world.s.office.requests("DELETE", u"product/image"_s);
        QCOMPARE(sent.size(), stored ? 1 : 0);
        if (stored) {
            QCOMPARE(sent.first().json().toObject()[u"url"_s].toString(), world.oldUrl());
        }
        QTRY_VERIFY_WITH_TIMEOUT(!world.box()->isBusy(), kelmtest::peerTimeout);
        if (ok) {
            QVERIFY(!world.product->imageUrl);
            QCOMPARE(world.product->imageId, QString());
            QVERIFY(!world.product->imageFile);
            QVERIFY(!world.product->imageBase64);
        } else {
            QCOMPARE(world.product->imageUrl, std::optional<QString>(world.oldUrl()));
            QCOMPARE(world.product->imageId, u"img-1"_s);
            QVERIFY(world.product->imageBase64);
        }
    }

    // The stored picture's download that ends after a new picture was picked is dropped.
    void dropsALateDownload()
    {
        BoxWorld world(true);
        world.s.office.on("PUT", u"product/image/change"_s,
                          FakeResponse::envelope(QJsonObject{{u"name"_s, u"new.png"_s}, {u"url"_s, world.newUrl()}}));
        world.s.office.hold("GET", u"pictures/old.png"_s);
        world.open();
        QTRY_COMPARE_WITH_TIMEOUT(world.s.office.heldCount(), 1, kelmtest::peerTimeout);
        world.pick();
        QTRY_COMPARE_WITH_TIMEOUT(world.s.office.requests("PUT", u"product/image/change"_s).size(), 1, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!world.box()->isBusy(), kelmtest::peerTimeout);
        const std::optional<QString> picked = world.product->imageFile;
        QVERIFY(picked);
        QVERIFY(world.s.office.release());
        QTRY_VERIFY_WITH_TIMEOUT(world.box()->isSettled(), kelmtest::peerTimeout);
        QCOMPARE(world.product->imageFile, picked);
        QCOMPARE(world.product->imageUrl, std::optional<QString>(world.newUrl()));
    }

    // The downloaded picture's file name never comes from the server's id as it stands.
    void namesTheStoredPictureByAHash()
    {
        const QString name = ProductImageBox::imageFileName(u"../../etc/passwd"_s);
        QVERIFY(!name.contains(u'/'));
        QVERIFY(!name.contains(u".."_s));
        QCOMPARE(name, ProductImageBox::imageFileName(u"../../etc/passwd"_s));
        QVERIFY(name != ProductImageBox::imageFileName(u"img-2"_s));
    }
};

KELM_TEST(TestProductImageBox)
#include "tst_productImageBox.moc"

// The product editor against the fake catalogue: the number fields as they are typed, saved as
// they show whichever way their text came, a create followed by updates of the stored product, a
// save answered without data, the hidden parts that keep their values, the group that empties
// the category and the cleared option type.

#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/ebarimt/slidingSegments.h"
#include "components/lists/reorderableCardList.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/defaultTileGrouped.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/myText.h"
#include "core/connection.h"
#include "core/numberField.h"
#include "core/typedNumber.h"
#include "productWorld.h"
#include "support/cardTap.h"
#include "support/shownNumbers.h"
#include "localize/lang.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/unansweredSave.h"
#include "widgets/products/modals/catalogueListSheet.h"

#include <QLayout>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>

using kelmtest::FakeResponse;
using namespace Qt::StringLiterals;
using namespace productTest;

namespace {

// Taps the row of the catalogue sheet on top and chooses it.
void chooseRow(const Navigator &navigator, QWidget *page, int row)
{
    CatalogueListSheet *sheet = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((sheet = qobject_cast<CatalogueListSheet *>(navigator.top())) != nullptr,
                             kelmtest::peerTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(sheet->list()->model()->rowCount() > row, kelmtest::peerTimeout);
    if (row >= 0) {
        QVERIFY(kelmtest::tapCard(sheet->list(), sheet->list()->model()->index(row, 0)));
    }
    Q_EMIT sheet->chooseTapped();
    QTRY_COMPARE_WITH_TIMEOUT(navigator.top(), page, kelmtest::peerTimeout);
    // The route's answer reaches the page through the event queue.
    QCoreApplication::sendPostedEvents();
}

QJsonObject catalogueRecord(const QString &id, const QString &name, int order, const QString &groupId = {})
{
    QJsonObject record{{u"id"_s, id}, {u"name"_s, name}, {u"order"_s, order}, {u"svgName"_s, QJsonValue::Null},
                       {u"svgUrl"_s, QString()}};
    if (!groupId.isEmpty()) {
        record.insert(u"groupId"_s, groupId);
    }
    return record;
}

}  // namespace

class TestProductDetail : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void numberFieldRendersEachKeystroke_data()
    {
        QTest::addColumn<bool>("wholeNumber");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("value");
        QTest::newRow("thousands") << false << u"1234"_s << u"1,234"_s << 1234.0;
        QTest::newRow("millions") << false << u"1234567"_s << u"1,234,567"_s << 1234567.0;
        QTest::newRow("a point after digits stays while typed") << false << u"12."_s << u"12."_s << 12.0;
        QTest::newRow("decimals typed") << false << u"12.5"_s << u"12.5"_s << 12.5;
        QTest::newRow("zero is empty") << false << u"0"_s << QString() << 0.0;
        QTest::newRow("letters are refused") << false << u"ab"_s << QString() << 0.0;
        QTest::newRow("a price past the ceiling stops there") << false << u"12345678901234567890"_s
                                                             << u"123,456,789,012"_s << 123456789012.0;
        QTest::newRow("whole: thousands") << true << u"25000"_s << u"25,000"_s << 25000.0;
        QTest::newRow("whole: a point is refused") << true << u"12.3"_s << u"123"_s << 123.0;
        QTest::newRow("whole: twenty digits never empty the field") << true << u"12345678901234567890"_s
                                                                    << u"123,456,789"_s << 123456789.0;
    }
    void numberFieldRendersEachKeystroke()
    {
        QFETCH(bool, wholeNumber);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, value);
        QLineEdit field;
        const NumberFieldValidator input(wholeNumber ? typedNumber::Rule::count(u"n"_s) : typedNumber::Rule::money(u"n"_s));
        field.setValidator(&input);
        QTest::keyClicks(&field, typed);
        QCOMPARE(field.text(), shown);
        QCOMPARE(field.cursorPosition(), int(shown.size()));
        QCOMPARE(input.reading(field.text()).value.value_or(0), value);
    }

    // A pasted decimal price stays; a cursor put in the middle goes back to the end.
    void numberFieldKeepsAPastedDecimal()
    {
        QLineEdit field;
        const NumberFieldValidator input(typedNumber::Rule::money(u"n"_s));
        field.setValidator(&input);
        field.insert(u"1234.5"_s);
        QCOMPARE(field.text(), u"1,234.5"_s);
        field.setCursorPosition(1);
        QTest::keyClicks(&field, u"9"_s);
        QCOMPARE(field.text(), u"19,234.5"_s);
        QCOMPARE(field.cursorPosition(), int(field.text().size()));
    }

    void fieldsKeepTheirNames_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::newRow("name") << u"name"_s << u"Бууз"_s;
        QTest::newRow("price") << u"price"_s << u"4,500"_s;
        QTest::newRow("short description") << u"short_description"_s << QString();
        QTest::newRow("details") << u"details"_s << QString();
        QTest::newRow("portion") << u"portions"_s << QString();
        QTest::newRow("calories") << u"calories_with_kcal"_s << QString();
        QTest::newRow("containers") << u"number_of_containers_pieces"_s << QString();
        QTest::newRow("pieces") << u"pieces_to_include"_s << QString();
    }
    // A field that holds text still says what it is: its name stands above it, not inside it.
    void fieldsKeepTheirNames()
    {
        QFETCH(QString, key);
        QFETCH(QString, typed);
        ProductWorld world;
        QVERIFY(world.ready);
        world.openDetail(storedProduct());
        QTRY_VERIFY_WITH_TIMEOUT(world.detail() != nullptr, kelmtest::peerTimeout);
        ProductDetail *page = world.detail();
        auto *field = page->findChild<MyTextField *>(u"field-"_s + key);
        QVERIFY(field);
        auto *label = field->parentWidget()->findChild<MyText *>(u"label-"_s + key);
        QVERIFY(label);
        QCOMPARE(label->text(), Lang::get(key));
        QLayout *box = field->parentWidget()->layout();
        QVERIFY(box->indexOf(label) < box->indexOf(field));
        // The name is said once: above, not again as the empty field's text.
        QVERIFY(field->placeholderText() != Lang::get(key));
        if (!typed.isEmpty()) {
            QCOMPARE(field->text(), typed);
            QVERIFY(label->isVisibleTo(page));
            QVERIFY(label->height() > 0);
            QVERIFY(label->geometry().bottom() <= field->geometry().top());
        }
    }

    // What a number field shows is what the save sends, whichever way its text came: set with
    // no edit event, typed, or written by a screen reader. While one shows a refusal the field
    // says why and nothing goes.
    void numberFieldsSaveWhatTheyShow_data()
    {
        kelmtest::addNumberRows({{u"price"_s, kelmtest::NumberKind::money},
                                 {u"calories"_s, kelmtest::NumberKind::count},
                                 {u"packageQty"_s, kelmtest::NumberKind::count},
                                 {u"packageInQty"_s, kelmtest::NumberKind::count}},
                                kelmtest::RefusalPlace::underField);
    }
    void numberFieldsSaveWhatTheyShow()
    {
        const kelmtest::NumberRow row = kelmtest::numberRow();
        ProductWorld world;
        QVERIFY(world.ready);
        const std::shared_ptr<Product> product = storedProduct();
        product->calories = 320;
        product->packageQty = 2;
        product->packageInQty = 6;
        world.openDetail(product);
        QTRY_VERIFY_WITH_TIMEOUT(world.detail() != nullptr, kelmtest::peerTimeout);
        ProductDetail *page = world.detail();
        page->moreCard()->setExpanded(true);
        const QHash<QString, MyTextField *> fields{{u"price"_s, page->priceField()},
                                                   {u"calories"_s, page->caloriesField()},
                                                   {u"packageQty"_s, page->packageQtyField()},
                                                   {u"packageInQty"_s, page->packageInQtyField()}};
        MyTextField *input = fields.value(row.field);
        const kelmtest::ShownNumber expected = kelmtest::enterRow(input, row);
        QVERIFY(kelmtest::tap(page->saveButton()));
        QCOMPARE(input->errorText().contains(input->accessibleName()), expected.refused);
        kelmtest::checkSavedAsShown(world.s.office, "PUT", u"product"_s, expected, kelmtest::bodyKey(row.field));
    }

    // The first save creates (one POST with model 4 and the business), the page then edits the
    // stored product: the next save is a PUT with field= on its id.
    void createsThenUpdates()
    {
        ProductWorld world;
        QVERIFY(world.ready);
        world.openDetail(std::make_shared<Product>());
        QTRY_VERIFY_WITH_TIMEOUT(world.detail() != nullptr, kelmtest::peerTimeout);
        ProductDetail *page = world.detail();
        QVERIFY(!page->moreButton()->isVisibleTo(page));
        typeText(page->nameField(), u"Хуушуур"_s);
        QTest::keyClicks(page->priceField(), u"3500"_s);
        QCOMPARE(page->priceField()->text(), u"3,500"_s);
        QVERIFY(kelmtest::tap(page->saveButton()));
        world.closeDialogOver(page);
        const QList<kelmtest::RecordedRequest> posts = world.s.office.requests("POST", u"product"_s);
        QCOMPARE(posts.size(), 1);
        const QJsonObject created = posts.first().json().toObject();
        QCOMPARE(created[u"model"_s].toInt(), 4);
        QCOMPARE(created[u"masterId"_s].toString(), masterId);
        QCOMPARE(created[u"name"_s].toString(), u"Хуушуур"_s);
        QCOMPARE(created[u"price"_s].toDouble(), 3500.0);
        const QString id = page->product()->id;
        QVERIFY(!id.isEmpty());
        QVERIFY(page->moreButton()->isVisibleTo(page));

        QTest::keyClicks(page->priceField(), u"0"_s);
        QVERIFY(kelmtest::tap(page->saveButton()));
        world.closeDialogOver(page);
        QCOMPARE(world.requests("POST", u"product"_s), 1);
        const QList<kelmtest::RecordedRequest> puts = world.s.office.requests("PUT", u"product"_s);
        QCOMPARE(puts.size(), 1);
        QCOMPARE(puts.first().query, QByteArray("field="));
        QCOMPARE(puts.first().json()[u"id"_s].toString(), id);
        QCOMPARE(puts.first().json()[u"price"_s].toDouble(), 35000.0);
        Q_EMIT page->closeWith(u"refresh"_s);
        QTRY_COMPARE_WITH_TIMEOUT(world.answer->toString(), u"refresh"_s, kelmtest::peerTimeout);
    }

    // A create whose answer never came may still have made the product: the overlay says so,
    // and the next save finds it in the business's catalogue and edits it, instead of making
    // a second one.
    void unansweredCreateFindsTheProduct()
    {
        ProductWorld world;
        QVERIFY(world.ready);
        world.openDetail(std::make_shared<Product>());
        QTRY_VERIFY_WITH_TIMEOUT(world.detail() != nullptr, kelmtest::peerTimeout);
        ProductDetail *page = world.detail();
        typeText(page->nameField(), u"Хуушуур"_s);
        const kelmtest::ShortReceiveTimeout quick;
        world.s.office.hold("POST", u"product"_s);
        QVERIFY(kelmtest::tap(page->saveButton()));
        QVERIFY(kelmtest::overlaySays(Lang::get(u"may_have_been_saved"_s)));
        world.s.office.release();  // applied late, when nobody waits for the answer
        QVERIFY(kelmtest::closeOverlay());
        QVERIFY(page->product()->id.isEmpty());

        QVERIFY(kelmtest::tap(page->saveButton()));
        world.closeDialogOver(page);
        QCOMPARE(world.requests("POST", u"product"_s), 1);
        QVERIFY(!page->product()->id.isEmpty());
        QCOMPARE(page->product()->name, u"Хуушуур"_s);
        QVERIFY(page->moreButton()->isVisibleTo(page));
    }

    // An answer without data keeps the product as sent: the next save is no second create.
    void aSaveWithoutDataKeepsTheRecord()
    {
        ProductWorld world;
        QVERIFY(world.ready);
        world.s.office.on("POST", u"product"_s, FakeResponse::envelope());
        world.openDetail(std::make_shared<Product>());
        QTRY_VERIFY_WITH_TIMEOUT(world.detail() != nullptr, kelmtest::peerTimeout);
        ProductDetail *page = world.detail();
        typeText(page->nameField(), u"Банш"_s);
        QVERIFY(kelmtest::tap(page->saveButton()));
        world.closeDialogOver(page);
        QCOMPARE(page->product()->name, u"Банш"_s);
        QCOMPARE(page->product()->masterId, std::optional<QString>(masterId));
    }

    // A product that cannot be read is a failure with its reason, and the page keeps its edits.
    void aMalformedAnswerFails()
    {
        ProductWorld world;
        QVERIFY(world.ready);
        world.s.office.on("PUT", u"product"_s, FakeResponse::envelope(QJsonObject{{u"name"_s, 5}}));
        const std::shared_ptr<Product> product = storedProduct();
        world.openDetail(product);
        QTRY_VERIFY_WITH_TIMEOUT(world.detail() != nullptr, kelmtest::peerTimeout);
        ProductDetail *page = world.detail();
        typeText(page->nameField(), u"!"_s);
        QVERIFY(kelmtest::tap(page->saveButton()));
        QTRY_COMPARE_WITH_TIMEOUT(world.requests("PUT", u"product"_s), 1, kelmtest::peerTimeout);
        QCOMPARE(product->name, u"Бууз!"_s);
        QCOMPARE(product->id, u"p-1"_s);
    }

    // Drink hides the food part, no pickup the container part; their values are still sent.
    void hiddenPartsKeepTheirValues()
    {
        ProductWorld world;
        QVERIFY(world.ready);
        world.openDetail(storedProduct());
        QTRY_VERIFY_WITH_TIMEOUT(world.detail() != nullptr, kelmtest::peerTimeout);
        ProductDetail *page = world.detail();
        page->moreCard()->setExpanded(true);
        QVERIFY(page->foodPart()->isVisibleTo(page));
        QTest::keyClicks(page->caloriesField(), u"320"_s);
        QTest::keyClicks(page->packageQtyField(), u"2"_s);
        QVERIFY(kelmtest::tap(page->typeControl()->segment(1)));
        QVERIFY(!page->foodPart()->isVisibleTo(page));
        QVERIFY(kelmtest::tap(page->saveButton()));
        world.closeDialogOver(page);
        const QJsonObject sent = world.s.office.requests("PUT", u"product"_s).last().json().toObject();
        QCOMPARE(sent[u"productType"_s].toInt(), 1);
        QCOMPARE(sent[u"calories"_s].toInt(), 320);
        QCOMPARE(sent[u"packageQty"_s].toInt(), 2);
    }

    // Another group empties the category; the same group keeps it.
    void aNewGroupEmptiesTheCategory_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("groupName");
        QTest::addColumn<QString>("categoryName");
        QTest::newRow("another group") << 1 << u"Ундаа"_s << QString();
        QTest::newRow("the same group") << -1 << u"Хоол"_s << u"Халуун"_s;
    }
    void aNewGroupEmptiesTheCategory()
    {
        QFETCH(int, row);
        QFETCH(QString, groupName);
        QFETCH(QString, categoryName);
        ProductWorld world;
        QVERIFY(world.ready);
        world.catalogue.setRecords(kelmtest::FakeCatalogue::Kind::group, masterId,
                                   {catalogueRecord(u"g-Хоол"_s, u"Хоол"_s, 0), catalogueRecord(u"g-Ундаа"_s, u"Ундаа"_s, 1)});
        const std::shared_ptr<Product> product = storedProduct();
        world.openDetail(product);
        QTRY_VERIFY_WITH_TIMEOUT(world.detail() != nullptr, kelmtest::peerTimeout);
        ProductDetail *page = world.detail();
        tapTile(page->groupTile());
        chooseRow(*world.s.navigator, page, row);
        QCOMPARE(product->groupName, std::optional<QString>(groupName));
        QCOMPARE(product->categoryName, categoryName);
        QCOMPARE(page->categoryTile()->findChild<TileTrailingText *>()->text(), categoryName);
    }

    // A new product saved with a group and a picture: the back office keeps both, so the list
    // reloaded afterwards shows the group under the name and the picture, which it serves.
    void aNewProductKeepsItsGroupAndPicture()
    {
        ProductWorld world;
        QVERIFY(world.ready);
        world.catalogue.setRecords(kelmtest::FakeCatalogue::Kind::group, masterId,
                                   {catalogueRecord(u"g-Хоол"_s, u"Хоол"_s, 0), catalogueRecord(u"g-Үндсэн"_s, u"Үндсэн хоол"_s, 1)});
        world.openDetail(std::make_shared<Product>());
        QTRY_VERIFY_WITH_TIMEOUT(world.detail() != nullptr, kelmtest::peerTimeout);
        ProductDetail *page = world.detail();
        typeText(page->nameField(), u"Цуйван"_s);
        QTest::keyClicks(page->priceField(), u"12500"_s);
        tapTile(page->groupTile());
        chooseRow(*world.s.navigator, page, 1);
        // As the picture box leaves a picked picture on a product not created yet.
        const QByteArray picture = QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
        page->product()->imageBase64 = QString::fromLatin1(picture.toBase64());
        QVERIFY(kelmtest::tap(page->saveButton()));
        world.closeDialogOver(page);
        QCOMPARE(world.requests("POST", u"product"_s), 1);
        QCOMPARE(page->product()->groupName, std::optional(u"Үндсэн хоол"_s));
        const QString url = page->product()->imageUrl.value_or(QString());
        QVERIFY(!url.isEmpty());

        Q_EMIT page->closeWith(u"refresh"_s);
        QTRY_COMPARE_WITH_TIMEOUT(world.answer->toString(), u"refresh"_s, kelmtest::peerTimeout);
        world.openList();
        QTRY_VERIFY_WITH_TIMEOUT(world.list() && world.names().contains(u"Цуйван"_s), kelmtest::peerTimeout);
        const QAbstractItemModel *rows = world.list()->list()->model();
        const QModelIndex row = rows->index(int(world.names().indexOf(u"Цуйван"_s)), 0);
        QCOMPARE(row.data(ProductRowsModel::SubTitleRole).toString(), u"Үндсэн хоол | "_s);
        QCOMPARE(row.data(ProductRowsModel::ImageUrlRole).toString(), url);
        QCOMPARE(row.data(ProductRowsModel::PriceRole).toString(), u"12.5к"_s);
        const std::shared_ptr<QNetworkAccessManager> client = Connection::plainClient();
        QNetworkReply *reply = client->get(QNetworkRequest(QUrl(url)));
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), kelmtest::peerTimeout);
        QCOMPARE(reply->readAll(), picture);
        reply->deleteLater();
    }

    // Clearing the option type of a stored product sends it at once with field=typeId.
    void clearingTheTypeSendsIt()
    {
        ProductWorld world;
        QVERIFY(world.ready);
        world.catalogue.setRecords(kelmtest::FakeCatalogue::Kind::type, masterId,
                                   {catalogueRecord(u"t-1"_s, u"Соус"_s, 0)});
        const std::shared_ptr<Product> product = storedProduct();
        product->typeId = u"t-1"_s;
        product->typeName = u"Соус"_s;
        world.openDetail(product);
        QTRY_VERIFY_WITH_TIMEOUT(world.detail() != nullptr, kelmtest::peerTimeout);
        ProductDetail *page = world.detail();
        page->moreCard()->setExpanded(true);
        QVERIFY(page->showOnMenuRow()->isVisibleTo(page));
        tapTile(page->typeTile());
        // The chosen type tapped again: no type.
        chooseRow(*world.s.navigator, page, 0);
        QTRY_COMPARE_WITH_TIMEOUT(world.s.office.requests("PUT", u"product"_s).size(), 1, kelmtest::peerTimeout);
        const kelmtest::RecordedRequest sent = world.s.office.requests("PUT", u"product"_s).first();
        QCOMPARE(sent.query, QByteArray("field=typeId"));
        QCOMPARE(sent.json()[u"typeId"_s].toString(), QString());
        QVERIFY(product->typeId.isEmpty());
        QVERIFY(!page->showOnMenuRow()->isVisibleTo(page));
    }
};

KELM_TEST(TestProductDetail)
#include "tst_productDetail.moc"

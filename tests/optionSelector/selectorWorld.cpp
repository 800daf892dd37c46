/*
 * Runs the real option selector screens against a fake back office, so a test can say which
 * options a product has, open it and read back cards and cart. offer() turns Option values into
 * JSON links kept in m_links, and the route handler looks them up by product id when a request
 * arrives, so offers may follow construction. They must still precede the opening of that product,
 * or the office answers with an empty list. start() launches the selector and open() adds the wait
 * for loading; selector() and card() then read whatever lies on top of the navigator.
 */
#include "selectorWorld.h"

#include "core/navigator.h"
#include "providers/dataProvider.h"
#include "widgets/menu/products/subProduct/optionCard.h"
#include "widgets/menu/products/subProduct/optionGroupSection.h"

#include <QBuffer>
#include <QImage>
#include <QJsonObject>
#include <QTest>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

namespace selectorTest {

namespace {

QByteArray pictureBytes()
{
    QImage image(40, 40, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so it is filled before saving.
    image.fill(QColor(0xE0, 0x70, 0x20));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Sends 0 as JSON null, meaning no group maximum: max = 3 goes out as 3, max = 0 as null.
QJsonValue limitOrNull(int value)
{
    return value > 0 ? QJsonValue(value) : QJsonValue();
}

}  // namespace

SelectorWorld::SelectorWorld()
{
    office.on("GET", u"product/subproducts"_s, [this](const RecordedRequest &request) {
        // Fully decoded, so an id that arrives percent-encoded still matches the plain key stored
        // by offer().
        const QString id = QUrlQuery(QString::fromUtf8(request.query))
                               .queryItemValue(u"productId"_s, QUrl::FullyDecoded);
        return FakeResponse::envelope(m_links.value(id));
    });
    const QByteArray picture = pictureBytes();
    office.on("GET", u"img/picture.png"_s, FakeResponse::raw(200, picture, "image/png"));

    openWindow();
}

void SelectorWorld::offer(const QString &productId, const QList<Option> &options)
{
    QJsonArray links;
    for (const Option &option : options) {
        // The option's name doubles as its id, so names within one product must differ for card()
        // to tell them apart. Type ids carry the product: type t1 of burger becomes "burger-t1"
        // and does not merge with t1 of another product.
        links.append(QJsonObject{
            {u"id"_s, productId + u'/' + option.name},
            {u"productId"_s, productId},
            {u"subProductId"_s, option.name},
            {u"subProductName"_s, option.name},
            {u"imageUrl"_s, option.showImage ? imageUrl(option.name) : QString()},
            {u"isShowImage"_s, option.showImage},
            {u"isDefault"_s, option.isDefault},
            {u"isLocked"_s, option.isLocked},
            {u"hasSubProducts"_s, option.hasOptions},
            {u"defaultQty"_s, 0},
            {u"minQty"_s, 0},
            {u"maxQty"_s, option.maxQty},
            {u"price"_s, option.price},
            {u"typeId"_s, productId + u'-' + option.type},
            {u"typeName"_s, option.typeName},
            {u"isMultiple"_s, option.isMultiple},
            {u"typeMinSelect"_s, option.min},
            {u"typeMaxSelect"_s, limitOrNull(option.max)},
        });
    }
    // A second offer for the same product replaces the first.
    m_links.insert(productId, links);
}

// The name is ignored: products and options share the one picture the constructor serves.
QString SelectorWorld::imageUrl(const QString &) const
{
    return office.url(u"img/picture.png"_s).toString();
}

Product SelectorWorld::product(const QString &id, bool withImage) const
{
    Product product;
    product.id = id;
    product.name = id;
    product.masterId = u"m-1"_s;
    product.price = 10000;
    product.discountedPrice = 10000;
    product.hasSubProducts = true;
    product.imageUrl = withImage ? imageUrl(id) : QString();
    return product;
}

std::shared_ptr<Opened> SelectorWorld::start(const Product &product, OptionSelectorOpening opening)
{
    auto opened = std::make_shared<Opened>();
    // The task and the shared state are passed as parameters because those are kept in the
    // coroutine's frame; captures would die with this temporary lambda while the selector is still
    // open. The coroutine runs on after its own returned task is dropped.
    [](QCoro::Task<std::optional<SubProductNestedResult>> task,
       std::shared_ptr<Opened> opened) -> QCoro::Task<> {
        opened->result = co_await task;
        opened->done = true;
    }(openProductOptionSelector(*provider, product, std::move(opening)), opened);
    return opened;
}

std::shared_ptr<Opened> SelectorWorld::open(const Product &product, OptionSelectorOpening opening)
{
    // Read before start(), which may push the route at once. The wait then demands a deeper stack,
    // so a selector that was already open cannot pass for the new one.
    const int depth = navigator->depth();
    std::shared_ptr<Opened> opened = start(product, std::move(opening));
    const bool loaded = QTest::qWaitFor([&] {
        return navigator->depth() > depth && selector() && !selector()->selection()->isLoading();
    }, kelmtest::peerTimeout);
    // A timeout only warns and the state is still returned, so selector() may be null afterwards.
    if (!loaded) {
        qWarning("the selector did not load");
    }
    return opened;
}

ProductOptionSelector *SelectorWorld::selector() const
{
    return qobject_cast<ProductOptionSelector *>(navigator->top());
}

// Returns the first match in section order, or null when the top route is no selector or has no
// such option.
OptionCard *SelectorWorld::card(const QString &name) const
{
    if (ProductOptionSelector *top = selector()) {
        for (OptionGroupSection *section : top->sections()) {
            for (OptionCard *card : section->cards()) {
                if (card->item().subProductName == name) {
                    return card;
                }
            }
        }
    }
    return nullptr;
}

QString SelectorWorld::cartLines() const
{
    QStringList lines;
    for (const MemberSaleItem &line : provider->saleItems()) {
        QString text = line.productId;
        // A parent other than "burger" prints as "row", which keeps expected texts free of
        // particular row ids: two units of C under some other row read "C<row x2".
        if (line.parentId) {
            text += u'<' + (*line.parentId == u"burger" ? *line.parentId : u"row"_s);
        }
        lines.append(text + u" x"_s + QString::number(line.qty));
    }
    return lines.join(u", "_s);
}

}  // namespace selectorTest

/*
 * Shows the demo products that have options as tiles in a window with its own navigator, then
 * either leaves the window open for tapping or drives it product by product and saves pictures.
 * Opening a tile brings a selector to the top of the navigator some time later, so the shooting
 * code polls the top page until a loaded selector is there. The root window, current provider and
 * root navigator are shared through static setters and are set before the tiles are built. A wait
 * that times out or a picture that cannot be written ends the run with exit code 1.
 */
#include "optionsGallery.h"

#include "gallerySandbox.h"

#include "sandbox.h"

#include "components/widgets/logo_widget.h"
#include "components/widgets/myText.h"
#include "components/widgets/networkImageCache.h"
#include "core/appSettings.h"
#include "core/detached.h"
#include "core/enums.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "providers/dataProvider.h"
#include "support/tap.h"
#include "widgets/menu/cartFlyAnimation.h"
#include "widgets/menu/products/subProduct/optionCard.h"
#include "widgets/menu/products/subProduct/optionGroupSection.h"
#include "widgets/menu/products/subProduct/productOptionSelector.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QJsonArray>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTextStream>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A product as a tile: its picture and name; a tap opens its selector from the picture.
class GalleryTile : public QPushButton {
public:
    GalleryTile(Product product, DataProvider &provider)
        : m_product(std::move(product)), m_provider(provider)
    {
        setAccessibleName(m_product.name);
        setFixedSize(180, 200);
        connect(this, &QPushButton::clicked, this, [this] { open(); });
        // m_image stays null until the bytes arrive, so a tile first paints as a frame with a
        // name, and update() brings the picture in.
        detached(NetworkImageCache::fetch(QUrl(m_product.imageUrl.value_or(QString()))), this,
                 [this](const QByteArray &bytes) {
                     m_image = imageFromBytes(bytes, QSize(160, 140));
                     update();
                 });
    }

    void open()
    {
        // The same 160 × 140 rectangle at (10, 10) that paintEvent draws the picture in, moved to
        // global coordinates; change the two together, or the selector opens from beside the
        // picture.
        const QRect picture(mapToGlobal(QPoint(10, 10)), QSize(160, 140));
        detached(openProductOptionSelector(m_provider, m_product, {.sourceRect = picture}), this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.setBrush(Qt::white);
        painter.setPen(QColor(0, 0, 0, 30));
        // Moved in by half a pixel so that the one-pixel pen covers whole pixels: across a tile
        // 180 wide the frame runs from 0.5 to 179.5.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        if (!m_image.isNull()) {
            painter.drawImage(QRectF(10, 10, 160, 140), m_image);
        }
        painter.setPen(Qt::black);
        painter.drawText(QRectF(10, 156, 160, 36), Qt::AlignCenter | Qt::TextWordWrap,
                         m_product.name);
    }

private:
    Product m_product;
    // Not owned: open() uses it, so the provider must live as long as the tile can be tapped.
    DataProvider &m_provider;
    QImage m_image;
};

// Keeps the products whose id is a key of subProducts; one that Product::fromJson cannot read is
// left out without a message.
QList<Product> productsWithOptions(const sandbox::DemoCatalogue &catalogue)
{
    QList<Product> products;
    for (const QString &id : catalogue.subProducts.keys()) {
        for (const QJsonValue value : catalogue.products) {
            if (value[u"id"_s].toString() != id) {
                continue;
            }
            if (Parsed<Product> product = Product::fromJson(value.toObject())) {
                products.append(*product);
            }
        }
    }
    // This order numbers the pictures: the first name gives options-1.png, so a new or renamed
    // product can shift the numbers of the others.
    std::sort(products.begin(), products.end(),
              [](const Product &a, const Product &b) { return a.name < b.name; });
    return products;
}

// The tiles above, a stand-in for the cart strip's last card below.
QWidget *galleryPage(const QList<Product> &products, DataProvider &provider,
                     QList<GalleryTile *> &tiles)
{
    auto *page = new QWidget;
    page->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(32, 32, 32, 24);
    auto *grid = new QGridLayout;
    grid->setSpacing(16);
    for (const Product &product : products) {
        auto *tile = new GalleryTile(product, provider);
        // The list's size before the append is this tile's index, six to a row: the eighth tile
        // has index 7 and lands in row 1, column 1.
        grid->addWidget(tile, int(tiles.size()) / 6, int(tiles.size()) % 6);
        tiles.append(tile);
    }
    // The empty seventh column takes the spare width, which keeps the tiles together at the left.
    grid->setColumnStretch(6, 1);
    column->addLayout(grid);
    column->addStretch();
    auto *cart = new MyText(u"Сагс"_s, {.fontWeight = QFont::Bold, .textAlign = Qt::AlignCenter});
    cart->setFixedSize(72, 72);
    cart->setAutoFillBackground(true);
    column->addWidget(cart, 0, Qt::AlignRight);
    CartFlyAnimation::setTarget(cart);
    return page;
}

bool saveShot(QWidget *window, const QDir &folder, const QString &name)
{
    const QString path = folder.filePath(name);
    if (!window->grab().save(path)) {
        QTextStream(stderr) << "cannot write " << path << "\n";
        return false;
    }
    QTextStream(stdout) << path << "\n";
    return true;
}

// Null while another page is on top or the selector there is still loading. The waits below call
// it again and again, so it must stay free of side effects.
ProductOptionSelector *loadedSelector()
{
    auto *selector = qobject_cast<ProductOptionSelector *>(Navigator::root()->top());
    return selector && !selector->selection()->isLoading() ? selector : nullptr;
}

// The first option with options of its own: its nested dialog, then the root with the choice.
bool shootNestedChoice(QWidget *window, ProductOptionSelector *root, const QDir &folder,
                       const QString &number)
{
    for (OptionGroupSection *section : root->sections()) {
        for (OptionCard *card : section->cards()) {
            if (!card->item().hasSubProducts) {
                continue;
            }
            if (!kelmtest::tap(card)) {
                return false;
            }
            // The root is itself a loaded selector and stays on top until the nested one opens, so
            // being loaded is not enough: it must also be a different one.
            if (!QTest::qWaitFor([root] { return loadedSelector() && loadedSelector() != root; }, 10000)) {
                QTextStream(stderr) << "the nested selector did not load\n";
                return false;
            }
            QTest::qWait(600);
            if (!saveShot(window, folder, u"nested-"_s + number + u".png"_s)) {
                return false;
            }
            // The wait after this ends when the root is on top again, since the next picture is of
            // the root with the choice made.
            detached(loadedSelector()->selection()->addToCart(), window);
            if (!QTest::qWaitFor([root] { return loadedSelector() == root; }, 10000)) {
                return false;
            }
            QTest::qWait(300);
            return saveShot(window, folder, u"chosen-"_s + number + u".png"_s);
        }
    }
    // Reached when no card leads to further options; that counts as success, and the product
    // simply gets no nested or chosen picture.
    return true;
}

// Each product's selector as it opens, then its flight mid-way after "add to cart".
int shootEverySelector(QWidget *window, const QList<GalleryTile *> &tiles, const QDir &folder)
{
    for (qsizetype i = 0; i < tiles.size(); ++i) {
        tiles.at(i)->open();
        if (!QTest::qWaitFor([&] { return loadedSelector() != nullptr; }, 10000)) {
            QTextStream(stderr) << "the selector did not load\n";
            return 1;
        }
        QTest::qWait(600);  // pictures and the entry transition
        const QString number = QString::number(i + 1);
        if (!saveShot(window, folder, u"options-"_s + number + u".png"_s)) {
            return 1;
        }
        if (!shootNestedChoice(window, loadedSelector(), folder, number)) {
            return 1;
        }
        detached(loadedSelector()->selection()->addToCart(), window);
        // Timed against the flight: if the animation's length changes, this wait must change too,
        // or the picture shows its start or its end.
        QTest::qWait(260);
        if (!saveShot(window, folder, u"flight-"_s + number + u".png"_s)) {
            return 1;
        }
        QTest::qWait(800);
        // Goes back to the page of tiles, at depth 1. A selector left on top would satisfy the
        // next product's wait at once and be pictured in its place.
        while (Navigator::root()->depth() > 1) {
            Navigator::root()->pop();
            QTest::qWait(300);
        }
    }
    return 0;
}

}  // namespace

int runOptionsGallery(const QStringList &arguments)
{
    // Declared first and so destroyed last: the window and the provider are gone before the server
    // is.
    sandbox::Sandbox server(sandbox::DemoRole::kiosk);
    if (!startGallerySandbox(server)) {
        return 1;
    }
    Utils::setAppMode(AppMode::kiosk);
    setCartAnimationEnabled(true);

    QWidget window;
    window.resize(1280, 800);
    window.setWindowTitle(u"Kelm options"_s);
    utils::setRootWindow(&window);
    DataProvider provider(&window);
    DataProvider::setCurrent(&provider);
    auto *navigator = new Navigator(&window);
    Navigator::setRoot(navigator);
    // Filled by galleryPage as it builds the page; the pointers are borrowed, as the tiles belong
    // to the page.
    QList<GalleryTile *> tiles;
    navigator->replaceAll(galleryPage(productsWithOptions(server.world().catalogue), provider, tiles));
    window.show();

    if (arguments.isEmpty()) {
        return QApplication::exec();
    }
    const QDir folder(arguments.first());
    if (!makeGalleryFolder(folder)) {
        return 1;
    }
    return shootEverySelector(&window, tiles, folder);
}

/*
 * Shows a product's picture in a rounded box and lets a tap replace or remove it. A tap opens the
 * action sheet; a picked picture goes straight to upload, a drive picture is first turned into a
 * local file, and a delete clears the record. The state lives in the shared product: imageFile is
 * the local copy and is drawn before the picture at imageUrl, while imageBase64 holds data still
 * to be sent. setLocalFile raises m_pictureGeneration with each change, so a slow download or
 * request can tell that a newer picture has taken its place.
 */
#include "widgets/products/productImageBox.h"

#include "components/appBars/pageAppBar.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/icons/icons.h"
#include "components/modals/imageActionSheet.h"
#include "components/screen.h"
#include "components/utilsImages.h"
#include "components/widgets/decodedImageCache.h"
#include "core/fonts.h"
#include "core/imageCompression.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/myImage.h"
#include "providers/dataProvider.h"
#include "widgets/products/googleDriveGallery.h"

#include <QCoroFuture>
#include <QCryptographicHash>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryFile>
#include <QVBoxLayout>
#include <QtConcurrent>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal boxRadius = 8;

// The drive's bytes as a private temporary picture, compressed like a picked one; none when
// they cannot be written or read.
std::optional<QString> drivePictureFile(const QByteArray &bytes)
{
    // The temporary file is removed when this function ends, so the path returned is that of the
    // compressed copy. The flush puts the bytes on disk before compressPicture opens the file by
    // its name.
    QTemporaryFile written(QDir(pictureWorkFolder()).filePath(u"drive-XXXXXX.png"_s));
    if (!written.open() || written.write(bytes) != bytes.size() || !written.flush()) {
        return std::nullopt;
    }
    const std::optional<QString> target = compressedPicturePath(QFileInfo(written.fileName()), pictureWorkFolder());
    if (!target || !compressPicture(written.fileName(), *target)) {
        return std::nullopt;
    }
    return target;
}

// Turns a failed read into an empty string, which upload treats as a picture that cannot be used.
QString base64Of(const QString &file)
{
    try {
        return Utils::setFileToBase64(file);
    } catch (const std::exception &) {
        return {};
    }
}

}  // namespace

ProductImageBox::ProductImageBox(std::shared_ptr<Product> product, DataProvider &provider, QWidget *parent)
    : QWidget(parent), m_product(std::move(product)), m_provider(provider)
{
    setObjectName(u"productImageBox"_s);
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(Lang::get(u"image"_s));
    // The cache announces every decoded address, so the box repaints only for its own.
    connect(&DecodedImageCache::instance(), &DecodedImageCache::ready, this, [this](const QString &url) {
        if (url == m_product->imageUrl.value_or(QString())) {
            update();
        }
    });
    screen::translated(this, [this] {
        setAccessibleName(Lang::get(u"image"_s));
        update();
    });
    // Only a stored product has a picture to fetch; a new one starts with the placeholder.
    if (!m_product->id.isEmpty()) {
        detached(setImage(), this);
    }
}

QSize ProductImageBox::sizeHint() const
{
    return {side, side};
}

// Gives the same name for the same id, and one that suits any file system whatever characters the
// id holds: the first 32 of the 64 hex digits of its SHA-256, then ".picture", 40 characters in
// all.
QString ProductImageBox::imageFileName(const QString &imageId)
{
    return QString::fromLatin1(QCryptographicHash::hash(imageId.toUtf8(), QCryptographicHash::Sha256).toHex().left(32))
        + u".picture"_s;
}

// Every change of the local picture must come through here, or a download that ends late would not
// notice it. No file makes picture() fall back to the address.
void ProductImageBox::setLocalFile(std::optional<QString> file)
{
    ++m_pictureGeneration;
    m_product->imageFile = std::move(file);
    update();
    Q_EMIT pictureChanged();
}

void ProductImageBox::setBusy(bool busy)
{
    m_busy = busy;
    setCursor(busy ? Qt::BusyCursor : Qt::PointingHandCursor);
    update();
}

QCoro::Task<void> ProductImageBox::setImage()
{
    if (m_product->isNoImage()) {
        co_return;
    }
    const QPointer<ProductImageBox> self(this);
    // Noted before the wait. If it is 0 here and the user picks a picture meanwhile, it becomes 1,
    // and the downloaded file is dropped instead of covering the new choice.
    const int generation = m_pictureGeneration;
    m_downloading = true;
    std::optional<QString> file;
    try {
        file = co_await Utils::fileFromImageUrl(*m_product->imageUrl, imageFileName(m_product->imageId));
    } catch (const std::exception &) {
        file.reset();  // the box shows the picture at the address
    }
    if (!self) {
        co_return;
    }
    m_downloading = false;
    // A picture chosen meanwhile stays.
    if (file && generation == m_pictureGeneration) {
        setLocalFile(file);
    }
}

void ProductImageBox::mouseReleaseEvent(QMouseEvent *event)
{
    // The tap counts on release, so moving out of the box before letting go cancels it. Taps are
    // ignored while a request runs.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && !m_busy) {
        detached(onImageButtonPressed(), this);
    }
}

QCoro::Task<void> ProductImageBox::onImageButtonPressed()
{
    const QPointer<ProductImageBox> self(this);
    const QVariant answer = co_await ImageActionSheet::open();
    // Busy is tested again because work may have begun while the sheet was open. An invalid answer
    // means nothing was chosen.
    if (!self || m_busy || !answer.isValid()) {
        co_return;
    }
    // The sheet answers with two kinds of value: an ImageSource for the device's own pictures, or
    // a string for the drive and for delete. The type is therefore tested before the text.
    if (answer.metaType() == QMetaType::fromType<ImageSource>()) {
        const std::optional<QString> file = co_await pickImage(answer.value<ImageSource>());
        if (!self || !file) {
            co_return;
        }
        co_await upload(*file);
        co_return;
    }
    if (answer.toString() == u"drive"_s) {
        const std::optional<QByteArray> bytes = co_await GoogleDriveGallery::open(GoogleDriveGallery::rootFolderId());
        if (self && bytes) {
            co_await uploadDriveBytes(*bytes);
        }
    } else if (answer.toString() == u"delete"_s) {
        co_await deleteImage();
    }
}

QCoro::Task<void> ProductImageBox::uploadDriveBytes(QByteArray bytes)
{
    const QPointer<ProductImageBox> self(this);
    setBusy(true);
    // Writing and compressing run on a worker thread, so the window stays responsive. The box is
    // already marked busy, and upload takes that over and ends it.
    const std::optional<QString> file = co_await QtConcurrent::run(drivePictureFile, bytes);
    if (!self) {
        co_return;
    }
    if (!file) {
        setBusy(false);
        showInfoDialog(Lang::get(u"image_download_failed"_s));
        co_return;
    }
    co_await upload(*file);
}

// Shows the chosen file at once and sends it afterwards. A product without an id only keeps the
// data, for its create request to carry.
QCoro::Task<void> ProductImageBox::upload(QString file)
{
    const QPointer<ProductImageBox> self(this);
    const std::shared_ptr<Product> product = m_product;
    setLocalFile(file);
    setBusy(true);
    const QString base64 = base64Of(file);
    // A file that cannot be read is withdrawn again, and the box goes back to the picture at the
    // address, if there is one.
    if (base64.isEmpty()) {
        setLocalFile(std::nullopt);
        setBusy(false);
        co_return;
    }
    product->imageBase64 = base64;
    if (product->id.isEmpty()) {
        // A new product sends it with its create request.
        setBusy(false);
        co_return;
    }
    // Read after setLocalFile above, so this upload's own change is already counted. A failed
    // request then takes the picture back only if no other has been set since.
    const int generation = m_pictureGeneration;
    const MyResult sent = co_await product->requestImageChange();
    const Parsed<MyImage> image = dataToMyImage(sent);
    if (sent.status && image) {
        product->imageUrl = image->url;
        product->imageId = QString();
        // Sent once: later saves of the product do not upload it again.
        product->imageBase64.reset();
        m_provider.setProduct(*product);
    }
    if (!self) {
        co_return;
    }
    if (!(sent.status && image) && generation == m_pictureGeneration) {
        // The old picture comes back; the chosen one's data stays for the next save.
        setLocalFile(std::nullopt);
    }
    setBusy(false);
}

// For a stored product the server is asked first and the record is cleared only after it agrees. A
// product not yet created has nothing there, so only the local data goes.
QCoro::Task<void> ProductImageBox::deleteImage()
{
    const QPointer<ProductImageBox> self(this);
    const std::shared_ptr<Product> product = m_product;
    if (!product->id.isEmpty()) {
        setBusy(true);
        const MyResult removed = co_await product->requestImageDelete();
        if (!self) {
            co_return;
        }
        setBusy(false);
        if (!removed.status) {
            // The picture stays, as on the server.
            showInfoDialog(removed.messageWS());
            co_return;
        }
    }
    product->imageUrl.reset();
    product->imageId = QString();
    product->imageBase64.reset();
    if (!product->id.isEmpty()) {
        m_provider.setProduct(*product);
    }
    // Comes last, so that the repaint and pictureChanged find a record that is already cleared.
    setLocalFile(std::nullopt);
}

QPixmap ProductImageBox::picture() const
{
    // The local file wins over the address. If it cannot be loaded the result is a null pixmap,
    // which leads to the placeholder and not to the address.
    if (m_product->imageFile && !m_product->imageFile->isEmpty()) {
        const QPixmap file(*m_product->imageFile);
        return file.isNull() ? file
                             : file.scaled(size() * devicePixelRatioF(), Qt::KeepAspectRatioByExpanding,
                                           Qt::SmoothTransformation);
    }
    if (!m_product->isNoImage()) {
        return DecodedImageCache::instance().pixmap(QUrl(*m_product->imageUrl), size(), {.fit = ImageFit::cover});
    }
    return {};
}

namespace {

// The label's place inside the centred 90 square, 50 below its top. In a box of 200 by 200 the
// square starts at 55, so the label is at 55, 105. paintEvent and paintedTexts share it, so both
// give the same place.
QRectF placeholderRect(QSize box)
{
    return {(box.width() - 90) / 2.0, (box.height() - 90) / 2.0 + 50, 90, 24};
}

}  // namespace

QList<PaintedText> ProductImageBox::paintedTexts() const
{
    // The word is painted only with the placeholder, so with a picture there is no text to report.
    // This test must stay the same as the one in paintEvent.
    if (!picture().isNull()) {
        return {};
    }
    return {{Lang::get(u"image"_s), placeholderRect(size()).toRect(), appFont(14, QFont::Bold)}};
}

void ProductImageBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), boxRadius, boxRadius);
    // Everything after this is cut to the rounded shape, including the parts of a picture that
    // reach past the box.
    painter.setClipPath(shape);
    const ColorScheme &colors = Theme::colors();
    const QPixmap picture = this->picture();
    if (!picture.isNull()) {
        // Centres the picture, also when it is larger than the box: 300 wide in a box of 200
        // starts at -50, and the clip cuts 50 off each side.
        const QSizeF shown = picture.deviceIndependentSize();
        painter.drawPixmap(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), picture);
    } else {
        // The placeholder: a 90 square at 10 % black with the picture icon and "image".
        const QRectF square((width() - 90) / 2.0, (height() - 90) / 2.0, 90, 90);
        painter.fillRect(square, QColor(0, 0, 0, 26));
        Icons::paint(painter, QRectF(square.left(), square.top() + 18, 90, 28), Icons::image, 24, colors.outline);
        painter.setPen(colors.outline);
        painter.setFont(appFont(14, QFont::Bold));
        painter.drawText(placeholderRect(size()), Qt::AlignCenter, Lang::get(u"image"_s));
    }
    // Drawn last, so the shade lies over the picture or the placeholder alike.
    if (m_busy) {
        painter.fillRect(rect(), QColor(0, 0, 0, 60));
    }
}

// Pushes a page with just the picture box of the given product and completes when that page is
// left. Without a root navigator it ends at once and shows nothing.
QCoro::Task<void> productPicturePage(std::shared_ptr<Product> product)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return;
    }
    auto *page = new QWidget;
    page->setObjectName(u"productPicturePage"_s);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto *bar = new PageAppBar({.title = product->name});
    column->addWidget(bar);
    column->addSpacing(20);
    column->addWidget(new ProductImageBox(product, DataProvider::required(), page), 0, Qt::AlignHCenter);
    column->addStretch(1);
    co_await navigator->push(page);
}

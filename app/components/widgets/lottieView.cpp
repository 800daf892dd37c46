/*
 * Plays a Lottie asset by stepping a frame number with a timer and rendering that frame anew at
 * each paint. m_player stays null when the asset is missing or unreadable: the timer is then never
 * started, and render returns a null image, so nothing is painted. paintEvent asks render for
 * device pixels, while currentFrame asks for the widget's logical size.
 */
#include "components/widgets/lottieView.h"

#include "components/widgets/svgIcon.h"

#include <QDebug>
#include <QPainter>

#include <rlottie.h>

// The animation engine behind the view (rlottie).
struct LottieView::Player {
    std::unique_ptr<rlottie::Animation> animation;

    static std::unique_ptr<Player> load(const QByteArray &data, const QString &key)
    {
        // rlottie caches parsed documents by key; the asset path names the file.
        auto animation = rlottie::Animation::loadFromData(data.toStdString(), key.toStdString(),
                                                          std::string(), false);
        if (!animation) {
            return nullptr;
        }
        auto player = std::make_unique<Player>();
        player->animation = std::move(animation);
        return player;
    }
    QSizeF size() const
    {
        size_t width = 0;
        size_t height = 0;
        animation->size(width, height);
        return QSizeF(double(width), double(height));
    }
    int frames() const { return int(animation->totalFrame()); }
    double frameRate() const { return animation->frameRate(); }
    void render(int frame, QImage &image) const
    {
        // The surface wraps the image's own memory, so rlottie draws straight into it. The image
        // must have 32-bit premultiplied pixels, as the one made in LottieView::render has.
        rlottie::Surface surface(reinterpret_cast<uint32_t *>(image.bits()),
                                 size_t(image.width()), size_t(image.height()),
                                 size_t(image.bytesPerLine()));
        animation->renderSync(size_t(frame), surface);
    }
};

LottieView::LottieView(const QString &assetPath, QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    const QByteArray data = SvgIcon::readAsset(assetPath);
    if (data.isEmpty()) {
        qWarning().noquote() << "Animation not found:" << assetPath;
        return;
    }
    m_player = Player::load(data, assetPath);
    if (!m_player) {
        qWarning().noquote() << "Animation not readable:" << assetPath;
        return;
    }
    const double rate = m_player->frameRate();
    // 25 frames a second give 40 ms and 60 give 17 ms; without a usable rate it is 33 ms, about 30
    // a second.
    m_ticker.setInterval(rate > 0 ? qRound(1000.0 / rate) : 33);
    // Connected only once the player exists, so advance can use m_player without a test.
    connect(&m_ticker, &QTimer::timeout, this, &LottieView::advance);
}

// Defined here because unique_ptr needs the complete Player to delete it, and the header only
// declares that type.
LottieView::~LottieView() = default;

bool LottieView::isValid() const
{
    return m_player != nullptr;
}

QSizeF LottieView::animationSize() const
{
    return m_player ? m_player->size() : QSizeF();
}

void LottieView::setTint(const QColor &tint)
{
    m_tint = tint;
    update();
}

QImage LottieView::currentFrame() const
{
    return render(m_frame, size());
}

QImage LottieView::render(int frame, const QSize &size) const
{
    if (!m_player || size.isEmpty()) {
        return {};
    }
    const QSizeF fitted = animationSize().scaled(QSizeF(size), Qt::KeepAspectRatio);
    // A very flat animation could round to a side of 0: 1000x1 fitted into 100x100 is 100x0.1, and
    // is raised to 100x1.
    QImage image(fitted.toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    m_player->render(frame, image);
    if (m_tint.isValid()) {
        QPainter painter(&image);
        // An opaque tint replaces the colours but keeps each pixel's alpha; a translucent one
        // blends with them.
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        painter.fillRect(image.rect(), m_tint);
    }
    return image;
}

void LottieView::advance()
{
    const int total = m_player->frames();
    // Of 60 frames, 59 is followed by 0.
    m_frame = total > 0 ? (m_frame + 1) % total : 0;
    update();
}

void LottieView::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    QImage frame = render(m_frame, (QSizeF(size()) * ratio).toSize());
    if (frame.isNull()) {
        return;
    }
    frame.setDevicePixelRatio(ratio);
    // Back to logical units for centring: at a ratio of 2, a 200x200 frame fills 100x100 of the
    // widget.
    QRectF target(QPointF(), QSizeF(frame.size()) / ratio);
    target.moveCenter(QRectF(rect()).center());
    QPainter painter(this);
    painter.drawImage(target, frame);
}

void LottieView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_player) {
        // Hiding leaves m_frame alone, so the animation goes on from the frame where it stopped.
        m_ticker.start();
    }
}

void LottieView::hideEvent(QHideEvent *event)
{
    m_ticker.stop();
    QWidget::hideEvent(event);
}

#include "components/widgets/svgIcon.h"

#include "components/widgets/networkImageCache.h"
#include "components/widgets/svgColorMapper.h"
#include "core/theme.h"

#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>

namespace {

// The box of `content` scaled to cover (crop) or fit inside (letterbox) `box`, centred.
QRectF placed(const QSizeF &content, const QRectF &box, bool cover)
{
    if (content.isEmpty()) {
        return box;
    }
    const QSizeF size =
        content.scaled(box.size(), cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    QRectF rect(QPointF(), size);
    rect.moveCenter(box.center());
    return rect;
}

}  // namespace

SvgIcon::SvgIcon(const QString &path, bool network, qreal size, qreal padding, QWidget *parent)
    : QWidget(parent), path_(path), network_(network), size_(size), padding_(padding)
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TranslucentBackground);
    if (!network_) {
        connect(&Theme::instance(), &Theme::changed, this, &SvgIcon::rebuildRenderer);
    }
    load();
}

SvgIcon::~SvgIcon() = default;

bool SvgIcon::isLoaded() const
{
    return renderer_ && renderer_->isValid();
}

QSize SvgIcon::sizeHint() const
{
    const int side = qCeil(size_);
    return {side, side};
}

QByteArray SvgIcon::readAsset(const QString &path)
{
    const QString resource = QStringLiteral(":/") + path;
    QFile file(QFile::exists(resource) ? resource : path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

void SvgIcon::load()
{
    if (!network_) {
        svg_ = readAsset(path_);
        rebuildRenderer();
        return;
    }
    // The download may outlive the icon: keep only a guarded pointer across the wait.
    [](QPointer<SvgIcon> self, QUrl url) -> QCoro::Task<void> {
        const QByteArray bytes = co_await NetworkImageCache::fetch(url);
        if (!self || bytes.isEmpty()) {
            co_return;
        }
        self->svg_ = bytes;
        self->rebuildRenderer();
    }(this, QUrl(path_));
}

void SvgIcon::rebuildRenderer()
{
    if (svg_.isEmpty()) {
        return;
    }
    const QByteArray document = network_ ? svg_ : SvgColorMapper::toOutline().apply(svg_);
    auto renderer = std::make_unique<QSvgRenderer>(document);
    if (!renderer->isValid()) {
        return;
    }
    renderer->setAspectRatioMode(Qt::KeepAspectRatio);
    renderer_ = std::move(renderer);
    update();
    Q_EMIT loaded();
}

void SvgIcon::paintEvent(QPaintEvent *)
{
    if (!isLoaded()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(padding_, padding_, -padding_, -padding_);
    painter.setClipRect(box);
    renderer_->render(&painter, placed(renderer_->defaultSize(), box, network_));
}

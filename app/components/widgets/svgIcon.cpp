/*
 * Loads an SVG's bytes, from a shipped asset at once or from the network later, and turns them
 * into a renderer that paintEvent() draws. The bytes are kept as they came, so a theme change only
 * rebuilds the renderer. Until a valid document arrives, the widget paints nothing.
 */
#include "components/widgets/svgIcon.h"

#include "components/widgets/networkImageCache.h"
#include "components/widgets/svgColorMapper.h"
#include "core/detached.h"
#include "core/theme.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// The box of `content` scaled to cover (crop) or fit inside (letterbox) `box`, centred.
QRectF placed(const QSizeF &content, const QRectF &box, bool cover)
{
    // A document without a size has no proportions to keep, so it fills the box.
    if (content.isEmpty()) {
        return box;
    }
    // Content of 20 by 10 in a box of 24 becomes 48 by 24 when covering and 24 by 12 when fitting.
    const QSizeF size =
        content.scaled(box.size(), cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    QRectF rect(QPointF(), size);
    rect.moveCenter(box.center());
    return rect;
}

}  // namespace

SvgIcon::SvgIcon(const QString &path, bool network, qreal size, qreal padding, QWidget *parent)
    : QWidget(parent), m_path(path), m_network(network), m_size(size), m_padding(padding)
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TranslucentBackground);
    if (!m_network) {
        connect(&Theme::instance(), &Theme::changed, this, &SvgIcon::rebuildRenderer);
    }
    load();
}

// Defined here, where QSvgRenderer is a complete type, as the unique_ptr needs for deleting it.
SvgIcon::~SvgIcon() = default;

void SvgIcon::setPath(const QString &path)
{
    if (path != m_path) {
        m_path = path;
        // The former drawing stays until the new document proves valid.
        load();
    }
}

bool SvgIcon::isLoaded() const
{
    return m_renderer && m_renderer->isValid();
}

QSize SvgIcon::sizeHint() const
{
    const int side = qCeil(m_size);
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
    if (!m_network) {
        m_svg = readAsset(m_path);
        rebuildRenderer();
        return;
    }
    // The download may outlive the icon, or its path: its answer is dropped then.
    const QString path = m_path;
    detached(NetworkImageCache::fetch(QUrl(path)), this, [this, path](const QByteArray &bytes) {
        if (!bytes.isEmpty() && path == m_path) {
            m_svg = bytes;
            rebuildRenderer();
        }
    });
}

void SvgIcon::rebuildRenderer()
{
    if (m_svg.isEmpty()) {
        return;
    }
    // Always recoloured from the untouched bytes: a document already mapped to one theme's outline
    // would no longer contain the brand colour to replace.
    const QByteArray document = m_network ? m_svg : SvgColorMapper::toOutline().apply(m_svg);
    auto renderer = std::make_unique<QSvgRenderer>(document);
    // Bytes that do not parse leave the previous renderer in place, and loaded() is not emitted.
    if (!renderer->isValid()) {
        return;
    }
    renderer->setAspectRatioMode(Qt::KeepAspectRatio);
    m_renderer = std::move(renderer);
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
    const QRectF box = QRectF(rect()).adjusted(m_padding, m_padding, -m_padding, -m_padding);
    // Cuts off what a covering image has beyond the box, such as 12 pixels on either side of a 48
    // wide drawing in a box of 24.
    painter.setClipRect(box);
    m_renderer->render(&painter, placed(m_renderer->defaultSize(), box, m_network));
}

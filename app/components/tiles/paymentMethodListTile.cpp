#include "components/tiles/paymentMethodListTile.h"

#include "components/buttons/myIconButton.h"
#include "components/widgets/myText.h"
#include "components/widgets/networkImageCache.h"
#include "core/detached.h"
#include "core/theme.h"
#include "localize/lang.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int methodPictureWidth = 40;

}  // namespace

PaymentMethodListTile::PaymentMethodListTile(const MemberSalePaymentMethod &method,
                                             const QString &paidText, std::function<void()> onTap,
                                             std::function<void()> onUndo, QWidget *parent)
    : QAbstractButton(parent), m_method(method)
{
    // One translation per payment type: "payment_method_" followed by the type's number.
    const QString key = u"payment_method_"_s + QString::number(method.paymentType);
    const QString name = Lang::get(key);
    setText(name);
    setAccessibleName(paidText.isEmpty() ? name : name + u' ' + paidText);
    setCursor(Qt::PointingHandCursor);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(4);
    column->addStretch(1);
    m_picture = new QLabel(this);
    m_picture->setFixedSize(methodPictureWidth, methodPictureWidth);
    m_picture->setAlignment(Qt::AlignCenter);
    column->addWidget(m_picture, 0, Qt::AlignHCenter);
    m_label = new MyText(name, {.fontWeight = QFont::Medium, .fontSize = 16, .textAlign = Qt::AlignHCenter,
                                .maxLines = 2});
    column->addWidget(m_label);
    if (!paidText.isEmpty()) {
        m_paid = new MyText(paidText, {.fontWeight = QFont::Light, .fontSize = 11, .textAlign = Qt::AlignHCenter});
        column->addWidget(m_paid);
        m_undo = new MyIconButton({.icon = Icons::refresh, .name = Lang::get(u"undo"_s), .iconSize = 16,
                                   .padding = QMargins(6, 6, 6, 6), .onTap = std::move(onUndo)},
                                  this);
    }
    column->addStretch(1);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap) {
            onTap();
        }
    });
    loadPicture();
}

QSize PaymentMethodListTile::sizeHint() const
{
    return {140, 140};
}

void PaymentMethodListTile::loadPicture()
{
    const QUrl url(m_method.imgUrl.value_or(QString()));
    if (url.isEmpty()) {
        return;
    }
    const QPointer<QLabel> picture(m_picture);
    detached(NetworkImageCache::fetch(url), this, [picture](const QByteArray &bytes) {
        QPixmap pixmap;
        if (picture && pixmap.loadFromData(bytes)) {
            picture->setPixmap(pixmap.scaledToWidth(methodPictureWidth, Qt::SmoothTransformation));
        }
    });
}

void PaymentMethodListTile::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    if (m_undo) {
        m_undo->adjustSize();
        m_undo->move(width() - m_undo->width() - 2, 2);
        m_undo->raise();
    }
}

void PaymentMethodListTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
    painter.fillPath(card, Theme::colors().onBackground);
    if (isDown()) {
        painter.fillPath(card, QColor(0, 0, 0, 31));
    }
}

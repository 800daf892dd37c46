/*
 * Builds the card in the constructor as a centred column of picture and name, and adds the rest as
 * it becomes known. setPaid() creates the paid text and the undo button at the first non-empty
 * text and from then on only updates, shows or hides them; the picture comes later from an
 * asynchronous fetch. m_paidText decides whether the paid part counts as present, both for the
 * accessors and for the accessible name. The undo button is outside the layout, so setPaid() and
 * resizeEvent() each place it by hand.
 */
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
    setCursor(Qt::PointingHandCursor);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(4);
    column->addStretch(1);
    m_picture = new QLabel(this);
    m_picture->setFixedSize(methodPictureWidth, methodPictureWidth);
    m_picture->setAlignment(Qt::AlignCenter);
    column->addWidget(m_picture, 0, Qt::AlignHCenter);
    // Created empty: retranslate() at the end of the constructor writes the name, so there is one
    // place that sets it.
    m_label = new MyText(QString(), {.fontWeight = QFont::Medium, .fontSize = 16, .textAlign = Qt::AlignHCenter,
                                     .maxLines = 2});
    column->addWidget(m_label);
    // Together with the stretch above the picture this centres the content vertically. It has to
    // stay the last item, because setPaid() inserts just before it.
    column->addStretch(1);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        // An empty callback is allowed here; calling an empty std::function would throw.
        if (onTap) {
            onTap();
        }
    });
    setPaid(paidText, std::move(onUndo));
    retranslate();
    loadPicture();
}

QString PaymentMethodListTile::name() const
{
    // One translation per payment type: "payment_method_" followed by the type's number.
    const QString key = u"payment_method_"_s + QString::number(m_method.paymentType);
    return Lang::get(key);
}

MyText *PaymentMethodListTile::paidText() const
{
    // Once created, m_paid outlives a cleared text and is merely hidden, so the text is tested
    // here and not the pointer.
    return m_paidText.isEmpty() ? nullptr : m_paid;
}

MyIconButton *PaymentMethodListTile::undoButton() const
{
    return m_paidText.isEmpty() ? nullptr : m_undo;
}

void PaymentMethodListTile::setPaid(const QString &paidText, std::function<void()> onUndo)
{
    m_paidText = paidText;
    // The button's handler reads this member at the moment of the tap, so a later call replaces
    // the callback although the button is built only once.
    m_onUndo = std::move(onUndo);
    if (!paidText.isEmpty() && !m_paid) {
        m_paid = new MyText(QString(), {.fontWeight = QFont::Light, .fontSize = 11, .textAlign = Qt::AlignHCenter});
        auto *column = static_cast<QVBoxLayout *>(layout());
        // The last item is the lower stretch: stretch, picture, name, stretch make a count of 4,
        // and index 3 puts the paid text between the name and that stretch.
        column->insertWidget(column->count() - 1, m_paid);
        m_undo = new MyIconButton({.icon = Icons::refresh, .name = Lang::get(u"undo"_s), .iconSize = 16,
                                   .padding = QMargins(6, 6, 6, 6), .onTap = [this] {
                                       if (m_onUndo) {
                                           m_onUndo();
                                       }
                                   }},
                                  this);
    }
    // m_undo is created together with m_paid, so this one check covers both.
    if (m_paid) {
        m_paid->setText(paidText);
        m_paid->setVisible(!paidText.isEmpty());
        m_undo->setVisible(!paidText.isEmpty());
        m_undo->adjustSize();
        // Two pixels in from the top right corner: a button 28 wide on a tile 140 wide goes to x =
        // 110.
        m_undo->move(width() - m_undo->width() - 2, 2);
        m_undo->raise();
    }
    setAccessibleName(paidText.isEmpty() ? name() : name() + u' ' + paidText);
}

void PaymentMethodListTile::retranslate()
{
    setText(name());
    m_label->setText(name());
    setAccessibleName(m_paidText.isEmpty() ? name() : name() + u' ' + m_paidText);
    if (m_undo) {
        m_undo->setAccessibleName(Lang::get(u"undo"_s));
    }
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
    // The bytes arrive after this method has returned; the QPointer turns null if the label has
    // been deleted by then.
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
    // A pressed card is darkened with black at about 12 % (31 of 255). The child widgets paint
    // after their parent, so picture and texts are not darkened.
    if (isDown()) {
        painter.fillPath(card, QColor(0, 0, 0, 31));
    }
}

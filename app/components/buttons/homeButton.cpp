/*
 * Paints the tile's background and picture itself, while a column layout of child widgets decides
 * where things go. The label draws the title; the picture's box is an empty placeholder whose
 * geometry tells paintEvent where to render the SVG. The button's text holds the title in
 * capitals, and the label is filled from it.
 */
#include "components/buttons/homeButton.h"

#include "components/widgets/myText.h"
#include "core/theme.h"
#include "core/utils.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QVBoxLayout>

HomeButton::HomeButton(QFont::Weight titleWeight, const std::optional<QString> &svgPath,
                       std::function<void()> onTap, const QString &title, qreal titleSize,
                       int height, int width, QWidget *parent)
    : QAbstractButton(parent)
{
    setFixedSize(width, height);
    // Tab reaches the tile, but a click does not move the focus to it.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    // Set before the label is made, because the label takes its title from text().
    setText(title.toUpper());
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, 40));
    shadow->setBlurRadius(6);
    shadow->setOffset(0, 2);
    setGraphicsEffect(shadow);

    auto *column = new QVBoxLayout(this);
    column->setAlignment(Qt::AlignCenter);
    // Without a path both picture pointers stay null and the title stands alone in the column.
    if (svgPath) {
        m_picture = new QSvgRenderer(*svgPath, this);
        const int side = qRound(Utils::dynamicSize1(45));
        m_pictureBox = new QWidget(this);
        m_pictureBox->setFixedSize(side, side);
        column->addWidget(m_pictureBox, 0, Qt::AlignHCenter);
    }
    m_label = new MyText(text(), {.fontWeight = titleWeight,
                                      .fontSize = Utils::dynamicSize1(titleSize),
                                      .color = QColor(Qt::white),
                                      .textAlign = Qt::AlignHCenter,
                                      .lineHeight = Utils::dynamicSize1(titleSize) * 1.3},
                             this);
    // Presses on the title would otherwise land on the label; this lets them through to the
    // button.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(m_label);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap) {
            onTap();
        }
    });
}

void HomeButton::setTitle(const QString &title)
{
    setText(title.toUpper());
    m_label->setText(text());
}

void HomeButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 16, 16);
    painter.fillPath(shape, Theme::colors().onSecondary);
    if (isDown()) {
        painter.fillPath(shape, QColor(0, 0, 0, 31));
    }
    // The picture is drawn after the press highlight, so it is not darkened. If the SVG failed to
    // load, its room in the column stays empty.
    if (m_picture && m_picture->isValid()) {
        m_picture->render(&painter, QRectF(m_pictureBox->geometry()));
    }
}

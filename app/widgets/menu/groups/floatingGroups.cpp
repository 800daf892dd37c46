#include "widgets/menu/groups/floatingGroups.h"

#include "core/hexColor.h"
#include "core/theme.h"
#include "models/memberSale.h"
#include "widgets/menu/groups/groupArea.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int speedDialButtonSide = 56;
constexpr int speedDialEntryHeight = 48;
constexpr int speedDialEntryGap = 8;
constexpr int speedDialRound = 40;

QFont speedDialFont()
{
    QFont font;
    font.setPixelSize(15);
    font.setBold(true);
    return font;
}

// Only the column's outer corners are rounded; a single tab keeps the first one's.
utils::CornerRadii groupTabCorners(int index, int count)
{
    utils::CornerRadii corners;
    if (index == 0) {
        corners.topRight = 20;
    } else if (index == count - 1) {
        corners.bottomRight = 20;
    }
    return corners;
}

QStringList groupIds(const Menu &menu)
{
    QStringList ids;
    for (const ProductGroup &group : menu.groups) {
        ids.append(group.id);
    }
    return ids;
}

}  // namespace

GroupTabs::GroupTabs(GroupAction onTap, QWidget *parent)
    : QScrollArea(parent), m_onTap(std::move(onTap))
{
    setObjectName(u"menuGroupTabs"_s);
    setUpGroupColumn(this, u"transparent"_s);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    parent->installEventFilter(this);
}

void GroupTabs::place(int top, int bottom)
{
    m_top = top;
    m_bottom = bottom;
    layOut();
}

void GroupTabs::layOut()
{
    const int height = qMax(0, parentWidget()->height() - m_top - m_bottom);
    setGeometry(0, m_top, 48, height);
    raise();
}

bool GroupTabs::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        layOut();
    }
    return QScrollArea::eventFilter(watched, event);
}

void GroupTabs::showMenu(const Menu &menu, const QList<MemberSaleItem> &cart)
{
    const QStringList ids = groupIds(menu);
    if (ids == m_ids && menu.style.defaultColor == m_color) {
        for (int i = 0; i < m_tabs.size(); ++i) {
            m_tabs.at(i)->setRecord(menu.groups.at(i), menu.groups.at(i).itemsQty(cart));
        }
        return;
    }
    m_ids = ids;
    m_color = menu.style.defaultColor;
    qDeleteAll(m_tabs);
    m_tabs.clear();
    auto *column = static_cast<QVBoxLayout *>(widget()->layout());
    if (QLayoutItem *stretch = column->takeAt(0)) {
        delete stretch;
    }
    const std::optional<QColor> color = HexColor::fromHex(menu.style.defaultColor);
    const int count = static_cast<int>(menu.groups.size());
    for (int i = 0; i < count; ++i) {
        const ProductGroup &group = menu.groups.at(i);
        auto *tab = new MenuGroupStack(group, group.itemsQty(cart), m_onTap, color,
                                       groupTabCorners(i, count));
        tab->setFixedSize(48, 48);
        m_tabs.append(tab);
        column->addWidget(tab);
    }
    column->addStretch();
    layOut();
}

SpeedDialEntry::SpeedDialEntry(const ProductGroup &group, GroupAction onTap, QWidget *parent)
    : GroupTapTarget(std::move(onTap), {}, parent)
{
    setRecord(group, 0);
    setCheckable(false);
}

QSize SpeedDialEntry::sizeHint() const
{
    const int label = QFontMetrics(speedDialFont()).horizontalAdvance(m_group.name) + 24;
    return {label + speedDialEntryGap + speedDialRound, speedDialEntryHeight};
}

void SpeedDialEntry::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF round(width() - speedDialRound, (height() - speedDialRound) / 2.0,
                       speedDialRound, speedDialRound);
    const QRectF label(0, 8, round.left() - speedDialEntryGap, height() - 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(label, 6, 6);
    painter.setPen(kitColors::brand);
    painter.setFont(speedDialFont());
    painter.drawText(label, Qt::AlignCenter, m_group.name);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kitColors::brand);
    painter.drawEllipse(round);
    paintIcon(painter, QRectF(round.center() - QPointF(12, 12), QSizeF(24, 24)), Qt::white);
}

GroupSpeedDial::GroupSpeedDial(GroupAction onTap, QWidget *parent)
    : QWidget(parent), m_onTap(std::move(onTap)), m_button(new QPushButton(this))
{
    setObjectName(u"menuGroupSpeedDial"_s);
    m_button->setObjectName(u"btn-menu-groups"_s);
    m_button->setFixedSize(speedDialButtonSide, speedDialButtonSide);
    m_button->setCursor(Qt::PointingHandCursor);
    connect(m_button, &QPushButton::clicked, this, [this] { setOpen(!m_open); });
    setOpen(false);
    parent->installEventFilter(this);
}

bool GroupSpeedDial::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        layOut();
    }
    return QWidget::eventFilter(watched, event);
}

void GroupSpeedDial::showMenu(const Menu &menu, const QList<MemberSaleItem> &cart)
{
    Q_UNUSED(cart);  // the entries carry no counts
    const QColor color = HexColor::fromHex(menu.style.defaultColor).value_or(kitColors::accent);
    m_button->setStyleSheet(u"QPushButton { background: %1; color: white; border: none; "
                            "border-radius: %2px; font-size: 26px; }"_s
                                .arg(color.name())
                                .arg(speedDialButtonSide / 2));
    const QStringList ids = groupIds(menu);
    if (ids != m_ids) {
        m_ids = ids;
        qDeleteAll(m_entries);
        m_entries.clear();
        for (const ProductGroup &group : menu.groups) {
            auto *entry = new SpeedDialEntry(
                group,
                [this](const ProductGroup &tapped) {
                    setOpen(false);
                    m_onTap(tapped);
                },
                this);
            m_entries.append(entry);
        }
    } else {
        for (int i = 0; i < m_entries.size(); ++i) {
            m_entries.at(i)->setRecord(menu.groups.at(i), 0);
        }
    }
    setVisible(!menu.groups.isEmpty());
    layOut();
}

void GroupSpeedDial::place(int margin, int bottom)
{
    m_margin = margin;
    m_bottom = bottom;
    layOut();
}

void GroupSpeedDial::setOpen(bool open)
{
    m_open = open;
    m_button->setText(open ? u"×"_s : u"+"_s);
    layOut();
}

void GroupSpeedDial::layOut()
{
    const QWidget *host = parentWidget();
    if (!host) {
        return;
    }
    const QRect area = host->rect();
    const QPoint buttonAt(area.width() - m_margin - speedDialButtonSide,
                          area.height() - m_bottom - speedDialButtonSide);
    if (!m_open) {
        setGeometry(QRect(buttonAt, QSize(speedDialButtonSide, speedDialButtonSide)));
        m_button->move(0, 0);
        for (SpeedDialEntry *entry : std::as_const(m_entries)) {
            entry->hide();
        }
        return;
    }
    setGeometry(area);
    m_button->move(buttonAt);
    // The entries rise from the button, their rounds in line with its centre.
    const int roundRight = buttonAt.x() + (speedDialButtonSide + speedDialRound) / 2;
    int bottom = buttonAt.y() - speedDialEntryGap;
    for (SpeedDialEntry *entry : std::as_const(m_entries)) {
        const QSize size = entry->sizeHint();
        entry->setGeometry(roundRight - size.width(), bottom - size.height(), size.width(),
                           size.height());
        entry->show();
        bottom -= size.height() + speedDialEntryGap;
    }
    raise();
}

void GroupSpeedDial::paintEvent(QPaintEvent *)
{
    if (m_open) {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(255, 255, 255, 204));  // white at 80 %
    }
}

void GroupSpeedDial::mousePressEvent(QMouseEvent *event)
{
    // A tap on the veil closes the dial.
    setOpen(false);
    event->accept();
}

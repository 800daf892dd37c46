#include "components/modals/listSheet.h"

#include "components/modals/sheetSurface.h"
#include "core/navigator.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

ListSheet::ListSheet(QWidget *header, int listTop, QWidget *parent)
    : QWidget(parent), m_header(header), m_scroll(new QScrollArea(this)), m_listTop(listTop)
{
    header->setParent(this);
    auto *content = new QWidget;
    m_rows = new QVBoxLayout(content);
    m_rows->setSpacing(0);
    m_rows->setSizeConstraint(QLayout::SetMinAndMaxSize);
    m_scroll->setWidget(content);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    header->raise();
    placeParts();
}

int ListSheet::sidePadding(int width)
{
    return width > columnWidth ? (width - columnWidth) / 2 : 16;
}

void ListSheet::setCentredColumn(bool centred)
{
    m_centred = centred;
    placeParts();
}

void ListSheet::setHeaderInColumn(bool inColumn)
{
    m_headerInColumn = inColumn;
    placeParts();
}

void ListSheet::setBottomPadding(int padding)
{
    m_bottomPadding = padding;
    placeParts();
}

void ListSheet::setFooterHeight(int height)
{
    m_footerHeight = height;
    placeParts();
}

void ListSheet::setSurface(QColor ColorScheme::*role)
{
    m_surface = role;
    update();
}

void ListSheet::setSizeRule(std::function<std::optional<SheetSize>()> rule)
{
    m_sizeRule = std::move(rule);
}

void ListSheet::updateSize()
{
    const std::optional<SheetSize> size = m_sizeRule ? m_sizeRule() : std::nullopt;
    Navigator *navigator = Navigator::root();
    if (!size || size == m_size || !navigator) {
        return;
    }
    // Only a sheet the navigator shows draggable takes new heights; the new ones are known
    // before the sheet is resized, so its resize asks no further.
    const std::optional<SheetSize> previous = std::exchange(m_size, size);
    if (!navigator->resizeSheet(this, *size)) {
        m_size = previous;
    }
}

void ListSheet::refit(QWidget *inside)
{
    for (QWidget *up = inside; up; up = up->parentWidget()) {
        if (up->layout()) {
            up->layout()->invalidate();
        }
        if (qobject_cast<ListSheet *>(up)) {
            up->updateGeometry();
            return;
        }
    }
}

void ListSheet::answer(const QVariant &value)
{
    if (Navigator *navigator = Navigator::root()) {
        navigator->close(this, value);
    }
}

QSize ListSheet::sizeHint() const
{
    // Content-sized: the header, the space above the list and every row.
    const int rowsHeight = m_scroll->widget()->sizeHint().height();
    return {columnWidth, listTop() + rowsHeight + m_footerHeight};
}

QCoro::Task<QVariant> ListSheet::open(ListSheet *sheet, std::optional<SheetSize> size)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        delete sheet;
        co_return QVariant();
    }
    SheetOptions options;
    options.size = size;
    sheet->m_size = size;
    co_return co_await navigator->pushSheet(sheet, options);
}

void ListSheet::placeParts()
{
    const int side = m_centred ? sidePadding(width()) : 16;
    m_rows->setContentsMargins(side, 0, side, m_bottomPadding);
    const int headerSide = m_headerInColumn ? side : 0;
    m_header->setContentsMargins(headerSide, 0, headerSide, 0);
    m_header->setGeometry(0, 0, width(), m_header->sizeHint().height());
    m_scroll->setGeometry(0, listTop(), width(), qMax(0, height() - listTop() - m_footerHeight));
}

int ListSheet::listTop() const
{
    // A header taller than asked (a 56 px delete button under the grab handle) keeps the rows
    // below it: laid over the first row, its button took that row's taps.
    return qMax(m_listTop, m_header->sizeHint().height());
}

void ListSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeParts();
    // The window may have changed height: the shares follow it.
    if (m_size) {
        updateSize();
    }
}

void ListSheet::paintEvent(QPaintEvent *)
{
    paintSheetSurface(this, m_surface);
}

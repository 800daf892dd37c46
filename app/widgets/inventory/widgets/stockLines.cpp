#include "widgets/inventory/widgets/stockLines.h"

#include "components/textfields/myTextArea.h"
#include "core/theme.h"

#include <QAbstractScrollArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QHash<int, QByteArray> StockLinesModel::roleNames() const
{
    return {{Qt::DisplayRole, "name"}, {LineRole, "line"}, {LookRole, "look"}};
}

QVariant StockLinesModel::value(const StockLine &line, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return line.line ? line.line->name.value_or(QString()) : QString();
    case LineRole: return QVariant::fromValue(quintptr(line.line.get()));
    case LookRole: return line.look;
    default: return {};
    }
}

QList<std::shared_ptr<ParentItemModel>> StockLinesModel::lines() const
{
    QList<std::shared_ptr<ParentItemModel>> all;
    all.reserve(rowCount());
    for (const StockLine &line : records()) {
        all << line.line;
    }
    return all;
}

StockLinesView::StockLinesView(StockLinesModel *model, Options options, QWidget *parent)
    : QWidget(parent), m_model(model), m_options(std::move(options))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Any change of rows places the rows in view again; a row whose line changed its look is
    // made anew (its key changes).
    const auto changed = [this] {
        setFixedHeight(m_model->rowCount() * rowHeight);
        place();
    };
    connect(m_model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(m_model, &QAbstractItemModel::modelReset, this, changed);
    connect(m_model, &QAbstractItemModel::dataChanged, this, changed);
    connect(m_model, &QAbstractItemModel::rowsMoved, this, changed);
    setFixedHeight(m_model->rowCount() * rowHeight);
}

QSize StockLinesView::sizeHint() const
{
    return QSize(360, m_model->rowCount() * rowHeight);
}

QString StockLinesView::widgetKey(const StockLine &line) const
{
    return line.key + u'#' + QString::number(line.look);
}

QList<ParentItemWidget *> StockLinesView::rows() const
{
    QList<ParentItemWidget *> shown;
    for (const StockLine &line : m_model->records()) {
        if (ParentItemWidget *widget = m_widgets.value(widgetKey(line))) {
            shown << widget;
        }
    }
    return shown;
}

void StockLinesView::follow()
{
    if (m_scroll) {
        return;
    }
    for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
        if (auto *scroll = qobject_cast<QAbstractScrollArea *>(up)) {
            m_scroll = scroll;
            connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &StockLinesView::place);
            return;
        }
    }
}

void StockLinesView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    follow();
    place();
    // The rows just out of view come after the first frame, ready for a scroll.
    if (!m_aheadShown) {
        QTimer::singleShot(aheadDelay, this, [this] {
            m_aheadShown = true;
            place();
        });
    }
}

void StockLinesView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void StockLinesView::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    place();
}

void StockLinesView::place()
{
    // Rows are made once the view shows, when it knows what is in view.
    if (!isVisible()) {
        return;
    }
    follow();
    const int count = m_model->rowCount();
    // The rows in view, and (once the first frame is out) half a view's height either side;
    // all of them outside a scrolling page.
    int first = 0;
    int last = count - 1;
    if (m_scroll) {
        QWidget *viewport = m_scroll->viewport();
        const QRect seen = QRect(mapFrom(viewport, QPoint(0, 0)), viewport->size());
        const int margin = m_aheadShown ? viewport->height() / 2 : 0;
        first = qMax(0, (seen.top() - margin) / rowHeight);
        last = qMin(count - 1, (seen.bottom() + margin) / rowHeight);
    }
    QHash<QString, ParentItemWidget *> kept;
    for (int row = first; row <= last; ++row) {
        const StockLine &line = m_model->record(row);
        const QString key = widgetKey(line);
        ParentItemWidget *widget = m_widgets.take(key);
        if (!widget) {
            widget = new ParentItemWidget(*line.line, m_options(line), this);
            widget->setFixedHeight(rowHeight);
            m_keep.insert(widget, line.line);
            widget->show();
        }
        widget->setGeometry(0, row * rowHeight, width(), rowHeight);
        kept.insert(key, widget);
    }
    for (ParentItemWidget *gone : std::as_const(m_widgets)) {
        gone->hide();
        gone->deleteLater();
        // The line outlives its row until the row is gone.
        std::shared_ptr<ParentItemModel> line = m_keep.take(gone);
        connect(gone, &QObject::destroyed, [line] {});
    }
    m_widgets = std::move(kept);
}

namespace stock_lines {

MyTextArea *noteField(std::function<void(const QString &)> onChanged)
{
    constexpr int noteLines = 3;
    auto *note = new MyTextArea(u"Тэмдэглэл бичих"_s, noteLines, std::move(onChanged));
    note->setAccessibleName(u"Тэмдэглэл"_s);
    return note;
}

QScrollArea *linesPage(StockLinesView *lines, QWidget *note, int top, int space)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, top, 0, 0);
    column->setSpacing(8);
    column->addWidget(lines);
    auto *noteBox = new QVBoxLayout;
    noteBox->setContentsMargins(16, 0, 16, 0);
    noteBox->addWidget(note);
    column->addLayout(noteBox);
    column->addSpacing(space);
    column->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return scroll;
}

}  // namespace stock_lines

/*
 * Keeps three layers of the product list: the answer's rows, the entries that match the search,
 * and the part of those entries the model shows. startLoad empties all three, showReport or
 * showRows brings the answer, and pickEntries filters it and shows the first page. Scrolling the
 * followed area then appends further pages through loadMoreProducts. Each of these paths ends in
 * showState, which derives the list's height, the extra row and the message from the current
 * state.
 */
#include "widgets/report/reportProductTab.h"

#include "components/lists/cardDelegate.h"
#include "components/screen.h"
#include "components/widgets/myText.h"
#include "core/fonts.h"
#include "core/theme.h"
#include "localize/lang.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int productBottomGap = 80;
constexpr int pillWidth = 140;
constexpr int side = 16;

// A header's pill or a product's row, painted whole.
class ProductEntryCard : public CardDelegate {
public:
    ProductEntryCard() : CardDelegate(QSize(360, ReportProductTab::rowHeight)) {}

    // Headers and rows differ in height, and ProductEntryList::fit adds up the same two constants;
    // a height changed here alone would cut off entries or leave a gap.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        const bool header = index.data(ReportProductsModel::IsHeaderRole).toBool();
        return {cardSize().width(), header ? ReportProductTab::headerHeight : ReportProductTab::rowHeight};
    }

protected:
    void paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const override
    {
        if (index.data(ReportProductsModel::IsHeaderRole).toBool()) {
            paintHeader(painter, card, index.data().toString());
        } else {
            paintRow(painter, card, index);
        }
    }

private:
    static void paintHeader(QPainter &painter, const QRectF &card, const QString &text)
    {
        // Leaves 4 above the pill and 8 below it: a card 40 high gets a pill 28 high.
        const QRectF pill(card.left(), card.top() + 4, pillWidth, card.height() - 12);
        QPainterPath path;
        path.moveTo(pill.topLeft());
        // Each arc is a clockwise quarter of a 16 by 16 box, so the right corners get a radius of
        // 8 while the left ones stay square. arcTo draws the straight edges between them by
        // itself.
        path.arcTo(QRectF(pill.right() - 16, pill.top(), 16, 16), 90, -90);
        path.arcTo(QRectF(pill.right() - 16, pill.bottom() - 16, 16, 16), 0, -90);
        path.lineTo(pill.bottomLeft());
        path.closeSubpath();
        // The accent with the brand's dark text: white on it is too faint to read.
        painter.fillPath(path, kitColors::accent);
        painter.setFont(appFont(14, QFont::DemiBold));
        painter.setPen(kitColors::brand);
        painter.drawText(pill, Qt::AlignCenter, text);
    }

    static void paintRow(QPainter &painter, const QRectF &card, const QModelIndex &index)
    {
        const QRectF inner = card.adjusted(side, 8, -side, -8);
        const QString qty = index.data(ReportProductsModel::QtyRole).toString();
        painter.setFont(appFont(16, QFont::Medium));
        // Measured with the font set just above, so the order matters. The quantity gets its full
        // width first, and the texts on the left are elided to what remains.
        const qreal qtyWidth = painter.fontMetrics().horizontalAdvance(qty) + 8;
        painter.setPen(Theme::colors().outline);
        painter.drawText(QRectF(inner.right() - qtyWidth, inner.top(), qtyWidth, inner.height()),
                         Qt::AlignRight | Qt::AlignVCenter, qty);
        const qreal textWidth = inner.width() - qtyWidth - 8;
        // Draws and elides with whatever font and pen the painter has at the call, so these must
        // be set before each line. The three heights, 24, 20 and 16, fill the 60 that a 76 high
        // row has left after its margins of 8.
        const auto line = [&painter, &inner, textWidth](qreal top, qreal height, const QString &text) {
            painter.drawText(QRectF(inner.left(), inner.top() + top, textWidth, height), Qt::AlignLeft | Qt::AlignVCenter,
                             painter.fontMetrics().elidedText(text, Qt::ElideRight, int(textWidth)));
        };
        line(0, 24, index.data().toString());
        painter.setFont(appFont(13));
        painter.setPen(Theme::colors().outline);
        line(24, 20, index.data(ReportProductsModel::SubTitleRole).toString());
        painter.setFont(appFont(11));
        painter.setPen(QColor(0xFFB3B3B3));
        line(44, 16, index.data(ReportProductsModel::HintRole).toString());
        painter.setPen(QPen(Theme::colors().outlineVariant, 0.5));
        painter.drawLine(QPointF(inner.left(), card.bottom() - 0.5), QPointF(inner.right(), card.bottom() - 0.5));
    }
};

// The product list: one entry under the other across the tab's width, as tall as its entries
// (the tab's pull-to-refresh area scrolls it).
class ProductEntryList : public CardListView {
public:
    ProductEntryList() : CardListView(new ProductEntryCard, 0)
    {
        setViewMode(QListView::ListMode);
        setFlow(QListView::TopToBottom);
        setWrapping(false);
        // With uniform sizes the view could take one entry's height for all, which is wrong for a
        // mix of headers and rows.
        setUniformItemSizes(false);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
    }

    // The height of `headers` headers and `rows` rows.
    void fit(int headers, int rows)
    {
        // Two headers and three rows make 2 * 40 + 3 * 76 = 308.
        setFixedHeight(headers * ReportProductTab::headerHeight + rows * ReportProductTab::rowHeight);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // The size hints take their width from the card size, so it is updated before the base
        // class handles the resize.
        cards()->setCardSize(QSize(viewport()->width(), ReportProductTab::rowHeight));
        CardListView::resizeEvent(event);
    }
};

}  // namespace

ReportProductTab::ReportProductTab(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, productBottomGap);
    column->setSpacing(0);
    m_model = new ReportProductsModel(this);
    auto *list = new ProductEntryList;
    list->setModel(m_model);
    list->fit(0, 0);
    m_view = list;
    column->addWidget(m_view);
    m_more = new QWidget;
    m_more->setFixedHeight(moreRowHeight);
    column->addWidget(m_more);
    m_message = new MyText(QString(), {.textAlign = Qt::AlignCenter});
    m_message->setContentsMargins(16, 16, 16, 16);
    column->addWidget(m_message);
    column->addStretch();
    screen::translated(this, [this] { retranslate(); });
    // Reads the model, the view, the extra row and the message, so it can run only once all of
    // them exist.
    showState();
}

void ReportProductTab::follow(QAbstractScrollArea *area)
{
    m_area = area;
    QScrollBar *bar = area->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &ReportProductTab::scrolled);
    // A page too short to scroll never changes its value. Listening to the range as well lets such
    // a page, or one that has just grown, ask for more entries.
    connect(bar, &QScrollBar::rangeChanged, this, &ReportProductTab::scrolled);
}

void ReportProductTab::startLoad(const QString &search)
{
    m_searchText = search;
    // While the answer is awaited, showState gives no message, so the emptied list is not reported
    // as "no data".
    m_answer = Answer::awaited;
    m_appending = false;
    m_rows.reset();
    m_entries.clear();
    m_model->setRows(std::make_shared<productDisplay::Rows>(), {});
    showState();
}

void ReportProductTab::showReport(const std::optional<ReportProduct> &report, int grouping)
{
    if (report) {
        showRows(productDisplay::prepare(*report, grouping));
        return;
    }
    m_answer = Answer::failed;
    // Dropping the rows makes pickEntries end up with no entries, which is what lets showState
    // show the failure text.
    m_rows.reset();
    pickEntries();
}

void ReportProductTab::showRows(std::shared_ptr<const productDisplay::Rows> rows)
{
    m_answer = Answer::came;
    m_rows = std::move(rows);
    pickEntries();
}

void ReportProductTab::setSearchText(const QString &text)
{
    m_searchText = text;
    pickEntries();
    // The area is unknown until follow is called; before that there is nothing to scroll back.
    if (m_area) {
        m_area->verticalScrollBar()->setValue(0);
    }
}

void ReportProductTab::pickEntries()
{
    m_appending = false;
    m_entries = m_rows ? productDisplay::entries(*m_rows, m_searchText) : QList<productDisplay::Entry>();
    // With 120 matching entries the model gets 50 here, then 100 and 120 as the page is scrolled.
    const QList<productDisplay::Entry> shown = m_entries.first(std::min<qsizetype>(m_entries.size(), pageSize));
    // Only entries are passed in this branch, so the model must already hold the rows they refer
    // to. A new answer relies on startLoad having emptied the model, which sends it to setRows
    // below.
    if (m_rows && m_model->rowCount() > 0) {
        m_model->assign(shown);  // the same answer: only the entries that come or go are touched
    } else {
        m_model->setRows(m_rows ? m_rows : std::make_shared<productDisplay::Rows>(), shown);
    }
    showState();
}

void ReportProductTab::loadMoreProducts()
{
    if (m_appending) {
        return;
    }
    m_appending = true;
    const int shown = shownCount();
    // The model holds the first entries of m_entries in order, so its count is also the index of
    // the next one. mid returns fewer on the last page and none past the end.
    m_model->append(m_entries.mid(shown, pageSize));
    // Cleared before showState, so that a range change caused by the taller list may ask for
    // another page.
    m_appending = false;
    showState();
}

void ReportProductTab::scrolled()
{
    const QScrollBar *bar = m_area->verticalScrollBar();
    // With a maximum of 1000 this starts at 800. When nothing can be scrolled the maximum is 0 and
    // the test holds at once, so pages are added until the area fills or the entries run out.
    if (bar->value() >= bar->maximum() - loadMoreWithin && !m_appending && shownCount() < m_entries.size()) {
        loadMoreProducts();
    }
}

void ReportProductTab::showState()
{
    int headers = 0;
    for (const productDisplay::Entry &entry : m_model->records()) {
        // A negative row marks a period header; other entries are products.
        headers += entry.row < 0 ? 1 : 0;
    }
    static_cast<ProductEntryList *>(m_view)->fit(headers, shownCount() - headers);
    m_view->setVisible(shownCount() > 0);
    // The extra row takes up space below the list as long as matching entries are still held back.
    m_more->setVisible(shownCount() < m_entries.size());
    QString message;
    if (m_entries.isEmpty() && m_answer != Answer::awaited) {
        // Failure is tested first, so a search text left in the field does not turn a failed load
        // into "no results".
        if (m_answer == Answer::failed) {
            message = Lang::get(u"failed_to_load_product_data"_s);
        } else if (!m_searchText.isEmpty()) {
            message = Lang::get(u"no_results_for"_s) + u" '"_s + m_searchText + u"'"_s;
        } else {
            message = Lang::get(u"no_product_data_for_current_filters"_s);
        }
    }
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
}

void ReportProductTab::retranslate()
{
    // The message is composed anew from the state each time, so running showState again is enough
    // to change its language.
    showState();
}

/*
 * Shows a business's adding types as a numbered, draggable list with their choice ranges, and
 * formats those ranges as text. The loaded types are the source: they are turned into plain rows,
 * the model holds the rows, and the card delegate paints them. Refreshing replaces the types and
 * rebuilds the rows, while a drag goes the other way, changing the rows first and then putting the
 * types in the same order. Since taps are resolved by row number, types and rows have to stay in
 * step.
 */
#include "widgets/products/modals/productAddingTypeLimitsModal.h"

#include "components/appBars/pageAppBar.h"
#include "components/lists/reorderableCardList.h"
#include "components/screenState.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/detached.h"
#include "core/fonts.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "widgets/common/catalogue/changedOrders.h"
#include "widgets/products/modals/productAddingTypeLimitDetail.h"
#include "widgets/products/modals/productTypeDetailModal.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// On a card 360 wide, a numbered row starts its title at 16 + 36 = 52 and its range column at 360
// - 16 - 120 = 224.
constexpr qreal rangeSidePadding = 16;
constexpr qreal rangePositionWidth = 36;
constexpr qreal rangeTrailingWidth = 120;

}  // namespace

QString rangeText(int min, const std::optional<int> &max)
{
    // A minimum of 1 with a maximum of 3 gives "1-3"; the wording for a missing maximum is left to
    // maxSelectText.
    return QString::number(min) + u"-"_s + maxSelectText(max);
}

QString typeRangeText(const AddingType &type)
{
    return rangeText(type.minSelect, type.maxSelect);
}

QString limitRangeText(const ProductAddingTypeLimit &limit)
{
    // Each end falls back on its own: an own minimum of 2 with no own maximum, under a type of 0
    // to 5, gives "2-5". The test is whether a maximum is set, not whether it is nonzero, so an
    // own maximum of 0 is kept and does not fall back to the type's.
    return rangeText(limit.minSelect.value_or(limit.typeMinSelect), limit.maxSelect ? limit.maxSelect : limit.typeMaxSelect);
}

QHash<int, QByteArray> RangeRowsModel::roleNames() const
{
    return {{Qt::DisplayRole, "title"}, {SubTitleRole, "subTitle"}, {RangeRole, "range"}};
}

QVariant RangeRowsModel::value(const RangeRow &row, int role) const
{
    switch (role) {
    case Qt::DisplayRole: return row.title;
    case SubTitleRole: return row.subTitle;
    case RangeRole: return row.range;
    // Views also ask for roles such as fonts or decorations; an invalid variant tells them there
    // is no value.
    default: return {};
    }
}

RangeCard::RangeCard(bool numbered, QObject *parent) : CardDelegate(QSize(360, rowHeight), parent), m_numbered(numbered) {}

void RangeCard::paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const
{
    const ColorScheme &colors = Theme::colors();
    qreal left = card.left() + rangeSidePadding;
    if (m_numbered) {
        painter.setFont(appFont(16, QFont::Bold));
        painter.setPen(colors.secondary);
        // The number comes from the row's current index, not from a stored order, so row 0 shows 1
        // and the numbers follow a drag.
        painter.drawText(QRectF(left, card.top(), rangePositionWidth, card.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::number(index.row() + 1));
        left += rangePositionWidth;
    }
    const QRectF end(card.right() - rangeSidePadding - rangeTrailingWidth, card.top(), rangeTrailingWidth, card.height());
    painter.setFont(appFont(14, QFont::Medium));
    painter.setPen(colors.outline);
    // A range too long for its column loses its beginning, which keeps the maximum at the end
    // readable.
    painter.drawText(end, Qt::AlignRight | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(index.data(RangeRowsModel::RangeRole).toString(), Qt::ElideLeft,
                                                      int(rangeTrailingWidth)));
    // The title ends 8 before the range column: 224 - 8 - 52 = 164 on a numbered card 360 wide.
    // The clamp keeps a very narrow card from giving a negative width.
    const qreal width = qMax(0.0, end.left() - 8 - left);
    const QString subTitle = index.data(RangeRowsModel::SubTitleRole).toString();
    // With a subtitle, the title takes 10 to 34 of the 64 high row and the subtitle 34 to 54.
    // Without one, the title gets the full height and is centred.
    const QRectF title(left, subTitle.isEmpty() ? card.top() : card.top() + 10, width, subTitle.isEmpty() ? card.height() : 24);
    painter.setFont(appFont(16, QFont::Medium));
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, int(width)));
    if (!subTitle.isEmpty()) {
        painter.setFont(appFont(13));
        painter.setPen(colors.outlineVariant);
        painter.drawText(QRectF(left, title.bottom(), width, 20), Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(subTitle, Qt::ElideRight, int(width)));
    }
    // The line starts at the text, past any number, and sits half a unit above the bottom edge so
    // that it stays within the card.
    painter.setPen(QPen(colors.outlineVariant, 0.5));
    painter.drawLine(QPointF(left, card.bottom() - 0.5), QPointF(card.right(), card.bottom() - 0.5));
}

QCoro::Task<void> openProductAddingTypeLimits(QString masterId)
{
    // Without a root navigator no page is created and the task completes at once. Otherwise it
    // completes when the pushed page's task does.
    if (Navigator *navigator = Navigator::root()) {
        co_await navigator->push(new ProductAddingTypeLimits(std::move(masterId)));
    }
}

ProductAddingTypeLimits::ProductAddingTypeLimits(QString masterId, QWidget *parent)
    : QWidget(parent), m_masterId(std::move(masterId)), m_requests(this)
{
    setObjectName(u"productAddingTypeLimits"_s);
    setAutoFillBackground(true);
    m_bar = new PageAppBar(PageAppBarOptions{});
    m_model = new RangeRowsModel(this);
    m_list = new ReorderableCardList(new RangeCard(true));
    m_list->setObjectName(u"typeLimitsList"_s);
    m_list->setViewMode(QListView::ListMode);
    m_list->setFlow(QListView::TopToBottom);
    m_list->setWrapping(false);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setModel(m_model);
    connect(m_list, &ReorderableCardList::rowMoved, this, [this](int, int) { moved(); });
    // The row is checked against the types before it is used as an index. The coroutine receives
    // its own shared pointer, so a refresh that replaces the list while the detail page is open
    // does not free the type.
    connect(m_list->cards(), &CardDelegate::tapped, this, [this](const QModelIndex &card, int) {
        if (card.row() < m_types.size()) {
            detached(openType(m_types.at(card.row())), this);
        }
    });
    auto *body = new QWidget;
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    auto *empty = new MyText(QString(), {.textAlign = Qt::AlignHCenter});
    empty->setObjectName(u"typeLimitsEmpty"_s);
    rows->addWidget(empty);
    rows->addWidget(m_list, 1);
    // The pull area does not exist yet at this point. The callback captures the page and reads the
    // member only when called, so it must not run before the next line has set it.
    m_state = new ScreenState(body, [this] { m_pull->refresh(); });
    m_pull = new PullToRefresh([this] { return refresh(); });
    m_pull->setWidget(m_state);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_bar);
    column->addWidget(m_pull, 1);

    // The empty text follows model resets only, so changes to the types have to go through
    // showTypes to update it.
    connect(m_model, &QAbstractItemModel::modelReset, empty, [this, empty] { empty->setVisible(m_model->rowCount() == 0); });
    // The rows carry a translated subtitle, so they are rebuilt together with the title and the
    // empty text.
    screen::translated(this, [this, empty] {
        m_bar->setTitle(Lang::get(u"type_limits"_s));
        empty->setText(Lang::get(u"no_type_limits_registered"_s));
        showTypes();
    });
    m_state->showLoading();
    // The first load waits for the event loop, after construction has finished. With the pull area
    // as context, the call is dropped if that widget is destroyed first.
    QTimer::singleShot(0, m_pull, [pull = m_pull] { pull->refresh(); });
}

QCoro::Task<void> ProductAddingTypeLimits::refresh()
{
    // The page can be destroyed while the products are being read, so the guard is tested before
    // any member is touched again.
    QPointer<ProductAddingTypeLimits> self(this);
    const std::optional<QString> wholeCatalogue;
    co_await DataProvider::required().reqProducts(m_masterId, wholeCatalogue);
    if (!self) {
        co_return;
    }
    // The request captures a copy of the id instead of the page, so it does not depend on the
    // page's lifetime.
    const auto request = [masterId = m_masterId] { return AddingType::requestItems(masterId); };
    const std::optional<MyResult> result = co_await m_requests.run(request);
    // No result means there is nothing to apply, so the types and the loading state stay as they
    // are.
    if (!result) {
        co_return;
    }
    // A failed load keeps the list and says nothing.
    if (result->status) {
        // The new list is built completely before it replaces the old one, and an unreadable
        // answer leaves the old types in place.
        if (Parsed<QList<AddingType>> read = dataToAddingTypes(*result)) {
            TypeHandles types;
            for (AddingType &type : read.value()) {
                types.append(std::make_shared<AddingType>(std::move(type)));
            }
            m_types = std::move(types);
        }
    }
    // Loading also ends after a failed answer, so a first load that fails shows the empty text
    // instead of waiting on.
    m_loading = false;
    showTypes();
}

void ProductAddingTypeLimits::showTypes()
{
    QList<RangeRow> rows;
    for (const std::shared_ptr<AddingType> &type : std::as_const(m_types)) {
        rows.append({type->id, type->name, Lang::get(u"all_products"_s), typeRangeText(*type)});
    }
    m_model->reset(std::move(rows));
    if (m_loading) {
        m_state->showLoading();
    } else {
        m_state->showContent();
    }
}

void ProductAddingTypeLimits::moved()
{
    // The rows moved in the model: the types follow, and the moved ones are sent.
    TypeHandles ordered;
    // Types are matched to rows by id because positions no longer agree: with types A, B, C and
    // rows C, A, B, the result is C, A, B. A type without a row drops out of the list.
    for (const RangeRow &row : m_model->records()) {
        for (const std::shared_ptr<AddingType> &type : std::as_const(m_types)) {
            if (type->id == row.id) {
                ordered.append(type);
                break;
            }
        }
    }
    m_types = ordered;
    // Only the order field is named in the update, so a drag does not ask to save the type's other
    // values.
    const auto send = [](const AddingType &type) { return type.requestUpdate(u"order"_s); };
    // The pass holds the types; it ends also when the page has closed.
    detached(sendChangedOrders(ordered, &AddingType::order, send), QCoreApplication::instance());
}

QCoro::Task<void> ProductAddingTypeLimits::openType(std::shared_ptr<AddingType> type)
{
    QPointer<ProductAddingTypeLimits> self(this);
    const QVariant answer = co_await openProductAddingTypeLimitDetail(m_masterId, type);
    // The page may be gone by the time the detail page answers, so the guard comes first. Any
    // answer other than "refresh" leaves the list as it is.
    if (self && answer.toString() == u"refresh"_s) {
        co_await m_pull->refreshed();
    }
}

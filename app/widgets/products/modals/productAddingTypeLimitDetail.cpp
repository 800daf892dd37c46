/*
 * Shows how many choices an adding type allows, as one row for the type's default and one for each
 * product with its own limit, and lets them be edited, added and deleted. refresh() reads the
 * limits into m_limits and showLimits() rebuilds the rows from them; a tap goes through openRow()
 * to the sheet of the default or of one limit. addLimit() picks products, asks one range for them
 * and sends a batch of creates. The page's coroutines hold a QPointer to it and test it after a
 * wait, since the page may be closed meanwhile.
 */
#include "widgets/products/modals/productAddingTypeLimitDetail.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/button.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/destructiveText.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/icons/icons.h"
#include "components/lists/reorderableCardList.h"
#include "components/modals/listSheet.h"
#include "components/modals/textFieldModal.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "components/unsureCreates.h"
#include "components/widgets/modalHeader.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/typedNumber.h"
#include "localize/lang.h"
#include "models/product.h"
#include "providers/dataProvider.h"
#include "widgets/common/catalogue/changedOrders.h"
#include "widgets/products/modals/productAddingTypeLimitsModal.h"
#include "widgets/products/modals/productModal.h"
#include "widgets/products/modals/productTypeDetailModal.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr int rangeSheetHeader = 24;
constexpr int rangeSheetRowWidth = 600;
constexpr qreal rangeValueWidth = 120;

QString limitValueText(const std::optional<int> &value)
{
    return value ? QString::number(*value) : Lang::get(u"default"_s);
}

// The two rows of a range sheet over `min` and `max` (the caller's, which outlive the
// sheet): a tap asks the number in the text sheet; an empty text unsets it, a text that is
// not a whole number leaves it as it was.
class RangeSheet : public ListSheet {
public:
    // The sheet keeps references to the two optionals and writes typed numbers straight into them,
    // before anything is saved. The type's own range appears only as the rows' subtitle and is not
    // copied into the values.
    RangeSheet(QWidget *title, std::optional<int> &min, std::optional<int> &max, int typeMin,
               const std::optional<int> &typeMax)
        : ListSheet(new ModalHeader, rangeSheetHeader), m_min(min), m_max(max)
    {
        rows()->addWidget(title);
        const QString groupDefault = Lang::get(u"group_default"_s) + u": "_s;
        m_minRow = valueRow(u"min_select"_s, groupDefault + QString::number(typeMin), m_min);
        m_maxRow = valueRow(u"max_select"_s, groupDefault + maxSelectText(typeMax), m_max);
        // onSave is read at the tap, so the owner can set it after construction; until then the
        // button does nothing.
        m_save = new NextButton([this] {
            if (onSave) {
                onSave();
            }
        }, Lang::get(u"save"_s).toUpper(),
                                {.leadingIcon = std::nullopt, .trailingIcon = std::nullopt});
        m_save->setObjectName(u"rangeSave"_s);
        rows()->addSpacing(8);
        rows()->addWidget(m_save);
    }

    DefaultTile *minRow() const { return m_minRow; }
    DefaultTile *maxRow() const { return m_maxRow; }
    NextButton *saveButton() const { return m_save; }

    // Set by the owner: what the save button does.
    std::function<void()> onSave;

private:
    // The tap handler keeps the address of the caller's optional and the trailing text, so one
    // function serves both rows and ask() can update the value and its display together.
    DefaultTile *valueRow(const QString &labelKey, const QString &subTitle, std::optional<int> &value)
    {
        auto *trailing = new TileTrailingText(limitValueText(value));
        auto *row = new DefaultTile({.leadingType = LeadingType::none,
                                     .title = Lang::get(labelKey),
                                     .subTitle = subTitle,
                                     .trailing = trailing,
                                     .trailingWidth = rangeValueWidth,
                                     .onTap = [this, labelKey, subTitle, edited = &value, trailing] {
                                         detached(ask(labelKey, subTitle, edited, trailing), this);
                                     },
                                     .margin = QMargins(0, 0, 0, 8)});
        row->setObjectName(u"row-"_s + labelKey);
        rows()->addWidget(row);
        return row;
    }

    // The label and hint are taken by value because the coroutine goes on after the tap handler
    // has returned.
    QCoro::Task<void> ask(QString labelKey, QString hint, std::optional<int> *value, TileTrailingText *shown)
    {
        QPointer<RangeSheet> self(this);
        const TextFieldModalOptions options{.text = *value ? QString::number(**value) : QString(),
                                            .keyboardType = KeyboardKind::number,
                                            .allowEmpty = true};
        const QString title = Lang::get(labelKey);
        const std::optional<typedNumber::Reading> typed =
            co_await numberFieldModal(hint, title, typedNumber::Rule::count(title), options);
        // The sheet is tested before the value and the text are touched: the text belongs to the
        // sheet, and the caller's optional need not outlive it. No reading at all keeps the old
        // value, while a reading without a number unsets it: from 3, typing 5 stores 5 and an
        // emptied field stores nothing and shows the default word.
        if (!self || !typed) {
            co_return;
        }
        // An emptied field is no limit.
        *value = typed->value ? std::optional(int(*typed->value)) : std::nullopt;
        shown->setText(limitValueText(*value));
    }

    std::optional<int> &m_min;
    std::optional<int> &m_max;
    DefaultTile *m_minRow = nullptr;
    DefaultTile *m_maxRow = nullptr;
    NextButton *m_save = nullptr;
};

MyText *limitSheetTitle(const QString &text)
{
    auto *title = new MyText(text.toUpper(), {.fontWeight = QFont::Bold, .textAlign = Qt::AlignHCenter, .maxLines = 2});
    title->setObjectName(u"rangeSheetTitle"_s);
    return title;
}

// Under an overlay that a tap beside it may close; a failure keeps the sheet open.
QCoro::Task<void> saveLimit(QPointer<RangeSheet> sheet, ProductAddingTypeLimit sent)
{
    // A limit without an id is not stored yet, so it is created; one with an id is updated. The
    // request works on the copy taken at the tap, so later typing does not reach it.
    const auto request = [sent] { return sent.id.isEmpty() ? sent.requestCreate() : sent.requestUpdate(); };
    const LoadingRequestOptions options{.isBarrierDismissible = true};
    const MyResult result = co_await showLoadingWithRequest(request, options);
    // The sheet may have gone while the request ran, so it is tested again before it is answered.
    if (sheet && result.status) {
        sheet->answer(u"saved"_s);
    }
}

QCoro::Task<void> deleteLimit(QPointer<RangeSheet> sheet, ProductAddingTypeLimit gone)
{
    YesNoDialogOptions question;
    question.note = Lang::getDynamic(u"any_delete_type_limit"_s, gone.productName);
    question.yesBtnTitle = Lang::get(u"delete"_s);
    question.yesBtnTitleColor = destructiveText();
    const QString sure = co_await showYesNoDialog(question);
    // Whatever else the dialog returns, including a dismissal, counts as no. The sheet is tested
    // here and once more after the request, because each wait can outlast it.
    if (!sheet || sure != u"yes"_s) {
        co_return;
    }
    const auto request = [gone] { return gone.requestDelete(); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (sheet && result.status) {
        sheet->answer(u"delete"_s);
    }
}

}  // namespace

// Asks one range to be used for several products. The sheet writes into `values`, which this
// coroutine keeps alive while it waits.
QCoro::Task<std::optional<LimitValues>> bulkValuesModal(AddingType type)
{
    auto values = std::make_shared<LimitValues>();
    auto *sheet = new RangeSheet(limitSheetTitle(type.name), values->minSelect, values->maxSelect, type.minSelect,
                                 type.maxSelect);
    sheet->setObjectName(u"bulkValuesModal"_s);
    sheet->onSave = [sheet] { sheet->answer(true); };
    const QVariant answer = co_await ListSheet::open(sheet, std::nullopt);
    // Leaving the sheet without saving drops what was typed. Saving always returns a LimitValues,
    // even with nothing typed, so the caller can tell the two apart.
    if (!answer.isValid()) {
        co_return std::nullopt;
    }
    co_return *values;
}

// Edits one limit in place and answers "saved", "delete" or nothing. The rows write into `limit`
// directly, so it can be changed even when the answer is nothing, and it must live until the sheet
// has closed.
QCoro::Task<std::optional<QString>> productAddingTypeLimitDetailModal(ProductAddingTypeLimit &limit)
{
    const bool stored = !limit.id.isEmpty();
    auto *head = new QWidget;
    auto *line = new QHBoxLayout(head);
    line->setContentsMargins(0, 0, 0, 0);
    head->setMaximumWidth(rangeSheetRowWidth);
    auto *remove = new MyIconButton({.icon = Icons::trash, .iconColor = destructiveText()});
    remove->setObjectName(u"limitDelete"_s);
    remove->setAccessibleName(Lang::get(u"delete"_s));
    // The title stays in the middle because both its sides are equally wide: this gap on the
    // right, and on the left the delete button of a stored limit or, for a new one, an empty
    // widget of the same width.
    auto *gap = new QWidget;
    gap->setFixedWidth(remove->sizeHint().width());
    line->addWidget(remove);
    remove->setVisible(stored);
    auto *leftGap = new QWidget;
    leftGap->setFixedWidth(remove->sizeHint().width());
    leftGap->setVisible(!stored);
    line->addWidget(leftGap);
    line->addWidget(limitSheetTitle(limit.productName), 1);
    line->addWidget(gap);

    auto *sheet = new RangeSheet(head, limit.minSelect, limit.maxSelect, limit.typeMinSelect, limit.typeMaxSelect);
    sheet->setObjectName(u"productAddingTypeLimitDetailModal"_s);
    ProductAddingTypeLimit *edited = &limit;
    // The limit is copied when save is tapped, so the request carries what the rows hold at that
    // moment.
    sheet->onSave = [sheet, edited] { detached(saveLimit(sheet, *edited), sheet); };
    QObject::connect(remove, &QAbstractButton::clicked, sheet,
                     [sheet, edited] { detached(deleteLimit(sheet, *edited), sheet); });
    const QVariant answer = co_await ListSheet::open(sheet, std::nullopt);
    if (answer.isNull()) {
        co_return std::nullopt;
    }
    co_return answer.toString();
}

// Pushes the page and waits for its answer; without a root navigator the answer is an invalid
// QVariant.
QCoro::Task<QVariant> openProductAddingTypeLimitDetail(QString masterId, std::shared_ptr<AddingType> type)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return QVariant();
    }
    auto *page = new ProductAddingTypeLimitDetail(std::move(masterId), std::move(type));
    QObject::connect(page, &ProductAddingTypeLimitDetail::closeWith, navigator, [navigator, page](const QString &answer) {
        // pop() is not told which page to close, so it is called only while this page is on top. A
        // closeWith sent under another page does nothing.
        if (navigator->top() == page) {
            navigator->pop(answer);
        }
    });
    co_return co_await navigator->push(page);
}

ProductAddingTypeLimitDetail::ProductAddingTypeLimitDetail(QString masterId, std::shared_ptr<AddingType> type,
                                                           QWidget *parent)
    : QWidget(parent), m_masterId(std::move(masterId)), m_requests(this), m_type(std::move(type))
{
    setObjectName(u"productAddingTypeLimitDetail"_s);
    setAutoFillBackground(true);
    m_bar = new PageAppBar(PageAppBarOptions{});
    m_model = new RangeRowsModel(this);
    auto *list = new ReorderableCardList(new RangeCard(false));
    // Rows keep their place here: a long press is a tap.
    list->setHoldInterval(std::numeric_limits<int>::max());
    m_list = list;
    m_list->setObjectName(u"typeLimitRows"_s);
    m_list->setViewMode(QListView::ListMode);
    m_list->setFlow(QListView::TopToBottom);
    m_list->setWrapping(false);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setModel(m_model);
    connect(m_list->cards(), &CardDelegate::tapped, this, [this](const QModelIndex &card, int) { openRow(card.row()); });
    m_pull = new PullToRefresh([this] { return refresh(); });
    m_pull->setWidget(m_list);
    m_add = new NextButton([this] { detached(addLimit(), this); }, Lang::get(u"add_type_limit"_s).toUpper(),
                           {.leadingIcon = std::nullopt, .trailingIcon = std::nullopt});
    m_add->setObjectName(u"addTypeLimit"_s);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_bar);
    column->addWidget(m_pull, 1);
    auto *bottom = new QVBoxLayout;
    bottom->setContentsMargins(16, 8, 16, 16);
    bottom->addWidget(m_add);
    column->addLayout(bottom);

    // The rows hold translated words such as the "all products" title, so they are rebuilt
    // together with the button's text.
    screen::translated(this, [this] {
        m_add->setTitle(Lang::get(u"add_type_limit"_s).toUpper());
        showLimits();
    });
    // A limit whose create may have landed shows at once, under the batch's overlay.
    unsureCreates::reloadOn(this, {u"product/type/limit"_s}, m_type->id, [this] { m_pull->reload(); });
    // The first load waits for the event loop, so it starts after this constructor has returned.
    // With m_pull as the context it is dropped if the page is destroyed first.
    QTimer::singleShot(0, m_pull, [pull = m_pull] { pull->refresh(); });
}

void ProductAddingTypeLimitDetail::showLimits()
{
    m_bar->setTitle(m_type->name);
    // While loading there are no rows, not even the default one, so no row can be tapped; the bar
    // already shows the type's name.
    if (m_loading) {
        m_model->reset({});
        return;
    }
    // The type's own range takes row 0, so the limit at index i is shown at row i + 1. openRow()
    // counts on this offset.
    QList<RangeRow> rows{{u"\x01type"_s, Lang::get(u"all_products"_s), QString(), typeRangeText(*m_type)}};
    for (const ProductAddingTypeLimit &limit : std::as_const(m_limits)) {
        rows.append({limit.id, limit.productName, QString(), limitRangeText(limit)});
    }
    m_model->reset(std::move(rows));
}

// Row 0 is the default and row 3 is m_limits[2]. The bound is tested because the rows and m_limits
// are separate lists.
void ProductAddingTypeLimitDetail::openRow(int row)
{
    if (row == 0) {
        detached(editDefault(), this);
    } else if (row - 1 < m_limits.size()) {
        detached(openOverride(row - 1), this);
    }
}

// Waits for the whole product list first and then reads this type's limits. It changes m_limits
// only after a read that succeeded and could be parsed, so a failure leaves the earlier limits on
// show.
QCoro::Task<void> ProductAddingTypeLimitDetail::refresh()
{
    QPointer<ProductAddingTypeLimitDetail> self(this);
    // Limits made before this read goes are in what it reads; one made meanwhile may not be.
    const QSet<QString> madeBefore = m_added;
    const std::optional<QString> wholeCatalogue;
    co_await DataProvider::required().reqProducts(m_masterId, wholeCatalogue);
    if (!self) {
        co_return;
    }
    const auto request = [typeId = m_type->id] { return ProductAddingTypeLimit::requestItemsByType(typeId); };
    const std::optional<MyResult> result = co_await m_requests.run(request);
    // Without a result the rows, m_limits and m_loading stay as they are.
    if (!result) {
        co_return;
    }
    if (result->status) {
        if (Parsed<QList<ProductAddingTypeLimit>> read = dataToProductAddingTypeLimits(*result)) {
            m_limits = std::move(read).value();
            // Only the ids known before the read are dropped: if m_added held a and b at the start
            // and c joined during the wait, c remains. Clearing the set would let c be offered a
            // second limit.
            m_added.subtract(madeBefore);
        }
    }
    // Loading ends after a failed read too, so the default row appears and can be edited.
    m_loading = false;
    showLimits();
}

QCoro::Task<void> ProductAddingTypeLimitDetail::editDefault()
{
    QPointer<ProductAddingTypeLimitDetail> self(this);
    // This copy of the pointer keeps the type alive while its sheet is open, even if the page
    // goes.
    const std::shared_ptr<AddingType> type = m_type;
    const DetailAnswer<AddingType> answer = co_await productTypeDetailModal(*type);
    if (!self) {
        co_return;
    }
    if (answer.kind == DetailAnswer<AddingType>::Kind::deleted) {
        // A page for a deleted type has nothing left to show, so it asks its opener to close it
        // with "refresh".
        Q_EMIT closeWith(u"refresh"_s);
        co_return;
    }
    if (answer.kind == DetailAnswer<AddingType>::Kind::saved) {
        *type = answer.saved;
    }
    showLimits();
}

// Works on a copy of the limit, because a reload during the wait may replace the whole of m_limits
// and leave a reference into it dangling.
QCoro::Task<void> ProductAddingTypeLimitDetail::openOverride(int index)
{
    QPointer<ProductAddingTypeLimitDetail> self(this);
    // The sheet edits the page's record; the page outlives it unless closed meanwhile.
    auto limit = std::make_shared<ProductAddingTypeLimit>(m_limits.at(index));
    const std::optional<QString> answer = co_await productAddingTypeLimitDetailModal(*limit);
    if (!self) {
        co_return;
    }
    // After such a reload the index may be past the end or point at another limit. The edited copy
    // goes back only if the same id is still at that place.
    if (index < m_limits.size() && m_limits.at(index).id == limit->id) {
        m_limits[index] = *limit;
    }
    showLimits();
    // Both "saved" and "delete" read the limits again, and a deleted limit leaves the list through
    // that read. A dismissed sheet does not reload, but the numbers typed in it stay in the row.
    if (answer) {
        co_await m_pull->refreshed();
    }
}

// Products that already have a limit are sorted out before the range is asked, so the range
// applies only to those in `fresh`.
QCoro::Task<void> ProductAddingTypeLimitDetail::addLimit()
{
    QPointer<ProductAddingTypeLimitDetail> self(this);
    ProductHandles chosen;
    const bool confirmed = co_await productModal(chosen, true, true);
    if (!self || !confirmed) {
        co_return;
    }
    // Confirming with no product chosen means all products, which is the type's default range and
    // not a limit of its own.
    if (chosen.isEmpty()) {
        co_await editDefault();
        co_return;
    }
    ProductHandles fresh;
    bool skipped = false;
    for (const std::shared_ptr<Product> &product : std::as_const(chosen)) {
        // Both sources are needed: m_limits has what the last read brought, and m_added has limits
        // created since, which stay unknown to m_limits when the closing dialog is dismissed
        // without a reload. With a, b and c chosen and a limited already, b and c go on and the
        // warning is shown.
        const bool limited = m_added.contains(product->id)
            || std::any_of(m_limits.cbegin(), m_limits.cend(),
                           [&](const ProductAddingTypeLimit &limit) { return limit.productId == product->id; });
        skipped = skipped || limited;
        if (!limited) {
            fresh.append(product);
        }
    }
    if (skipped) {
        // Not awaited: the values sheet opens over it.
        const InfoDialogOptions warning{.title = Lang::get(u"warning"_s)};
        detached(showInfoDialog(Lang::get(u"type_limit_already_added"_s), warning), this);
    }
    // If every chosen product is limited already, the warning is the whole outcome.
    if (fresh.isEmpty()) {
        co_return;
    }
    const std::optional<LimitValues> values = co_await bulkValuesModal(*m_type);
    if (!self || !values) {
        co_return;
    }
    QList<std::function<QCoro::Task<MyResult>()>> creates;
    for (const std::shared_ptr<Product> &product : std::as_const(fresh)) {
        ProductAddingTypeLimit limit;
        limit.productId = product->id;
        limit.typeId = m_type->id;
        limit.minSelect = values->minSelect;
        limit.maxSelect = values->maxSelect;
        // Each closure holds its own copy of the limit, as the requests are run later by
        // sendBatch(). One create is added for each product, in the order of `fresh`.
        creates.append([limit] { return limit.requestCreate(); });
    }
    const BatchCounts counts = co_await sendBatch(creates);
    if (!self) {
        co_return;
    }
    // A product whose answer was lost is not among them: added again, the request path looks
    // for its limit before it sends anything.
    for (const qsizetype place : std::as_const(counts.taken)) {
        // The places in counts.taken index the creates, and they fit `fresh` only because both
        // lists have the same order and length: place 1 is the second product. Skipping a product
        // in the loop above would mark the wrong ids.
        m_added.insert(fresh.at(place)->id);
    }
    const QString closed = co_await showBatchCounts(counts);
    // Only the dialog's button loads again; a tap beside it does not.
    if (self && !closed.isEmpty()) {
        co_await m_pull->refreshed();
    }
}

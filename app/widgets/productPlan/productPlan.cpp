/*
 * Shows one branch's plan for one day and keeps it in step with the back office. Picking a day,
 * pulling, or creating or deleting a plan leads to refresh(), which stores the answer in
 * m_planMenu, and showPlan() then paints the chips, rows, empty text and delete bar from it.
 * Choosing a group or category changes the selection inside m_planMenu and paints again without a
 * request. A changed quantity is sent alone and then written into both the stored menu and the
 * rows. Requests are awaited, so what was true before a wait is checked again after it.
 */
#include "widgets/productPlan/productPlan.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/customBackButton.h"
#include "components/buttons/myIconButton.h"
#include "components/destructiveText.h"
#include "components/dialogs/myCustomDate.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/icons/icons.h"
#include "components/lists/planRowsModel.h"
#include "components/screenState.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/clock.h"
#include "core/formats.h"
#include "core/metrics.h"
#include "core/myTextFormats.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "widgets/common/groups/groupArea.h"
#include "widgets/common/sales/salesPages.h"
#include "widgets/productPlan/planRowCard.h"
#include "widgets/productPlan/planUpdateModal.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr double planStripHeight = 56;
constexpr int planBackSide = 56;
constexpr int planBottomHeight = 64;

// The identity of the rows in their order, used to tell changed values from changed rows. A
// product "a" under plan item "7" gives "7/a", and without a plan item it gives "/a".
QStringList rowIds(const QList<Product> &products)
{
    QStringList ids;
    for (const Product &product : products) {
        ids.append(product.planItemId.value_or(QString()) + u'/' + product.id);
    }
    return ids;
}

}  // namespace

QString planDateText(const QDateTime &date)
{
    return utils::standardDateTimeText(date.toLocalTime());
}

QString planDeleteQuestion(const QDateTime &date)
{
    return u"Та "_s + ExtendedDateTime::toyyyyMMdd(date) + u"-ны төлөвлөгөөг устгах уу?"_s;
}

// Builds the widgets once and leaves the plan's parts empty or hidden; the load queued at the end
// fills them.
ProductPlan::ProductPlan(QString branchId, QWidget *parent)
    : QWidget(parent), m_branchId(std::move(branchId)), m_date(Clock::now())
{
    setObjectName(u"productPlan"_s);
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // m_date is read at the tap, so the plan is created for the day chosen then, not the one the
    // page opened with.
    m_create = new MyIconButton({.icon = Icons::plus, .padding = QMargins(12, 12, 12, 12),
                                 .onTap = [this] { detached(changeDay(&Menu::requestPlanCreate, m_date), this); }});
    m_create->setObjectName(u"planCreate"_s);
    m_appBar = new PageAppBar({.actions = {m_create},
                               .backButton = new CustomBackButton(planBackSide, 0),
                               .centerTitle = false});
    column->addWidget(m_appBar);

    auto *content = new QWidget;
    auto *list = new QVBoxLayout(content);
    list->setContentsMargins(0, 0, 0, 16);
    list->setSpacing(0);
    m_dates = new MyCustomDate([this](const QDateTime &day) { setDate(day); },
                               {.selectedDay = m_date.date(), .isMonth = false, .scrollToToday = true});
    list->addWidget(m_dates);

    m_groups = new GroupBand(MenuGroupModel::list, {.tap = [this](const ProductGroup &group) { chooseGroup(group.id); }});
    // The chips and, below them, the scroll bar of a strip wider than the page.
    m_groups->setFixedHeight(int(planStripHeight) + 8 + m_groups->horizontalScrollBar()->sizeHint().height());
    m_groups->setStyleSheet(u"background: transparent;"_s);
    m_groups->hide();
    list->addWidget(m_groups);
    m_categories = new CategoryBar([this](const ProductCategory &category) { chooseCategory(category.id); },
                                   planStripHeight);
    m_categories->hide();
    list->addWidget(m_categories);

    m_rows = new PlanRowsModel(this);
    m_rowList = new SalesCardList(new PlanRowCard, [](int) { return 1; }, [](int) { return PlanRowCard::rowHeight + PlanRowCard::gap; });
    m_rowList->setObjectName(u"planRows"_s);
    m_rowList->setModel(m_rows);
    // The plan item's id is passed on, not the row number: the rows may be replaced while the
    // sheet is open, and the number could then point at another product.
    connect(m_rowList->cards(), &CardDelegate::tapped, this, [this](const QModelIndex &card, int) {
        if (card.isValid()) {
            detached(changeQuantity(m_rows->record(card.row()).planItemId.value_or(QString())), this);
        }
    });
    auto *rowsBox = new QWidget;
    auto *rowsColumn = new QVBoxLayout(rowsBox);
    rowsColumn->setContentsMargins(16, 8, 16, 0);
    rowsColumn->addWidget(m_rowList);
    list->addWidget(rowsBox);

    // A quarter of the safe height above and below the text, set whenever the rows are shown.
    auto *emptyBox = new QWidget;
    m_emptyColumn = new QVBoxLayout(emptyBox);
    m_empty = new MyText(QString(), {.textAlign = Qt::AlignHCenter});
    m_empty->setObjectName(u"planEmpty"_s);
    m_emptyColumn->addWidget(m_empty);
    list->addWidget(emptyBox);
    list->addStretch(1);

    m_pull = new PullToRefresh([this] { return refresh(); }, this);
    m_state = new ScreenState(content, [this] { m_pull->refresh(); });
    m_pull->setWidget(m_state);
    m_pull->setWidgetResizable(true);
    column->addWidget(m_pull, 1);

    m_bottom = new QWidget;
    m_bottom->setFixedHeight(planBottomHeight);
    auto *bottomRow = new QHBoxLayout(m_bottom);
    bottomRow->setContentsMargins(16, 0, 16, 0);
    m_delete = new MyIconButton({.icon = Icons::trashFilled, .iconColor = destructiveText(),
                                 .padding = QMargins(12, 12, 12, 12),
                                 .onTap = [this] { detached(remove(), this); }});
    m_delete->setObjectName(u"planDelete"_s);
    bottomRow->addStretch(1);
    bottomRow->addWidget(m_delete);
    bottomRow->addStretch(1);
    // Hidden until showPlan() finds a plan with products, since there is nothing to delete before
    // that.
    m_bottom->hide();
    column->addWidget(m_bottom);

    // Sets the phase isLoading() reads, which holds showPlan() back until the first answer.
    m_state->showLoading();
    screen::translated(this, [this] { retranslate(); });
    // After the first frame.
    QTimer::singleShot(0, m_pull, &PullToRefresh::refresh);
}

void ProductPlan::retranslate()
{
    m_appBar->setTitle(Lang::get(u"menu_plan"_s));
    m_create->setAccessibleName(Lang::get(u"add"_s));
    m_delete->setAccessibleName(Lang::get(u"delete"_s));
    m_empty->setText(Lang::get(u"no_information_entered"_s) + u"!"_s);
    m_rows->retranslate();
}

// m_date has to change before the reload, because refresh() reads the day when it starts.
void ProductPlan::setDate(const QDateTime &date)
{
    m_date = date;
    m_dates->setSelectedDay(date.date());
    // A load still on its way is for the day before: one more follows it.
    m_pull->reload();
}

// Loads the chosen day's plan and paints it. A result for a day no longer chosen is dropped, and a
// failed one is reported while the page goes on.
QCoro::Task<void> ProductPlan::refresh()
{
    // Fixed for the whole load: the request, the check after the wait and m_planDate use this
    // text, while m_date may move on meanwhile.
    const QString date = planDateText(m_date);
    const auto request = [branchId = m_branchId, date] { return Menu::requestPlan(branchId, date); };
    const std::optional<MyResult> result = co_await m_requests.run(request);
    // Closed, a newer load took over, or another day was picked meanwhile (its load follows).
    if (!result || date != planDateText(m_date)) {
        co_return;
    }
    // A refused request becomes a parse error carrying the server's message, so both kinds of
    // failure take the same branch below.
    Parsed<Menu> menu = result->status ? dataToMenu(*result)
                                       : Parsed<Menu>(ParseError{QString(), result->messageWS()});
    if (menu) {
        m_planMenu = std::move(menu).value();
        // Set together with the menu: a later failure compares it with its own date to decide
        // whether the old rows may stay. If a second load of the same day fails, the plan already
        // shown remains.
        m_planDate = date;
    } else {
        // Another day's plan must not stay under this day: its rows would change that day.
        if (m_planDate != date) {
            m_planMenu.reset();
            m_planDate.clear();
        }
        // Detached, so the load finishes and the page is painted without waiting for the dialog to
        // be closed.
        detached(showInfoDialog(menu.error().message()), this);
    }
    // Has to come before showPlan(), which returns at once while the state is still loading.
    m_state->showContent();  // the first answer ends the spinner
    showPlan();
}

bool ProductPlan::isLoading() const
{
    return m_state->phase() == ScreenState::Phase::loading;
}

// Brings each part of the page in line with m_planMenu. It sends nothing, so it can run again
// after each load or choice.
void ProductPlan::showPlan()
{
    if (isLoading()) {
        return;  // the first answer has not come: the spinner stays
    }
    // The getter selects the first group (and its first category) when none is.
    const QList<Product> items = m_planMenu ? m_planMenu->selectedCategoryItems() : QList<Product>();
    // The chips stay while the day has a plan, so another group can be chosen from a group
    // without rows.
    const bool hasPlan = m_planMenu && !m_planMenu->products.isEmpty() && !m_planMenu->groups.isEmpty();
    m_groups->setVisible(hasPlan);
    if (hasPlan) {
        m_groups->showMenu(*m_planMenu, {});
        // The category chips take the menu's main colour, as the group chips do.
        Menu look = *m_planMenu;
        // Changed on a copy, so the stored menu keeps its own group colour for the group chips.
        look.style.groupIconColor = look.style.defaultColor;
        m_categories->showMenu(look, {});
    } else {
        m_categories->hide();
    }
    // The same ids in the same order mean that at most the values differ, so the rows are updated
    // in place. A row added, removed or moved makes the lists differ and resets the model: "7/a,
    // 8/b" against "8/b, 7/a" is a reset.
    if (rowIds(items) == rowIds(m_rows->records())) {
        m_rows->update(items);
    } else {
        m_rows->reset(items);
    }
    m_rowList->setVisible(!items.isEmpty());
    // Worked out on each call because the height can change: 800 gives 200 above the text and 200
    // below.
    const int gap = qRound(utils::getSafeHeight(this) / 4);
    m_emptyColumn->setContentsMargins(16, gap, 16, gap);
    m_empty->parentWidget()->setVisible(items.isEmpty());
    // Looks at the products of the whole day, not of the chosen category, so a plan can be deleted
    // while an empty category is shown.
    m_bottom->setVisible(m_planMenu && !m_planMenu->products.isEmpty());
}

void ProductPlan::chooseGroup(const QString &groupId)
{
    if (m_planMenu) {
        // Also the group the ordering menu opens with next.
        m_planMenu->setGroupItemSelected(groupId);
        showPlan();
    }
}

void ProductPlan::chooseCategory(const QString &categoryId)
{
    if (m_planMenu) {
        m_planMenu->setCategoryItemSelected(categoryId);
        showPlan();
    }
}

// Once the back office made the change, or may have, the day loads again; a refusal says why.
QCoro::Task<void> ProductPlan::changeDay(PlanChange change, QDateTime day)
{
    // The page may be closed while the request runs; the pointer turns null then, and no member is
    // touched after it.
    const QPointer<ProductPlan> self(this);
    // The change takes its strings by reference, so they are held in this named lambda, which
    // lives in the coroutine until the request ends.
    const auto request = [change, branchId = m_branchId, date = planDateText(day)] { return change(branchId, date); };
    const MyResult result = co_await request();
    if (!self) {
        co_return;
    }
    // A change whose answer never came shows at once as the back office keeps it.
    if (result.status || result.mayHaveLanded) {
        // Loads the day chosen now, which need not be the `day` that was changed.
        m_pull->reload();
    }
    if (!result.status) {
        co_await showInfoDialog(result.messageWS());
    }
}

QCoro::Task<void> ProductPlan::remove()
{
    const QPointer<ProductPlan> self(this);
    // The day asked about is the day deleted, whatever is picked while the question shows.
    const QDateTime day = m_date;
    YesNoDialogOptions question;
    question.title = Lang::get(u"delete"_s);
    question.note = planDeleteQuestion(day);
    question.yesBtnTitle = Lang::get(u"delete"_s);
    question.yesBtnTitleColor = kitColors::destructive;
    const QString answer = co_await showYesNoDialog(question);
    // Only an explicit yes deletes; another answer, or a page closed meanwhile, leaves the plan
    // alone.
    if (!self || answer != u"yes"_s) {
        co_return;
    }
    co_await changeDay(&Menu::requestPlanDelete, day);
}

// Finds the product by its plan item id, asks for the quantity, sends it, and on success changes
// the local copies instead of loading the whole day again.
QCoro::Task<void> ProductPlan::changeQuantity(QString rowId)
{
    if (!m_planMenu) {
        co_return;
    }
    // A copy, because a load finishing while the sheet is open can replace the menu and the
    // products in it.
    Product product;
    for (const Product &item : std::as_const(m_planMenu->products)) {
        if (item.planItemId.value_or(QString()) == rowId) {
            product = item;
            break;
        }
    }
    // Without a match the product is still the default one, recognised by its empty id.
    if (product.id.isEmpty()) {
        co_return;
    }
    const QPointer<ProductPlan> self(this);
    const std::optional<qint64> quantity = co_await planUpdateModal(product);
    if (!self || !quantity) {
        co_return;
    }
    const qint64 saleQty = *quantity;
    const auto request = [rowId, saleQty] { return Menu::requestPlanItemUpdate(rowId, saleQty); };
    const MyResult result = co_await request();
    if (!self) {
        co_return;
    }
    if (!result.status) {
        co_await showInfoDialog(result.messageWS());
        co_return;
    }
    // Checked again after the waits: a failed load of another day may have cleared the plan
    // meanwhile.
    if (!m_planMenu) {
        co_return;
    }
    QList<Product> changed;
    // The stored menu is changed as well as the rows, since showPlan() reads from it: without
    // this, choosing another group and coming back would show the old quantity. If another plan
    // has been loaded and has no such id, `changed` stays empty.
    for (Product &item : m_planMenu->products) {
        if (item.planItemId.value_or(QString()) == rowId) {
            item.saleQty = saleQty;
            changed.append(item);
        }
    }
    m_rows->update(changed);
}

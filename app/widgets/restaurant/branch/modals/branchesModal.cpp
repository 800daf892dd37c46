/*
 * Shows a business's branches as rows in a sheet and, when the options ask for a choice, returns
 * the tapped branch to the awaiting caller. The list comes from the options or from a request.
 * Without isShowMenu it is first stored in the provider, and the sheet then takes its rows from
 * the provider's default master and follows its changes. With isShowMenu the provider is neither
 * written nor followed, and the rows stay as handed in. The same options decide the row heights,
 * the marks and what a tap opens.
 */
#include "widgets/restaurant/branch/modals/branchesModal.h"

#include "components/buttons/nextButton.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/icons/icons.h"
#include "components/lists/keyedListModel.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/modals/sheetFractions.h"
#include "components/screen.h"
#include "core/myTextFormats.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "widgets/manager/managerOpeners.h"
#include "widgets/menu/menuOpeners.h"
#include "widgets/menuSettings/menuSettingsOpeners.h"
#include "widgets/restaurant/branch/branchValues.h"
#include "widgets/restaurant/branch/modals/branchPages.h"
#include "widgets/restaurant/branch/modals/rowCards.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal branchesSheetCap = 0.95;

class BranchesModel : public KeyedListModel<Branch> {
public:
    BranchesModel(const BranchesModalOptions &options, QObject *parent)
        : KeyedListModel(parent), m_choose(options.isChoose), m_times(options.isShowTimes), m_chosen(options.chosenName)
    {
    }

protected:
    QString idOf(const Branch &branch) const override { return branch.id; }
    // The chosen branch is found by its name, not its id. Without isChoose each row has a chevron,
    // because a tap then leads on to another page.
    QVariant value(const Branch &branch, int role) const override
    {
        switch (role) {
        case Qt::DisplayRole: return branch.name;
        case Qt::AccessibleTextRole: return m_times ? branch.name + u", "_s + branchHoursText(branch) : branch.name;
        case rowCards::SubTitleRole: return m_times ? branchHoursText(branch) : QString();
        case rowCards::IconRole: return QVariant::fromValue(Icons::store);
        case rowCards::MarkRole:
            return int(!m_choose ? rowCards::Mark::chevron
                                 : branch.name == m_chosen ? rowCards::Mark::radioOn : rowCards::Mark::radioOff);
        default: return {};
        }
    }

private:
    bool m_choose;
    bool m_times;
    QString m_chosen;
};

struct BranchesHeights {
    int title;
    int bottom;
    int row;
};

// One source for the heights, so the bar, the rows and the sheet size agree. With a subtitle, a
// create button and times it gives 90, 88 and 72: three rows make a list of 216 under and over 178
// of fixed parts.
BranchesHeights heightsOf(const BranchesModalOptions &options)
{
    return {options.subTitle.isEmpty() ? 76 : 90, options.isShowCreateButton ? 88 : 0, options.isShowTimes ? 72 : 64};
}

class BranchesSheet : public ListSheet {
public:
    // The base is built first and reads `options` while it is still whole. It is then moved into
    // m_options, so the model and the view must read m_options, which has to stay declared before
    // them.
    BranchesSheet(QString masterId, BranchesModalOptions options, QList<Branch> own, DataProvider &provider)
        : ListSheet(new ModalAppBar(QString(), {.subTitle = options.subTitle}), heightsOf(options).title),
          m_masterId(std::move(masterId)), m_options(std::move(options)), m_provider(&provider),
          m_model(new BranchesModel(m_options, this)), m_view(rowCards::newRowList(heightsOf(m_options).row))
    {
        m_view->setModel(m_model);
        m_view->setObjectName(u"branchesList"_s);
        m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        rows()->addWidget(m_view);
        connect(m_view->cards(), &CardDelegate::tapped, this,
                [this](const QModelIndex &card) { tap(m_model->record(card.row())); });
        auto *header = static_cast<ModalAppBar *>(this->header());
        // Stays null without the create button. The lambda below copies this pointer, so it has to
        // be set before screen::translated is called.
        NextButton *create = nullptr;
        if (m_options.isShowCreateButton) {
            create = new NextButton([this] { detached(openBranchPage(QString(), m_masterId, true, *m_provider), this); },
                                    QString(), {.backgroundColor = kitColors::accent});
            create->setObjectName(u"btn-create-branch"_s);
            rows()->addSpacing(8);
            rows()->addWidget(create);
        }
        // The bar and the button are built with empty titles and get their texts here.
        screen::translated(this, [this, header, create] {
            header->setTitle(Lang::get(u"branches"_s));
            m_view->setAccessibleName(Lang::get(u"branches"_s));
            if (create) {
                create->setTitle(Lang::get(u"create_branch"_s).toUpper());
            }
        });
        // `own` is shown on the menu path alone; otherwise the rows are those of the provider.
        if (m_options.isShowMenu) {
            showBranches(own);
        } else {
            screen::bind(this, &provider, &DataProvider::mastersChanged, [this] { followDefault(); });
        }
    }

    int rowCount() const { return m_model->rowCount(); }

private:
    // Copies the default master's shared branches into plain values, so the rows do not change
    // behind the model when the provider's objects do.
    void followDefault()
    {
        if (!m_provider) {
            return;
        }
        QList<Branch> shown;
        for (const std::shared_ptr<Branch> &branch : m_provider->defaultMaster()->branches) {
            shown << *branch;
        }
        showBranches(shown);
    }

    // The list is made as high as all its rows together, so the count must be read after the
    // assign: four rows of 64 give 256.
    void showBranches(const QList<Branch> &branches)
    {
        m_model->assign(branches);
        m_view->setFixedHeight(m_model->rowCount() * heightsOf(m_options).row);
    }

    // The first matching option wins, in the order choose, menu, manager, master, and a plain
    // branch page comes last. Choosing is the one case that answers the sheet; the others open
    // something else and give no answer.
    void tap(const Branch &branch)
    {
        if (m_options.isChoose) {
            answer(QVariant::fromValue(branch));
        } else if (m_options.isShowMenu) {
            detached(openPickupMenu(branch.id), this);
        } else if (m_options.isManager) {
            detached(openBranchView(branch.id), this);
        } else if (m_options.isMaster && m_provider) {
            if (Navigator *navigator = Navigator::root()) {
                detached(navigator->push(makeMenuSortSettings(branch.id, m_masterId, *m_provider)), this);
            }
        } else if (m_provider) {
            detached(openBranchPage(branch.id, QString(), false, *m_provider), this);
        }
    }

    QString m_masterId;
    BranchesModalOptions m_options;
    // Borrowed, and cleared by Qt if the provider is destroyed while the sheet is open, hence the
    // checks before each use.
    QPointer<DataProvider> m_provider;
    BranchesModel *m_model;
    CardListView *m_view;
};

// The given list, else the business's branches as the back office answers them (none when
// it refuses: the overlay has said why).
QCoro::Task<QList<Branch>> branchesOf(QString masterId, QList<Branch> given)
{
    // An empty given list counts as none given and leads to the request.
    if (!given.isEmpty()) {
        co_return given;
    }
    const auto request = [masterId] { return Branch::requestBranches(masterId); };
    const MyResult result = co_await showLoadingWithRequest(request);
    // A refused request becomes an empty list here, and an answer that cannot be parsed becomes
    // one on the next line, so the caller gets a list in both cases.
    const Parsed<QList<Branch>> loaded = result.status ? dataToBranches(result) : Parsed<QList<Branch>>(QList<Branch>());
    co_return loaded ? *loaded : QList<Branch>();
}

}  // namespace

QString branchHoursText(const Branch &branch)
{
    const QString open = ExtendedDuration::toHHmm(branch.openHour);
    const QString close = ExtendedDuration::toHHmm(branch.closedHour);
    // The formatted texts are compared, so two times that print alike count as the same.
    return open == close ? Lang::get(u"always_open"_s) : open + u'-' + close;
}

QCoro::Task<std::optional<Branch>> branchesModal(QString masterId, BranchesModalOptions options, DataProvider &provider)
{
    // Taken before the first co_await: the provider is held by reference and may be gone when the
    // request returns, and then it must not be touched.
    const QPointer<DataProvider> holder(&provider);
    const QList<Branch> branches = co_await branchesOf(masterId, options.branches);
    if (!holder) {
        co_return std::nullopt;
    }
    QList<std::shared_ptr<Branch>> held;
    for (const Branch &branch : branches) {
        held << std::make_shared<Branch>(branch);
    }
    // This has to come before the sheet is built, since its constructor already shows the
    // provider's branches.
    if (!options.isShowMenu) {
        provider.setMasterBranches(masterId, std::move(held));
    }
    auto *sheet = new BranchesSheet(masterId, options, branches, provider);
    const BranchesHeights heights = heightsOf(options);
    // Sized by the rows the sheet really shows, which may come from the provider and not from
    // `branches`.
    const SheetSize size = listSheetSize(heights.row, sheet->rowCount(), heights.title + heights.bottom,
                                         utils::safeAreaHeight(), branchesSheetCap);
    const QVariant answer = co_await ListSheet::open(sheet, size);
    // A sheet closed without a choice leaves no Branch in the answer, which becomes nullopt.
    if (!answer.canConvert<Branch>()) {
        co_return std::nullopt;
    }
    co_return answer.value<Branch>();
}

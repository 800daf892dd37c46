/*
 * Builds the sheet that lists, switches, duplicates and creates businesses, and offers it both as
 * a widget that loads itself and as a coroutine that loads first and opens afterwards. Fetched
 * lists go through switcherMastersOf into showMasters, which fills the model and refits the
 * height. Taps and long presses start coroutines that watch the sheet through a QPointer, because
 * it can be destroyed while a request or dialog is pending. The row height is shared by the view
 * and the size calculation, so both must keep using the same constant.
 */
#include "widgets/restaurant/restaurantsModal.h"

#include "components/buttons/nextButton.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/lists/keyedListModel.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/modals/sheetFractions.h"
#include "components/screen.h"
#include "core/metrics.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/master.h"
#include "providers/dataProvider.h"
#include "shell/pageFactory.h"
#include "widgets/restaurant/branch/modals/rowCards.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int switcherRowHeight = 64;
constexpr int switcherHeaderHeight = 76;
constexpr int switcherButtonArea = 88;
constexpr qreal switcherSheetCap = 0.95;

// The value only exists so that the lambda runs during static initialisation, which registers the
// page before any code here is called.
const bool restaurantsModelRegistered = [] {
    registerPage(PageKind::restaurantsModel, [] { return restaurantsModal(DataProvider::required()); });
    return true;
}();

// Feeds the row cards: the business's name, its logo and a radio mark that is on for the default
// business.
class SwitcherMastersModel : public KeyedListModel<Master> {
public:
    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override
    {
        return {{Qt::DisplayRole, "name"}, {rowCards::PictureRole, "logoUrl"}, {rowCards::MarkRole, "mark"}};
    }

protected:
    QString idOf(const Master &master) const override { return master.id; }
    QVariant value(const Master &master, int role) const override
    {
        switch (role) {
        case Qt::DisplayRole: return master.name;
        case rowCards::PictureRole: return master.logoUrl;
        // The enum is cast to int so that the QVariant carries a plain number.
        case rowCards::MarkRole: return int(master.isDefault ? rowCards::Mark::radioOn : rowCards::Mark::radioOff);
        default: return {};
        }
    }
};

// The businesses of a successful answer; none when it cannot be read (the overlay has shown
// a refusal already).
std::optional<QList<Master>> switcherMastersOf(const MyResult &result)
{
    if (!result.status) {
        return std::nullopt;
    }
    Parsed<QList<Master>> read = dataToMasters(result);
    if (!read) {
        return std::nullopt;
    }
    return std::move(read).value();
}

QCoro::Task<std::optional<QList<Master>>> loadSwitcherMasters()
{
    const auto request = [] { return Master::requestMasters(); };
    const MyResult result = co_await showLoadingWithRequest(request);
    co_return switcherMastersOf(result);
}

class RestaurantsSheet : public ListSheet {
public:
    explicit RestaurantsSheet(DataProvider &provider)
        : ListSheet(new ModalAppBar(QString()), switcherHeaderHeight), m_provider(&provider),
          m_model(new SwitcherMastersModel(this)), m_view(rowCards::newRowList(switcherRowHeight))
    {
        // Refers to the constant whose only purpose is its initialiser, so that it does not count
        // as unused.
        Q_UNUSED(restaurantsModelRegistered);
        setObjectName(u"restaurantsModal"_s);
        m_view->setModel(m_model);
        m_view->setObjectName(u"restaurantsList"_s);
        m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        rows()->addWidget(m_view);
        // The record is read at the moment of the tap and handed to a coroutine that takes it by
        // value, so a later reload of the rows cannot change the business being chosen.
        connect(m_view->cards(), &CardDelegate::tapped, this,
                [this](const QModelIndex &card) { detached(choose(m_model->record(card.row())), this); });
        connect(m_view->cards(), &CardDelegate::longPressed, this,
                [this](const QModelIndex &card) { detached(duplicate(m_model->record(card.row())), this); });
        auto *create = new NextButton([] { Utils::routeRestaurantCreate(); }, QString(),
                                      {.backgroundColor = kitColors::accent});
        create->setObjectName(u"btn-create-restaurant"_s);
        rows()->addSpacing(8);
        rows()->addWidget(create);
        auto *header = static_cast<ModalAppBar *>(this->header());
        // The texts are set inside the callback rather than once, so title, accessible name and
        // button label are written together from the current language.
        screen::translated(this, [this, header, create] {
            header->setTitle(Lang::get(u"your_restaurants"_s).toUpper());
            m_view->setAccessibleName(Lang::get(u"your_restaurants"_s));
            create->setTitle(Lang::get(u"create_restaurant"_s).toUpper());
        });
        setSizeRule([this] { return sheetSize(); });
    }

    void showMasters(const QList<Master> &masters)
    {
        m_model->assign(masters);
        // The view is made exactly as high as its rows, 3 businesses giving 3 × 64 = 192;
        // updateSize comes last because the size rule reads the new row count.
        m_view->setFixedHeight(m_model->rowCount() * switcherRowHeight);
        updateSize();
    }

    SheetSize sheetSize() const
    {
        // The part that does not depend on the rows is 76 + 88 = 164.
        return listSheetSize(switcherRowHeight, m_model->rowCount(), switcherHeaderHeight + switcherButtonArea,
                             utils::safeAreaHeight(), switcherSheetCap);
    }

    // The sheet loads its own rows; it closes when they cannot be loaded.
    QCoro::Task<void> load()
    {
        // Watches the sheet across the await; no member may be touched afterwards until this has
        // been tested.
        const QPointer<RestaurantsSheet> self(this);
        const std::optional<QList<Master>> masters = co_await loadSwitcherMasters();
        if (!self) {
            co_return;
        }
        if (!masters) {
            answer({});
            co_return;
        }
        showMasters(*masters);
    }

private:
    // The back office stores the choice first; the app state follows, and the sheet closes.
    QCoro::Task<void> choose(Master master)
    {
        const QPointer<RestaurantsSheet> self(this);
        const QString id = master.id;
        // The id is captured by copy, so the request does not depend on the sheet still existing.
        const auto request = [id] { return Master::requestSetIsDefault(id); };
        const MyResult result = co_await showLoadingWithRequest(request);
        // The sheet is tested first, since m_provider is its member and may not be read once it is
        // gone. After a refused request the sheet stays open and the app state is unchanged.
        if (!self || !result.status || !m_provider) {
            co_return;
        }
        m_provider->setMasterIsDefault(id);
        answer(id);
    }

    QCoro::Task<void> duplicate(Master master)
    {
        const QPointer<RestaurantsSheet> self(this);
        YesNoDialogOptions question;
        question.note = Lang::get(u"sure_duplicate_master"_s);
        question.yesBtnTitleColor = kitColors::destructive;
        const QString reply = co_await showYesNoDialog(question);
        // Any reply other than "yes", an empty one included, ends here without a request.
        if (!self || reply != u"yes") {
            co_return;
        }
        const auto request = [master] { return master.requestDuplicate(); };
        const MyResult duplicated = co_await showLoadingWithRequest(request);
        // This tests mayHaveLanded rather than status, so the rows are also refreshed when the
        // answer was a failure but the copy may exist. The list is requested directly here,
        // without the loading overlay.
        if (self && duplicated.mayHaveLanded) {
            // Under the message, the rows show the copy if it was made; a second copy finds it.
            const MyResult listed = co_await Master::requestMasters();
            // The sheet is tested again because it may have gone during this second request; an
            // unreadable list leaves the old rows in place.
            if (const std::optional<QList<Master>> masters = switcherMastersOf(listed); self && masters) {
                showMasters(*masters);
            }
        }
        if (!self || !duplicated.status) {
            co_return;
        }
        InfoDialogOptions look;
        look.title = Lang::get(u"success"_s);
        const QString closed = co_await showInfoDialog(Lang::get(u"master_duplicated_successfully"_s), look);
        // Dismissed beside the dialog, the list stays until the sheet opens again.
        if (!self || closed.isEmpty()) {
            co_return;
        }
        // The list is fetched once more, this time under the overlay, after the success dialog has
        // been answered.
        const std::optional<QList<Master>> masters = co_await loadSwitcherMasters();
        if (self && masters) {
            showMasters(*masters);
        }
    }

    // The provider is not owned by the sheet; the pointer turns null if it is destroyed first,
    // which choose checks.
    QPointer<DataProvider> m_provider;
    SwitcherMastersModel *m_model;
    CardListView *m_view;
};

}  // namespace

// Uses the same heights and cap as RestaurantsSheet::sheetSize, but takes count and safe height as
// arguments, so the result can be had without building a sheet.
qreal restaurantsModalSize(int count, qreal safeHeight)
{
    return listSheetSize(switcherRowHeight, count, switcherHeaderHeight + switcherButtonArea, safeHeight,
                         switcherSheetCap)
        .initial;
}

QWidget *restaurantsModal(DataProvider &provider)
{
    // The sheet is returned before its rows have arrived; load fills it later or closes it.
    auto *sheet = new RestaurantsSheet(provider);
    detached(sheet->load(), sheet);
    return sheet;
}

QCoro::Task<void> showRestaurantsModel(DataProvider &provider)
{
    // A reference cannot tell whether its object still lives after the await, so the provider is
    // watched here and tested before the sheet is built from it.
    const QPointer<DataProvider> holder(&provider);
    const std::optional<QList<Master>> masters = co_await loadSwitcherMasters();
    if (!masters || !holder) {
        co_return;
    }
    // The rows go in before the size is taken, since sheetSize counts them; the sheet therefore
    // opens at its final height.
    auto *sheet = new RestaurantsSheet(provider);
    sheet->showMasters(*masters);
    const SheetSize size = sheet->sheetSize();
    co_await ListSheet::open(sheet, size);
}

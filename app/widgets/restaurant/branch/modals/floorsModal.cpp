/*
 * Lists a branch's floors and keeps two copies of them in step: the record held by the page's
 * editor and the rows of the sheet's model. Opening, adding and reloading are coroutines that wait
 * for a result, write it to the record through keep, and then make the matching change in the
 * model. Rows that come or go refit the list and the sheet. The editor is borrowed and may vanish
 * during a wait, so it is checked again, together with the sheet, before the result is used.
 */
#include "widgets/restaurant/branch/modals/floorsModal.h"

#include "components/buttons/nextButton.h"
#include "components/icons/icons.h"
#include "components/lists/keyedListModel.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/modals/sheetFractions.h"
#include "components/screen.h"
#include "components/unsureCreates.h"
#include "core/detached.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "widgets/restaurant/branch/branchValues.h"
#include "widgets/restaurant/branch/modals/floorDetailModal.h"
#include "widgets/restaurant/branch/modals/rowCards.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int floorRowHeight = 64;
constexpr int floorsHeaderHeight = 76;
constexpr int floorsButtonHeight = 88;
constexpr qreal floorsSheetCap = 0.95;

// Used for the opening size and for the later size rule, so both agree. Three floors give 192 of
// rows and 76 + 88 = 164 of fixed parts, 356 together before the cap.
SheetSize sheetSize(int floors)
{
    return listSheetSize(floorRowHeight, floors, floorsHeaderHeight + floorsButtonHeight, utils::safeAreaHeight(),
                         floorsSheetCap);
}

// Floors are told apart by id, so a changed number or range still belongs to the same row.
class FloorsModel : public KeyedListModel<BranchFloor> {
public:
    using KeyedListModel::KeyedListModel;

protected:
    QString idOf(const BranchFloor &floor) const override { return floor.id; }
    QVariant value(const BranchFloor &floor, int role) const override
    {
        const QString range = branchValues::rangeText(floor.startTableNo, floor.endTableNo);
        switch (role) {
        case Qt::DisplayRole: return Lang::get(u"floor"_s) + u' ' + QString::number(floor.floorNo);
        case Qt::AccessibleTextRole: return Lang::get(u"floor"_s) + u' ' + QString::number(floor.floorNo) + u", "_s + range;
        case rowCards::TrailingRole: return range;
        case rowCards::IconRole: return QVariant::fromValue(Icons::layers);
        case rowCards::MarkRole: return int(rowCards::Mark::chevron);
        default: return {};
        }
    }
};

class FloorsSheet : public ListSheet {
public:
    explicit FloorsSheet(RecordEditor<Branch> *editor)
        : ListSheet(new ModalAppBar(QString()), floorsHeaderHeight), m_editor(editor),
          m_model(new FloorsModel(this)), m_view(rowCards::newRowList(floorRowHeight))
    {
        auto *header = static_cast<ModalAppBar *>(this->header());
        // Filled before the row signals are connected, so this first fill does not resize
        // anything; fitList is called by hand further down.
        m_model->reset(editor->record()->floors);
        m_view->setModel(m_model);
        m_view->setObjectName(u"floorsList"_s);
        rows()->addWidget(m_view);
        scrollArea()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The sheet follows its floors: one added or removed changes its height.
        setSizeRule([this] { return std::optional(sheetSize(m_model->rowCount())); });
        fitList();
        // Only a changed number of rows matters here, because all rows are equally high. An
        // updated floor needs no refit.
        connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { fitList(); });
        connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { fitList(); });
        auto *add = new NextButton([this] { detached(addFloor(), this); }, QString());
        add->setObjectName(u"newFloor"_s);
        rows()->addSpacing(8);
        rows()->addWidget(add);
        // openFloor takes the record by value, so it keeps the tapped floor even if the rows
        // change while its sheet is open.
        connect(m_view->cards(), &CardDelegate::tapped, this,
                [this](const QModelIndex &card) { detached(openFloor(m_model->record(card.row())), this); });
        // A floor's create that may have landed shows at once, under the floor's sheet.
        unsureCreates::reloadOn(this, {u"branch/floor"_s}, editor->record()->id, [this] { detached(reloadFloors(), this); });
        screen::translated(this, [this, header, add] {
            header->setTitle(Lang::get(u"floors"_s));
            add->setTitle(Lang::get(u"new_floor"_s).toUpper());
            m_view->setAccessibleName(Lang::get(u"floors"_s));
        });
    }

private:
    // The sheet scrolls, not the list.
    void fitList()
    {
        m_view->setFixedHeight(m_model->rowCount() * floorRowHeight);
        updateSize();
    }

    // The floors a number or range must not clash with. Besides the second of three floors it
    // gives the first and third; an empty id, as addFloor passes, leaves out no floor that has an
    // id.
    QList<BranchFloor> floorsBesides(const QString &floorId) const
    {
        QList<BranchFloor> others;
        for (const BranchFloor &floor : m_model->records()) {
            if (floor.id != floorId) {
                others << floor;
            }
        }
        return others;
    }

    QCoro::Task<void> openFloor(BranchFloor floor)
    {
        const QPointer<FloorsSheet> self(this);
        const std::optional<FloorSheetAnswer> answer = co_await floorDetailModal(floor, floorsBesides(floor.id));
        // A dismissed sheet gives no answer, and neither the record nor the rows change.
        if (!self || !answer || !m_editor) {
            co_return;
        }
        const QString id = floor.id;
        if (answer->kind == FloorSheetAnswer::Kind::deleted) {
            // The lambdas given to keep capture plain copies, never the sheet or a row.
            m_editor->keep(u"floors"_s, [id](Branch &branch) {
                branch.floors.removeIf([&](const BranchFloor &kept) { return kept.id == id; });
            });
            // Removing the row also refits the sheet through rowsRemoved.
            m_model->removeId(id);
            co_return;
        }
        const BranchFloor saved = answer->floor;
        // Replaced in place, so the floor keeps its position. If a reload has dropped it from the
        // record meanwhile, nothing matches and it is not added back.
        m_editor->keep(u"floors"_s, [id, saved](Branch &branch) {
            for (BranchFloor &kept : branch.floors) {
                if (kept.id == id) {
                    kept = saved;
                }
            }
        });
        m_model->update({saved});
    }

    // A second save after an answer that never came finds the floor, which the list may show
    // already.
    QCoro::Task<void> addFloor()
    {
        const QPointer<FloorsSheet> self(this);
        // The proposal is built from the record as it is at the tap, so floors saved earlier in
        // this sheet are taken into account.
        const BranchFloor fresh = branchValues::nextFloor(*m_editor->record());
        const std::optional<FloorSheetAnswer> answer = co_await floorDetailModal(fresh, floorsBesides(QString()));
        if (!self || !answer || answer->kind != FloorSheetAnswer::Kind::saved || !m_editor) {
            co_return;
        }
        const BranchFloor saved = answer->floor;
        m_editor->keep(u"floors"_s, [saved](Branch &kept) {
            // Looked up by id because a reload may have listed the floor while its sheet was open.
            // It is then overwritten; appending it would list it twice.
            const auto listed = std::find_if(kept.floors.begin(), kept.floors.end(),
                                             [&saved](const BranchFloor &floor) { return floor.id == saved.id; });
            if (listed == kept.floors.end()) {
                kept.floors.append(saved);
            } else {
                *listed = saved;
            }
        });
        // The model is asked separately, as it is a list of its own. An append adds a row and so
        // refits the sheet, while an update keeps the count.
        if (m_model->rowOf(saved.id) >= 0) {
            m_model->update({saved});
        } else {
            m_model->append({saved});
        }
    }

    // The floors as the back office keeps them now; a failed read keeps the rows.
    QCoro::Task<void> reloadFloors()
    {
        const QPointer<FloorsSheet> self(this);
        // A named local: GCC 12 destroys a temporary made inside a co_await expression twice.
        const QString branchId = m_editor ? m_editor->record()->id : QString();
        const MyResult result = co_await Branch::request(branchId);
        // A refused request is turned into a parse error, so the single test of `read` below
        // covers both a refusal and an unreadable answer.
        const Parsed<Branch> read = result.status ? dataToBranch(result) : Parsed<Branch>(ParseError{{}, result.messageWS()});
        if (!self || !m_editor || !read) {
            co_return;
        }
        const QList<BranchFloor> floors = read->floors;
        // Only the floors are taken over from the fresh branch; the record's other fields stay as
        // the page has them.
        m_editor->keep(u"floors"_s, [floors](Branch &kept) { kept.floors = floors; });
        m_model->assign(floors);
    }

    // Owned elsewhere; becomes null when the editor is destroyed.
    QPointer<RecordEditor<Branch>> m_editor;
    FloorsModel *m_model;
    CardListView *m_view;
};

}  // namespace

QCoro::Task<void> floorsModal(RecordEditor<Branch> *editor)
{
    // Counted from the same floors the sheet loads, so it opens at the height its own size rule
    // would give.
    const int rows = int(editor->record()->floors.size());
    auto *sheet = new FloorsSheet(editor);
    co_await ListSheet::open(sheet, sheetSize(rows));
}

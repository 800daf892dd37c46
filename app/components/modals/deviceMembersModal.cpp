/*
 * Shows the device's roles as tiles and switches the app mode once a choice is confirmed. Hub
 * changes and language changes both run followMembers, which gives fresh rows to the model; the
 * model's changes then reach insertTiles, removeTiles and redrawTiles through followRows. Those
 * three address m_tiles by model row, so the list must match the model row for row. A tap goes
 * through choose to confirmSwitch, which asks before it acts.
 */
#include "components/modals/deviceMembersModal.h"

#include "components/dialogs/showYesNoDialog.h"
#include "components/lists/deviceMembersModel.h"
#include "components/lists/followRows.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/modals/sheetFractions.h"
#include "components/screen.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileLeading.h"
#include "components/widgets/radioIcon.h"
#include "core/utils.h"
#include "core/utilsNotifier.h"
#include "localize/lang.h"
#include "models/branchMember.h"
#include "providers/deviceHub.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int membersHeaderHeight = 76;
constexpr qreal membersRowHeight = 64;
constexpr qreal membersSheetCap = 0.95;

class DeviceMembersSheet : public ListSheet {
public:
    explicit DeviceMembersSheet(DeviceHub &hub)
        : ListSheet(new ModalAppBar(QString()), membersHeaderHeight), m_hub(&hub),
          m_model(new DeviceMembersModel(this))
    {
        auto *header = static_cast<ModalAppBar *>(this->header());
        screen::translated(this, [header] { header->setTitle(Lang::get(u"switch_system_mode"_s)); });
        // The tiles are inserted by row number ahead of this stretch, which keeps them packed at
        // the top.
        rows()->addStretch();
        lists::followRows(m_model, this, [this](int first, int last) { insertTiles(first, last); },
                          [this](int first, int last) { removeTiles(first, last); },
                          [this](int first, int last) { redrawTiles(first, last); });
        // Fed again after a language change, the rows differ by their names alone.
        screen::bind(this, &hub, &DeviceHub::membersChanged, [this] { followMembers(); });
        screen::translated(this, [this] { followMembers(); });
    }

private:
    // A destroyed hub reads as null here and counts as a device without roles. The early return
    // leaves the model as it was while the sheet closes.
    void followMembers()
    {
        if (!m_hub || m_hub->branchMembers().isEmpty()) {
            answer({});
            return;
        }
        m_model->assign(deviceMemberRows(m_hub->branchMembers()));
    }

    // Goes upwards so that each position exists when it is filled: adding rows 2 and 3 to two
    // tiles must place 2 first, as a list of two cannot take an entry at 3.
    void insertTiles(int first, int last)
    {
        const qreal width = qMin(utils::screenWidth(), utils::screenMaxWidth());
        for (int row = first; row <= last; ++row) {
            const QModelIndex index = m_model->index(row);
            // The tap carries the id, not the row, because rows shift as roles come and go.
            const QString id = m_model->record(row).member.id;
            auto *tile = new DefaultTile({.leadingType = LeadingType::svg,
                                          .svg = index.data(DeviceMembersModel::IconRole).toString(),
                                          .title = index.data().toString(),
                                          .trailing = new RadioIcon(index.data(DeviceMembersModel::ActiveRole).toBool()),
                                          .trailingWidth = RadioIcon::iconSize,
                                          .borderRadius = {8, 8, 8, 8},
                                          .onTap = [this, id] { choose(id); },
                                          .margin = QMargins(0, 0, 0, 8),
                                          .width = width});
            rows()->insertWidget(row, tile);
            m_tiles.insert(row, tile);
        }
    }

    // Goes downwards so that the rows still to be removed keep their numbers: for 1 to 2, taking 1
    // first would move the old 3 into place 2. Deleting a tile also takes it out of the layout.
    void removeTiles(int first, int last)
    {
        for (int row = last; row >= first; --row) {
            delete m_tiles.takeAt(row);
        }
    }

    // Updates tiles in place; the id that a tile's tap sends stays the one from insertTiles.
    void redrawTiles(int first, int last)
    {
        for (int row = first; row <= last; ++row) {
            const QModelIndex index = m_model->index(row);
            DefaultTile *tile = m_tiles.at(row);
            tile->setTitle(index.data().toString());
            tile->leading()->setSvg(index.data(DeviceMembersModel::IconRole).toString());
            tile->findChild<RadioIcon *>()->setSelected(index.data(DeviceMembersModel::ActiveRole).toBool());
        }
    }

    // The role may have left the model since the tile was made, which gives a negative row. A tap
    // on the role already active does nothing.
    void choose(const QString &id)
    {
        const int row = m_model->rowOf(id);
        if (row < 0 || m_model->record(row).member.isActive()) {
            return;
        }
        detached(confirmSwitch(m_model->record(row).member), this);
    }

    // Takes the member by value, since the model can be fed again while the question is open.
    QCoro::Task<void> confirmSwitch(BranchMember member)
    {
        const QPointer<DeviceMembersSheet> self(this);
        const YesNoDialogOptions question{.title = member.deviceTypeName().toUpper(),
                                          .note = Lang::get(u"answer_switch_system_mode"_s)};
        const QString answer = co_await showYesNoDialog(question);
        if (!self || answer != u"yes"_s) {
            co_return;
        }
        // Going home replaces every route, this sheet included: the switch outlives it.
        detached(Utils::changeAppMode(member.appMode()), Utils::notifier());
    }

    QPointer<DeviceHub> m_hub;
    DeviceMembersModel *m_model;
    QList<DefaultTile *> m_tiles;  // in the model's order
};

}  // namespace

QCoro::Task<void> deviceMembersModal(DeviceHub &hub)
{
    if (hub.branchMembers().isEmpty()) {
        co_return;
    }
    auto *sheet = new DeviceMembersSheet(hub);
    // The height is worked out once, from the number of roles at opening.
    const SheetSize size = listSheetSize(membersRowHeight, int(hub.branchMembers().size()),
                                         membersHeaderHeight, utils::safeAreaHeight(),
                                         membersSheetCap);
    co_await ListSheet::open(sheet, size);
}

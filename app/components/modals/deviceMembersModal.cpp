#include "components/modals/deviceMembersModal.h"

#include "components/dialogs/showYesNoDialog.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/modals/sheetFractions.h"
#include "components/screen.h"
#include "components/tiles/defaultTile.h"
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

// The shipped icon of a role, drawn in the brand teal.
QString roleIconName(BranchMemberType type)
{
    return u"role-"_s + enumName(type);
}

class DeviceMembersSheet : public ListSheet {
public:
    explicit DeviceMembersSheet(DeviceHub *hub)
        : ListSheet(new ModalAppBar(QString()), membersHeaderHeight), m_hub(hub)
    {
        auto *header = static_cast<ModalAppBar *>(this->header());
        screen::translated(this, [header] { header->setTitle(Lang::get(u"switch_system_mode"_s)); });
        // Redrawn from the hub's list on every change, and on a language change for the titles.
        screen::bind(this, hub, &DeviceHub::membersChanged, [this] { showMembers(); });
        screen::translated(this, [this] { showMembers(); });
    }

private:
    void showMembers()
    {
        if (m_hub->branchMembers().isEmpty()) {
            answer({});
            return;
        }
        while (QLayoutItem *item = rows()->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        const qreal width = qMin(utils::screenWidth(), utils::screenMaxWidth());
        for (const BranchMember &member : m_hub->branchMembers()) {
            rows()->addWidget(new DefaultTile({.leadingType = LeadingType::svg,
                                               .svg = roleIconName(member.memberType),
                                               .title = member.deviceTypeName(),
                                               .trailing = new RadioIcon(member.isActive()),
                                               .trailingWidth = RadioIcon::iconSize,
                                               .borderRadius = {8, 8, 8, 8},
                                               .onTap = [this, member] { choose(member); },
                                               .margin = QMargins(0, 0, 0, 8),
                                               .width = width}));
        }
        rows()->addStretch();
    }

    void choose(const BranchMember &member)
    {
        if (member.isActive()) {
            return;
        }
        detached(confirmSwitch(member), this);
    }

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
};

}  // namespace

QCoro::Task<void> deviceMembersModal()
{
    DeviceHub *hub = DeviceHub::current();
    if (!hub || hub->branchMembers().isEmpty()) {
        co_return;
    }
    auto *sheet = new DeviceMembersSheet(hub);
    const SheetSize size = listSheetSize(membersRowHeight, int(hub->branchMembers().size()),
                                         membersHeaderHeight, utils::safeAreaHeight(),
                                         membersSheetCap);
    co_await ListSheet::open(sheet, size);
}

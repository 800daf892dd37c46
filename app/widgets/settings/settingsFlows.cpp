// What the settings page's actions and its sign-out do once tapped: each asks what it must,
// runs its requests under the loading overlay and tells the outcome.

#include "widgets/settings/settings.h"

#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/signOutQuestions.h"
#include "components/modals/chooseStartEndDate.h"
#include "components/modals/deviceMembersModal.h"
#include "core/utils.h"
#include "models/branchMember.h"
#include "models/reportMemberSaleProduct.h"
#include "providers/deviceHub.h"
#include "widgets/settings/salesExport.h"
#include "widgets/settings/settlement.h"

#include <QStandardPaths>

using namespace Qt::StringLiterals;

// A missing token means nobody is signed in, so the method ends before the question is shown.
QCoro::Task<void> Settings::signOut()
{
    if (Utils::tokenIsEmpty()) {
        co_return;
    }
    // The page does not move: the shell follows the new mode and member.
    co_await askToLogout();
}

QCoro::Task<void> Settings::unlink()
{
    if (Utils::tokenIsEmpty()) {
        co_return;
    }
    // With the hub gone or never given, the list is empty and askToUnlink() still runs, receiving
    // a null hub.
    const QList<BranchMember> members = m_hub ? m_hub->branchMembers() : QList<BranchMember>();
    co_await askToUnlink(members, m_hub);
}

QCoro::Task<void> Settings::settle()
{
    const BranchMember member = m_hub ? m_hub->currentDeviceMember() : BranchMember();
    const QString terminalId = member.kiosk.terminalId;
    const QString branchId = member.kiosk.branchId;
    // The request owns copies of both ids, so it reads neither the page nor the hub while it runs.
    const auto request = [terminalId, branchId] { return settleTerminal(terminalId, branchId); };
    const MyResult settled = co_await showLoadingWithRequest(request);
    if (settled.status) {
        const QString note = settled.messageWS();
        const InfoDialogOptions options;
        co_await showInfoDialog(note, options);
    }
}

QCoro::Task<void> Settings::switchMode()
{
    // This copy lives in the coroutine, not in the page, and turns null if the hub is destroyed
    // during the wait. That is why it is tested again after reqMembers().
    const QPointer<DeviceHub> hub = m_hub;
    if (!hub) {
        co_await Utils::changeAppMode(AppMode::kiosk);
        co_return;
    }
    co_await hub->reqMembers();
    if (!hub) {
        co_return;
    }
    // The members are asked for afresh before this test. An empty answer leaves no role to choose,
    // so the device goes straight to kiosk mode, as it does without a hub.
    if (hub->branchMembers().isEmpty()) {
        co_await Utils::changeAppMode(AppMode::kiosk);
        co_return;
    }
    co_await deviceMembersModal(*hub);
}

QCoro::Task<void> Settings::downloadReport()
{
    // The date dialog can outlast the page; this pointer shows whether m_branchId may still be
    // read.
    const QPointer<Settings> self(this);
    const std::optional<std::pair<QDateTime, QDateTime>> range = co_await chooseStartEndDate();
    if (!range || !self) {
        co_return;
    }
    // From here the coroutine works on locals alone, so closing the page during the download does
    // no harm.
    const QString branchId = m_branchId;
    const QString start = reportDateText(range->first);
    const QString end = reportDateText(range->second);
    const auto request = [branchId, start, end] { return ReportMemberSaleProduct::request(branchId, start, end); };
    const MyResult answer = co_await showLoadingWithRequest(request);
    if (!answer.status) {
        co_return;
    }
    Parsed<QList<ReportMemberSaleProduct>> lines = dataToReportSalePRoduct(answer);
    const InfoDialogOptions options;
    // The parse result is tested before it is dereferenced. A failed parse shows its own message,
    // while a parsed but empty list says the period had no sales; neither reaches the export.
    if (!lines || lines->isEmpty()) {
        const QString note = lines ? u"Сонгогдсон хугацаанд борлуулалт хийгдээгүй байна"_s : lines.error().message();
        co_await showInfoDialog(note, options);
        co_return;
    }
    const MyResult saved = exportToExcel(*lines, QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    co_await showExportResult(saved);
}

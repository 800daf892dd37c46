#include "widgets/settings/settlement.h"

#include "localize/lang.h"
#include "models/device.h"
#include "models/localServices.h"

using namespace Qt::StringLiterals;

QCoro::Task<MyResult> settleTerminal(QString terminalId, QString branchId)
{
    if (terminalId.trimmed().isEmpty()) {
        co_return MyResult::error(Lang::get(u"terminal_id_not_set"_s));
    }
    const MyResult running = co_await LocalService::restartIfDown();
    if (!running.status) {
        co_return running;
    }
    const MyResult settled = co_await LocalService::settlementGolomt(terminalId);
    if (!settled.status) {
        // Only the service's own envelope is an answer; anything else (a time-out, a cut
        // connection, an HTTP error) tells the cashier nothing about the terminal.
        const bool answered = settled.statusCode == 200;
        co_return MyResult::error(answered ? settled.messageWS() : u"Хариу ирсэнгүй."_s);
    }
    const MyResult raised = co_await Device::requestPosSettlement(terminalId, branchId);
    if (!raised.status) {
        // The terminal has settled: only the back office's record is missing.
        co_return MyResult::error(Lang::getDynamic(u"settlement_not_recorded"_s, raised.messageWS()));
    }
    co_return MyResult::success(u"Өндөрлөгөө амжилттай хийгдлээ"_s);
}

/*
 * Forwards each payment operation as one named call on the channel current at that moment and
 * hands back the channel's own task, so its errors arrive inside the answer. The request struct
 * turns its set fields into JSON text; the operations take text as it is and neither parse nor
 * check it. The bridge holds no state, so a channel installed between two calls serves the second.
 */
#include "services/terminalBridge/androidTerminalBridge.h"

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<TerminalAnswer> callTerminal(QString suffix, std::optional<QString> argument)
{
    return TerminalChannel::current().invoke(AndroidTerminalBridge::methodName(suffix), std::move(argument));
}

}  // namespace

OrderedJson AndroidTerminalRequest::toJson() const
{
    OrderedJson json = OrderedJson::object();
    // Presence decides, not content: an amount set to an empty text is still written, while an
    // unset one leaves no key at all.
    if (amount) {
        json.insert(u"amount"_s, *amount);
    }
    if (traceNo) {
        json.insert(u"trace_no"_s, *traceNo);
    }
    if (paymentToken) {
        json.insert(u"payment_token"_s, *paymentToken);
    }
    return json;
}

QString AndroidTerminalRequest::toRawJson() const
{
    return QString::fromUtf8(toJson().toJson());
}

QString AndroidTerminalBridge::methodName(const QString &suffix)
{
    // The dot belongs to the prefix, so suffixes such as "SALE" come without one.
    return u"mn.databank.ippos."_s + suffix;
}

QCoro::Task<TerminalAnswer> AndroidTerminalBridge::sale(QString request)
{
    return callTerminal(u"SALE"_s, std::move(request));
}

QCoro::Task<TerminalAnswer> AndroidTerminalBridge::voidOperation(QString request)
{
    return callTerminal(u"VOID"_s, std::move(request));
}

QCoro::Task<TerminalAnswer> AndroidTerminalBridge::settlement()
{
    // nullopt tells the channel that there is no argument, which is distinct from an empty text.
    return callTerminal(u"SETTLEMENT"_s, std::nullopt);
}

QCoro::Task<TerminalAnswer> AndroidTerminalBridge::lastTransaction()
{
    return callTerminal(u"LAST_TRANS"_s, std::nullopt);
}

QCoro::Task<TerminalAnswer> AndroidTerminalBridge::ping()
{
    return callTerminal(u"PING"_s, std::nullopt);
}

QCoro::Task<TerminalAnswer> AndroidTerminalBridge::passCpm(QString request)
{
    return callTerminal(u"PASS_CPM"_s, std::move(request));
}

QCoro::Task<TerminalAnswer> AndroidTerminalBridge::passMpm(QString request)
{
    return callTerminal(u"PASS_MPM"_s, std::move(request));
}

QCoro::Task<TerminalAnswer> AndroidTerminalBridge::tblpInit(QString request)
{
    return callTerminal(u"TB_LOYALTY_INIT"_s, std::move(request));
}

// The process-wide values of Utils. They live here, in the library, so that the program and every
// module loaded with it read one copy.

#include "core/utils.h"
#include "core/utilsNotifier.h"

namespace {

// The values before any setter has run: user mode, no order type, a receipt for a person, an
// arrival time of zero and an empty token.
struct ProcessValues {
    AppMode appMode = AppMode::user;
    OrderType selectedOrderType = OrderType::none;
    OrderType orderType = OrderType::none;
    EbarimtType ebarimtBillType = EbarimtType::person;
    QString ebarimtCustomerNo;
    QString ebarimtCustomerName;
    std::chrono::microseconds arrivalTime{0};
    QString token;
};

ProcessValues &processValues()
{
    // A local static is built on first use, so code that runs while other statics are still being
    // set up can already call the accessors.
    static ProcessValues values;
    return values;
}

}  // namespace

QString Utils::token()
{
    // Returned by value: a string the caller holds does not change when setToken() runs later.
    return processValues().token;
}

void Utils::setToken(const QString &token)
{
    processValues().token = token;
}

bool Utils::tokenIsEmpty()
{
    return processValues().token.isEmpty();
}

AppMode Utils::appMode()
{
    return processValues().appMode;
}

void Utils::setAppMode(AppMode mode)
{
    // Setting the mode already in force emits nothing. As the mode starts as user, a first
    // setAppMode(AppMode::user) is silent too.
    if (processValues().appMode == mode) {
        return;
    }
    // Stored before the signal goes out, so a directly connected slot that calls appMode() reads
    // the new mode.
    processValues().appMode = mode;
    Q_EMIT notifier()->appModeChanged(mode);
}

OrderType Utils::selectedOrderType()
{
    return processValues().selectedOrderType;
}

void Utils::setSelectedOrderType(OrderType type)
{
    processValues().selectedOrderType = type;
}

OrderType Utils::orderType()
{
    return processValues().orderType;
}

void Utils::setOrderType(OrderType type)
{
    processValues().orderType = type;
}

EbarimtType Utils::ebarimtBillType()
{
    return processValues().ebarimtBillType;
}

void Utils::setEbarimtBillType(EbarimtType type)
{
    processValues().ebarimtBillType = type;
}

QString Utils::ebarimtCustomerNo()
{
    return processValues().ebarimtCustomerNo;
}

void Utils::setEbarimtCustomerNo(const QString &number)
{
    processValues().ebarimtCustomerNo = number;
}

QString Utils::ebarimtCustomerName()
{
    return processValues().ebarimtCustomerName;
}

void Utils::setEbarimtCustomerName(const QString &name)
{
    processValues().ebarimtCustomerName = name;
}

void Utils::forgetEbarimtCustomer()
{
    // The three belong together: resetting the type alone would leave the old number and name to
    // be read with the next receipt.
    setEbarimtBillType(EbarimtType::person);
    setEbarimtCustomerNo(QString());
    setEbarimtCustomerName(QString());
}

std::chrono::microseconds Utils::arrivalTime()
{
    return processValues().arrivalTime;
}

void Utils::setArrivalTime(std::chrono::microseconds time)
{
    processValues().arrivalTime = time;
}

UtilsNotifier *Utils::notifier()
{
    // Owned here and without a parent; callers connect to it but must not delete it.
    static UtilsNotifier notifier;
    return &notifier;
}

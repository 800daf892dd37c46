/*
 * Logs a stored exception by rethrowing it locally, the way to reach its message.
 */
#include "core/detached.h"

#include <QDebug>

#include <stdexcept>

namespace detail {

void logEscapedException(const QString &owner, std::exception_ptr error)
{
    try {
        // `error` must not be null: rethrowing a null pointer is undefined.
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        qWarning().noquote() << "detached task of" << owner << "failed:" << e.what();
    } catch (...) {
        qWarning().noquote() << "detached task of" << owner << "failed with an unknown exception";
    }
}

}  // namespace detail

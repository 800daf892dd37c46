/*
 * Counts the requests now waiting on a slow keystore and signals only when that count leaves zero
 * or returns to it, so two overlapping requests give one true and one false. The time limits are
 * shared by the whole process.
 */
#include "core/keyStoreActivity.h"

namespace {

std::chrono::milliseconds keystoreQuickAnswer{400};
std::chrono::milliseconds keystoreTimeout{60'000};

}  // namespace

KeyStoreActivity &KeyStoreActivity::instance()
{
    static KeyStoreActivity activity;
    return activity;
}

std::chrono::milliseconds KeyStoreActivity::quickAnswer()
{
    return keystoreQuickAnswer;
}

std::chrono::milliseconds KeyStoreActivity::timeout()
{
    return keystoreTimeout;
}

void KeyStoreActivity::setTimings(std::chrono::milliseconds quickAnswer, std::chrono::milliseconds timeout)
{
    keystoreQuickAnswer = quickAnswer;
    keystoreTimeout = timeout;
}

void KeyStoreActivity::slowRequestStarted()
{
    if (++m_slowRequests == 1) {
        Q_EMIT waitingChanged(true);
    }
}

void KeyStoreActivity::slowRequestEnded()
{
    // An end without a start leaves the count at zero and emits nothing.
    if (m_slowRequests > 0 && --m_slowRequests == 0) {
        Q_EMIT waitingChanged(false);
    }
}

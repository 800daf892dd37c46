#pragma once
// The few lines every screen writes to follow the app's state: holder signals bound with the
// screen as context (nothing fires into a closed screen), and texts re-read in place when the
// language changes, so an open page keeps what the user typed, its scroll and its dialogs.

#include "core/detached.h"
#include "localize/currentLanguage.h"

#include <QObject>

#include <utility>

namespace screen {

// Calls `apply` now and again whenever `signal` of `holder` fires, while `context` lives.
template <typename Holder, typename Signal, typename Apply>
void bind(QObject *context, Holder *holder, Signal signal, Apply apply)
{
    apply();
    QObject::connect(holder, signal, context, [apply = std::move(apply)](auto &&...) { apply(); });
}

// Calls `apply` now and after each change of the interface language, while `context` lives:
// `apply` sets the widget's texts from their translation keys.
template <typename Apply>
void translated(QObject *context, Apply apply)
{
    bind(context, &LanguageNotifier::instance(), &LanguageNotifier::languageChanged,
         std::move(apply));
}

}  // namespace screen

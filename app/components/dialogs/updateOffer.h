#pragma once
// Offering a newer desktop version after start-up. Where the program installs itself the
// update runs after the user agreed, or at once when the version is forced; elsewhere the
// user is told about the version and its page opens in the browser.

#include "models/appVersion.h"

#include <QCoroTask>

// Reads the version list, applies its settings and offers what it names. Ends silently on any
// error; settings already applied stay.
QCoro::Task<void> checkForUpdateAndOffer();

// The offer of one desktop entry newer than this program.
QCoro::Task<void> offerUpdate(AppVersion entry);

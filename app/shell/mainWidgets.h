#pragma once
// The pages of each app mode, as the shell shows them side by side with the bottom bar.

#include "core/enums.h"
#include "shell/pageFactory.h"

#include <QList>

// First match wins: an owner of a business gets the five owner pages in every mode; a pickup
// kiosk gets the home page, any other kiosk the ordering screen. A kiosk reads the pickup flag
// of the current branch (Branch::current).
QList<PageKind> buildMainWidgets(AppMode mode, bool hasMaster);

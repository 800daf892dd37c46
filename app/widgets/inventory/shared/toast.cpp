#include "widgets/inventory/shared/toast.h"

#include "components/snackBar/snackBar.h"
#include "core/theme.h"

#include <QWidget>

namespace {

std::chrono::milliseconds shownFor{1500};

}  // namespace

namespace toast {

void showToast(const QString &message, QWidget *context)
{
    if (!context) {
        return;
    }
    // The theme's primary on its outline at 80 %: on the light theme's teal strip that teal
    // cannot be read, and the strip takes white instead.
    QColor background = Theme::colors().outline;
    background.setAlphaF(0.8);
    SnackBar::show(context->window(), message, shownFor, background, Theme::colors().primary);
}

std::chrono::milliseconds duration()
{
    return shownFor;
}

void setDuration(std::chrono::milliseconds duration)
{
    shownFor = duration;
}

}  // namespace toast

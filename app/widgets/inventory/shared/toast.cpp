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
    QColor background = Theme::colors().outline;
    background.setAlphaF(0.8);
    SnackBar::show(context->window(), message, shownFor, background);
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

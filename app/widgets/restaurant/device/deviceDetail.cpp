#include "widgets/restaurant/device/deviceDetail.h"

#include "components/appBars/pageAppBar.h"
#include "core/navigator.h"
#include "widgets/placeholder/placeholderPage.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QCoro::Task<QVariant> openDeviceDetail(DeviceDetailArgs args)
{
    Q_UNUSED(args);
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return QVariant();
    }
    auto *page = new QWidget;
    page->setObjectName(u"deviceDetail"_s);
    page->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new PageAppBar({.title = u"DeviceDetail"_s}));
    column->addWidget(new PlaceholderPage(u"DeviceDetail"_s), 1);
    co_return co_await navigator->push(page);
}

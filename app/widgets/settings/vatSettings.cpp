/*
 * Sets a title bar over a stretching pull area whose refresh task finishes at once, and starts one
 * refresh when the event loop first runs.
 */
#include "widgets/settings/vatSettings.h"

#include "components/appBars/pageAppBar.h"
#include "components/screen.h"
#include "components/widgets/pullToRefresh.h"
#include "localize/lang.h"

#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<void> refreshVatSettings()
{
    co_return;
}

}  // namespace

VatSettings::VatSettings(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"vatSettings"_s);
    setAutoFillBackground(true);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_bar = new PageAppBar;
    page->addWidget(m_bar);
    m_refresh = new PullToRefresh(refreshVatSettings);
    m_refresh->setWidget(new QWidget);
    page->addWidget(m_refresh, 1);
    screen::translated(this, [this] { m_bar->setTitle(Lang::get(u"vat_settings"_s).toUpper()); });
    // With m_refresh as the timer's context, the call is dropped if that widget is destroyed
    // before the loop runs.
    QTimer::singleShot(0, m_refresh, [refresh = m_refresh] { refresh->refresh(); });
}

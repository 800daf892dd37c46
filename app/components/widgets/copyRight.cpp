/*
 * Shows a two-line footer in one label. Language changes and service version reports both lead to
 * refresh, which builds the whole text again from the current year, the app's version and the last
 * stored service version.
 */
#include "components/widgets/copyRight.h"

#include "components/screen.h"
#include "core/appSettings.h"
#include "core/fonts.h"
#include "localize/lang.h"
#include "models/localServices.h"

#include <QDate>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CopyRight::CopyRight(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(this);
    m_label->setFont(appFont(14));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setForegroundRole(QPalette::WindowText);
    column->addWidget(m_label);
    // The label has to exist before these two registrations, as both callbacks end in refresh,
    // which writes to it.
    screen::translated(this, [this] { refresh(); });
    screen::bind(this, LocalService::notifier(), &LocalServiceNotifier::versionChanged,
                 [this] { setServiceVersion(LocalService::version()); });
}

QString CopyRight::versionLine(int year, const QString &appVersion,
                               const QString &serviceVersion)
{
    QString line = u"© %1 · v%2"_s.arg(year).arg(appVersion);
    // Service version "5" adds " (Lh5)"; an empty one leaves no brackets behind.
    if (!serviceVersion.isEmpty()) {
        line += u" (Lh"_s + serviceVersion + u")"_s;
    }
    return line;
}

void CopyRight::setServiceVersion(const QString &version)
{
    m_serviceVersion = version;
    refresh();
}

QString CopyRight::text() const
{
    return m_label->text();
}

// The year is read here, so it changes on screen only with the next refresh.
void CopyRight::refresh()
{
    m_label->setText(versionLine(QDate::currentDate().year(), appVersionText(), m_serviceVersion) +
                    u"\n"_s + Lang::get(u"developed_by"_s));
}

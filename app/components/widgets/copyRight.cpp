#include "components/widgets/copyRight.h"

#include "core/fonts.h"
#include "localize/lang.h"

#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CopyRight::CopyRight(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    label_ = new QLabel(this);
    label_->setFont(appFont(14));
    label_->setAlignment(Qt::AlignCenter);
    label_->setForegroundRole(QPalette::WindowText);
    column->addWidget(label_);
    refresh();
}

QString CopyRight::versionLine(int year, const QString &appVersion,
                               const QString &serviceVersion)
{
    QString line = u"© %1 · v%2"_s.arg(year).arg(appVersion);
    if (!serviceVersion.isEmpty()) {
        line += u" (Lh"_s + serviceVersion + u")"_s;
    }
    return line;
}

void CopyRight::setServiceVersion(const QString &version)
{
    serviceVersion_ = version;
    refresh();
}

QString CopyRight::text() const
{
    return label_->text();
}

void CopyRight::refresh()
{
    label_->setText(versionLine(QDate::currentDate().year(),
                                QCoreApplication::applicationVersion(), serviceVersion_) +
                    u"\n"_s + Lang::get(u"developed_by"_s));
}

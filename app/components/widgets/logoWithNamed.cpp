/*
 * Stacks a logo and two labels in one column with no spacing between them. The labels themselves
 * hold the name and the tagline: the getters read them back, and setTagline writes there.
 */
#include "components/widgets/logoWithNamed.h"

#include "components/widgets/svgIcon.h"
#include "core/fonts.h"
#include "core/utils.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString logoAsset = QStringLiteral("assets/images/logo.svg");

QLabel *centredLabel(const QString &text, const QFont &font, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // Left unset, the role would be picked to contrast with the background role, which a parent
    // can change.
    label->setForegroundRole(QPalette::WindowText);
    return label;
}

}  // namespace

LogoWithNamed::LogoWithNamed(const QMargins &padding, const QString &name,
                             const QString &tagline, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(padding);
    column->setSpacing(0);
    m_logo = new SvgIcon(logoAsset, false, Utils::dynamicSize1(70), 0, this);
    m_name = centredLabel(name, appFont(Utils::dynamicSize1(70), QFont::Light), this);
    m_tagline = centredLabel(tagline, appFont(Utils::dynamicSize1(18)), this);
    // The alignment keeps the logo at its own width; the labels get the whole column, so they wrap
    // at its width and centre their text in it.
    column->addWidget(m_logo, 0, Qt::AlignHCenter);
    column->addWidget(m_name);
    column->addWidget(m_tagline);
}

QString LogoWithNamed::name() const
{
    return m_name->text();
}

QString LogoWithNamed::tagline() const
{
    return m_tagline->text();
}

void LogoWithNamed::setTagline(const QString &tagline)
{
    m_tagline->setText(tagline);
}

/*
 * Stacks the title and, once one is needed, the subtitle in a column without margins.
 */
#include "components/appBars/titleBlock.h"

#include "components/widgets/myText.h"

#include <QVBoxLayout>

TitleBlock::TitleBlock(const QString &title, const QString &subTitle, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignVCenter);
    m_title = new MyText(title, {.fontWeight = QFont::Bold, .fontSize = 16, .maxLines = 1}, this);
    column->addWidget(m_title);
    setSubTitle(subTitle);
}

void TitleBlock::setTitle(const QString &title)
{
    m_title->setText(title);
}

// The second line is created at the first non-empty subtitle and then kept. An empty text hides
// it, so the pointer from subTitle() stays valid and the layout gives it no room.
void TitleBlock::setSubTitle(const QString &subTitle)
{
    if (!m_subTitle && subTitle.isEmpty()) {
        return;
    }
    if (!m_subTitle) {
        m_subTitle = new MyText(subTitle, {.fontSize = 12, .maxLines = 1, .lineHeight = 16}, this);
        layout()->addWidget(m_subTitle);
    }
    m_subTitle->setText(subTitle);
    m_subTitle->setHidden(subTitle.isEmpty());
}

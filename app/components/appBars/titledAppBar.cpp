/*
 * Passes new texts to the TitleBlock and then calls placeTitle(). That order matters: the placing
 * has to see the block with its new text.
 */
#include "components/appBars/titledAppBar.h"

#include "components/appBars/titleBlock.h"

TitledAppBar::TitledAppBar(Parts parts, TitleBlock *block, QWidget *parent)
    : AppBarFrame(std::move(parts), parent), m_block(block)
{
}

MyText *TitledAppBar::titleText() const
{
    return m_block->title();
}

MyText *TitledAppBar::subTitleText() const
{
    return m_block->subTitle();
}

void TitledAppBar::setTitle(const QString &title)
{
    m_block->setTitle(title);
    placeTitle();
}

void TitledAppBar::setSubTitle(const QString &subTitle)
{
    m_block->setSubTitle(subTitle);
    placeTitle();
}

#include "components/appBars/pageAppBar.h"

#include "components/appBars/titleBlock.h"

PageAppBar::PageAppBar(const PageAppBarOptions &options, QWidget *parent)
    : AppBarFrame(
          {
              .title = new TitleBlock(options.title, options.subTitle),
              .actions = options.actions,
              .backButton = options.backButton,
              .showBackButton = options.showBackButton,
              .backgroundColor = options.backgroundColor,
              .bottom = options.bottom,
              .centerTitle = options.centerTitle,
              .elevation = options.elevation,
          },
          parent)
{
    const auto *block = static_cast<TitleBlock *>(titleWidget());
    m_title = block->title();
    m_subTitle = block->subTitle();
}

/*
 * Builds the ordinary page bar in two constructor steps. The public constructor makes the
 * TitleBlock, and the private one hands that same pointer to the base twice: as the title widget,
 * and as the block whose texts change later.
 */
#include "components/appBars/pageAppBar.h"

#include "components/appBars/titleBlock.h"

PageAppBar::PageAppBar(const PageAppBarOptions &options, QWidget *parent)
    : PageAppBar(options, new TitleBlock(options.title, options.subTitle), parent)
{
}

PageAppBar::PageAppBar(const PageAppBarOptions &options, TitleBlock *block, QWidget *parent)
    : TitledAppBar(
          {
              .title = block,
              .actions = options.actions,
              .backButton = options.backButton,
              .showBackButton = options.showBackButton,
              .backgroundColor = options.backgroundColor,
              .bottom = options.bottom,
              .centerTitle = options.centerTitle,
              .elevation = options.elevation,
          },
          block, parent)
{
}

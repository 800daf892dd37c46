#include "widgets/placeholder/placeholderPage.h"

#include "components/appBars/pageAppBar.h"
#include "components/widgets/myText.h"

#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    setAutoFillBackground(true);  // on the page's colour, also where it opens as a sheet
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new MyText(name, {.fontWeight = QFont::Bold, .fontSize = 24,
                                        .textAlign = Qt::AlignCenter}),
                      1);
}

QWidget *placeholderRoute(const QString &name, const QString &title)
{
    // Made without a parent, so the caller has to take ownership. The inner page below gets the
    // same object name.
    auto *page = new QWidget;
    page->setObjectName(name);
    page->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PageAppBar({.title = title}));
    layout->addWidget(new PlaceholderPage(name), 1);
    return page;
}

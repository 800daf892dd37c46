#include "widgets/placeholder/placeholderPage.h"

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

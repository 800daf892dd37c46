/*
 * Builds the common page column, without gaps, and the scroll area that may serve as its body. The
 * page must not have a layout yet, as one is installed on it here.
 */
#include "components/widgets/stackPage.h"

#include <QScrollArea>
#include <QVBoxLayout>

void stackPage(QWidget *page, QWidget *bar, QWidget *body, QWidget *bottomButton)
{
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    // The only stretch in the column, so spare height goes to the body.
    column->addWidget(body, 1);
    if (bottomButton) {
        auto *bottom = new QVBoxLayout;
        bottom->setContentsMargins(16, 8, 16, 16);
        bottom->addWidget(bottomButton);
        column->addLayout(bottom);
    }
}

QScrollArea *scrollingBody(QWidget *body)
{
    // Made without a parent: the caller must place it in a layout or own it. The area itself owns
    // `body`.
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(body);
    return scroll;
}

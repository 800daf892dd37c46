/*
 * Gives the stock screens their shared texts and page layout.
 */
#include "widgets/simpleInventory/stockScreens.h"

#include "core/myTextFormats.h"
#include "localize/lang.h"

#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace stockScreens {

QString upper(const QString &key)
{
    return Lang::get(key).toUpper();
}

QString balanceLine(double balance)
{
    return Lang::get(u"balance"_s) + u": "_s + ExtendedDouble::toMoney(balance);
}

QWidget *scrolling(QWidget *rows)
{
    auto *scroll = new QScrollArea;
    scroll->setWidget(rows);
    // The rows follow the viewport's width, so the hidden horizontal scroll bar is not missed.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // Must come after setWidget(), which turns the widget's background fill on.
    rows->setAutoFillBackground(false);
    return scroll;
}

void barOverBody(QWidget *screen, QWidget *bar, QWidget *body)
{
    auto *column = new QVBoxLayout(screen);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    // The stretch gives the body all the height that the bar leaves.
    column->addWidget(body, 1);
}

}  // namespace stockScreens

/*
 * Shows a model's material lines as a scrolling column of editable rows under a back button. Model
 * changes arrive through followRows and become insertRows and removeRows calls, which keep m_rows
 * and the layout in the model's order. Deletes, taps and finished quantity edits go out through
 * the handlers with the line's key, so the owner decides what happens to the model.
 */
#include "widgets/inventory/screens/materialLinesView.h"

#include "components/buttons/myIconButton.h"
#include "components/icons/icons.h"
#include "components/lists/followRows.h"
#include "components/screen.h"
#include "components/widgets/myText.h"
#include "localize/lang.h"
#include "widgets/inventory/screens/materialLines.h"
#include "widgets/inventory/widgets/parentItemWidget.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

MaterialLinesView::MaterialLinesView(MaterialLinesModel *model, MaterialLinesHandlers handlers, QWidget *parent)
    : QWidget(parent), m_model(model), m_handlers(std::move(handlers))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(8, 0, 16, 0);
    auto *back = new MyIconButton({.icon = Icons::arrowBack,
                                   .padding = QMargins(10, 10, 10, 10),
                                   .onTap = [this] { m_handlers.onBack(); }});
    screen::translated(this, [back] { back->setAccessibleName(Lang::get(u"back"_s)); });
    header->addWidget(back);
    header->addWidget(new MyText(u"Технологи карт"_s, {.fontWeight = QFont::Bold, .fontSize = 18}), 1);
    column->addLayout(header);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto *box = new QWidget;
    box->setAutoFillBackground(false);
    m_column = new QVBoxLayout(box);
    m_column->setContentsMargins(12, 8, 12, 8);
    m_column->setSpacing(6);
    // The stretch stays last because rows are inserted at their own index in front of it; it also
    // keeps a short list at the top.
    m_column->addStretch(1);
    scroll->setWidget(box);
    column->addWidget(scroll, 1);
    // A changed line (another variant) is shown by a new row in its place; the others stay.
    lists::followRows(
        m_model, this, [this](int first, int last) { insertRows(first, last); },
        [this](int first, int last) { removeRows(first, last); },
        [this](int first, int last) {
            removeRows(first, last);
            insertRows(first, last);
        });
}

bool MaterialLinesView::numbersTaken() const
{
    bool taken = true;
    for (const ParentItemWidget *row : m_rows) {
        // The row is asked on the left of &&, so each row is asked even after an earlier one said
        // false; swapped operands would skip the rest.
        taken = row->numbersTaken() && taken;
    }
    return taken;
}

ParentItemWidget *MaterialLinesView::makeRow(int row)
{
    const MaterialLine &line = m_model->record(row);
    // The handlers capture the key, not the row number, which shifts when a line above is added or
    // removed.
    const QString key = line.key;
    ParentItemOptions options;
    options.showQty = line.line->size.has_value();
    options.onDelete = [this, key](ParentItemModel &) { m_handlers.onDelete(key); };
    options.onQtyFocusChange = [this, key](bool focused, double startQty) {
        if (!focused) {
            m_handlers.onQtyLeft(key, startQty);
        }
    };
    options.onTap = [this, key] { m_handlers.onTap(key); };
    // The row writes into the line: it keeps the line until the row itself is gone, even when
    // the model has dropped it first.
    auto *widget = new ParentItemWidget(*line.line, options);
    // The slot is empty and matters for its capture: the connection holds the shared pointer until
    // the widget is destroyed.
    connect(widget, &QObject::destroyed, widget, [keep = line.line] {});
    return widget;
}

void MaterialLinesView::insertRows(int first, int last)
{
    for (int row = first; row <= last; ++row) {
        ParentItemWidget *widget = makeRow(row);
        m_column->insertWidget(row, widget);
        m_rows.insert(row, widget);
    }
}

void MaterialLinesView::removeRows(int first, int last)
{
    // Runs from the last row down, so taking one out does not shift those still to go: for rows 1
    // to 2 it takes 2, then 1.
    for (int row = last; row >= first && row < m_rows.size(); --row) {
        // A row's own button may be what removed it: it goes once its event has returned.
        ParentItemWidget *widget = m_rows.takeAt(row);
        widget->hide();
        // Unparenting takes the widget out of the layout at once, although its deletion comes
        // later, so a changed line's new row can go in at the same index.
        widget->setParent(nullptr);
        widget->deleteLater();
    }
}

/*
 * Lays out a card as one column: the constructor adds the optional title and the note, and
 * setActions then appends a row of widgets below them. Title and note are also kept as strings,
 * since the labels themselves are not stored and spokenName needs the text.
 */
#include "components/dialogs/myAlertDialog.h"

#include "components/modals/sheetSurface.h"
#include "components/widgets/myText.h"
#include "core/theme.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

MyAlertDialog::MyAlertDialog(const QString &title, const QString &note, QWidget *parent)
    : QWidget(parent), m_title(title), m_note(note)
{
    setMaximumWidth(600);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(12);
    if (!title.isEmpty()) {
        column->addWidget(new MyText(title, {.fontWeight = QFont::Bold,
                                             .fontSize = 20,
                                             .textAlign = Qt::AlignHCenter,
                                             .lineHeight = 28},
                                     this));
    }
    column->addWidget(new MyText(note, {.textAlign = Qt::AlignHCenter}, this));
    column->addSpacing(8);
}

QString MyAlertDialog::spokenName() const
{
    return m_title.isEmpty() ? m_note : m_title;
}

void MyAlertDialog::setActions(const QList<QWidget *> &actions)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    const bool anyExpands = std::any_of(actions.begin(), actions.end(), [](const QWidget *action) {
        // The policy is a set of flags, so this matches both Expanding and MinimumExpanding.
        return action->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
    });
    if (!anyExpands) {
        row->addStretch();
    }
    for (QWidget *action : actions) {
        // The row has no parent widget until it joins the column, so the card becomes the action's
        // owner here.
        action->setParent(this);
        row->addWidget(action, 1);
    }
    // The cast relies on the QVBoxLayout installed by the constructor.
    static_cast<QVBoxLayout *>(layout())->addLayout(row);
}

void MyAlertDialog::paintEvent(QPaintEvent *)
{
    paintDialogSurface(this, 20);
}

/*
 * Shows a sheet of radio rows and waits for its answer. RadioSheet keeps the choice in two places,
 * m_selected for the answer and a flag in each row for painting, and choose() changes both. The
 * button answers with the key, or an empty string when nothing is chosen; chooseRadioButtonModal()
 * turns that, or a dismissal, back into an optional.
 */
#include "widgets/inventory/widgets/chooseRadioButtonModal.h"

#include "components/buttons/nextButton.h"
#include "components/icons/icons.h"
#include "components/lists/cardDelegate.h"
#include "components/lists/keyedListModel.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/modals/sheetFractions.h"
#include "components/widgets/myText.h"
#include "core/fonts.h"
#include "core/metrics.h"
#include "core/theme.h"

#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

using radioChoice::RadioItem;

constexpr qreal sizeCap = 0.9;
constexpr int radioPadding = 16;
constexpr int radioSize = 24;

struct RadioRow {
    RadioItem item;
    bool chosen = false;
    bool operator==(const RadioRow &) const = default;
};

class RadioRowsModel : public KeyedListModel<RadioRow> {
public:
    using KeyedListModel::KeyedListModel;
    static constexpr int chosenRole = Qt::UserRole + 1;

protected:
    // The item's key identifies the row. Keys should differ within one list, since choose() marks
    // every row that carries the tapped key.
    QString idOf(const RadioRow &row) const override { return row.item.key; }
    QVariant value(const RadioRow &row, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
            return row.item.title;
        }
        return role == chosenRole ? QVariant(row.chosen) : QVariant();
    }
};

// The title on the left, the radio mark at the end, filled on the chosen row.
class RadioRowCard : public CardDelegate {
public:
    using CardDelegate::CardDelegate;

protected:
    void paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const override
    {
        const bool chosen = index.data(RadioRowsModel::chosenRole).toBool();
        // On a card 360 wide the mark starts at 360 - 16 - 24 = 320 and the text below runs from
        // 16 to 304, which leaves 16 between them. Both widths come from the same constants and
        // have to change together.
        const QRectF mark(card.right() - radioPadding - radioSize, card.top(), radioSize, card.height());
        Icons::paint(painter, mark, chosen ? Icons::radioOn : Icons::radioOff, radioSize,
                     chosen ? kitColors::accent : Theme::colors().outline);
        painter.setPen(Theme::colors().outline);
        painter.setFont(appFont(16, QFont::Medium));
        const QRectF text = card.adjusted(radioPadding, 0, -(2 * radioPadding + radioSize), 0);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, int(text.width())));
    }
};

class RadioRowsView : public CardListView {
public:
    // The width of 1 is only a start value; resizeEvent() sets the real one.
    RadioRowsView() : CardListView(new RadioRowCard(QSize(1, radioChoice::rowHeight)), 0) {}

protected:
    // Keeps each card as wide as the viewport, so that the radio marks stay at the right edge when
    // the sheet changes its width.
    void resizeEvent(QResizeEvent *event) override
    {
        CardListView::resizeEvent(event);
        cards()->setCardSize(QSize(viewport()->width(), radioChoice::rowHeight));
    }
};

class RadioSheet : public ListSheet {
public:
    // Creates the header first and hands it to the private constructor, because the ListSheet base
    // needs both the header and its height before the body can run.
    RadioSheet(const QList<RadioItem> &items, const std::optional<QString> &selected, const QString &title)
        : RadioSheet(items, selected, new ModalAppBar(title))
    {
    }

private:
    RadioSheet(const QList<RadioItem> &items, const std::optional<QString> &selected, ModalAppBar *header)
        : ListSheet(header, header->sizeHint().height()), m_model(new RadioRowsModel(this)), m_selected(selected)
    {
        QList<RadioRow> rows;
        for (const RadioItem &item : items) {
            // With no selection the comparison is false for every item, so no row starts out
            // marked.
            rows << RadioRow{item, selected == item.key};
        }
        m_model->reset(rows);
        auto *view = new RadioRowsView;
        view->setModel(m_model);
        view->setFrameShape(QFrame::NoFrame);
        view->viewport()->setAutoFillBackground(false);
        view->setAccessibleName(header->titleText()->text());
        // As tall as its rows, so that "Болсон" follows them within the sheet's height.
        view->setFixedHeight(radioChoice::rowHeight * int(items.size()));
        this->rows()->addWidget(view);
        connect(view->cards(), &CardDelegate::tapped, this,
                [this](const QModelIndex &card) { choose(m_model->record(card.row()).item.key); });
        // m_selected is read when the button is pressed, not when it is built, so the last tap
        // counts. An empty string stands for no choice and still differs from a dismissal.
        auto *done = new NextButton([this] { answer(m_selected.value_or(QString())); }, u"Болсон"_s);
        done->setObjectName(u"btn-radio-done"_s);
        auto *bottom = new QVBoxLayout;
        bottom->setContentsMargins(16, 0, 16, 10);
        bottom->addWidget(done);
        this->rows()->addLayout(bottom);
    }

    // Moves the mark to the tapped row and sends the model only the rows that differ. With a
    // chosen among a, b and c, a tap on c updates a and c and leaves b alone; a tap on a again
    // updates nothing.
    void choose(const QString &key)
    {
        m_selected = key;
        QList<RadioRow> changed;
        for (RadioRow row : m_model->records()) {
            if (row.chosen != (row.item.key == key)) {
                row.chosen = row.item.key == key;
                changed << row;
            }
        }
        m_model->update(changed);
    }

    RadioRowsModel *m_model;
    std::optional<QString> m_selected;
};

}  // namespace

namespace radioChoice {

QCoro::Task<std::optional<QString>> chooseRadioButtonModal(QList<RadioItem> items, std::optional<QString> selected,
                                                           QString title)
{
    auto *sheet = new RadioSheet(items, selected, title);
    const int count = int(items.size());
    // The rule works the size out anew at each call, so it follows the current safe height. It
    // holds only the count, by value, and so does not depend on this coroutine's variables.
    sheet->setSizeRule([count] {
        return std::optional(listSheetSize(rowHeight, count, headerRoom, utils::safeAreaHeight(), sizeCap));
    });
    // The opening size uses the same arguments as the rule above; if they differed, the sheet
    // would open at one size and change at the first recalculation.
    const SheetSize size = listSheetSize(rowHeight, count, headerRoom, utils::safeAreaHeight(), sizeCap);
    const QVariant answer = co_await ListSheet::open(sheet, size);
    // An invalid QVariant means the sheet was closed without the button; an empty string is a
    // valid one and goes on below.
    if (!answer.isValid()) {
        co_return std::nullopt;
    }
    const QString key = answer.toString();
    // An empty key falls back to `selected`. If that is empty too, the caller gets none, the same
    // as for a dismissal. An item with an empty key could therefore not be answered as itself.
    co_return key.isEmpty() ? selected : std::optional(key);
}

}  // namespace radioChoice

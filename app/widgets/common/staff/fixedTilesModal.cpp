/*
 * Draws a list of titles as tappable cards in a sheet and gives back the number of the tapped row.
 * The titles become model rows, the delegate paints them, and a tap answers the row number, which
 * the open template turns back into an item of the caller's list; the order of titles must
 * therefore match that of the items. The same namespace builds the ready-made row that staff
 * screens use outside the sheet, with optional text or icon at either side.
 */
#include "widgets/common/staff/fixedTilesModal.h"

#include "components/icons/icons.h"
#include "components/lists/cardDelegate.h"
#include "components/lists/keyedListModel.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/myText.h"
#include "core/fonts.h"
#include "core/theme.h"

#include <algorithm>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QColor chevronColor = kitColors::accent;  // 0xFFF4841A
const QColor tralingColor = QColor(0xA6, 0xA6, 0xA6);
constexpr int scrollingHeight = 280;
constexpr int textPadding = 18;
constexpr int chevronSize = 22;

struct FixedTileRow {
    QString id;  // the row's place in the list: items may share a name
    QString title;
};

// Serves the title both for display and for screen readers; other roles get an empty variant.
class FixedTilesModel : public KeyedListModel<FixedTileRow> {
public:
    using KeyedListModel::KeyedListModel;

protected:
    QString idOf(const FixedTileRow &row) const override { return row.id; }
    QVariant value(const FixedTileRow &row, int role) const override
    {
        return role == Qt::DisplayRole || role == Qt::AccessibleTextRole ? QVariant(row.title) : QVariant();
    }
};

// A row as `customTile` draws it: the title on the left, the accent chevron at the end.
class FixedTileCard : public CardDelegate {
public:
    using CardDelegate::CardDelegate;

protected:
    void paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const override
    {
        // On a card 300 wide starting at 0, the chevron takes 260 to 282 and leaves 18 at the
        // edge. The title below runs from 18 to 242, so another 18 stay free between the two.
        const QRectF chevron(card.right() - textPadding - chevronSize, card.top(), chevronSize, card.height());
        Icons::paint(painter, chevron, Icons::chevronRight, chevronSize, chevronColor);
        painter.setPen(Theme::colors().outline);
        painter.setFont(appFont(16, QFont::Medium));
        const QRectF text = card.adjusted(textPadding, 0, -(2 * textPadding + chevronSize), 0);
        // The title is shortened with the font just set on the painter, so setFont has to come
        // before this measurement.
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, int(text.width())));
    }
};

// The list keeps its cards as wide as itself.
class FixedTilesView : public CardListView {
public:
    // The width of 1 holds only until the first resizeEvent puts the real one in.
    FixedTilesView() : CardListView(new FixedTileCard(QSize(1, fixedTilesModal::rowHeight)), 0) {}

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // The base handles the resize first, then the cards take the width of the viewport, which
        // is the area they are painted in.
        CardListView::resizeEvent(event);
        cards()->setCardSize(QSize(viewport()->width(), fixedTilesModal::rowHeight));
    }
};

class FixedTilesSheet : public ListSheet {
public:
    // Hands the new header to the private constructor, because the base needs both the header and
    // its height, and a single initialiser could not name the same object twice.
    FixedTilesSheet(const QStringList &titles, const QString &title)
        : FixedTilesSheet(titles, new ModalAppBar(title))
    {
    }

private:
    FixedTilesSheet(const QStringList &titles, ModalAppBar *header)
        : ListSheet(header, header->sizeHint().height()), m_model(new FixedTilesModel(this)),
          m_view(new FixedTilesView)
    {
        const QString title = header->titleText()->text();
        QList<FixedTileRow> rows;
        for (qsizetype row = 0; row < titles.size(); ++row) {
            // Two equal titles at places 0 and 3 get the ids "0" and "3", so the keyed model still
            // tells them apart.
            rows << FixedTileRow{QString::number(row), titles.at(row)};
        }
        m_model->reset(std::move(rows));
        m_view->setModel(m_model);
        m_view->setFixedHeight(fixedTilesModal::listHeight(int(titles.size())));
        m_view->setFrameShape(QFrame::NoFrame);
        m_view->viewport()->setAutoFillBackground(false);
        m_view->setAccessibleName(title);
        this->rows()->addWidget(m_view);
        scrollArea()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The row number is the whole answer; pick() reads it back as an int.
        connect(m_view->cards(), &CardDelegate::tapped, this,
                [this](const QModelIndex &card) { answer(card.row()); });
    }

    FixedTilesModel *m_model;
    FixedTilesView *m_view;
};

}  // namespace

namespace fixedTilesModal {

// The open template chooses between these overloads by item type, so another kind of item needs a
// getTitle of its own.
QString getTitle(const Employee &employee)
{
    return employee.lastName + u' ' + employee.firstName;
}

QString getTitle(const Position &position)
{
    return position.name;
}

int listHeight(int items)
{
    // Six items give 7 × 56 = 392; seven give 280, which shows five rows at a time. An empty list
    // keeps the height of one row, 56.
    return items < scrollingFrom ? (items + 1) * rowHeight : scrollingHeight;
}

namespace {

// A column of several lines (branch names) keeps to a share of the row; one line takes its width.
qreal staffTrailingWidth(const QWidget *trailing, const QString &text)
{
    if (!trailing) {
        return 0;
    }
    const qreal wanted = trailing->sizeHint().width();
    // A text of several lines that wants 340 is held to 280, while a single line that wants 340
    // gets all of it.
    return text.contains(u'\n') ? std::min<qreal>(wanted, 280) : wanted;
}

}  // namespace

DefaultTile *customTile(const QString &title, std::function<void()> onTap,
                        const std::optional<QString> &subTitle, const QString &traling, const QString &leading,
                        QChar leadingIcon)
{
    QWidget *trailing = nullptr;
    if (!traling.isEmpty()) {
        // A long name may wrap once rather than be cut.
        const int lines = int(traling.count(u'\n')) + 1;
        // Three lines may take up to six on screen; a single line is not wrapped.
        trailing = new MyText(traling, {.color = tralingColor, .textAlign = Qt::AlignRight,
                                        .maxLines = lines > 1 ? 2 * lines : 1});
        trailing->setObjectName(u"traling"_s);
    }
    QWidget *lead = nullptr;
    if (!leading.isEmpty()) {
        lead = new MyText(leading, {.fontWeight = QFont::DemiBold, .fontSize = 15, .color = chevronColor, .textAlign = Qt::AlignCenter,
                                    .maxLines = 1});
        lead->setObjectName(u"leading"_s);
    }
    // A leading text wins over the icon when both are given. The default QChar is null and means
    // no icon.
    const bool icon = !lead && !leadingIcon.isNull();
    return new DefaultTile({.leadingType = lead ? LeadingType::widget : (icon ? LeadingType::icon : LeadingType::none),
                            .leadingElement = lead,
                            .icon = icon ? std::optional(leadingIcon) : std::nullopt,
                            .title = title,
                            .subTitle = subTitle.value_or(QString()),
                            .trailing = trailing,
                            .trailingWidth = staffTrailingWidth(trailing, traling),
                            .onTap = std::move(onTap),
                            .showTrailingIcon = true,
                            .trailingIconColor = chevronColor});
}

QCoro::Task<std::optional<int>> pick(QStringList titles, QString title)
{
    auto *sheet = new FixedTilesSheet(titles, title);
    const QVariant row = co_await ListSheet::open(sheet, std::nullopt);
    // Tests validity and not the number, because 0 is a real answer: the first row.
    if (!row.isValid()) {
        co_return std::nullopt;
    }
    co_return row.toInt();
}

}  // namespace fixedTilesModal

/*
 * Builds a chooser's header, hands it with a card list to the base sheet, and sizes the sheet by
 * its row count. The header's callbacks emit the sheet's own signals, searchChanged and
 * filterTapped. The filter badge floats over its button outside any layout, so it is moved both
 * when the count is set and when the sheet is resized.
 */
#include "widgets/common/catalogue/cataloguePickSheet.h"

#include "components/buttons/myIconButton.h"
#include "components/lists/cardDelegate.h"
#include "components/modals/modalAppBar.h"
#include "components/modals/sheetFractions.h"
#include "components/textfields/searchInputField.h"
#include "core/metrics.h"
#include "core/theme.h"
#include "localize/lang.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int searchRowHeight = 48;
constexpr qreal pickLargestShare = 0.95;
constexpr int filterBadgeSide = 18;

// The number of filters set, white on a small red circle at the filter button's corner.
class FilterBadge : public QWidget {
public:
    explicit FilterBadge(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(filterBadgeSide, filterBadgeSide);
        // The badge covers a corner of the filter button; taps there must reach the button below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

    void setCount(int count)
    {
        m_count = count;
        setAccessibleName(QString::number(count));
        setVisible(count > 0);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kitColors::destructive);
        painter.drawEllipse(rect());
        QFont font = painter.font();
        font.setBold(true);
        font.setPointSizeF(10);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, QString::number(m_count));
    }

private:
    int m_count = 0;
};

}  // namespace

// Returns the parts along with the header widget, because the constructor needs both. The filter
// button lives in the search row, so `options.filter` has no effect without `options.search`.
CataloguePickSheet::Header CataloguePickSheet::makeHeader(const QString &title, const CataloguePickSheetOptions &options,
                                                      CataloguePickSheet *sheet)
{
    auto *header = new QWidget;
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ModalAppBar(title, {.trailing = options.trailing}));
    if (!options.search) {
        return {header, nullptr, nullptr, nullptr};
    }
    // The buttons only keep the pointer: they are tapped once the sheet stands.
    auto *search = new SearchInputField({.onChanged = [sheet](const QString &text) { Q_EMIT sheet->searchChanged(text); }});
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(search, 1);
    search->setFixedHeight(searchRowHeight);
    MyIconButton *filter = nullptr;
    FilterBadge *badge = nullptr;
    if (options.filter) {
        filter = new MyIconButton({.icon = Icons::filter,
                                   .name = Lang::get(u"filter"_s),
                                   .padding = QMargins(12, 12, 12, 12),
                                   .onTap = [sheet] { Q_EMIT sheet->filterTapped(); }});
        // A child of the button rather than of the row: it takes no room and moves with the
        // button.
        badge = new FilterBadge(filter);
        row->addWidget(filter);
    }
    column->addLayout(row);
    return {header, search, filter, badge};
}

// Delegates so that the header and the card are each made once, then reach both the base class and
// the members. makeHeader gets `this` before the base is constructed, so it may store the pointer
// but not use the sheet.
CataloguePickSheet::CataloguePickSheet(const QString &title, const CataloguePickSheetOptions &options, QWidget *parent)
    : CataloguePickSheet(makeHeader(title, options, this),
                       new CatalogueCard(QSize(ListSheet::columnWidth, int(options.rowHeight)), options.look), options,
                       parent)
{
}

CataloguePickSheet::CataloguePickSheet(Header header, CatalogueCard *cards, const CataloguePickSheetOptions &options,
                                   QWidget *parent)
    : CatalogueCardSheet(header.widget, options.search ? pickSearchHeaderHeight : pickHeaderHeight,
                         new CardListView(cards, 0), int(options.rowHeight), parent),
      m_search(header.search),
      m_filter(header.filter),
      m_badge(header.badge),
      m_cards(cards),
      m_headerHeight(options.search ? pickSearchHeaderHeight : pickHeaderHeight),
      m_rowHeight(options.rowHeight)
{
    // The search row and the header's button stand above the cards. (The list sheets' wrapping
    // subtitle keeps the whole width.)
    setHeaderInColumn(true);
}

// Sets the rule before opening, and opens at the size the same rule gives now. With a search row
// the fixed part is 124 + 88 = 212, without one 100 + 88 = 188. The rule holds its own copies of
// the row height and of `rows`, so whatever `rows` refers to must live as long as the rule may be
// called.
QCoro::Task<QVariant> CataloguePickSheet::open(CataloguePickSheet *sheet, std::function<int()> rows)
{
    // An empty list keeps one row's room for its note.
    const auto size = [rows, rowHeight = sheet->m_rowHeight, header = sheet->m_headerHeight + catalogueFooterHeight] {
        return std::optional<SheetSize>(
            listSheetSize(rowHeight, qMax(rows(), 1), header, utils::safeAreaHeight(), pickLargestShare));
    };
    sheet->setSizeRule(size);
    const std::optional<SheetSize> opening = size();
    co_return co_await ListSheet::open(sheet, opening);
}

void CataloguePickSheet::setFilterCount(int count)
{
    // The member is a plain QWidget since FilterBadge is known only in this file. makeHeader is
    // the one place that sets it, so the cast holds; it is null without a filter button, and the
    // count is then ignored.
    if (auto *badge = static_cast<FilterBadge *>(m_badge)) {
        badge->setCount(count);
        // At the button's corner as it is laid out now (it had no width yet when the sheet opened).
        badge->move(m_filter->width() - filterBadgeSide, 0);
    }
}

void CataloguePickSheet::setCheckBoxes(bool checkBoxes)
{
    m_cards->setCheckBox(checkBoxes);
    // The flag sits in the card delegate, which repaints nothing by itself.
    update();
}

void CataloguePickSheet::resizeEvent(QResizeEvent *event)
{
    CatalogueCardSheet::resizeEvent(event);
    // Button and badge are made together, so testing the button is enough for both.
    if (m_filter) {
        m_badge->move(m_filter->width() - filterBadgeSide, 0);
    }
}

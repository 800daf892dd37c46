/*
 * Builds the pager once from its options: arrows and page buttons in the upper row, status line
 * and size chooser below. Clicks on the arrows and page buttons go through `report`, which hands
 * the owner a page number or one of the two negative codes; the chooser hands over its text. The
 * marked page and the status numbers stay as built, and only the wording is set again, through
 * screen::translated.
 */
#include "components/tabBar/pagination.h"

#include "components/buttons/myIconButton.h"
#include "components/icons/icons.h"
#include "components/screen.h"
#include "components/widgets/myText.h"
#include "core/fonts.h"
#include "core/theme.h"
#include "localize/lang.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Must stay in ascending order: the constructor looks for the first larger choice to place an
// unlisted size.
const QStringList pagerSizeChoices = {u"5"_s, u"10"_s, u"20"_s, u"50"_s, u"100"_s};
constexpr int pagerInfoWidth = 270;

MyIconButton *pagerArrow(QChar icon, const QString &name, std::function<void()> onTap)
{
    return new MyIconButton({.icon = icon,
                             .name = name,
                             .iconSize = 20,
                             .padding = QMargins(10, 6, 10, 6),
                             .onTap = std::move(onTap),
                             .borderRadius = 6});
}

}  // namespace

PageButton::PageButton(int page, bool isCurrent, QWidget *parent)
    : QAbstractButton(parent), m_page(page), m_current(isCurrent)
{
    setText(QString::number(page));
    setAccessibleName(text());
    setCursor(Qt::PointingHandCursor);
    setFont(appFont(16, isCurrent ? QFont::Bold : QFont::Normal));
}

int PageButton::widthFor(int page)
{
    if (page < 1000) {
        return 40;
    }
    return page < 10000 ? 48 : 56;
}

QSize PageButton::sizeHint() const
{
    return {widthFor(m_page), fontMetrics().height() + 8};
}

void PageButton::paintEvent(QPaintEvent *)
{
    const ColorScheme &colors = Theme::colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_current) {
        // The 0.8 pen is centred on its path, so insetting by 0.4 keeps the whole stroke inside
        // the widget.
        painter.setPen(QPen(colors.outline, 0.8));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.4, 0.4, -0.4, -0.4), 6, 6);
    }
    painter.setFont(font());
    painter.setPen(m_current ? colors.outline : colors.outlineVariant);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

QString Pagination::statusText(const Paging &paging)
{
    // Each arg() fills the lowest-numbered placeholder left, so %1 is the current page, %2 the
    // page count and %3 the item count, in whatever order a translation puts them.
    return Lang::get(u"pager_status"_s).arg(paging.currentPage).arg(paging.totalPages).arg(paging.totalItems);
}

Pagination::Pagination(const PaginationOptions &options, QWidget *parent) : QWidget(parent)
{
    // Copied because `options` is only a reference, while the click handlers run long after the
    // constructor has returned.
    const auto pageChanged = options.onPageChanged;
    const auto report = [pageChanged](int page) {
        if (pageChanged) {
            pageChanged(page);
        }
    };
    // A horizontal layout mirrors itself in right-to-left, putting "previous" at the right end,
    // but the icons don't turn; swapping them keeps both arrows pointing outwards.
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    m_previous = pagerArrow(rightToLeft ? Icons::arrowRight : Icons::arrowLeft, QString(),
                            [report] { report(previousPage); });
    m_next = pagerArrow(rightToLeft ? Icons::arrowLeft : Icons::arrowRight, QString(),
                        [report] { report(nextPage); });

    auto *pages = new QHBoxLayout;
    pages->setSpacing(0);
    pages->addStretch(1);
    pages->addWidget(m_previous);
    for (int page : options.paging.pages()) {
        // The mark follows options.currentPage while the status line reads paging.currentPage, so
        // callers must pass the same number in both.
        auto *button = new PageButton(page, page == options.currentPage);
        connect(button, &QAbstractButton::clicked, this, [report, page] { report(page); });
        pages->addWidget(button);
        m_pages.append(button);
    }
    pages->addWidget(m_next);
    pages->addStretch(1);

    const MyTextOptions small{.fontSize = 12, .color = Theme::colors().outlineVariant, .maxLines = 1,
                              .lineHeight = 16};
    m_status = new MyText(QString(), small);
    m_pageSize = new QComboBox;
    m_pageSize->addItems(pagerSizeChoices);
    // A size outside the choices (the back office's own) shows itself, in its place by size.
    const QString pageSize = QString::number(options.paging.pageSize);
    if (!pagerSizeChoices.contains(pageSize)) {
        // Compared as numbers, since as text "100" sorts before "25". A size of 25 stops at "50"
        // and goes in at index 3; 200 finds nothing larger and lands at the end, index 5.
        const auto after = std::find_if(pagerSizeChoices.cbegin(), pagerSizeChoices.cend(),
                                        [&](const QString &choice) { return choice.toInt() > pageSize.toInt(); });
        m_pageSize->insertItem(int(after - pagerSizeChoices.cbegin()), pageSize);
    }
    // Has to follow the insertion: a chooser that isn't editable ignores a text it doesn't list.
    m_pageSize->setCurrentText(pageSize);
    m_pageSize->setFont(appFont(12));
    const auto sizeChanged = options.onPageSizeChanged;
    // `activated` fires only for a choice by the user, even of the size already set, so filling
    // the chooser from code never reaches the owner.
    connect(m_pageSize, &QComboBox::activated, this, [this, sizeChanged](int index) {
        if (sizeChanged) {
            sizeChanged(m_pageSize->itemText(index));
        }
    });
    auto *infoBox = new QWidget;
    infoBox->setMinimumWidth(pagerInfoWidth);
    auto *info = new QHBoxLayout(infoBox);
    info->setContentsMargins(0, 0, 0, 0);
    info->addWidget(m_status, 1);
    auto *sizeLabel = new MyText(QString(), small);
    info->addWidget(sizeLabel);
    info->addWidget(m_pageSize);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // The row was filled before it belonged to a widget; adding it here makes the bar the parent
    // of its buttons.
    column->addLayout(pages);
    column->addWidget(infoBox, 0, Qt::AlignHCenter);

    // Kept by value in the callback, so a later language change can rebuild the status line from
    // the same numbers.
    const Paging paging = options.paging;
    screen::translated(this, [this, sizeLabel, paging] {
        m_previous->setAccessibleName(Lang::get(u"previous_page"_s));
        m_next->setAccessibleName(Lang::get(u"next_page"_s));
        m_status->setText(statusText(paging));
        sizeLabel->setText(Lang::get(u"pager_page_size"_s));
        m_pageSize->setAccessibleName(Lang::get(u"pager_page_size"_s));
    });
}

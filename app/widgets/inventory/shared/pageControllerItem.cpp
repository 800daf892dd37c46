/*
 * Lays out a title row, an optional header, two stacked pages and an optional bottom button in one
 * column. A tap on a title goes through setCurrent like any other caller, which switches the
 * stack, rebuilds the titles and then emits currentChanged. The title row is replaced as a whole
 * when the page, the count or the width changes, and it stays at index 0 of the column, which
 * setHeader relies on.
 */
#include "widgets/inventory/shared/pageControllerItem.h"

#include "components/buttons/nextButton.h"
#include "components/tabBar/myTabBar.h"
#include "localize/lang.h"

#include <QResizeEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int narrowScreen = 350;
constexpr int narrowMargin = 4;

}  // namespace

QString pageController::noMainBusiness()
{
    return Lang::get(u"main_business_not_found"_s);
}

TwoPages::TwoPages(const QString &first, const QString &second, QWidget *firstPage, QWidget *secondPage,
                   int wideMargin, QWidget *parent)
    : QWidget(parent), m_first(first), m_second(second), m_wideMargin(wideMargin), m_column(new QVBoxLayout(this)),
      m_pages(new QStackedWidget)
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_pages->addWidget(firstPage);
    m_pages->addWidget(secondPage);
    buildTitles();
    m_column->addWidget(m_pages, 1);
}

QString TwoPages::secondTitle() const
{
    return m_second + u" ("_s + QString::number(m_badge) + u')';
}

void TwoPages::setCurrent(int page)
{
    // A tap on the title already selected ends here, with no rebuild and no signal.
    if (page == m_current || page < 0 || page > 1) {
        return;
    }
    // Set before buildTitles, which reads it to mark the selected title; the signal goes out last,
    // when the stack and the titles agree.
    m_current = page;
    m_pages->setCurrentIndex(page);
    buildTitles();
    Q_EMIT currentChanged(page);
}

void TwoPages::setBadge(int count)
{
    if (count != m_badge) {
        m_badge = count;
        buildTitles();
    }
}

void TwoPages::setBottom(NextButton *button)
{
    m_bottom = new QWidget;
    auto *row = new QVBoxLayout(m_bottom);
    row->setContentsMargins(16, 8, 16, 16);
    row->addWidget(button);
    m_column->addWidget(m_bottom);
}

void TwoPages::setBottomShown(bool shown)
{
    if (m_bottom) {
        m_bottom->setVisible(shown);
    }
}

void TwoPages::setHeader(QWidget *header)
{
    // Index 1 is the place right under the title row, which the constructor has put at 0.
    m_column->insertWidget(1, header);
}

void TwoPages::buildTitles()
{
    // The bar keeps no state: it is made again for a new page or count.
    const qreal half = qMax(1, width()) / 2.0;
    QList<TabBarItemOptions> items{
        {.isSelected = m_current == 0, .title = m_first, .onTap = [this] { setCurrent(0); }, .width = half},
        {.isSelected = m_current == 1, .title = secondTitle(), .onTap = [this] { setCurrent(1); }, .width = half}};
    auto *titles = new MyTabBar(items);
    if (m_titles) {
        m_column->replaceWidget(m_titles, titles);
        // A tap on a title gets here from inside the old row, so the row is hidden now and deleted
        // only once control is back in the event loop.
        m_titles->deleteLater();
        m_titles->hide();
    } else {
        m_column->insertWidget(0, titles);
    }
    m_titles = titles;
}

void TwoPages::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // With a wideMargin of 16, a width of 350 gives margins of 16 and a width of 349 gives 4.
    const int margin = event->size().width() >= narrowScreen ? m_wideMargin : narrowMargin;
    for (int i = 0; i < m_pages->count(); ++i) {
        m_pages->widget(i)->setContentsMargins(margin, 0, margin, 0);
    }
    // Each title is half the widget's width (200 at 400 wide), so a change of height alone keeps
    // the row.
    if (event->oldSize().width() != event->size().width()) {
        buildTitles();
    }
}

/*
 * Shows one help topic as a stack of pages, each a note with an optional picture, above a row of
 * dots. Swipes and the arrow keys both end in setCurrentIndex(), which keeps the index in range
 * and moves the stack and the dots together. Pictures come from the shared image cache and are
 * painted once it has them.
 */
#include "widgets/settings/supportDetail.h"

#include "components/appBars/pageAppBar.h"
#include "components/widgets/decodedImageCache.h"
#include "components/widgets/myText.h"
#include "core/theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int helpDotSize = 8;
constexpr int helpDotGap = 8;

// A help page's picture at the page's width, kept in proportion.
class HelpPicture : public QWidget {
public:
    explicit HelpPicture(QString url) : m_url(std::move(url))
    {
        setObjectName(u"helpPicture"_s);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The cache announces every picture it finishes, so the address is compared and only the
        // matching widget repaints.
        connect(&DecodedImageCache::instance(), &DecodedImageCache::ready, this, [this](const QString &url) {
            if (url == m_url) {
                update();
            }
        });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QPixmap picture = DecodedImageCache::instance().pixmap(QUrl(m_url), size(), {.fit = ImageFit::contain});
        // Nothing is drawn until the cache has the picture; its ready signal then brings another
        // paint.
        if (picture.isNull()) {
            return;
        }
        QPainter painter(this);
        // Measured in logical pixels, as width() is, so a high-density pixmap is still centred. A
        // picture 300 wide in a widget 400 wide starts at x = 50, against the top edge.
        const QSizeF shown = picture.deviceIndependentSize();
        painter.drawPixmap(QPointF((width() - shown.width()) / 2, 0), picture);
    }

private:
    QString m_url;
};

}  // namespace

// One dot per page, the current one in the accent colour.
class PageDots : public QWidget {
public:
    explicit PageDots(int count) : m_count(count)
    {
        setObjectName(u"helpDots"_s);
        setFixedHeight(helpDotSize + 2 * 16);
    }

    int count() const { return m_count; }
    int current() const { return m_current; }
    void setCurrent(int current)
    {
        m_current = current;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Three pages take 3 * 8 + 2 * 8 = 40 pixels, so in a width of 400 the dots start at 180,
        // 196 and 212. The max() keeps the gap count from going negative when there are no pages.
        const int total = m_count * helpDotSize + std::max(0, m_count - 1) * helpDotGap;
        qreal x = (width() - total) / 2.0;
        for (int i = 0; i < m_count; ++i) {
            painter.setBrush(i == m_current ? kitColors::accent : Theme::colors().outlineVariant);
            painter.drawEllipse(QRectF(x, 16, helpDotSize, helpDotSize));
            x += helpDotSize + helpDotGap;
        }
    }

private:
    int m_count;
    int m_current = 0;
};

SupportDetail::SupportDetail(Help help, QWidget *parent) : QWidget(parent), m_help(std::move(help))
{
    setObjectName(u"supportDetail"_s);
    setAutoFillBackground(true);
    // Lets the page take keyboard focus, without which the arrow keys would not reach
    // keyPressEvent().
    setFocusPolicy(Qt::StrongFocus);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_bar = new PageAppBar({.title = m_help.name.toUpper()});
    page->addWidget(m_bar);
    m_pages = new QStackedWidget;
    for (const HelpItem &item : std::as_const(m_help.items)) {
        m_pages->addWidget(makePage(item));
    }
    page->addWidget(m_pages, 1);
    m_pages->installEventFilter(this);
    // The dot count is read once, so the pages must all be in the stack by now.
    m_dots = new PageDots(m_pages->count());
    page->addWidget(m_dots);
}

int SupportDetail::pageCount() const
{
    return m_pages->count();
}

void SupportDetail::setCurrentIndex(int index)
{
    // With no pages the upper bound below would be -1, and std::clamp needs its bounds in order.
    if (pageCount() == 0) {
        return;
    }
    // Callers pass the neighbouring index unchecked. With three pages, 3 becomes 2 and -1 becomes
    // 0, so moving past either end stays put.
    m_currentIndex = std::clamp(index, 0, pageCount() - 1);
    m_pages->setCurrentIndex(m_currentIndex);
    m_dots->setCurrent(m_currentIndex);
}

QWidget *SupportDetail::makePage(const HelpItem &item) const
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 0);
    layout->addWidget(new MyText(item.note, {.textAlign = Qt::AlignHCenter}));
    // A missing or empty address gives a page of text only, where the stretch takes the spare
    // height and holds the note at the top.
    if (item.imgUrl && !item.imgUrl->isEmpty()) {
        layout->addWidget(new HelpPicture(*item.imgUrl), 1);
    } else {
        layout->addStretch(1);
    }
    // Presses anywhere on the page reach the drag.
    page->setAttribute(Qt::WA_TransparentForMouseEvents);
    return page;
}

// A swipe is measured from press to release on the stack, and the page changes only on release. A
// release with no remembered press is ignored. The events are watched, not consumed: they all go
// on to the base class.
bool SupportDetail::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pages && event->type() == QEvent::MouseButtonPress) {
        m_pressX = static_cast<QMouseEvent *>(event)->position().x();
    } else if (watched == m_pages && event->type() == QEvent::MouseButtonRelease && m_pressX) {
        const qreal moved = static_cast<QMouseEvent *>(event)->position().x() - *m_pressX;
        m_pressX.reset();
        if (std::abs(moved) > swipeDistance) {
            // A drag from x = 300 to x = 100 gives -200; if that is longer than swipeDistance, the
            // next page opens. A drag to the right goes back.
            setCurrentIndex(m_currentIndex + (moved < 0 ? 1 : -1));
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SupportDetail::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Left) {
        setCurrentIndex(m_currentIndex + (event->key() == Qt::Key_Right ? 1 : -1));
        return;
    }
    // Other keys keep their usual handling.
    QWidget::keyPressEvent(event);
}

int SupportDetail::markedDot() const
{
    return m_dots->current();
}

int SupportDetail::dotCount() const
{
    return m_dots->count();
}

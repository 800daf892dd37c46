/*
 * Builds the full-screen banner view: a pager under a close button and page dots, fed by a row
 * model that is assigned anew when the provider's home data changes. Inserted or removed rows give
 * the pager a new count and so new pages, while changed rows remake just their own. Settled pages
 * go out through the callback and the dots read their index back from the provider, so they move
 * along only once that index has been stored.
 */
#include "widgets/home/bannerDetail.h"

#include "components/icons/myIconItem.h"
#include "components/lists/bannersModel.h"
#include "components/lists/followRows.h"
#include "components/screen.h"
#include "components/widgets/myText.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "widgets/home/bannerImage.h"
#include "widgets/home/bannerProduct.h"
#include "widgets/home/endlessPager.h"
#include "widgets/home/glyphButton.h"
#include "widgets/home/pageDots.h"

#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A banner's scrolling page: its picture stays a square as wide as the page.
class BannerPage : public QScrollArea {
public:
    explicit BannerPage(QWidget *square) : m_square(square) {}

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QScrollArea::resizeEvent(event);
        // The viewport's width, not the page's own, because a vertical scroll bar can take part of
        // it.
        m_square->setFixedHeight(viewport()->width());
    }

private:
    QWidget *m_square;
};

QWidget *bannerPadded(QWidget *content, const QMargins &margins)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(margins);
    layout->setSpacing(0);
    layout->addWidget(content);
    return box;
}

}  // namespace

// The pager starts with a count of 0, so the page maker is not called before countBanners has
// given it the model's rows.
BannerDetail::BannerDetail(DataProvider &provider, int bannerIndex, std::function<void(int)> onPageChanged,
                           QWidget *parent)
    : QWidget(parent), m_provider(&provider), m_banners(new BannersModel(this)),
      m_pager(new EndlessPager([this](int item) { return buildBannerItem(m_banners->banner(item)); },
                               bannerIndex, this)),
      m_dots(new PageDots(this)),
      m_close(new GlyphButton(Icons::kelmClose, 28, 8, QString(), this))  // 44: a finger's width
{
    setObjectName(u"BannerDetail"_s);
    setAutoFillBackground(true);
    connect(m_pager, &EndlessPager::pageChanged, this, [onPageChanged](int page) {
        // Calling an empty std::function would throw, so an opener may pass none.
        if (onPageChanged) {
            onPageChanged(page);
        }
    });
    connect(m_pager, &EndlessPager::tapped, this, &BannerDetail::close);
    connect(m_close, &QAbstractButton::clicked, this, &BannerDetail::close);
    screen::translated(this, [this] { m_close->setAccessibleName(Lang::get(u"close"_s)); });
    // Connected before the provider is followed, so the rows that follow() assigns reach the
    // pager.
    lists::followRows(m_banners, this, [this](int, int) { countBanners(); },
                      [this](int, int) { countBanners(); },
                      [this](int first, int last) { m_pager->remakeItems(first, last); });
    screen::bind(this, &provider, &DataProvider::homeChanged, [this] { follow(); });
    // The pager covers the whole widget; the button and the dots have to lie above it to be seen
    // and clicked.
    m_close->raise();
    m_dots->raise();
}

void BannerDetail::follow()
{
    m_banners->assign(bannerRows(m_provider->appBanners()));
    m_dots->setDots(m_banners->rowCount(), int(m_provider->bannerIndex()));
    // The dots are resized to their size hint, so this comes after setDots has given them the new
    // count.
    placeLayers();
}

void BannerDetail::countBanners()
{
    m_pager->setCount(m_banners->rowCount());
}

void BannerDetail::close()
{
    if (Navigator *navigator = Navigator::root()) {
        navigator->close(this);
    }
}

QWidget *BannerDetail::buildBannerItem(const AppBanner &banner)
{
    auto *square = new BannerImage(banner.imgUrl);
    // The page keeps a plain pointer to the picture. Both stay together because setWidget below
    // makes the column, and the picture in it, part of the page.
    auto *scroll = new BannerPage(square);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 16);
    layout->setSpacing(0);

    layout->addWidget(square);

    auto *title = new MyText(banner.title, {.fontWeight = QFont::Bold, .fontSize = 24, .lineHeight = 32});
    layout->addWidget(bannerPadded(title, QMargins(24, 16, 24, 16)));
    if (!banner.note.isEmpty()) {
        auto *note = new MyText(banner.note, {.fontWeight = QFont::Medium, .fontSize = 16, .lineHeight = 24});
        layout->addWidget(bannerPadded(note, QMargins(24, 0, 24, 16)));
    }
    auto *products = new QVBoxLayout;
    products->setContentsMargins(16, 0, 16, 0);
    products->setSpacing(8);
    for (const AppBannerItem &item : banner.items) {
        products->addWidget(new BannerProduct(item.title, item.subTitle, item.discountedPrice, item.price,
                                              item.imgUrl));
    }
    layout->addLayout(products);
    // Takes up the spare height, so a short banner stays at the top of the page.
    layout->addStretch();
    scroll->setWidget(column);
    return scroll;
}

void BannerDetail::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeLayers();
}

void BannerDetail::placeLayers()
{
    m_pager->setGeometry(rect());
    // Kept 12 from the right edge: at a width of 400 the button of 44 starts at 400 - 12 - 44 =
    // 344.
    m_close->move(width() - 12 - m_close->width(), 16);
    m_dots->resize(m_dots->sizeHint());
    m_dots->move(16, 24);
}

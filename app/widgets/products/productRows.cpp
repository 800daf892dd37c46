/*
 * Turns loaded products into role values, decides which rows show and in what order, and paints
 * each row as a card. The filter and the card never touch a Product: both read the model's roles
 * through an index, so a change to what a role returns reaches filtering, sorting and painting
 * alike. Search text, group, category and sort mode live in the filter, and each setter makes the
 * proxy work its rows out again from data already loaded.
 */
#include "widgets/products/productRows.h"

#include "core/fonts.h"
#include "core/myTextFormats.h"
#include "core/theme.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal productPictureSide = 60;
constexpr qreal productLeadingWidth = 80;
constexpr qreal productPictureRadius = 8;
constexpr qreal productSidePadding = 16;
constexpr qreal productPriceWidth = 90;

}  // namespace

QHash<int, QByteArray> ProductRowsModel::roleNames() const
{
    // Asked for every row a reload compares: built once.
    static const QHash<int, QByteArray> names{
        {Qt::DisplayRole, "name"},  {SubTitleRole, "subTitle"},         {PriceRole, "price"},
        {ImageUrlRole, "imageUrl"}, {GroupRole, "groupName"},           {CategoryRole, "categoryName"},
        {ModifiedRole, "modified"}};
    return names;
}

// Missing optionals become empty values here, so a product without a group and one whose group is
// "" look the same to the filter and the card.
QVariant ProductRowsModel::value(const Product &product, int role) const
{
    switch (role) {
    case Qt::DisplayRole: return product.name;
    case Qt::AccessibleTextRole:
        return product.name + u", "_s + ExtendedDouble::toExpand1K(product.price);
    // The separator is written even without a group: category "Drinks" alone gives " | Drinks".
    case SubTitleRole: return product.groupName.value_or(QString()) + u" | "_s + product.categoryName;
    case PriceRole: return ExtendedDouble::toExpand1K(product.price);
    case ImageUrlRole: return product.imageUrl.value_or(QString());
    case GroupRole: return product.groupName.value_or(QString());
    case CategoryRole: return product.categoryName;
    case ModifiedRole: return product.modified.value_or(QDateTime());
    default: return {};
    }
}

// Dynamic sorting does nothing until a sort column is chosen, hence sort(0). As m_sort starts as
// byModified, the newest products come first from the start.
ProductRowsFilter::ProductRowsFilter(QObject *parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    sort(0);
}

void ProductRowsFilter::setSearch(const QString &text)
{
    // Lower-cased before the comparison, so changing "tea" to "Tea" does not filter again.
    // filterAcceptsRow lower-cases the names to match.
    const QString lowered = text.toLower();
    if (lowered == m_search) {
        return;
    }
    m_search = lowered;
    invalidateRowsFilter();
}

// An empty optional switches that condition off. Both are stored before the one invalidation, so
// the rows are never filtered with a new group and an old category.
void ProductRowsFilter::setGroupCategory(std::optional<QString> group, std::optional<QString> category)
{
    m_group = std::move(group);
    m_category = std::move(category);
    invalidateRowsFilter();
}

void ProductRowsFilter::setSortMode(int mode)
{
    // Stored first, because the sorting below calls lessThan, which reads it.
    m_sort = mode;
    // Any other mode keeps the loaded order: no sorting at all.
    if (mode == byModified || mode == byName) {
        sort(0);
        // Going from one sorted mode to the other keeps column 0 and its direction, and the proxy
        // ignores such a repeated sort(0). Only invalidate() makes it compare the rows again.
        invalidate();
    } else {
        sort(-1);
    }
}

// A row must pass every condition that is set. The search looks at the name alone, anywhere in it:
// "ea" finds "Tea".
bool ProductRowsFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    if (m_group && row.data(ProductRowsModel::GroupRole).toString() != *m_group) {
        return false;
    }
    if (m_category && row.data(ProductRowsModel::CategoryRole).toString() != *m_category) {
        return false;
    }
    return m_search.isEmpty() || row.data().toString().toLower().contains(m_search);
}

// The proxy sorts ascending, so "less" means "shown higher up".
bool ProductRowsFilter::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (m_sort == byName) {
        // Character codes, no collation: "B" before "a".
        const int order = left.data().toString().compare(right.data().toString(), Qt::CaseSensitive);
        if (order != 0) {
            return order < 0;
        }
    } else {
        const QDateTime a = left.data(ProductRowsModel::ModifiedRole).toDateTime();
        const QDateTime b = right.data(ProductRowsModel::ModifiedRole).toDateTime();
        // Exactly one of the two has a date, and that one goes first. Two products without a date
        // compare equal and fall through to the loaded order.
        if (a.isValid() != b.isValid()) {
            return a.isValid();
        }
        if (a != b) {
            return a > b;
        }
    }
    // Equal rows stay in the loaded order, also rows that a cleared search brings back (the
    // proxy puts them after their equals otherwise).
    return left.row() < right.row();
}

ProductCard::ProductCard(QObject *parent) : CardDelegate(QSize(360, cardHeight), parent) {}

void ProductCard::paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const
{
    // The picture is centred in the leading column and then moved 10 left: 16 + (80 - 60) / 2 - 10
    // puts it 16 from the card's left edge.
    const QRectF picture(card.left() + productSidePadding + (productLeadingWidth - productPictureSide) / 2 - 10,
                         card.center().y() - productPictureSide / 2, productPictureSide, productPictureSide);
    const QString url = index.data(ProductRowsModel::ImageUrlRole).toString();
    if (url.isEmpty()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 26));
        painter.drawRoundedRect(picture, productPictureRadius, productPictureRadius);
    } else {
        paintPicture(painter, picture, url, productPictureRadius);
    }
    const QRectF price(card.right() - productSidePadding - productPriceWidth, card.top(), productPriceWidth, card.height());
    painter.setFont(appFont(14, QFont::Medium));
    painter.setPen(Theme::colors().outline);
    painter.drawText(price, Qt::AlignRight | Qt::AlignVCenter, index.data(ProductRowsModel::PriceRole).toString());

    const qreal textLeft = card.left() + productSidePadding + productLeadingWidth;
    // On a card 360 wide the price starts at 360 - 16 - 90 = 254 and the text at 96, which leaves
    // 254 - 8 - 96 = 150 for the name.
    const qreal textWidth = price.left() - 8 - textLeft;
    const QRectF title(textLeft, card.top() + 14, textWidth, 26);
    // The font has to be set before the name is shortened, since fontMetrics() measures with the
    // painter's current font. The pen is still the price's, so a new price colour would change the
    // name too.
    painter.setFont(appFont(16, QFont::Medium));
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, int(textWidth)));
    const QRectF subTitle(textLeft, title.bottom(), textWidth, 22);
    painter.setFont(appFont(13));
    painter.setPen(Theme::colors().outlineVariant);
    painter.drawText(subTitle, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(index.data(ProductRowsModel::SubTitleRole).toString(),
                                                      Qt::ElideRight, int(textWidth)));
    painter.setPen(QPen(Theme::colors().outlineVariant, 0.5));
    painter.drawLine(QPointF(textLeft, card.bottom() - 0.5), QPointF(card.right(), card.bottom() - 0.5));
}

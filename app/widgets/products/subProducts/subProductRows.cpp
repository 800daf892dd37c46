/*
 * Turns a flat list of option links into the rows the page and its group sheet show, and paints
 * them. groupLinks gathers the links under one key, searchGroups narrows the groups, and groupRow
 * or linkRow flattens the result into a LinkRow. LinkRowsModel hands that row out role by role,
 * and LinkCard reads the roles back while painting. The side chosen by byParent has to be the same
 * in each step, since it decides which product is the key and title and which is listed as the
 * other side.
 */
#include "widgets/products/subProducts/subProductRows.h"

#include "core/fonts.h"
#include "core/myTextFormats.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "widgets/common/catalogue/catalogueRows.h"

#include <QHash>
#include <QPainter>
#include <QResizeEvent>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal rowSidePadding = 16;
constexpr qreal rowPictureSide = 48;
constexpr qreal rowPictureRadius = 10;
// One column at the card's end serves both the price with its figures and the check box, so titles
// keep the same width when selecting starts.
constexpr qreal rowTrailingWidth = 72;
constexpr qreal rowMarkSide = 24;

}  // namespace

// One pass over the links, with a hash from key to group position. Links with parents A, B, A give
// the groups A (first and third link) and B (second).
QList<LinkGroup> groupLinks(const LinkHandles &links, bool byParent, const std::optional<QString> &typeId)
{
    QList<LinkGroup> groups;
    // Holds positions, not pointers, because appending to the groups may move them in memory.
    QHash<QString, qsizetype> indexOfKey;
    indexOfKey.reserve(links.size());
    for (const std::shared_ptr<SubProduct> &link : links) {
        // A link without a type compares as an empty id, so it drops out under a filter that names
        // a type.
        if (typeId && link->typeId.value_or(QString()) != *typeId) {
            continue;
        }
        const QString &key = byParent ? link->productId : link->subProductId;
        auto found = indexOfKey.constFind(key);
        if (found == indexOfKey.cend()) {
            // The size is read before the append below, so it is the index the new group is about
            // to get.
            found = indexOfKey.insert(key, groups.size());
            groups.append({key, {}});
        }
        groups[*found].links.append(link);
    }
    return groups;
}

// Works on its own copy of the groups, so the caller's list stays whole. A group must hold at
// least one link, which groupLinks ensures by creating a group only for a link it then adds.
QList<LinkGroup> searchGroups(QList<LinkGroup> groups, const QString &search, bool byParent)
{
    if (search.isEmpty()) {
        return groups;
    }
    groups.removeIf([&](const LinkGroup &group) {
        const SubProduct &first = *group.links.first();
        const QString &name = byParent ? first.productName : first.subProductName;
        return !name.contains(search, Qt::CaseInsensitive);
    });
    return groups;
}

// The key becomes the row id, so a group keeps its identity when its links or names change. The
// empty price is what makes LinkCard leave out the trailing column.
LinkRow groupRow(const LinkGroup &group, bool byParent)
{
    const SubProduct &first = *group.links.first();
    QStringList others;
    for (const std::shared_ptr<SubProduct> &link : group.links) {
        const QString &name = byParent ? link->subProductName : link->productName;
        // A nameless product would otherwise leave a bare ", " in the subtitle.
        if (!name.isEmpty()) {
            others.append(name);
        }
    }
    return {.id = group.key,
            .title = byParent ? first.productName : first.subProductName,
            .subTitle = others.join(u", "_s),
            .imageUrl = (byParent ? first.productImageUrl : first.imageUrl).value_or(QString()),
            .price = {},
            .figures = {},
            .isDefault = false,
            .selected = false};
}

// A default link with a maximum of 2 gets the translated word followed by "x2"; a maximum of 0
// adds nothing. A missing price is formatted as 0.
LinkRow linkRow(const SubProduct &link, bool byParent, bool selected)
{
    QStringList figures;
    if (link.isDefault) {
        figures.append(Lang::get(u"default"_s));
    }
    if (link.maxQty >= 1) {
        figures.append(u"x"_s + QString::number(link.maxQty));
    }
    return {.id = link.id,
            .title = byParent ? link.subProductName : link.productName,
            .subTitle = {},
            .imageUrl = (byParent ? link.imageUrl : link.productImageUrl).value_or(QString()),
            .price = ExtendedDouble::toExpand1K(link.price.value_or(0)),
            .figures = figures.join(u" "_s),
            .isDefault = link.isDefault,
            .selected = selected};
}

QHash<int, QByteArray> LinkRowsModel::roleNames() const
{
    return {{Qt::DisplayRole, "title"}, {SubTitleRole, "subTitle"}, {ImageUrlRole, "imageUrl"},
            {PriceRole, "price"},       {FiguresRole, "figures"},   {DefaultRole, "isDefault"},
            {SelectedRole, "selected"}};
}

QVariant LinkRowsModel::value(const LinkRow &row, int role) const
{
    switch (role) {
    case Qt::DisplayRole: return row.title;
    case SubTitleRole: return row.subTitle;
    case ImageUrlRole: return row.imageUrl;
    case PriceRole: return row.price;
    case FiguresRole: return row.figures;
    case DefaultRole: return row.isDefault;
    case SelectedRole: return row.selected;
    default: return {};
    }
}

// The width of 360 is only a start value: LinkCardList replaces it on resize and keeps the height.
LinkCard::LinkCard(int height, QObject *parent) : CardDelegate(QSize(360, height), parent) {}

// On a card 360 wide the picture spans 16 to 64 and the text starts at 76. With a trailing column,
// which spans 272 to 344, the text ends at 264; without one it ends at 344.
void LinkCard::paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const
{
    const ColorScheme &colors = Theme::colors();
    const QRectF picture(card.left() + rowSidePadding, card.center().y() - rowPictureSide / 2, rowPictureSide,
                         rowPictureSide);
    paintPicture(painter, picture, index.data(LinkRowsModel::ImageUrlRole).toString(), rowPictureRadius);

    const QString price = index.data(LinkRowsModel::PriceRole).toString();
    const bool trailing = m_selecting || !price.isEmpty();
    const QRectF end(card.right() - rowSidePadding - rowTrailingWidth, card.top(), rowTrailingWidth, card.height());
    if (m_selecting) {
        const QRectF mark(end.right() - rowMarkSide, end.center().y() - rowMarkSide / 2, rowMarkSide, rowMarkSide);
        catalogueRows::paintCheckBox(painter, mark, index.data(LinkRowsModel::SelectedRole).toBool());
    } else if (!price.isEmpty()) {
        const QString figures = index.data(LinkRowsModel::FiguresRole).toString();
        painter.setFont(appFont(14, QFont::Medium));
        painter.setPen(colors.outline);
        // With figures the price sits at the bottom of the upper half and the figures at the top
        // of the lower half, so the two lines meet at the card's middle; alone, the price is
        // centred.
        const QRectF top(end.left(), end.top(), end.width(), figures.isEmpty() ? end.height() : end.height() / 2);
        painter.drawText(top, Qt::AlignRight | (figures.isEmpty() ? Qt::AlignVCenter : Qt::AlignBottom), price);
        if (!figures.isEmpty()) {
            painter.setFont(appFont(12));
            painter.setPen(index.data(LinkRowsModel::DefaultRole).toBool() ? colors.secondary : colors.outlineVariant);
            painter.drawText(QRectF(end.left(), end.center().y(), end.width(), end.height() / 2),
                             Qt::AlignRight | Qt::AlignTop, figures);
        }
    }

    const qreal textLeft = picture.right() + 12;
    const qreal textRight = trailing ? end.left() - 8 : card.right() - rowSidePadding;
    // A card too narrow for its columns gets a zero width instead of a negative one.
    const qreal textWidth = qMax(0.0, textRight - textLeft);
    const QString subTitle = index.data(LinkRowsModel::SubTitleRole).toString();
    // On a group card 76 high the title takes 12 to 38 and the subtitle 38 to 62; without a
    // subtitle the title is centred over the full height.
    const qreal titleTop = subTitle.isEmpty() ? card.top() : card.top() + 12;
    const qreal titleHeight = subTitle.isEmpty() ? card.height() : 26;
    // The font has to be set before the text is elided, because the elision measures with the
    // painter's current font.
    painter.setFont(appFont(16, QFont::Medium));
    painter.setPen(colors.outline);
    painter.drawText(QRectF(textLeft, titleTop, textWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, int(textWidth)));
    if (!subTitle.isEmpty()) {
        painter.setFont(appFont(13));
        painter.setPen(colors.outlineVariant);
        painter.drawText(QRectF(textLeft, titleTop + titleHeight, textWidth, 24), Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(subTitle, Qt::ElideRight, int(textWidth)));
    }
    // The divider starts under the text, not the picture, and runs to the card's right edge.
    painter.setPen(QPen(colors.outlineVariant, 0.5));
    painter.drawLine(QPointF(textLeft, card.bottom() - 0.5), QPointF(card.right(), card.bottom() - 0.5));
}

LinkCardList::LinkCardList(LinkCard *card, QWidget *parent) : CardListView(card, 0, parent)
{
    setViewMode(QListView::ListMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    viewport()->setAutoFillBackground(false);
}

void LinkCardList::resizeEvent(QResizeEvent *event)
{
    // The base class handles the resize first, so the viewport width read next is the new one.
    CardListView::resizeEvent(event);
    cards()->setCardSize(QSize(viewport()->width(), cards()->cardSize().height()));
}

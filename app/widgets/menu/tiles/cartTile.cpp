/*
 * Shows one cart line as a row: picture with quantity, name and options, total price, and buttons
 * that change the line. The constructor builds the widgets once, and showLine fills them; setLine
 * stores a new line and product and runs showLine again, so the widgets are reused. Prices and
 * option texts come from the line together with the provider's list of sale items, because options
 * are separate items joined to their line by a set id. Taps leave the tile's own data alone and
 * call the provider, in some cases after a question.
 */
#include "widgets/menu/tiles/cartTile.h"

#include "components/buttons/button.h"
#include "components/buttons/myIconButton.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/icons/icons.h"
#include "components/widgets/decodedImageCache.h"
#include "components/widgets/myText.h"
#include "core/colorContrast.h"
#include "core/detached.h"
#include "core/formats.h"
#include "core/metrics.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/branch.h"
#include "providers/dataProvider.h"
#include "widgets/menu/products/subProduct/productOptionSelector.h"

#include <QHBoxLayout>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QColor cartTileInk = QColor::fromRgba(0xFF00394D);
const QColor cartTileOrange = QColor::fromRgba(0xFFF4841A);

// Sizes grow only in kiosk mode: 1.4 on a portrait window wider than 1200, 1.1 on any other. A
// picture side of 60 thus becomes 84 or 66.
double cartTileScale()
{
    if (Utils::appMode() != AppMode::kiosk) {
        return 1;
    }
    const QWidget *window = utils::rootWindow();
    return utils::isPortrait(window) && utils::getScreenWidth(window) > 1200 ? 1.4 : 1.1;
}

// A missing text and an empty one count as equal, so a set id may be stored either way.
bool sameText(const std::optional<QString> &a, const std::optional<QString> &b)
{
    return a.value_or(QString()) == b.value_or(QString());
}

}  // namespace

// The product picture with the line's quantity drawn over it, outlined in white so it reads
// on any picture.
class CartTile::Picture : public QWidget {
public:
    Picture(double scale, QWidget *parent) : QWidget(parent), m_scale(scale)
    {
        const int side = qRound(60 * scale);
        setFixedSize(side, side);
        // The signal reports any decoded picture, so the url is compared with the one shown now; a
        // late arrival for an earlier product causes no repaint. Passing this as context ends the
        // connection with the widget.
        connect(&DecodedImageCache::instance(), &DecodedImageCache::ready, this,
                [this](const QString &url) {
                    if (url == m_imageUrl) {
                        update();
                    }
                });
    }

    void display(const Product &product, double qty)
    {
        // An empty url means no picture: paintEvent then leaves the plain grey box behind the
        // digits.
        m_imageUrl = product.isNoImage() ? QString() : product.imageUrl.value_or(QString());
        m_qty = utils::formatter.format(qty);
        // The quantity is painted, not held in a label, so the accessible name is what carries it
        // to a screen reader.
        setAccessibleName(m_qty);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = rect();
        QPainterPath corners;
        corners.addRoundedRect(box, 8, 8);
        painter.fillPath(corners, QColor::fromRgba(0xFFD9D9D9));
        if (!m_imageUrl.isEmpty()) {
            const QPixmap picture = DecodedImageCache::instance().pixmap(
                QUrl(m_imageUrl), size(), {.fit = ImageFit::cover, .radius = 8});
            // Without a pixmap the grey box stays, and the ready signal for this url brings
            // another paint that asks again.
            if (!picture.isNull()) {
                painter.drawPixmap(box.toRect(), picture);
            }
        }
        QFont font = MyTextSpan{.fontSize = 24 * m_scale, .fontWeight = QFont::Bold}.format().font();
        font.setPixelSize(qRound(24 * m_scale));
        const QFontMetricsF metrics(font);
        // addText places the baseline, not the top, so the baseline goes below the centre by half
        // of ascent less descent. With ascent 22 and descent 6 it lies 8 below, and the text
        // reaches 14 both up and down.
        const QPointF origin(box.center().x() - metrics.horizontalAdvance(m_qty) / 2,
                             box.center().y() + (metrics.ascent() - metrics.descent()) / 2);
        QPainterPath digits;
        digits.addText(origin, font, m_qty);
        // The stroke is centred on the outline, so half of its 5.6 falls inside the digits.
        // Filling afterwards covers that half; the other order would leave the digits thinned by
        // white.
        painter.strokePath(digits, QPen(Qt::white, 5.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(digits, cartTileInk);
    }

private:
    QString m_imageUrl;
    QString m_qty;
    double m_scale;
};

// The builders read the scale, the product and the configured flag, so these are set before the
// body runs. The flag is decided here alone: setLine does not recompute it, and the edit button
// stays as built.
CartTile::CartTile(const MemberSaleItem &line, const Product &product,
                   const std::optional<QColor> &brandColor, DataProvider &provider,
                   QWidget *parent)
    : QWidget(parent),
      m_provider(provider),
      m_line(line),
      m_product(product),
      m_brand(brandColor.value_or(cartTileInk)),
      m_scale(cartTileScale()),
      m_configured(!line.setId.value_or(QString()).isEmpty())
{
    // As high as its content: the page's list leaves the rest of its height empty.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    // The stretches share the width in 29 parts: 580 pixels give 360, 120 and 100, as far as the
    // minimum sizes allow.
    row->addWidget(buildDescription(), 18);
    row->addWidget(buildPriceColumn(), 6);
    row->addWidget(buildControls(), 5);
    column->addLayout(row);
    // Comes last because showLine uses the picture, name, price and option column that the
    // builders create.
    showLine();
}

// The button handlers read m_line and m_product when tapped, so replacing both here is enough to
// redirect them to the new line.
void CartTile::setLine(const MemberSaleItem &line, const Product &product)
{
    m_line = line;
    m_product = product;
    showLine();
}

void CartTile::showLine()
{
    setAccessibleName(m_product.name);
    m_picture->display(m_product, m_line.qty);
    m_name->setText(m_product.name.toUpper());
    const QStringList options = modifierLines(m_line, m_provider.saleItems());
    showOptions(options);
    showNote(options.isEmpty() ? m_product.getNoteOrSubtitle() : QString());
    const double price = lineTotalPrice(m_line, m_provider.saleItems());
    const QColor ink = priceInk();
    m_price->setSpans({{.text = utils::formatter.format(price),
                        .color = ink,
                        .fontSize = 16 * m_scale,
                        .fontWeight = QFont::Bold},
                       {.text = u"₮"_s,
                        .color = ink,
                        .fontSize = 11 * m_scale,
                        .fontWeight = QFont::Medium}});
    // The button exists only if buildPriceColumn found pickup possible. Restyling on each refresh
    // makes its tick follow the product's toTake.
    if (m_pickup) {
        m_pickup->restyle(pickupLook());
    }
    const bool packaged = m_product.toTake && m_product.isPackaged();
    // The row is built the first time it is needed and later only shown or hidden. The cast holds
    // because the constructor installs a QVBoxLayout on the tile.
    if (packaged && !m_packageRow) {
        static_cast<QVBoxLayout *>(layout())->addWidget(buildPackageRow());
    }
    if (m_packageRow) {
        m_packageRow->setVisible(packaged);
    }
    if (packaged) {
        // The package price is shown next to the count, not multiplied by it: a count of 3 and a
        // price of 500 read 3×500₮.
        const double packagePrice = m_provider.getPackagePrice(m_product.packageId.value_or(QString()));
        m_packageText->setSpans(
            {{.text = u"Сав: "_s, .fontWeight = QFont::Medium},
             {.text = QString::number(m_product.totalPackage(m_provider.saleItems())) + u"×"_s,
              .color = cartTileOrange},
             {.text = utils::formatter.format(packagePrice), .color = ink},
             {.text = u"₮"_s, .color = ink, .fontSize = 11, .fontWeight = QFont::Medium}});
    }
}

// One text per option line, reusing the texts there are.
void CartTile::showOptions(const QStringList &options)
{
    const MyTextOptions optionStyle{.fontSize = 12 * m_scale, .maxLines = 2};
    while (m_options.size() < options.size()) {
        auto *text = new MyText(QString(), optionStyle);
        // Inserting at the index after the last option keeps options above the note, which
        // showNote appends to the same column and which may already be there.
        m_optionColumn->insertWidget(static_cast<int>(m_options.size()), text);
        m_options.append(text);
    }
    while (m_options.size() > options.size()) {
        // Deleting a widget also takes it out of its layout, so the list and the column stay in
        // step.
        delete m_options.takeLast();
    }
    for (qsizetype i = 0; i < options.size(); ++i) {
        m_options.at(i)->setText(options.at(i));
    }
}

// Collects the options of a line: the items that have a parent id and share its set id. The line
// itself stays out as long as it has no parent id.
QList<MemberSaleItem> CartTile::modifiers(const MemberSaleItem &line,
                                          const QList<MemberSaleItem> &cart)
{
    QList<MemberSaleItem> found;
    // Without this guard a line with no set id would match every child item that has none either,
    // since sameText treats missing and empty alike.
    if (line.setId.value_or(QString()).isEmpty()) {
        return found;
    }
    for (const MemberSaleItem &item : cart) {
        if (item.parentId && sameText(item.setId, line.setId)) {
            found.append(item);
        }
    }
    return found;
}

// Turns the options into display lines. Top-level options with the same name and the same children
// merge into one line with a summed quantity, and the children follow it as indented lines.
QStringList CartTile::modifierLines(const MemberSaleItem &line, const QList<MemberSaleItem> &cart)
{
    const QList<MemberSaleItem> options = modifiers(line, cart);
    const auto childrenOf = [&options](const MemberSaleItem &option) {
        QList<MemberSaleItem> children;
        // An empty id cannot identify a parent; comparing it would adopt items whose parent id is
        // present but empty.
        if (option.id.isEmpty()) {
            return children;
        }
        for (const MemberSaleItem &item : options) {
            if (item.parentId == option.id) {
                children.append(item);
            }
        }
        return children;
    };
    // An option is nested when its parent is another option of this set. One whose parent is the
    // cart line itself counts as top-level, because that line is not in the list.
    const auto isNested = [&options](const MemberSaleItem &option) {
        return std::any_of(options.begin(), options.end(), [&option](const MemberSaleItem &m) {
            return !m.id.isEmpty() && m.id == option.parentId.value_or(QString());
        });
    };
    // QHash keeps no order, so the keys are listed separately in order of first appearance, which
    // becomes the order of the lines.
    QStringList keys;
    QHash<QString, QList<MemberSaleItem>> groups;
    for (const MemberSaleItem &option : options) {
        if (isNested(option)) {
            continue;
        }
        QString key = option.itemName;
        const QList<MemberSaleItem> children = childrenOf(option);
        if (!children.isEmpty()) {
            QStringList names;
            for (const MemberSaleItem &child : children) {
                names.append(child.itemName);
            }
            // The children's names belong to the key, so Milk with Oat and Milk with Soy stay
            // apart. Their order counts too: "Oat,Soy" and "Soy,Oat" are different keys.
            key += u"::"_s + names.join(u',');
        }
        // The check has to come before groups[key], which inserts the key by itself.
        if (!groups.contains(key)) {
            keys.append(key);
        }
        groups[key].append(option);
    }
    QStringList lines;
    for (const QString &key : keys) {
        const QList<MemberSaleItem> &group = groups[key];
        // Safe to read, as a key is listed only when an option is about to join its group.
        const MemberSaleItem &first = group.first();
        double total = 0;
        for (const MemberSaleItem &option : group) {
            total += option.qty;
        }
        QString name = first.itemName;
        if (total > 1) {
            name += u" x"_s + utils::formatter.format(total);
        }
        // The price is that of one unit of the first option, not the group's total: two Milk
        // options of quantity 1 at 500 give "- Milk x2 (+500₮)". An option priced at 0 shows no
        // price.
        lines.append(first.discountedPrice > 0
                         ? u"- "_s + name + u" (+"_s
                               + utils::formatter.format(first.discountedPrice) + u"₮)"_s
                         : u"- "_s + name);
        for (const MemberSaleItem &child : childrenOf(first)) {
            lines.append(u"   · "_s + child.itemName);
        }
    }
    return lines;
}

QColor CartTile::priceInk() const
{
    // The brand colour where it reads on the page; the demo's light orange does not.
    return readableOn(Theme::colors().screenBackground, m_brand, Theme::colors().outline);
}

// Adds the line and all its options, nested ones included, each by its own quantity. Option
// quantities are not multiplied by the line's: 2 at 10000 with an option of 2 at 500 makes 21000.
double CartTile::lineTotalPrice(const MemberSaleItem &line, const QList<MemberSaleItem> &cart)
{
    double total = line.discountedPrice * line.qty;
    for (const MemberSaleItem &option : modifiers(line, cart)) {
        total += option.discountedPrice * option.qty;
    }
    return total;
}

QWidget *CartTile::buildDescription()
{
    auto *part = new QWidget;
    auto *row = new QHBoxLayout(part);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new MyIconButton({.icon = Icons::trash,
                                     .name = Lang::get(u"delete"_s),
                                     .iconColor = Theme::colors().outlineVariant,
                                     .iconSize = 20,
                                     .padding = QMargins(12, 12, 12, 12),
                                     .onTap = [this] { confirmRemoveAll(); },
                                     .borderRadius = 20 * m_scale}));
    m_picture = new Picture(m_scale, part);
    row->addWidget(m_picture);
    row->addSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    m_name = new MyText(QString(), {.fontWeight = QFont::Bold, .fontSize = 14 * m_scale});
    texts->addWidget(m_name);
    // Stays empty here; showOptions and showNote fill it. The stretch after it keeps the texts at
    // the top when the row is taller.
    m_optionColumn = new QVBoxLayout;
    m_optionColumn->setSpacing(0);
    texts->addLayout(m_optionColumn);
    texts->addStretch();
    row->addLayout(texts, 1);
    return part;
}

void CartTile::showNote(const QString &note)
{
    // The note widget is created only once there is something to show. After that an empty note
    // hides it, so the layout reserves no height for it.
    if (!m_note && note.isEmpty()) {
        return;
    }
    if (!m_note) {
        m_note = new MyText(QString(), {.fontSize = 12 * m_scale, .maxLines = 4});
        m_optionColumn->addWidget(m_note);
    }
    m_note->setText(note);
    m_note->setHidden(note.isEmpty());
}

// Used both to build the button and to restyle it, so the two cannot drift apart. Colour, border
// and tick all depend on toTake.
ButtonOptions CartTile::pickupLook() const
{
    const QColor color = m_product.toTake ? cartTileOrange : cartTileInk;
    return {.title = Lang::get(u"pickup"_s),
            .backgroundColor = QColor(255, 255, 255, 179),
            .fontColor = color,
            .fontSize = 11 * m_scale,
            .leadingIcon = m_product.toTake ? Icons::tickSquare : Icons::emptySquare,
            .leadingIconColor = color,
            .leadingIconSize = 12 * m_scale,
            .borderColor = color,
            .borderWidth = 0.6 * m_scale,
            .borderStyle = BorderStyle::solid};
}

QWidget *CartTile::buildPriceColumn()
{
    auto *part = new QWidget;
    auto *column = new QVBoxLayout(part);
    // The ₮'s ink runs past its advance: a gap keeps it off the controls' box.
    column->setContentsMargins(0, 0, qRound(8 * m_scale), 0);
    column->setSpacing(8);
    // This stretch and the one at the end centre the price and button vertically.
    column->addStretch();
    m_price = new MyText(QString(), {.textAlign = Qt::AlignRight});
    m_price->setObjectName(u"cartTilePrice"_s);
    column->addWidget(m_price);
    const OrderType type = Utils::orderType();
    if ((type == OrderType::restaurant || type == OrderType::vip) && Branch::current().isPickup) {
        // The tap only tells the provider; the button's look changes when showLine runs again with
        // the changed product.
        m_pickup = new Button([this] { m_provider.changeToTake(m_product.id); }, pickupLook());
        column->addWidget(m_pickup, 0, Qt::AlignRight);
    }
    column->addStretch();
    return part;
}

QWidget *CartTile::buildControls()
{
    auto *box = new QWidget;
    box->setObjectName(u"cartTileControls"_s);
    QColor fill = Theme::colors().outline;
    fill.setAlphaF(0.85F);
    // HexArgb writes the alpha into the colour text; the plain name would drop it and make the box
    // opaque. The object name selector keeps the style off the buttons inside.
    box->setStyleSheet(u"#cartTileControls { background: %1; border-radius: 4px; }"_s.arg(
        fill.name(QColor::HexArgb)));
    const bool kiosk = Utils::appMode() == AppMode::kiosk;
    // Both branches are cast because the two layout classes are different pointer types and the
    // conditional needs a common one.
    QBoxLayout *layout = kiosk ? static_cast<QBoxLayout *>(new QHBoxLayout(box))
                               : static_cast<QBoxLayout *>(new QVBoxLayout(box));
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(1);
    // On the kiosk, scale 1.1 gives an icon of 33, and the padding below becomes 6 a side, 45 in
    // all. At 1.4 the icon is 42 and the minimum padding of 4 makes 50.
    const double stepIcon = (kiosk ? 30 : 24) * m_scale;
    // The signs in the page's colour on the box of the outline's: white on teal in the light
    // theme, teal on white in the dark one.
    const QColor sign = Theme::colors().background;
    // A finger's width for the kiosk's steps.
    const int stepPadding = kiosk ? std::max(4, qCeil((44 - stepIcon) / 2)) : 4;
    // Only a line with a set id gets the pencil, since that id tells the option selector which set
    // to edit.
    if (m_configured) {
        const int around = qRound((kiosk ? 5 : 2) * m_scale);
        auto *edit = new MyIconButton(
            {.icon = Icons::pencil,
             .name = Lang::get(u"edit"_s),
             .iconColor = sign,
             .iconSize = 20 * m_scale,
             .padding = QMargins(around, around, around, around),
             .onTap = [this] {
                 detached(openProductOptionSelector(m_provider, m_product, {.editingSetId = m_line.setId}),
                          &m_provider);
             }});
        edit->setObjectName(u"btn-cart-edit"_s);
        layout->addWidget(edit);
    }
    auto *minus = new MyIconButton({.icon = Icons::minus,
                                    .name = Lang::get(u"cart_one_less"_s),
                                    .iconColor = sign,
                                    .iconSize = stepIcon,
                                    .padding = QMargins(stepPadding, 4, stepPadding, 4),
                                    .onTap = [this] { decreaseOrConfirmRemove(); }});
    auto *plus = new MyIconButton(
        {.icon = Icons::plus,
         .name = Lang::get(u"cart_one_more"_s),
         .iconColor = sign,
         .iconSize = stepIcon,
         .padding = QMargins(stepPadding, 4, stepPadding, 4),
         .onTap = [this] {
             // Passes the new total rather than a step: a line of 2 sends 3.
             m_provider.addMemberSaleItemQty(m_product, m_line.setId, m_line.qty + 1);
         }});
    // The kiosk's row reads minus, plus from the left; elsewhere the column has plus on top.
    layout->addWidget(kiosk ? minus : plus);
    layout->addWidget(kiosk ? plus : minus);
    return box;
}

// Creates m_packageRow and m_packageText, so showLine fills the text only afterwards. The outer
// widget holds the 4 pixel gap above the tinted band, and hiding it removes gap and band together.
// The caller has to add the result to a layout, which gives it a parent.
QWidget *CartTile::buildPackageRow()
{
    auto *band = new QWidget;
    band->setObjectName(u"cartTilePackages"_s);
    band->setStyleSheet(u"#cartTilePackages { background: rgba(179, 179, 179, 13); }"_s);
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(0, 4, 0, 4);
    row->addStretch();
    m_packageText = new MyText(QString(), {.textAlign = Qt::AlignRight});
    row->addWidget(m_packageText);
    m_packageRow = new QWidget;
    auto *column = new QVBoxLayout(m_packageRow);
    column->setContentsMargins(0, 4, 0, 0);
    column->addWidget(band);
    return m_packageRow;
}

void CartTile::decreaseOrConfirmRemove()
{
    // Copies, because the answer may come after setLine has replaced the members or the tile is
    // gone.
    const Product product = m_product;
    const std::optional<QString> setId = m_line.setId;
    // A quantity above 1 drops without a question; at 1 or less the step would empty the line, so
    // the user is asked.
    if (m_line.qty > 1) {
        m_provider.removeMemberSaleItem(product, setId);
        return;
    }
    askToRemove([product, setId](DataProvider &provider) {
        provider.removeMemberSaleItem(product, setId);
    });
}

// Asks whatever the quantity, since the whole line goes at once.
void CartTile::confirmRemoveAll()
{
    const Product product = m_product;
    const std::optional<QString> setId = m_line.setId;
    askToRemove([product, setId](DataProvider &provider) {
        provider.removeAllMemberSaleItem(product, setId);
    });
}

void CartTile::askToRemove(std::function<void(DataProvider &)> remove)
{
    // The answer goes to the cart even when the tile went meanwhile.
    DataProvider *provider = &m_provider;
    // The callback holds the provider's pointer and the removal, not this, so it touches no member
    // of the tile. Any reply other than "yes" leaves the cart as it is.
    detached(showYesNoDialog({.title = m_product.name,
                              .note = Lang::get(u"remove_product_from_order"_s),
                              .yesBtnTitle = Lang::get(u"remove"_s),
                              .yesBtnTitleColor = m_brand}),
             provider, [provider, remove = std::move(remove)](const QString &reply) {
                 if (reply == u"yes"_s) {
                     remove(*provider);
                 }
             });
}

/*
 * Builds four captioned cards in one column and keeps them in step with the session. showSale
 * hands the session's rows to three row models, and makeRow turns each row into a tile. The map
 * and the send button are made by showSale when the session first calls for them; later the map is
 * only hidden, while the button is deleted. Taps leave as signals, so nothing here changes the
 * sale. After a language change retranslate renews the captions and showSale the rows, so both
 * calls are needed.
 */
#include "widgets/manager/sales/saleDetailCards.h"

#include "components/buttons/dialogButton.h"
#include "components/buttons/myIconButton.h"
#include "components/icons/icons.h"
#include "components/lists/followRows.h"
#include "components/lists/saleDetailRowsModel.h"
#include "components/map/mapPreview.h"
#include "components/map/mapView.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/defaultTileGrouped.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/myText.h"
#include "core/metrics.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "widgets/manager/sales/saleDetailSession.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int cardsInset = 16;

// A captioned card whose rows stand in the column it answers.
DefaultTileGrouped *card(const QString &titleKey, QVBoxLayout *&column, QWidget *action = nullptr)
{
    auto *body = new QWidget;
    column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *grouped = new DefaultTileGrouped({.title = Lang::get(titleKey), .action = action, .children = {body}});
    // The title key doubles as the object name, so that retitle can look the caption up again in a
    // new language.
    grouped->setObjectName(titleKey);
    return grouped;
}

// Reads the key back from the object name, so it works only for cards made by card() and not
// renamed since.
void retitle(DefaultTileGrouped *card)
{
    if (card->caption()) {
        card->caption()->setText(Lang::get(card->objectName()).toUpper());
    }
}

}  // namespace

SaleDetailCards::SaleDetailCards(SaleDetailSession &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    auto *cards = new QVBoxLayout(this);
    cards->setContentsMargins(cardsInset, 0, cardsInset, 0);
    cards->setSpacing(16);

    m_info = new SaleDetailRowsModel(this);
    m_paymentRows = new SaleDetailRowsModel(this);
    m_receiptRows = new SaleDetailRowsModel(this);
    QVBoxLayout *infoColumn = nullptr;
    m_facts = card(u"order_info"_s, infoColumn);
    cards->addWidget(m_facts);
    m_mapCard = card(u"delivery_location"_s, m_mapColumn);
    // Hidden and empty at first: showSale fills the column once a sale has a point.
    m_mapCard->hide();
    cards->addWidget(m_mapCard);
    QVBoxLayout *paymentColumn = nullptr;
    m_payments = card(u"payments"_s, paymentColumn);
    cards->addWidget(m_payments);
    // The slot stays in the receipts card as its action, so the button inside can come and go
    // without the card being rebuilt.
    m_sendSlot = new QWidget;
    auto *sendRow = new QHBoxLayout(m_sendSlot);
    sendRow->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout *receiptColumn = nullptr;
    m_receipts = card(u"ebarimt_info"_s, receiptColumn, m_sendSlot);
    cards->addWidget(m_receipts);

    for (const auto &[model, column] : {std::pair{m_info, infoColumn}, std::pair{m_paymentRows, paymentColumn},
                                        std::pair{m_receiptRows, receiptColumn}}) {
        // The callback keeps its own copy of the model pointer, because it is called after the
        // loop variable is gone.
        m_rows.append(lists::followRowsInColumn(model, column, this,
                                                [this, model = model](int row) { return makeRow(*model, row); }));
    }
}

// isHidden tells whether the card itself was hidden, not whether the window is on screen, so the
// answer also holds before the first show.
MapPreview *SaleDetailCards::mapPreview() const
{
    return m_mapCard->isHidden() ? nullptr : m_map;
}

void SaleDetailCards::showSale()
{
    const MemberSale &sale = m_session.sale();
    m_info->assign(m_session.infoRows());
    m_paymentRows->assign(m_session.paymentRows());
    m_receiptRows->assign(m_session.receiptRows());

    const bool showsMap = saleDetail::showsMap(sale);
    if (showsMap) {
        // showsMap has checked that both coordinates are set, which is what allows the
        // dereference.
        const GeoPoint point{*sale.latitude, *sale.longitude};
        // The shortest text that reads back as the same double: 47.9 gives "47.9", not a long tail
        // of digits.
        const QString latitude = QString::number(*sale.latitude, 'g', QLocale::FloatingPointShortest);
        const QString longitude = QString::number(*sale.longitude, 'g', QLocale::FloatingPointShortest);
        if (!m_map) {
            m_map = new MapPreview(point, latitude, longitude, mapHeight());
            m_mapColumn->addWidget(m_map);
        } else {
            m_map->setPoint(point, latitude, longitude);
        }
    }
    m_mapCard->setVisible(showsMap);

    // The button exists just while the session sends receipts. Testing m_send as well keeps
    // repeated calls from adding a second one.
    if (m_session.sendsReceipt() && !m_send) {
        auto *action = new MyIconButton({.icon = Icons::mail,
                                         .name = Lang::get(u"share"_s),
                                         .iconSize = 20,
                                         .padding = QMargins(8, 4, 8, 4),
                                         .onTap = [this] { Q_EMIT sendTapped(); }});
        action->setObjectName(u"receiptSend"_s);
        m_sendSlot->layout()->addWidget(action);
        m_send = action;
    } else if (!m_session.sendsReceipt() && m_send) {
        delete m_send;
        // retranslate and the next showSale test this pointer, so it must not outlive the button.
        m_send = nullptr;
    }
}

void SaleDetailCards::retranslate()
{
    for (DefaultTileGrouped *grouped : {m_facts, m_mapCard, m_payments, m_receipts}) {
        retitle(grouped);
    }
    if (m_send) {
        m_send->setAccessibleName(Lang::get(u"share"_s));
    }
}

// The map's height follows the window's: a new size moves it alone.
void SaleDetailCards::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_map) {
        m_map->setMapHeight(mapHeight());
    }
}

// A quarter of the window's height, but at least 160: a window 1000 high gives 250, one 600 high
// gives 160 because 150 is under the floor.
int SaleDetailCards::mapHeight() const
{
    return int(std::max(160.0, (window() ? window()->height() : 800) / 4.0));
}

QWidget *SaleDetailCards::makeRow(const SaleDetailRowsModel &model, int row)
{
    const SaleDetailRow &record = model.record(row);
    QWidget *trailing = nullptr;
    // Here the value is the caption of the button, not an amount.
    if (record.takeAgain) {
        auto *again = new DialogButton([this] { Q_EMIT takeAgainTapped(); }, record.value,
                                       {.backgroundColor = Theme::colors().error, .fontColor = Qt::white, .fontSize = 13});
        again->setObjectName(u"receiptTakeAgain"_s);
        trailing = again;
    } else {
        trailing = new TileTrailingText(record.value, std::nullopt, record.valueLines);
    }
    const QString id = record.id;
    // The session prefixes the ids of payments and receipts; the ids of order facts are bare title
    // keys such as "number".
    const bool facts = !id.startsWith(u"payment-"_s) && !id.startsWith(u"receipt-"_s);
    // The rows of one card: its outer corners rounded, a divider under all but the last.
    const int count = record.first && record.last ? 1 : 3;
    // A card of two or more rows counts as three, whatever its length: the first row takes 0, the
    // last 2 and those between 1. A lone row is 0 of 1.
    const int index = record.first ? 0 : (record.last ? 2 : 1);
    DefaultTileOptions options{.title = record.title,
                               .subTitle = record.subTitle,
                               .trailing = trailing,
                               .trailingWidth = qreal(trailing->sizeHint().width()),
                               .borderRadius = utils::listBorderRadius(count, index),
                               .padding = facts ? QMargins(0, 12, 0, 12) : QMargins(0, 10, 0, 10),
                               .showDivider = !record.last,
                               .context = this};
    if (!record.icon.isNull()) {
        options.leadingType = LeadingType::icon;
        options.icon = record.icon;
    }
    if (record.tappable) {
        if (id.startsWith(u"payment-"_s)) {
            // "payment-2" gives 2, the payment's place in the sale's list, as paymentRows numbered
            // it.
            const int payment = id.sliced(qsizetype(u"payment-"_s.size())).toInt();
            options.onTap = [this, payment] { Q_EMIT paymentTapped(payment); };
        } else {
            // The session makes no order fact tappable, so what is left here is a receipt.
            options.onTap = [this] { Q_EMIT receiptTapped(); };
        }
    }
    if (record.pressable) {
        options.onLongPress = [this] { Q_EMIT numberPressedLong(); };
    }
    auto *tile = new DefaultTile(options);
    // The "number" row is found as "info-number"; payment and receipt ids already carry a prefix.
    tile->setObjectName(facts ? u"info-"_s + id : id);
    return tile;
}

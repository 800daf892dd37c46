#pragma once
// The cards above a sale's lines: the order's facts, the delivery point on a map, the payments
// and the fiscal receipts. Each card's rows follow a keyed model of the session's rows, so a
// reload, a new language or a new width redraws only the rows that changed; the map is made the
// first time a sale has a point and only moved after that.

#include "components/tiles/defaultTileGrouped.h"

#include <QList>
#include <QModelIndex>
#include <QWidget>

#include <memory>

class MapPreview;
class QVBoxLayout;
class SaleDetailRowsModel;
class SaleDetailSession;

class SaleDetailCards : public QWidget {
    Q_OBJECT
public:
    explicit SaleDetailCards(SaleDetailSession &session, QWidget *parent = nullptr);

    // The map while it shows, else null.
    MapPreview *mapPreview() const;
    QWidget *factsCard() const { return m_facts; }
    QWidget *paymentsCard() const { return m_payments; }
    SaleDetailRowsModel *infoRows() const { return m_info; }
    SaleDetailRowsModel *paymentRows() const { return m_paymentRows; }
    SaleDetailRowsModel *receiptRows() const { return m_receiptRows; }

    // The sale's rows, map and send action as the session has them now.
    void showSale();
    // The captions in the current language (the rows come with showSale).
    void retranslate();

Q_SIGNALS:
    void numberPressedLong();
    void paymentTapped(int index);
    void receiptTapped();
    void takeAgainTapped();
    void sendTapped();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *makeRow(const SaleDetailRowsModel &model, int row);
    int mapHeight() const;

    SaleDetailSession &m_session;
    SaleDetailRowsModel *m_info = nullptr;
    SaleDetailRowsModel *m_paymentRows = nullptr;
    SaleDetailRowsModel *m_receiptRows = nullptr;
    DefaultTileGrouped *m_facts = nullptr;
    DefaultTileGrouped *m_mapCard = nullptr;
    QVBoxLayout *m_mapColumn = nullptr;
    MapPreview *m_map = nullptr;
    DefaultTileGrouped *m_payments = nullptr;
    DefaultTileGrouped *m_receipts = nullptr;
    QWidget *m_sendSlot = nullptr;
    QWidget *m_send = nullptr;
    QList<std::shared_ptr<const QList<QWidget *>>> m_rows;
};

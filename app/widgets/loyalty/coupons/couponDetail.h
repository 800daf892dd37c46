#pragma once
// The cards of one gift-card group: a search by promo code, a status filter, and a bulk status
// change of the selected cards. A long press selects a card and starts selection mode, which
// lasts while a card shown under the search and the filter is selected; expired cards (status
// 3) are never selected, a notice answers every try. The cards are a keyed list model drawn by
// a painted card, so a keystroke moves only the rows it hides or shows.

#include "components/lists/cardDelegate.h"
#include "components/lists/keyedListModel.h"
#include "components/screen.h"
#include "models/giftcard.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

class MyIconButton;
class MyText;
class NextButton;
class PageAppBar;
class PullToRefresh;
class ScreenState;
class SearchAppBar;
class StockCardList;

class GiftcardsModel : public KeyedListModel<Giftcard> {
    Q_OBJECT
public:
    // Qt::DisplayRole is the promo code.
    enum Role { StatusRole = Qt::UserRole + 1, AmountRole, SelectedRole };
    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;

protected:
    QString idOf(const Giftcard &card) const override { return card.id; }
    QVariant value(const Giftcard &card, int role) const override;
};

// One card: a check box in selection mode, "promo_code: CODE", the status in its colour, the
// amount and the group's validity; grey while selected, on the page's colour otherwise.
class GiftcardCard : public CardDelegate {
    Q_OBJECT
public:
    static constexpr int height = 72;
    explicit GiftcardCard(QString validity) : CardDelegate(QSize(1, height)), m_validity(std::move(validity)) {}

    void setSelecting(bool selecting) { m_selecting = selecting; }

protected:
    void paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const override;

private:
    QString m_validity;
    bool m_selecting = false;
};

class CouponDetail : public QWidget {
    Q_OBJECT
public:
    // The status filter's value while nothing is filtered.
    static constexpr int noFilter = 10;

    explicit CouponDetail(GiftCardGroup group, QWidget *parent = nullptr);

    const GiftCardGroup &group() const { return m_group; }
    // All cards as last loaded, with their selection.
    const QList<Giftcard> &cards() const { return m_cards; }
    // The cards shown under the filter and the search, in order.
    QList<Giftcard> filteredCards() const;
    // A shown card is selected: selection mode.
    bool isSelect() const;
    // A shown card can still be selected.
    bool isAllselect() const;
    int statusFilter() const { return m_statusFilter; }
    bool isLoaded() const { return m_loaded; }

    PageAppBar *appBar() const { return m_bar; }
    PullToRefresh *pull() const { return m_pull; }
    SearchAppBar *searchBar() const { return m_search; }
    MyText *countText() const { return m_count; }
    MyIconButton *selectAllButton() const { return m_selectAll; }
    MyText *selectAllText() const { return m_selectAllText; }
    NextButton *changeButton() const { return m_change; }
    MyIconButton *filterAction() const { return m_filter; }
    GiftcardsModel *model() const { return m_model; }
    StockCardList *list() const { return m_list; }

    // What a tap and a long press on the card with that id do.
    void tapCard(const QString &id);
    void longPressCard(const QString &id);
    void toggleAll();
    void showExpiredSnackBar();
    // The page bar's filter and the status change button.
    QCoro::Task<void> chooseFilter();
    QCoro::Task<void> changeStatus();

private:
    QCoro::Task<void> refresh();
    void searchControllerListener(const QString &text);
    void select(int index, bool selected);
    // `narrowing`: the cards shown now are the only ones that can stay (a longer search).
    void showCards(bool narrowing = false);
    void showMode();
    bool matches(const Giftcard &card) const;
    bool isShown(qsizetype index) const { return m_shown.at(index); }

    GiftCardGroup m_group;
    QList<Giftcard> m_cards;
    QHash<QString, int> m_index;  // card id → position in m_cards
    QList<bool> m_shown;  // per card of m_cards: shown under the filter and the search
    QString m_searchText;
    int m_statusFilter = noFilter;
    bool m_narrowed = false;  // the cards shown are those of the filter's status
    bool m_loaded = false;
    PageAppBar *m_bar = nullptr;
    MyIconButton *m_filter = nullptr;
    PullToRefresh *m_pull = nullptr;
    ScreenState *m_state = nullptr;
    SearchAppBar *m_search = nullptr;
    MyText *m_count = nullptr;
    QWidget *m_selectAllRow = nullptr;
    MyIconButton *m_selectAll = nullptr;
    MyText *m_selectAllText = nullptr;
    GiftcardsModel *m_model = nullptr;
    GiftcardCard *m_cardsDelegate = nullptr;
    StockCardList *m_list = nullptr;
    NextButton *m_change = nullptr;
    screen::RequestSlot m_requests{this};
};

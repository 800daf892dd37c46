/*
 * Shows the cards of one gift-card group, narrows them by search text and status, and changes the
 * status of selected cards. m_cards holds the loaded cards with their selection, m_index leads
 * from a card's id to its position there, and the model holds just the cards that are shown.
 * Loads, searches and filter choices meet in showCards, which refills the model and then calls
 * showMode; taps change the selection and call showMode directly. Selection mode is not stored: it
 * lasts as long as a shown card is selected. A status change ends in a reload.
 */
#include "widgets/loyalty/coupons/couponDetail.h"

#include "components/appBars/pageAppBar.h"
#include "components/appBars/searchAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/icons/icons.h"
#include "components/lists/stockLists.h"
#include "components/screenState.h"
#include "components/snackBar/snackBar.h"
#include "components/textfields/myTextField.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/fonts.h"
#include "core/myTextFormats.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "widgets/loyalty/coupons/couponChooseStatus.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal cardSide = 16;
constexpr qreal checkSize = 24;
constexpr qreal amountWidth = 150;
const QColor selectedFill(0x9E, 0x9E, 0x9E, 77);  // grey at 30 %
// A difference of exactly 64 rows still goes row by row; 65 starts the list again.
constexpr qsizetype bulkChange = 64;  // rows hidden or shown at once past which the list starts again

}  // namespace

QHash<int, QByteArray> GiftcardsModel::roleNames() const
{
    return {{Qt::DisplayRole, "promoCode"},
            {StatusRole, "status"},
            {AmountRole, "amount"},
            {SelectedRole, "isSelected"}};
}

QVariant GiftcardsModel::value(const Giftcard &card, int role) const
{
    switch (role) {
    case Qt::DisplayRole: return card.promoCode;
    // Reads out code, status and amount as one phrase, because the card is painted and has no
    // child labels for a screen reader.
    case Qt::AccessibleTextRole:
        return Lang::get(u"promo_code"_s) + u": "_s + card.promoCode + u", "_s
               + Lang::get(coupons::statusKey(card.status)) + u", "_s
               + ExtendedDouble::toMoneyWithCurrency(card.amount);
    case StatusRole: return card.status;
    case AmountRole: return card.amount;
    case SelectedRole: return card.isSelected;
    default: return {};
    }
}

// Everything is drawn from the model's roles, apart from the validity, which is the same for the
// whole group and was given to the delegate once.
void GiftcardCard::paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const
{
    const bool selected = index.data(GiftcardsModel::SelectedRole).toBool();
    // Unselected cards stand on the page's own colour.
    if (selected) {
        painter.fillRect(card, selectedFill);
    }
    // The left edge moves as parts are placed: in selection mode the text starts at 16 + 24 + 12 =
    // 52 from the card's edge, otherwise at 16.
    qreal left = card.left() + cardSide;
    if (m_selecting) {
        const QRectF box(left, card.center().y() - checkSize / 2, checkSize, checkSize);
        Icons::paint(painter, box, selected ? Icons::tickSquare : Icons::emptySquare, checkSize, kitColors::accent);
        left = box.right() + 12;
    }
    // The amount sits at the top and the validity at the bottom of the same box, 150 wide and 8 in
    // from the card's top and bottom.
    const QRectF trailing(card.right() - cardSide - amountWidth, card.top() + 8, amountWidth, card.height() - 16);
    painter.setPen(Theme::colors().outline);
    paintLine(painter, trailing, Qt::AlignRight | Qt::AlignTop,
              ExtendedDouble::toMoneyWithCurrency(index.data(GiftcardsModel::AmountRole).toDouble()),
              appFont(15, QFont::Bold));
    painter.setPen(Theme::colors().onSurfaceVariant);
    paintLine(painter, trailing, Qt::AlignRight | Qt::AlignBottom, m_validity, appFont(11));

    // The text gets what is left between the moving left edge and the amount box, less a gap of 8,
    // so it narrows when the check box appears.
    const QRectF text(left, card.top() + 8, trailing.left() - left - 8, card.height() - 16);
    painter.setPen(Theme::colors().outline);
    // The words before the code are the same on every card: laid out once, only the code is new
    // on a card not drawn before.
    const QFont titleFont = appFont(16, QFont::Medium);
    const qreal words = paintLine(painter, text, Qt::AlignLeft | Qt::AlignTop, Lang::get(u"promo_code"_s) + u':',
                                  titleFont);
    // The code starts after the measured words plus one space in the same font; the space is
    // measured because it is not part of the drawn words.
    const qreal codeLeft = words + QFontMetricsF(titleFont).horizontalAdvance(u' ');
    paintLine(painter, text.adjusted(codeLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, index.data().toString(),
              titleFont);
    // A throwaway card carrying just the status, made to ask statusColor for the colour that
    // belongs to it.
    Giftcard shown;
    shown.status = index.data(GiftcardsModel::StatusRole).toInt();
    painter.setPen(shown.statusColor());
    paintLine(painter, text, Qt::AlignLeft | Qt::AlignBottom, Lang::get(coupons::statusKey(shown.status)), appFont(14));
    painter.setPen(QPen(Theme::colors().outlineVariant, 0.5));
    painter.drawLine(QPointF(card.left() + cardSide, card.bottom() - 0.5), QPointF(card.right(), card.bottom() - 0.5));
}

CouponDetail::CouponDetail(GiftCardGroup group, QWidget *parent) : QWidget(parent), m_group(std::move(group))
{
    setObjectName(u"couponDetail"_s);
    setAutoFillBackground(true);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // The filter and the status button open the same chooser, but this one offers the clear icon
    // and the other does not.
    m_filter = new MyIconButton({.icon = Icons::filter, .onTap = [this] { detached(chooseFilter(), this); }});
    m_filter->setObjectName(u"statusFilter"_s);
    m_bar = new PageAppBar({.actions = {m_filter}});
    page->addWidget(m_bar);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(4);
    m_search = new SearchAppBar({.onClear = [this] {
                                     m_search->field()->clear();
                                     m_search->field()->setFocus();
                                 },
                                 .elevation = 0,
                                 .showBackButton = false});
    m_search->setObjectName(u"cardSearch"_s);
    // Clearing the field through the search bar also arrives here as a text change, so onClear has
    // no need to refresh the list itself.
    connect(m_search->field(), &QLineEdit::textChanged, this, &CouponDetail::searchControllerListener);
    column->addWidget(m_search);
    m_count = new MyText(QString(), {.fontSize = 14, .textAlign = Qt::AlignHCenter, .maxLines = 1});
    m_count->setObjectName(u"cardCount"_s);
    column->addWidget(m_count);

    m_selectAllRow = new QWidget;
    auto *selectAll = new QHBoxLayout(m_selectAllRow);
    selectAll->setContentsMargins(4, 0, 16, 0);
    selectAll->setSpacing(0);
    // In the theme's text colour: the accent orange is too faint on the light page.
    m_selectAll = new MyIconButton({.icon = Icons::emptySquare,
                                    .padding = QMargins(12, 8, 12, 8),
                                    .onTap = [this] { toggleAll(); }});
    m_selectAll->setObjectName(u"selectAll"_s);
    m_selectAllText = new MyText(QString(), {.fontSize = 14, .maxLines = 1});
    selectAll->addWidget(m_selectAll);
    selectAll->addWidget(m_selectAllText, 1);
    m_selectAllRow->hide();
    column->addWidget(m_selectAllRow);

    m_model = new GiftcardsModel(this);
    // The validity is built once here, since it comes from the group and is equal on each of its
    // cards.
    m_cardsDelegate = new GiftcardCard(ExtendedDateTime::toyyyyMMdd(m_group.date) + u" - "_s
                                       + ExtendedDateTime::toyyyyMMdd(m_group.endDate));
    m_list = new StockCardList(m_cardsDelegate);
    m_list->setObjectName(u"cards"_s);
    m_list->setModel(m_model);
    // One card under the other, all one height: the list lays out thousands of cards as one
    // column without asking each card its size.
    m_list->setViewMode(QListView::ListMode);
    m_list->setUniformItemSizes(true);
    // The row is turned into a card id at once: with a filter on, model row 0 may be position 7 in
    // m_cards, so a row number means nothing to tapCard.
    connect(m_cardsDelegate, &CardDelegate::tapped, this,
            [this](const QModelIndex &card, int) { tapCard(m_model->record(card.row()).id); });
    connect(m_cardsDelegate, &CardDelegate::longPressed, this,
            [this](const QModelIndex &card) { longPressCard(m_model->record(card.row()).id); });
    column->addWidget(m_list, 1);

    m_pull = new PullToRefresh([this] { return refresh(); }, this);
    // The state widget's callback goes through the pull widget too, so a retry takes the same path
    // as a pull.
    m_state = new ScreenState(content, [this] { m_pull->refresh(); });
    m_pull->setWidget(m_state);
    // The page fills its background once: the scroll area and the content it holds would paint
    // the same colour over it twice more in every frame.
    m_pull->viewport()->setAutoFillBackground(false);
    m_state->setAutoFillBackground(false);
    page->addWidget(m_pull, 1);

    m_change = new NextButton([this] { detached(changeStatus(), this); }, u"Төлөв солих"_s);
    m_change->setObjectName(u"changeStatus"_s);
    auto *foot = new QHBoxLayout;
    foot->setContentsMargins(16, 8, 16, 16);
    foot->addWidget(m_change);
    page->addLayout(foot);
    m_change->hide();

    m_state->showLoading();
    screen::translated(this, [this] {
        m_bar->setTitle(Lang::get(u"giftcard"_s));
        m_filter->setAccessibleName(Lang::get(u"status"_s));
        m_list->viewport()->update();
    });
    // Called before there are cards, to give the count line its zero and to settle the selection
    // controls.
    showCards();
    // The first load after the first frame.
    QTimer::singleShot(0, m_pull, &PullToRefresh::refresh);
}

QCoro::Task<void> CouponDetail::refresh()
{
    // Copied so that the load does not reach into the page while it runs.
    const QString groupId = m_group.id;
    const auto load = [groupId] { return Giftcard::request(groupId); };
    // The empty result also covers a page that has closed, which is why this step needs no
    // QPointer of its own.
    const std::optional<MyResult> result = co_await m_requests.run(load);
    if (!result) {
        co_return;  // closed, or a newer load took over
    }
    std::optional<QString> failure;
    if (result->status) {
        Parsed<QList<Giftcard>> read = dataToGiftCards(*result);
        if (read) {
            // A reload starts again: every card shown, none selected.
            m_cards = std::move(read).value();
            // Positions belong to the list just replaced, so the index is rebuilt with it; an old
            // entry would lead a tap to the wrong card.
            m_index.clear();
            for (int i = 0; i < m_cards.size(); ++i) {
                m_index.insert(m_cards.at(i).id, i);
            }
            // This drops the status filter, while the search text still applies through matches.
            m_narrowed = false;
        } else {
            failure = read.error().message();
        }
    } else {
        failure = result->messageWS();
    }
    // A failed reload keeps the cards it had.
    m_loaded = true;
    m_state->showContent();
    // Runs after a failure too: the old cards are shown again, or an empty list if the first load
    // failed.
    showCards();
    // The dialog is started apart from this coroutine, so the refresh ends without waiting for it
    // to be closed.
    if (failure) {
        detached(showInfoDialog(*failure), this);
    }
}

// A card has to pass both tests. m_narrowed decides whether the status counts at all, so the
// stored status number can be kept without being applied.
bool CouponDetail::matches(const Giftcard &card) const
{
    if (m_narrowed && card.status != m_statusFilter) {
        return false;
    }
    return m_searchText.isEmpty() || card.promoCode.contains(m_searchText, Qt::CaseInsensitive);
}

QList<Giftcard> CouponDetail::filteredCards() const
{
    QList<Giftcard> shown;
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        if (isShown(i)) {
            shown.append(m_cards.at(i));
        }
    }
    return shown;
}

// Selected cards hidden by the search or filter do not count. Hiding the last selected one ends
// selection mode, and showing it again brings the mode back.
bool CouponDetail::isSelect() const
{
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        if (m_cards.at(i).isSelected && isShown(i)) {
            return true;
        }
    }
    return false;
}

// True while a shown card can still be selected, so it asks for "select all" and not whether all
// are selected. Invalid cards are passed over, as they cannot be selected; counting them would
// keep the answer true for good.
bool CouponDetail::isAllselect() const
{
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        const Giftcard &card = m_cards.at(i);
        if (!card.isSelected && card.status != coupons::invalid && isShown(i)) {
            return true;
        }
    }
    return false;
}

// Going from "ab" to "abc" narrows, since a code with "abc" also has "ab". Going back to "ab", or
// on to "xyz", does not, and each card is looked at again.
void CouponDetail::searchControllerListener(const QString &text)
{
    if (text == m_searchText) {
        return;
    }
    // A code that contains the longer text contains the shorter one: typing on only looks again
    // at the cards still shown.
    const bool narrowing = text.contains(m_searchText, Qt::CaseInsensitive);
    m_searchText = text;
    showCards(narrowing);
}

// `narrowing` promises that no hidden card can come back, which holds only if the status filter
// has not changed either. Loads and filter choices therefore call this without it.
void CouponDetail::showCards(bool narrowing)
{
    // Keeps one entry for each card by position, so it has to follow the size of m_cards before
    // the loop reads or writes it.
    m_shown.resize(m_cards.size());
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        // Cards already hidden are skipped when narrowing; their entry stays as it is and saves
        // the text search.
        if (!narrowing || m_shown.at(i)) {
            m_shown[i] = matches(m_cards.at(i));
        }
    }
    // Taken after the loop, so that the model is filled from the new verdicts.
    QList<Giftcard> shown = filteredCards();
    // A keystroke over a big group hides or shows cards all over the list: row by row that is
    // hundreds of signals, each moving every row after it. Past a few dozen rows one new list
    // is cheaper and shows the same.
    const qsizetype moved = std::abs(shown.size() - qsizetype(m_model->rowCount()));
    // Going from 300 cards to 200 moves 100 rows and resets the model; from 300 to 240 it is 60,
    // and the rows are adjusted one by one.
    if (moved > bulkChange) {
        m_model->reset(std::move(shown));
    } else {
        m_model->assign(std::move(shown));
    }
    m_count->setText(u"нийт илэрц: "_s + QString::number(m_model->rowCount()));
    // A new set of shown cards can start or end selection mode, so the controls are settled again.
    showMode();
}

// Has to follow any change of the selection or of the shown cards, because the check boxes, the
// select-all row and the status button are derived here.
void CouponDetail::showMode()
{
    const bool selecting = isSelect();
    m_cardsDelegate->setSelecting(selecting);
    // Entering or leaving the mode shifts the text of every visible card, not just the one that
    // was touched, so the whole view is repainted.
    m_list->viewport()->update();
    m_selectAllRow->setVisible(selecting);
    m_change->setVisible(selecting);
    const bool all = isAllselect();
    // The icon shows the present state and the text beside it what a tap will do: an empty box
    // offers to select all, a ticked one to deselect.
    m_selectAll->setIcon(all ? Icons::emptySquare : Icons::tickSquare);
    m_selectAllText->setText(all ? u"Бүгдийг сонгох"_s : u"Бүгдийг цуцлах"_s);
    m_selectAll->setAccessibleName(m_selectAllText->text());
}

// `index` is a position in m_cards, not a model row, and has to be within range. The change goes
// to both m_cards and the model, which holds its own list; the callers run showMode afterwards.
void CouponDetail::select(int index, bool selected)
{
    Giftcard &card = m_cards[index];
    if (card.isSelected == selected) {
        return;
    }
    card.isSelected = selected;
    m_model->update({card});
}

void CouponDetail::tapCard(const QString &id)
{
    const int index = m_index.value(id, -1);
    // The id may have gone with a reload, in which case the lookup gives -1.
    if (index < 0 || !isSelect()) {
        return;  // outside selection mode a tap does nothing
    }
    if (m_cards.at(index).status == coupons::invalid) {
        showExpiredSnackBar();
        return;
    }
    // Deselecting the last shown card also ends selection mode, through the showMode that follows.
    select(index, !m_cards.at(index).isSelected);
    showMode();
}

// The way into selection mode. It sets the selection and does not flip it, so a long press on a
// selected card leaves it selected.
void CouponDetail::longPressCard(const QString &id)
{
    const int index = m_index.value(id, -1);
    if (index < 0) {
        return;
    }
    if (m_cards.at(index).status == coupons::invalid) {
        showExpiredSnackBar();
        return;
    }
    select(index, true);
    showMode();
}

// The direction is decided once before the loop. Asking isAllselect again on the way would change
// the answer as cards are selected.
void CouponDetail::toggleAll()
{
    // Cards hidden by the search keep their selection either way.
    const bool selectEvery = isAllselect();
    QList<Giftcard> changed;
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        if (!isShown(i)) {
            continue;
        }
        Giftcard &card = m_cards[i];
        // With valid cards A selected and B not, the first tap selects B and keeps A, and the next
        // one deselects both. An invalid card is not newly selected.
        const bool selected = selectEvery ? (card.isSelected || card.status != coupons::invalid) : false;
        if (card.isSelected != selected) {
            card.isSelected = selected;
            // Just the cards that changed are gathered, and the model hears of them in one update
            // after the loop.
            changed.append(card);
        }
    }
    m_model->update(changed);
    showMode();
}

void CouponDetail::showExpiredSnackBar()
{
    SnackBar::show(this, u"Хугацаа дууссан купоныг сэргээж болохгүйг анхаарна уу!"_s, std::chrono::seconds(4));
}

QCoro::Task<void> CouponDetail::chooseFilter()
{
    const QPointer<CouponDetail> self(this);
    // Marks the row of the last chosen filter in the sheet.
    const int current = m_statusFilter;
    const std::optional<coupons::StatusChoice> choice = co_await couponChooseStatus(current, true);
    // A dismissed sheet leaves the filter and the list as they were.
    if (!self || !choice) {
        co_return;
    }
    if (choice->clear) {
        // The number is reset along with the flag, so that the next sheet does not mark the filter
        // just cleared.
        m_statusFilter = noFilter;
        m_narrowed = false;
    } else {
        m_statusFilter = choice->status;
        m_narrowed = true;
    }
    showCards();
}

// Choice, confirmation and request follow one another, and giving up at any of them leaves the
// cards unchanged. The page is checked after each wait, since it may close meanwhile.
QCoro::Task<void> CouponDetail::changeStatus()
{
    const QPointer<CouponDetail> self(this);
    const int current = m_statusFilter;
    const std::optional<coupons::StatusChoice> choice = co_await couponChooseStatus(current, false);
    if (!self || !choice || choice->clear) {
        co_return;
    }
    const int status = choice->status;
    const YesNoDialogOptions question{
        .note = Lang::get(coupons::statusKey(status)) + u" төлөврүү шилжүүлэхдээ итгэлтэй байна уу?"_s};
    const QString answer = co_await showYesNoDialog(question);
    // Anything but an explicit "yes" stops here, a dismissed dialog included.
    if (!self || answer != u"yes") {
        co_return;
    }
    // Gathered after the dialogs, from the cards as they stand now. Selected cards hidden by the
    // search or filter are left out, so just what the owner can see in the list is changed.
    QList<Giftcard> chosen;
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        if (m_cards.at(i).isSelected && isShown(i)) {
            chosen.append(m_cards.at(i));
        }
    }
    if (chosen.isEmpty()) {
        co_return;
    }
    // The cards and the status are captured by value, so the request does not depend on the page
    // staying open.
    const auto send = [chosen, status] { return Giftcard::requestUpdate(chosen, status); };
    const MyResult result = co_await showLoadingWithRequest(send);
    if (!self || !result.status) {
        co_return;  // the overlay shows why; cards and selections stay
    }
    // The new statuses are not written into m_cards by hand; the reload fetches them, and with the
    // replaced cards the old selection goes too.
    m_pull->reload();
}

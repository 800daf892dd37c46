/*
 * Draws one order as a card: a panel of fixed height, placed by hand, above a
 * ChefOrderItemsWidget. A timer renews the elapsed time while the card is shown. Taps and long
 * presses on the panel lead to coroutines that ask, then change the status, announce the order or
 * print its stickers. The card can be deleted during any wait, so these coroutines copy what they
 * need beforehand and keep a QPointer to test before touching the card again.
 */
#include "widgets/chef/chefOrderWidget.h"

#include "components/buttons/chefPressArea.h"
#include "components/buttons/myIconButton.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/screen.h"
#include "components/snackBar/snackBar.h"
#include "components/wholeText.h"
#include "components/widgets/myText.h"
#include "core/clock.h"
#include "core/detached.h"
#include "core/metrics.h"
#include "core/myTextFormats.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/stickerData.h"
#include "models/stickerPrinter.h"
#include "providers/deviceHub.h"
#include "services/audioService.h"
#include "widgets/chef/chefColors.h"
#include "widgets/chef/chefOrderItemsWidget.h"

#include <QDebug>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <QCoroTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int chefPanelHeight = 90;
// The band starts 62 down in a panel of 90, which leaves it 28.
constexpr int chefPanelBand = 62;

// None: the theme's outline, read when painted, so a switch of theme reaches open cards.
std::optional<QColor> chefAccentColor(OrderType type)
{
    switch (type) {
    case OrderType::restaurant:
        return std::nullopt;
    case OrderType::pickup:
        return chefColors::pickupBlue;
    case OrderType::vip:
        return chefColors::vipRed;
    // Delivery lands here, together with any kind not named above.
    default:
        return chefColors::teal;
    }
}

// None: MyText's own colour, the theme's outline when painted.
std::optional<QColor> chefPlaceColor(OrderType type)
{
    if (type == OrderType::pickup) {
        return chefColors::orange;
    }
    // The explicit optional gives both branches a common type; a bare QColor and nullopt would not
    // compile together.
    return type == OrderType::delivery ? std::optional(chefColors::teal) : std::nullopt;
}

// The panel's frame: a thin border, upper corners curved.
class ChefPanelFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // Half a pixel inwards puts the 1 wide pen on pixel centres, so the straight edges stay
        // sharp and none is cut off at the widget's border.
        const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        path.moveTo(area.bottomLeft());
        path.lineTo(area.left(), area.top() + 4);
        // The corner itself is the control point, so the line bends over the last 4 pixels before
        // and after it. The lower corners have no such curve and stay square.
        path.quadTo(area.topLeft(), QPointF(area.left() + 4, area.top()));
        path.lineTo(area.right() - 4, area.top());
        path.quadTo(area.topRight(), QPointF(area.right(), area.top() + 4));
        path.lineTo(area.bottomRight());
        path.closeSubpath();
        painter.setPen(QPen(Theme::colors().outlineVariant, 1));
        painter.drawPath(path);
    }
};

// The bar at the panel's left that tells the kind of order.
class ChefAccentBar : public QWidget {
public:
    ChefAccentBar(const std::optional<QColor> &color, QWidget *parent) : QWidget(parent), m_color(color)
    {
        setObjectName(u"accentBar"_s);
        setGeometry(8, 8, 2, 50);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), m_color.value_or(Theme::colors().outline));
    }

private:
    std::optional<QColor> m_color;
};

// The panel's labels are in no layout, so each is sized to its text here; callers rely on that
// when they read width() to align a label to the right.
MyText *chefPanelText(const QString &text, const MyTextOptions &options, const QString &name,
                      QWidget *parent)
{
    auto *label = new MyText(text, options, parent);
    label->setObjectName(name);
    label->adjustSize();
    return label;
}

// The place is what the kitchen reads first: one too long for the room before the action
// button is set smaller, as far as the kit's small type, rather than lose its table number to
// an ellipsis. Its line box stays, so the title under it does not move.
MyText *chefPlaceText(const QString &place, const std::optional<QColor> &color, int room, QWidget *panel)
{
    constexpr qreal largest = 22;
    constexpr qreal smallest = 12;
    MyTextSpan span{.text = place, .color = color, .fontSize = largest, .fontWeight = QFont::Bold, .lineHeight = 28};
    auto *text = new MyText(QList<MyTextSpan>{span}, {.maxLines = 1}, panel);
    text->setObjectName(u"place"_s);
    text->adjustSize();
    // Steps down from 22 one at a time, so at most ten times, to 12. The width must be measured
    // again after each step, since setSpans() is followed by adjustSize() before the next test.
    while (text->width() > room && span.fontSize > smallest) {
        span.fontSize -= 1;
        text->setSpans({span});
        text->adjustSize();
    }
    // A place still too wide at the smallest size is held to the room, so it cannot run under the
    // action button. A shorter one keeps its own width.
    text->setFixedWidth(std::min(text->width(), room));
    markWhole(text);
    return text;
}

// The name of the panel's bottom band, in the interface language as it changes.
void bandLabel(const QString &key, const QColor &color, QWidget *panel)
{
    MyText *label = chefPanelText(Lang::get(key), {.color = color, .maxLines = 1}, u"bandLabel"_s, panel);
    label->move(8, chefPanelBand);
    screen::translated(label, [label, key] {
        label->setText(Lang::get(key));
        // The new language's text has another length, and no layout would resize the label.
        label->adjustSize();
    });
}

}  // namespace

ChefOrderWidget::ChefOrderWidget(ChefOrder order, OrderStatus status,
                                 std::function<void()> onRefresh, std::optional<Device> device,
                                 DeviceHub &deviceHub, QWidget *parent)
    : QWidget(parent), m_order(std::move(order)), m_status(status),
      m_onRefresh(std::move(onRefresh)), m_device(std::move(device)), m_deviceHub(&deviceHub),
      m_audioService(AudioService::create())
{
    // Only the interval is set here; showEvent() starts the timer, so a card that is built but not
    // shown does not tick.
    m_clock.setInterval(1000);
    connect(&m_clock, &QTimer::timeout, this, &ChefOrderWidget::tick);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildPanel());
    // Gets its own copy of the order and the same tab status and refresh callback, so rows act
    // without going through this card.
    column->addWidget(new ChefOrderItemsWidget(m_order, m_status, m_onRefresh, this));
    column->addStretch();
    // The width is worked out from the parent once. The parent must have its size by now, and a
    // new column width needs a new card.
    setFixedWidth(static_cast<int>(m_order.css().width(parent)));
}

// Gives up the player. The object itself stays as long as a running announce() holds its copy of
// the shared pointer.
ChefOrderWidget::~ChefOrderWidget()
{
    m_audioService->dispose();
}

// Places everything by coordinates, from the top down: place, title, band, then the button and the
// times at the right. The press area covers the whole frame and is the parent of the labels and
// the button.
QWidget *ChefOrderWidget::buildPanel()
{
    const int width = static_cast<int>(m_order.css().width(parentWidget()));
    auto *frame = new ChefPanelFrame(this);
    frame->setFixedSize(width, chefPanelHeight);
    auto *panel = new ChefPressArea([this] { tapPanel(); }, [this] { longPressPanel(); }, frame);
    panel->setGeometry(0, 0, width, chefPanelHeight);
    panel->setAccessibleName(m_order.no + u" / #"_s + QString::number(m_order.dayNo));
    new ChefAccentBar(chefAccentColor(m_order.orderType), panel);

    // The action button's left edge, which also limits the place text: 160 on a screen wider than
    // 600 leaves it 160 - 18 - 4 = 138, and 240 leaves 218.
    const int actionX = utils::getScreenWidth(parentWidget()) > 600 ? 160 : 240;
    int top = 4;
    // Without a place the title moves up to 4. A place 28 high puts it at 4 + 28 + 2 = 34.
    if (const QString place = m_order.located(); !place.isEmpty()) {
        MyText *shown = chefPlaceText(place, chefPlaceColor(m_order.orderType), actionX - 18 - 4, panel);
        shown->move(18, top);
        top += shown->height() + 2;
    }
    chefPanelText(m_order.no + u" / #"_s + QString::number(m_order.dayNo),
                  {.fontWeight = QFont::Bold, .fontSize = 16, .maxLines = 1, .lineHeight = 20}, u"title"_s, panel)
        ->move(18, top);

    // Pickup fills the band with a label and the arrival time, delivery with a label only; other
    // kinds leave it empty.
    if (m_order.orderType == OrderType::pickup) {
        bandLabel(u"pickupTime"_s, chefColors::orange, panel);
        MyText *arrival = chefPanelText(ExtendedDuration::toHHmm(m_order.arrivalTime),
                                        {.color = chefColors::orange, .maxLines = 1}, u"bandValue"_s, panel);
        // Right-aligned with a margin of 8, which needs the label's final width.
        arrival->move(width - arrival->width() - 8, chefPanelBand);
    } else if (m_order.orderType == OrderType::delivery) {
        bandLabel(u"delivery"_s, chefColors::teal, panel);
    }

    // tapAction() makes the same test for delivery, so the icon and name chosen here must stay in
    // step with what the tap does there.
    const bool delivery = m_order.orderType == OrderType::delivery;
    auto *action = new MyIconButton({.icon = delivery ? Icons::location : Icons::notifications,
                                     .name = delivery ? u"address"_s : u"announce"_s,
                                     .iconSize = 34,
                                     .padding = QMargins(4, 4, 4, 4),
                                     .onTap = [this] { tapAction(); }},
                                    panel);
    action->setObjectName(u"action"_s);
    action->adjustSize();
    action->move(actionX, 4);

    MyText *clock = chefPanelText(ExtendedDateTime::toHHmm(m_order.date),
                                  {.fontSize = 20, .color = chefColors::orange, .maxLines = 1}, u"clock"_s, panel);
    clock->move(width - clock->width() - 8, 8);
    m_elapsed = chefPanelText(elapsed(m_order.date, Clock::now()), {.maxLines = 1}, u"elapsed"_s, panel);
    // Hangs directly under the order's time, whatever height that label took.
    m_elapsed->move(width - m_elapsed->width() - 8, 8 + clock->height());
    return frame;
}

// Takes the time of day of `date` off `now` and shows the time of day that is left. An order of
// 10:15:30 seen at 10:47:45 shows 00:32:15. Midnight does no harm: 23:50:00 seen at 00:10:00 lands
// on the day before at 00:20:00. Whole days are not shown.
QString ChefOrderWidget::elapsed(const QDateTime &date, const QDateTime &now)
{
    const QTime time = date.time();
    const QDateTime since = now.addDays(-date.date().day())
                                .addSecs(-(time.hour() * 3600 + time.minute() * 60 + time.second()));
    return ExtendedDateTime::toHHmmss(since);
}

void ChefOrderWidget::tick()
{
    m_elapsed->setText(elapsed(m_order.date, Clock::now()));
}

void ChefOrderWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Brings the text up to date at once; otherwise a card shown again would keep its old time
    // until the first timeout a second later.
    tick();
    m_clock.start();
}

void ChefOrderWidget::hideEvent(QHideEvent *event)
{
    // Hidden cards cost no timer events. The grid hides a card before its deferred deletion, so a
    // dropped card stops here too.
    m_clock.stop();
    QWidget::hideEvent(event);
}

void ChefOrderWidget::tapPanel()
{
    // Goes by the tab the card was built for, not by the order's own status. Outside chef mode or
    // the paid tab the tap does nothing.
    if (Utils::appMode() != AppMode::chef || m_status != OrderStatus::paid) {
        return;
    }
    detached(askToReady(), this);
}

QCoro::Task<void> ChefOrderWidget::askToReady()
{
    const QPointer<ChefOrderWidget> self(this);
    YesNoDialogOptions question;
    question.title = Lang::get(u"order"_s) + u": #"_s + m_order.no;
    question.note = Lang::get(u"ready"_s).toUpper() + u" "_s + Lang::get(u"transfer_to_status"_s).toLower();
    const QString answer = co_await showYesNoDialog(question);
    // The card may have gone while the question was open, and m_order with it, so self comes
    // first.
    if (!self || answer != u"yes"_s) {
        co_return;
    }
    // The paid tab follows the kitchen hub, so nothing is refreshed here.
    const ChefOrder order = m_order;
    // The closure carries its own copy of the order, so the request does not read from the card.
    detached(showLoadingWithRequest([order] { return order.requestMenuUpdateStatus(); }), this);
}

void ChefOrderWidget::longPressPanel()
{
    // Without a hub an empty Section stands in, which has no printer name, so the press goes on to
    // the announcement test.
    const Section section = m_deviceHub ? m_deviceHub->currentDeviceMember().section : Section();
    // Printing wins: in a section with a named printer the press asks about stickers and never
    // about announcing, even on the ready tab.
    if (section.isPrint && !section.printerName.isEmpty()) {
        detached(printAllStickers(section.printerName), this);
        return;
    }
    // Announcing needs a device that is set, its new order speaker on, and a card of the ready
    // tab.
    if (m_device && m_device->newOrderSpeaker && m_status == OrderStatus::ready) {
        detached(askToAnnounce(), this);
    }
}

QCoro::Task<void> ChefOrderWidget::askToAnnounce()
{
    const QPointer<ChefOrderWidget> self(this);
    YesNoDialogOptions question;
    question.note = Lang::get(u"order"_s) + u": #"_s + m_order.tableNo + u" дахин зарлах уу?"_s;
    const QString answer = co_await showYesNoDialog(question);
    // callToMember() reads members of the card, so it may be started only while the card exists.
    if (self && answer == u"yes"_s) {
        co_await callToMember();
    }
}

void ChefOrderWidget::tapAction()
{
    // Every kind but delivery calls the customer straight away, without the question a long press
    // asks.
    if (m_order.orderType != OrderType::delivery) {
        detached(callToMember(), this);
        return;
    }
    QString note = u"Хаяг: "_s + m_order.address + u" "_s;
    for (const ChefOrderItem &item : std::as_const(m_order.items)) {
        // Quantities are cut to whole numbers in this list.
        note += u"\n "_s + item.name + u" - "_s + QString::number(static_cast<qint64>(item.qty));
    }
    InfoDialogOptions options;
    options.title = m_order.tableNo;
    detached(showInfoDialog(note, options), this);
}

QString ChefOrderWidget::tableSound(const ChefOrder &order)
{
    // An 8-character table is a pickup code, which has no sound.
    if (order.tableNo.size() == 8) {
        return {};
    }
    // Tables up to 30, and any table of a vip order, use the "table" recordings: 12 gives
    // numbers/table12.wav, and a vip 45 gives numbers/table45.wav. A 45 of another kind gives
    // numbers/45.wav.
    const qint64 table = ExtendedString::toInt(order.tableNo);
    const bool named = table <= 30 || order.orderType == OrderType::vip;
    return u"assets/audios"_s + (named ? u"/numbers/table"_s : u"/numbers/"_s) + QString::number(table)
        + u".wav"_s;
}

QCoro::Task<void> ChefOrderWidget::callToMember()
{
    const QList<BranchMember> members = m_deviceHub ? m_deviceHub->branchMembers() : QList<BranchMember>();
    const QPointer<ChefOrderWidget> self(this);
    // Built before the co_await: GCC 12 destroys a capturing temporary there twice.
    const auto request = [self, members]() -> QCoro::Task<MyResult> {
        if (!self) {
            return []() -> QCoro::Task<MyResult> { co_return MyResult::success(); }();
        }
        return self->announce(members);
    };
    co_await showLoadingWithRequest(request);
}

// Past the copies below, only locals and static functions are used, so the card may be deleted at
// any wait. The members come by value for the same reason.
QCoro::Task<MyResult> ChefOrderWidget::announce(QList<BranchMember> members)
{
    // Copies: the card may close while the sounds play; the player lives until they end.
    const std::shared_ptr<AudioService> audio = m_audioService;
    const ChefOrder order = m_order;
    const AnnouncePauses pauses = m_pauses;
    try {
        // An order without a table sound skips the phrase and both pauses too, but still goes on
        // to the call to the waiters.
        if (const QString sound = tableSound(order); !sound.isEmpty()) {
            co_await audio->play(sound);
            co_await QCoro::sleepFor(pauses.afterTable);
            const QString phrase = u"assets/audios/others/second-2.wav"_s;
            co_await audio->play(phrase);
            co_await QCoro::sleepFor(pauses.afterPhrase);
        }
        // One chef member with isNotified set is enough, and the request is sent once however many
        // there are.
        const bool callWaiters = std::any_of(members.cbegin(), members.cend(), [](const BranchMember &member) {
            return member.memberType == BranchMemberType::chef && member.isNotified;
        });
        if (callWaiters) {
            co_await ChefOrder::requestCallToWaiters(order.memberSaleId);
        }
        co_return MyResult::success();
    } catch (const std::exception &error) {
        // A failure in sound or request ends here as an error result for the loading helper; the
        // exception does not go further. The waiters are then not called if it was a sound that
        // failed.
        qWarning().noquote() << u"callToMember алдаа: "_s + QString::fromUtf8(error.what());
        co_return MyResult::error(u"Алдаа гарлаа"_s);
    }
}

QCoro::Task<void> ChefOrderWidget::printAllStickers(QString printerName)
{
    const QPointer<ChefOrderWidget> self(this);
    // Stickers, order and gap are all taken before the question, so the printing below needs
    // nothing from the card.
    const QList<StickerData> stickers = StickerData::listFromChefOrder(m_order);
    const ChefOrder order = m_order;
    const std::chrono::milliseconds gap = m_stickerGap;
    YesNoDialogOptions question;
    question.title = u"#"_s + QString::number(order.dayNo) + u" - "_s + order.no;
    question.note = u"Энэ захиалгын бүх стикэрийг хэвлэх үү? ("_s + QString::number(stickers.size())
        + u" стикэр)"_s;
    const QString answer = co_await showYesNoDialog(question);
    // Only the answer is tested here, not self: a confirmed print goes ahead even if the card has
    // gone.
    if (answer != u"yes"_s) {
        co_return;
    }
    const StickerPrinterConfig config = StickerPrinterConfig::forHost(printerName);
    int printed = 0;
    int failed = 0;
    // One sticker at a time, each awaited before the next. A failed one is counted and logged but
    // does not stop the rest, so printed and failed together come to the number of stickers.
    for (qsizetype index = 0; index < stickers.size(); ++index) {
        const MyResult result = co_await StickerPrinterService::printSticker(stickers.at(index), config);
        if (result.status) {
            ++printed;
        } else {
            ++failed;
            qWarning().noquote() << u"✗ Sticker %1/%2 failed: %3"_s.arg(index + 1).arg(stickers.size()).arg(result.messageWS());
        }
        // The gap falls between stickers only: three stickers wait twice, and the message is not
        // held up after the last.
        if (index + 1 < stickers.size()) {
            co_await QCoro::sleepFor(gap);
        }
    }
    // The labels are printed whether or not the card is still there; only the word needs it.
    if (!self) {
        co_return;
    }
    const QString dayNo = QString::number(order.dayNo);
    constexpr std::chrono::seconds shown{3};
    // A single failure is enough for the orange message with both counts: five stickers with one
    // failed report 4 and 1.
    if (failed > 0) {
        SnackBar::show(window(), u"⚠ %1 хэвлэгдлээ, %2 амжилтгүй: #%3"_s.arg(printed).arg(failed).arg(dayNo),
                       shown, chefColors::orange);
    } else {
        SnackBar::show(window(), u"✓ Бүх стикэр хэвлэгдлээ: #%1 (%2/%3)"_s.arg(dayNo).arg(printed).arg(stickers.size()),
                       shown, chefColors::printedGreen);
    }
}

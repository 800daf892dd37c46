/*
 * Builds the form for one product and sends its edits by two routes. Typing in the price and bonus
 * fields changes only m_product until save() sends it, while the switch and the time tiles start a
 * request at once. m_product is the working copy and m_stored the confirmed one: a successful
 * request copies just its own fields into m_stored and emits productSaved with that, so unsaved
 * typing stays out of the signal. The coroutines run detached and check a QPointer after waiting,
 * before they touch the screen again.
 */
#include "widgets/manager/managerProductDetail.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/button.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/timeOfDayPicker.h"
#include "components/icons/icons.h"
#include "components/screen.h"
#include "components/textfields/myTextField.h"
#include "components/textfields/numberInput.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/decodedImageCache.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/myText.h"
#include "core/colorContrast.h"
#include "core/numberField.h"
#include "core/theme.h"
#include "core/typedNumber.h"
#include "localize/lang.h"
#include "models/menu.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTime>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int pictureSide = 150;
constexpr int placeholderSide = 90;
constexpr int bottomBarHeight = 80;
constexpr int lastMinuteOfDay = 86340;  // 23:59: an end picked alone closes the day there
const QColor clearRed = QColor(0xD1, 0x06, 0x06, int(0.87 * 255));

// Gives one end of the window as HH:mm, or an empty string when that end is not set. The hour is
// wrapped because QTime has no hour 24 and an invalid QTime formats as an empty string; 24:00
// therefore shows as 00:00.
QString windowEndText(std::optional<TimeOfDay> time)
{
    if (!time) {
        return QString();
    }
    return QTime(time->hour % 24, time->minute).toString(u"HH:mm"_s);
}

// The product's picture, cropped to fill a rounded square; the placeholder without one.
class ProductPicture : public QWidget {
public:
    explicit ProductPicture(const QString &url, QWidget *parent = nullptr) : QWidget(parent), m_url(url)
    {
        setFixedSize(pictureSide, pictureSide);
        // The picture may not be in the cache at the first paint, so the widget repaints once the
        // cache announces this URL and ignores news of others. With `this` as context the
        // connection ends with the widget.
        connect(&DecodedImageCache::instance(), &DecodedImageCache::ready, this, [this](const QString &ready) {
            if (ready == m_url) {
                update();
            }
        });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const ImageLook look{.radius = 12};
        // An empty URL is not asked of the cache. A null pixmap, from either branch, falls through
        // to the placeholder below.
        const QPixmap picture = m_url.isEmpty() ? QPixmap()
                                                : DecodedImageCache::instance().pixmap(QUrl(m_url), size(), look);
        if (!picture.isNull()) {
            painter.drawPixmap(rect(), picture);
            return;
        }
        // Centres the 90 px box in the 150 px square, which leaves 30 px on each side.
        const QRectF box((width() - placeholderSide) / 2.0, (height() - placeholderSide) / 2.0, placeholderSide,
                         placeholderSide);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 26));
        painter.drawRoundedRect(box, 12, 12);
        // The icon gets the upper half less 12 px, so 33 px of height, and the caption starts 45
        // px down, so their areas do not overlap.
        const QRectF icon = box.adjusted(0, 12, 0, -placeholderSide / 2.0);
        Icons::paint(painter, icon, Icons::image, 28, Theme::colors().outline);
        QFont bold = font();
        bold.setPixelSize(16);
        bold.setBold(true);
        painter.setFont(bold);
        painter.setPen(Theme::colors().outline);
        painter.drawText(box.adjusted(0, placeholderSide / 2.0, 0, -8), Qt::AlignHCenter | Qt::AlignTop,
                         Lang::get(u"image"_s));
    }

private:
    QString m_url;
};

// An amount typed as money, grouped while it is typed; a decimal point and the decimals typed
// after it stay. No amount shows as an empty field.
MyTextField *amountInputField(double value, const QString &labelKey)
{
    auto *field = new MyTextField(u"0"_s, {.inputBorder = {.color = Theme::colors().outline},
                                           .keyboardType = KeyboardKind::number});
    makeNumberField(field, typedNumber::Rule::money(Lang::get(labelKey)));
    showStored(field, value);
    return field;
}

// The field's name above it, in the language of the moment.
QWidget *labelledField(const QString &key, MyTextField *field)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *label = new MyText(QString(), {.fontSize = 14});
    // The label is created empty and gets its text here. The field takes the same text as its
    // accessible name, because the visible label is a separate widget with no link to the field.
    screen::translated(label, [label, field, key] {
        label->setText(Lang::get(key));
        field->setAccessibleName(Lang::get(key));
    });
    column->addWidget(label);
    column->addWidget(field);
    return box;
}

}  // namespace

// The order of the two copies matters: m_product is declared before m_stored, so it is copied from
// `product` before m_stored moves from it. Swapping the declarations would fill m_product from a
// moved-from object.
ManagerProductDetail::ManagerProductDetail(Product product, QString branchId, QWidget *parent)
    : QWidget(parent), m_product(product), m_stored(std::move(product)), m_branchId(std::move(branchId))
{
    setObjectName(u"managerProductDetail"_s);
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_appBar = new PageAppBar({.title = m_product.name});
    column->addWidget(m_appBar);

    auto *content = new QWidget;
    auto *form = new QVBoxLayout(content);
    form->setContentsMargins(16, 20, 16, 16);
    form->setSpacing(12);
    form->addWidget(buildPicture(), 0, Qt::AlignHCenter);
    form->addSpacing(8);
    m_price = amountInputField(m_product.price, u"price"_s);
    m_price->setObjectName(u"price"_s);
    m_bonus = amountInputField(m_product.refundAmount, u"bonus_sum"_s);
    m_bonus->setObjectName(u"bonus"_s);
    // Both fields must exist before this loop, since comparing with m_price decides which amount a
    // field writes and which label it gets.
    for (MyTextField *field : {m_price, m_bonus}) {
        // An edit reaches m_product alone, which is what save() later sends. A missing number is
        // written as 0.
        followNumber(field, [this, field](std::optional<double> value) {
            (field == m_price ? m_product.price : m_product.refundAmount) = value.value_or(0);
        });
        form->addWidget(labelledField(field == m_price ? u"price"_s : u"bonus_sum"_s, field));
    }
    m_active = new MySwitch(m_product.isActive, [this](bool value) { detached(switchActive(value), this); });
    m_active->setAccessibleName(Lang::get(u"active"_s));
    m_activeTile = new DefaultTile({.title = Lang::get(u"active"_s),
                                    .trailing = m_active,
                                    .trailingWidth = qreal(m_active->sizeHint().width()),
                                    .borderRadius = {8, 8, 8, 8}});
    form->addWidget(m_activeTile);
    form->addWidget(buildWindowHeader());
    // Both tiles start with an empty trailing text, which showWindow() finds and fills. The
    // `start` flag goes on to pickTime(), where it selects the end to change.
    const auto timeTile = [this](bool start) {
        auto *tile = new DefaultTile({.title = Lang::get(start ? u"time_limit_start"_s : u"time_limit_end"_s),
                                      .trailing = new TileTrailingText(QString()),
                                      .trailingWidth = 96,
                                      .borderRadius = {8, 8, 8, 8},
                                      .onTap = [this, start] { detached(pickTime(start), this); }});
        tile->setObjectName(start ? u"timeLimitStart"_s : u"timeLimitEnd"_s);
        return tile;
    };
    m_start = timeTile(true);
    m_end = timeTile(false);
    form->addWidget(m_start);
    form->addWidget(m_end);
    form->addStretch();
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    m_save = new NextButton([this] { detached(save(), this); }, Lang::get(u"save"_s).toUpper(),
                            {.backgroundColor = kitColors::accent});
    m_save->setObjectName(u"save"_s);
    auto *bar = new QWidget;
    bar->setFixedHeight(bottomBarHeight);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(16, 12, 16, 12);
    barLayout->addWidget(m_save);
    column->addWidget(bar);
    // Comes after the tiles and the save button are built, because retranslate() dereferences all
    // of them; showWindow() likewise needs both time tiles and m_clear.
    screen::translated(this, [this] { retranslate(); });
    showWindow();
}

QWidget *ManagerProductDetail::buildPicture()
{
    // The dereference relies on isNoImage() being true whenever imageUrl holds no value.
    return new ProductPicture(m_product.isNoImage() ? QString() : *m_product.imageUrl);
}

QWidget *ManagerProductDetail::buildWindowHeader()
{
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(4, 8, 0, 0);
    row->addWidget(new MyText(u"Цагийн тохиргоо"_s, {.fontWeight = QFont::Bold, .fontSize = 14}), 1);
    m_clear = new Button([this] { detached(clearTimeLimit(), this); },
                         {.title = u"Арилгах"_s,
                          .fontColor = readableOn(Theme::colors().screenBackground, clearRed, QColor(0xFF, 0x8A, 0x80), 4.5),
                          .fontSize = 14});
    m_clear->setObjectName(u"clearTimeLimit"_s);
    row->addWidget(m_clear);
    return header;
}

// Redraws the window from m_product, so callers change the two times first and call this
// afterwards, both for a new window and for one put back.
void ManagerProductDetail::showWindow()
{
    // Each time tile must keep the TileTrailingText it was built with: the result of findChild is
    // used without a null check.
    m_start->findChild<TileTrailingText *>()->setText(windowEndText(m_product.startTimeOfDay()));
    m_end->findChild<TileTrailingText *>()->setText(windowEndText(m_product.endTimeOfDay()));
    // Clearing is offered only for a full window. pickTime() fills in both ends, so after a pick
    // the button shows.
    m_clear->setVisible(m_product.startTime && m_product.endTime);
}

void ManagerProductDetail::retranslate()
{
    m_activeTile->setTitle(Lang::get(u"active"_s));
    m_start->setTitle(Lang::get(u"time_limit_start"_s));
    m_end->setTitle(Lang::get(u"time_limit_end"_s));
    m_save->setTitle(Lang::get(u"save"_s).toUpper());
}

// A refusal puts the switch back and the overlay says why.
QCoro::Task<void> ManagerProductDetail::switchActive(bool value)
{
    // The screen can be closed while the request runs. The QPointer then turns null, and the code
    // after the wait must not reach any member.
    const QPointer<ManagerProductDetail> self(this);
    // The request owns copies of its values, so it does not depend on the screen still being
    // there.
    const auto request = [branchId = m_branchId, id = m_product.id, value] {
        return Menu::requestItemVisible(branchId, id, value);
    };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self) {
        co_return;
    }
    if (!result.status) {
        // m_product.isActive is written only after a success, so here it still holds the value
        // from before the tap.
        m_active->setValue(m_product.isActive);
        co_return;
    }
    // Both copies take the new value, but m_stored is the one sent out: a price typed and not yet
    // saved is not passed on with the switch.
    m_product.isActive = value;
    m_stored.isActive = value;
    Q_EMIT productSaved(m_stored);
}

// Asks for one end of the window and sends the whole window. The picker opens at the end already
// set, or at the current time when there is none; closing it without a choice changes nothing.
QCoro::Task<void> ManagerProductDetail::pickTime(bool start)
{
    const QPointer<ManagerProductDetail> self(this);
    const std::optional<TimeOfDay> current = start ? m_product.startTimeOfDay() : m_product.endTimeOfDay();
    const QTime now = QTime::currentTime();
    const std::optional<TimeOfDay> picked = co_await showTimeOfDayPicker(current.value_or(TimeOfDay{now.hour(), now.minute()}));
    if (!self || !picked) {
        co_return;
    }
    // Taken before any change, so that sendTimeLimit() can undo the filled-in end as well as the
    // picked one. Times are seconds from midnight: picking a start of 09:30 with no end set gives
    // 9 * 3600 + 30 * 60 = 34200 and an end of 23 * 3600 + 59 * 60 = 86340.
    const Product before = m_product;
    (start ? m_product.startTime : m_product.endTime) = picked->hour * 3600 + picked->minute * 60;
    // A window needs both ends: the day's start or its last minute stands for the one not picked.
    // An end before the start is a window over midnight, sent as picked.
    m_product.startTime = m_product.startTime.value_or(0);
    m_product.endTime = m_product.endTime.value_or(lastMinuteOfDay);
    co_await sendTimeLimit(before);
}

// Removes both ends together, so no half window is left, and goes through sendTimeLimit() like a
// pick does. Without a window the time tiles show empty text.
QCoro::Task<void> ManagerProductDetail::clearTimeLimit()
{
    const Product before = m_product;
    m_product.startTime.reset();
    m_product.endTime.reset();
    co_await sendTimeLimit(before);
}

// Shown at once; a refusal (shown by the overlay) brings back the window as it was.
QCoro::Task<void> ManagerProductDetail::sendTimeLimit(Product before)
{
    const QPointer<ManagerProductDetail> self(this);
    showWindow();
    // The product is copied after the caller has changed its times, so the request carries the new
    // window whatever is edited during the wait.
    const auto request = [product = m_product, branchId = m_branchId] {
        return product.requestUpdateTimeLimit(branchId);
    };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self) {
        co_return;
    }
    if (!result.status) {
        // Only the two times are put back. Restoring the whole of `before` would also drop a price
        // or bonus typed while the request was running.
        m_product.startTime = before.startTime;
        m_product.endTime = before.endTime;
        showWindow();
        co_return;
    }
    m_stored.startTime = m_product.startTime;
    m_stored.endTime = m_product.endTime;
    Q_EMIT productSaved(m_stored);
}

// Sends the working copy with the typed price and bonus. The numbers come from m_product, which
// followNumber() has kept up to date, so the fields are not read again here.
QCoro::Task<void> ManagerProductDetail::save()
{
    const QPointer<ManagerProductDetail> self(this);
    // What a number field shows is what is saved: nothing goes while one shows a refusal.
    if (!numbersTaken({m_price, m_bonus})) {
        co_return;
    }
    const auto request = [product = m_product, branchId = m_branchId] {
        return Menu::requestItemUpdate(branchId, product);
    };
    // Copied in the same stretch as the request, with no wait between, so it holds exactly the
    // amounts sent. m_product may take further typing before the answer comes and cannot serve for
    // this.
    const Product sent = m_product;
    const MyResult result = co_await showLoadingWithRequest(request);
    // On a refusal m_stored stays as it was and the typed amounts stay in the fields, ready for
    // another try.
    if (!self || !result.status) {
        co_return;
    }
    // Just the two amounts are taken over; the switch and the window reach m_stored through their
    // own requests.
    m_stored.price = sent.price;
    m_stored.refundAmount = sent.refundAmount;
    Q_EMIT productSaved(m_stored);
}

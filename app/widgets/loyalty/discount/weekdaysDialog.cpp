/*
 * Lets the user tick weekdays held as bits of one number. The constructor makes a button per entry
 * of discountWeekdays(), toggle() flips a bit and redraws that button, and "ok" closes the dialog
 * with the mask. showWeekdaysDialog() opens it on the root navigator and turns the closing value
 * into an optional.
 */
#include "widgets/loyalty/discount/weekdaysDialog.h"

#include "components/buttons/button.h"
#include "components/buttons/dialogButton.h"
#include "components/icons/icons.h"
#include "components/screen.h"
#include "components/widgets/myText.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "models/discount.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal weekdaysRadius = 22;

// Used for building and for toggling, so a day looks the same however it came to be ticked.
ButtonOptions weekdayLook(const QString &name, bool ticked)
{
    return {.title = name,
            .backgroundColor = Qt::transparent,
            .leadingIcon = ticked ? Icons::tickSquare : Icons::emptySquare,
            .leadingIconColor = ticked ? kitColors::accent : kitColors::unselected,
            .mainAxisAlignment = MainAxisAlignment::start,
            .mainAxisSize = MainAxisSize::max};
}

}  // namespace

WeekdaysDialog::WeekdaysDialog(std::optional<int> mask, QWidget *parent) : QWidget(parent), m_mask(mask.value_or(0))
{
    setObjectName(u"weekdaysDialog"_s);
    setMinimumWidth(280);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 12);
    column->setSpacing(0);
    auto *title = new MyText(u"Өдөрүүдийг сонгоно уу"_s, {.fontWeight = QFont::Bold, .fontSize = 18});
    column->addWidget(title);
    column->addSpacing(8);
    const QList<DiscountWeekday> &weekdays = discountWeekdays();
    for (int i = 0; i < weekdays.size(); ++i) {
        // The index stands for the same day in m_days and in discountWeekdays(), so the buttons
        // must be added in that order. For a mask of 62, a day with bit 2 starts ticked (62 & 2 =
        // 2) and one with bit 64 does not (62 & 64 = 0).
        auto *day = new Button([this, i] { toggle(i); }, weekdayLook(weekdays.at(i).name, (m_mask & weekdays.at(i).bit) > 0));
        day->setObjectName(u"weekday-%1"_s.arg(weekdays.at(i).bit));
        m_days.append(day);
        column->addWidget(day);
    }
    auto *answers = new QHBoxLayout;
    answers->addStretch();
    m_cancel = new DialogButton([this] {
        if (Navigator *navigator = Navigator::root()) {
            navigator->close(this);
        }
    }, Lang::get(u"cancel"_s));
    m_cancel->setObjectName(u"weekdaysCancel"_s);
    m_ok = new DialogButton([this] {
        if (Navigator *navigator = Navigator::root()) {
            navigator->close(this, m_mask);
        }
    }, Lang::get(u"ok"_s));
    m_ok->setObjectName(u"weekdaysOk"_s);
    answers->addWidget(m_cancel);
    answers->addWidget(m_ok);
    column->addSpacing(8);
    column->addLayout(answers);
    // The title is a fixed text and the day names come from discountWeekdays(), so only the two
    // answers are set again on a language change.
    screen::translated(this, [this] {
        m_cancel->setTitle(Lang::get(u"cancel"_s));
        m_ok->setTitle(Lang::get(u"ok"_s));
    });
}

void WeekdaysDialog::toggle(int index)
{
    const DiscountWeekday &day = discountWeekdays().at(index);
    // Exclusive or flips this day's bit and leaves the others: 6 ^ 2 = 4 unticks it, and 4 ^ 2 = 6
    // ticks it again.
    m_mask ^= day.bit;
    m_days.at(index)->restyle(weekdayLook(day.name, (m_mask & day.bit) > 0));
}

void WeekdaysDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath surface;
    surface.addRoundedRect(QRectF(rect()), weekdaysRadius, weekdaysRadius);
    painter.fillPath(surface, Theme::colors().background);
}

QCoro::Task<std::optional<int>> showWeekdaysDialog(std::optional<int> mask)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return std::nullopt;
    }
    const QVariant answer = co_await navigator->pushDialog(new WeekdaysDialog(mask));
    // Tells a cancelled dialog from an "ok" with nothing ticked: the latter carries a valid 0,
    // which toInt() alone would not distinguish.
    if (!answer.isValid()) {
        co_return std::nullopt;
    }
    co_return answer.toInt();
}

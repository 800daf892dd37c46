/*
 * Lets a time be set with four step buttons and hands it back through the navigator. The picked
 * time lives in one field: a step changes it and rewrites both numbers, and saving packs it into a
 * single count of minutes that closes the route. The opening function unpacks that count once the
 * route completes. Both columns come from one builder, which also sets the text pointers, so they
 * have to be built before the numbers are first written.
 */
#include "components/dialogs/timeOfDayPicker.h"

#include "components/buttons/dialogButton.h"
#include "components/buttons/myIconButton.h"
#include "components/icons/icons.h"
#include "components/screen.h"
#include "components/widgets/myText.h"
#include "core/colorContrast.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "localize/lang.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal pickerRadius = 22;
constexpr int hoursPerDay = 24;
constexpr int minutesPerHour = 60;

// Pads with a zero to two decimal places: 7 becomes "07", while 30 stays "30".
QString twoDigits(int value)
{
    return u"%1"_s.arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

// The remainders bring a start that is too large back into range, so 24:60 opens as 00:00.
// Negative values are not brought back, as % keeps the sign.
TimeOfDayPicker::TimeOfDayPicker(TimeOfDay initial, QWidget *parent)
    : QWidget(parent), m_time{initial.hour % hoursPerDay, initial.minute % minutesPerHour}
{
    setObjectName(u"timeOfDayPicker"_s);
    auto *digits = new QHBoxLayout;
    digits->setSpacing(8);
    digits->addWidget(column(true));
    auto *colon = new MyText(u":"_s, {.fontWeight = QFont::Bold, .fontSize = 40, .lineHeight = 56});
    digits->addWidget(colon, 0, Qt::AlignVCenter);
    digits->addWidget(column(false));

    const auto closeWith = [this](const QVariant &value) {
        if (Navigator *navigator = Navigator::root()) {
            navigator->close(this, value);
        }
    };
    // Cancelling closes with an invalid QVariant, which can't be mistaken for midnight, saved as a
    // valid 0.
    m_cancel = new DialogButton([closeWith] { closeWith(QVariant()); }, Lang::get(u"cancel"_s), {.fontSize = 20});
    // The brand's teal gives way to the theme's outline where it would vanish (the dark card).
    const QColor saveColor = readableOn(Theme::colors().background, kitColors::brand, Theme::colors().outline, 3.0);
    // One int carries both parts: 8:30 leaves as 8 * 60 + 30 = 510. The time is read at the press,
    // so it includes every step made until then.
    m_save = new DialogButton([this, closeWith] { closeWith(m_time.hour * minutesPerHour + m_time.minute); },
                              Lang::get(u"save"_s), {.fontColor = saveColor, .fontSize = 20});
    screen::translated(this, [this] {
        m_cancel->setTitle(Lang::get(u"cancel"_s));
        m_save->setTitle(Lang::get(u"save"_s));
    });
    auto *answers = new QHBoxLayout;
    answers->addWidget(m_cancel);
    answers->addWidget(m_save);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 8);
    layout->setSpacing(8);
    layout->addLayout(digits);
    layout->addLayout(answers);
    showTime();
}

MyIconButton *TimeOfDayPicker::step(const QString &name) const
{
    return findChild<MyIconButton *>(name);
}

QWidget *TimeOfDayPicker::column(bool hour)
{
    const QString unit = hour ? u"hour"_s : u"minute"_s;
    const auto stepButton = [this, hour, unit](bool up) {
        auto *button = new MyIconButton({.icon = up ? Icons::arrowUp : Icons::arrowDown,
                                         .iconSize = 36,
                                         .padding = QMargins(20, 8, 20, 8),
                                         .onTap = [this, hour, up] { stepBy(hour, up ? 1 : -1); }});
        // step() finds the buttons by these names, so a change here has to be made in its callers
        // too.
        button->setObjectName(unit + (up ? u"Up"_s : u"Down"_s));
        button->setAccessibleName(unit + (up ? u" +1"_s : u" -1"_s));
        // Held, it keeps stepping: a touch screen has no keys to type the time with.
        button->setAutoRepeat(true);
        return button;
    };
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *value = new MyText(QString(), {.fontWeight = QFont::Bold, .fontSize = 40,
                                         .textAlign = Qt::AlignHCenter, .lineHeight = 56});
    value->setObjectName(unit);
    (hour ? m_hour : m_minute) = value;
    layout->addWidget(stepButton(true), 0, Qt::AlignHCenter);
    layout->addWidget(value);
    layout->addWidget(stepButton(false), 0, Qt::AlignHCenter);
    return box;
}

void TimeOfDayPicker::stepBy(bool hour, int by)
{
    if (hour) {
        // Adding the full day first keeps the sum from going negative on a step down: from 0, (0 -
        // 1 + 24) % 24 = 23. A step up from 23 gives 24 % 24 = 0 after the same addition.
        m_time.hour = (m_time.hour + by + hoursPerDay) % hoursPerDay;
    } else {
        // The minute wraps on its own: a step up from 59 shows 00 and leaves the hour as it was.
        m_time.minute = (m_time.minute + by + minutesPerHour) % minutesPerHour;
    }
    showTime();
}

void TimeOfDayPicker::showTime()
{
    m_hour->setText(twoDigits(m_time.hour));
    m_minute->setText(twoDigits(m_time.minute));
}

void TimeOfDayPicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath surface;
    surface.addRoundedRect(QRectF(rect()), pickerRadius, pickerRadius);
    painter.fillPath(surface, Theme::colors().background);
}

QCoro::Task<std::optional<TimeOfDay>> showTimeOfDayPicker(TimeOfDay initial)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return std::nullopt;
    }
    const QVariant answer = co_await navigator->pushDialog(new TimeOfDayPicker(initial));
    // Checked before the conversion, since toInt() makes 0 of an invalid value and a cancelled
    // dialog would read as midnight.
    if (!answer.isValid()) {
        co_return std::nullopt;
    }
    // Undoes the packing of the save button: 510 gives 510 / 60 = 8 and 510 % 60 = 30.
    const int minutes = answer.toInt();
    co_return TimeOfDay{minutes / minutesPerHour, minutes % minutesPerHour};
}

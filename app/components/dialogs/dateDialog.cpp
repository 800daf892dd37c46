#include "components/dialogs/dateDialog.h"

#include "components/buttons/nextButton.h"
#include "components/screen.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "components/dialogs/myCustomDate.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal dateDialogRadius = 22;

}  // namespace

DateDialog::DateDialog(std::function<void(const QDateTime &)> onSelect, std::optional<QDate> selectedDay,
                       QWidget *parent)
    : QWidget(parent), m_onSelect(std::move(onSelect)), m_selectedDay(selectedDay)
{
    const qreal scale = utils::screenWidth() > 500 ? 0.4 : 0.8;
    m_calendar = new MyCustomDate(
        [this](const QDateTime &day) {
            if (m_onSelect) {
                m_onSelect(day);
            }
            m_selectedDay = day.date();
            m_calendar->setSelectedDay(m_selectedDay);
        },
        {.scale = scale, .selectedDay = selectedDay, .topRadius = dateDialogRadius});
    const NextButtonOptions plain{.leadingIcon = std::nullopt, .trailingIcon = std::nullopt};
    NextButtonOptions light = plain;
    light.backgroundColor = Qt::white;
    light.fontColor = kitColors::brand;
    light.borderStyle = BorderStyle::solid;
    light.borderWidth = 1;
    m_no = new NextButton([this] { Navigator::root()->close(this, u"no"_s); }, Lang::get(u"no"_s), light);
    m_yes = new NextButton([this] { Navigator::root()->close(this, u"yes"_s); }, Lang::get(u"yes"_s), plain);
    screen::translated(this, [this] {
        m_no->setTitle(Lang::get(u"no"_s).toUpper());
        m_yes->setTitle(Lang::get(u"yes"_s).toUpper());
    });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(12);
    column->addWidget(m_calendar, 0, Qt::AlignHCenter);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 0);
    buttons->setSpacing(8);
    buttons->addWidget(m_no);
    buttons->addWidget(m_yes);
    column->addLayout(buttons);
}

void DateDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath surface;
    surface.addRoundedRect(QRectF(rect()), dateDialogRadius, dateDialogRadius);
    painter.fillPath(surface, Theme::colors().background);
}

QCoro::Task<QString> showDateDialog(std::function<void(const QDateTime &)> onSelect,
                                    std::optional<QDate> selectedDay)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return QString();
    }
    const QVariant answer = co_await navigator->pushDialog(new DateDialog(std::move(onSelect), selectedDay));
    co_return answer.toString();
}

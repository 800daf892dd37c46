/*
 * Shows one attendance log as a tile that opens on tap and deletes on swipe, with its salary in
 * one of two places. The constructor builds both salary widgets once, setExpanded switches between
 * them, and retranslate fills in the texts that depend on the language from the stored log.
 */
#include "widgets/manager/attendance/attendanceRow.h"

#include "components/screen.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/slidableDeleteTile.h"
#include "components/widgets/myText.h"
#include "core/myTextFormats.h"
#include "localize/lang.h"
#include "widgets/manager/attendance/attendanceTimes.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal logTrailingWidth = 190;

// Keeps a decimal on whole rates: 1 gives "1", which becomes "1.0", while 1.5 stays as it is. Text
// with an exponent, such as "1e+20", is left alone because a suffix would garble it.
QString logRateText(double rate)
{
    QString text = QString::number(rate, 'g', 15);
    if (!text.contains(u'.') && !text.contains(u'e')) {
        text += u".0"_s;
    }
    return text;
}

}  // namespace

AttendanceRow::AttendanceRow(const AttendanceItem &log, bool showRate, bool expanded, std::function<void()> onOpen,
                             std::function<void()> onDelete, qreal actionShare, QWidget *parent)
    : QWidget(parent), m_log(log), m_expanded(expanded)
{
    // The right side of the tile stacks the position over the collapsed salary. Both salary labels
    // start empty, as their text comes from retranslate.
    auto *trailing = new QWidget;
    auto *trailingColumn = new QVBoxLayout(trailing);
    trailingColumn->setContentsMargins(0, 0, 8, 0);
    trailingColumn->setSpacing(2);
    auto *position = new MyText(positionText(log, showRate), {.fontSize = 14, .textAlign = Qt::AlignRight, .maxLines = 2});
    position->setObjectName(u"position"_s);
    m_collapsedSalary = new MyText(QString(), {.fontWeight = QFont::Bold, .fontSize = 14, .textAlign = Qt::AlignRight});
    m_collapsedSalary->setObjectName(u"collapsedSalary"_s);
    trailingColumn->addWidget(position);
    trailingColumn->addWidget(m_collapsedSalary);

    m_tile = new DefaultTile({.title = log.fullName(),
                              .subTitle = timesText(log),
                              .hintSize = 14,
                              .trailing = trailing,
                              .trailingWidth = logTrailingWidth,
                              .onTap = std::move(onOpen),
                              .showDivider = true});
    // The log's id in the object names keeps the tiles of different rows apart when they are
    // looked up by name.
    m_tile->setObjectName(u"log-"_s + log.Oid);
    m_swipe = new SlidableDeleteTile(m_tile, std::move(onDelete),
                                     {.actionShare = actionShare, .questionKey = u"delete_the_time_log"_s});
    m_swipe->setObjectName(u"swipe-"_s + log.Oid);

    m_salaryValue = new MyText(QString(), {.fontWeight = QFont::Bold, .fontSize = 14, .textAlign = Qt::AlignRight});
    m_salaryTile = new DefaultTile({.trailing = m_salaryValue, .trailingWidth = logTrailingWidth, .titleSize = 14});
    m_salaryTile->setObjectName(u"salary-"_s + log.Oid);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_swipe);
    column->addWidget(m_salaryTile);
    screen::translated(this, [this] { retranslate(); });
    setExpanded(expanded);
}

// Exactly one salary is meant to show: the line inside the tile when collapsed, the separate tile
// below when expanded. Both widgets must exist already, so the constructor calls this last.
void AttendanceRow::setExpanded(bool expanded)
{
    m_expanded = expanded;
    m_collapsedSalary->setVisible(!expanded);
    m_salaryTile->setVisible(expanded);
}

QString AttendanceRow::timesText(const AttendanceItem &log)
{
    // A missing start leaves its side blank, while a missing end shows a word in its place, so a
    // log from 09:00 without an end still reads as started.
    const QString start = log.startDate ? ExtendedDateTime::toHHmm(*log.startDate) : QString();
    const QString end = log.endDate ? ExtendedDateTime::toHHmm(*log.endDate) : u"Хоосон"_s;
    return start + u" → "_s + end;
}

QString AttendanceRow::positionText(const AttendanceItem &log, bool showRate)
{
    return showRate ? log.positionName + u" ("_s + logRateText(log.rate) + u')' : log.positionName;
}

// Sets both salary widgets whichever is visible, so setExpanded has no text to update. The
// subtitle is rebuilt whole, the times on the first line and the worked hours on the second,
// replacing the times-only one from the constructor.
void AttendanceRow::retranslate()
{
    const QString salary = ExtendedDouble::toMoneyWithCurrency(m_log.salary);
    m_tile->setSubTitle(timesText(m_log) + u"\n"_s + Lang::get(u"hours_worked"_s) + u" : "_s
                        + attendanceTimes::workedTimeText(m_log.workedTime));
    m_collapsedSalary->setText(Lang::get(u"estimated_salary"_s) + u" : "_s + salary);
    m_salaryTile->setTitle(Lang::get(u"estimated_salary"_s));
    m_salaryValue->setText(salary);
}

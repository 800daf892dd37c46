/*
 * Lets the user pick table numbers as chips, or all tables at once, and gives the choice back as
 * comma-separated text. tableNos turns the stored text into a set and back, with empty text
 * standing for all tables. The dialog keeps that set and an all flag; each tap changes them and
 * then showChoice() sets every chip from them. showTableNoDialog() opens the dialog and separates
 * a cancel from a saved answer.
 */
#include "widgets/restaurant/device/tableNoDialog.h"

#include "components/buttons/dialogButton.h"
#include "components/widgets/filterChip.h"
#include "core/myTextFormats.h"
#include "core/navigator.h"
#include "core/theme.h"

#include <QFrame>
#include <QGridLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int tableChipColumns = 6;
constexpr int tableChipsHeight = 280;
constexpr int newBranchFirstTable = 1;
constexpr int newBranchLastTable = 99;

}  // namespace

namespace tableNos {

// A range counts only when both ends are given: a start of 5 without an end offers the default 1
// to 99 pair, not 5 to 99.
QList<int> offered(std::optional<int> start, std::optional<int> end)
{
    const int first = start && end ? *start : newBranchFirstTable;
    const int last = start && end ? *end : newBranchLastTable;
    return ExtendedInt::upTo(first, last);
}

// Blank parts and repeats drop out, so "3, 5,,3" gives 3 and 5. Parts that are not numbers are
// kept as they are.
QSet<QString> chosen(const QString &tableNo)
{
    QSet<QString> set;
    for (const QString &part : tableNo.split(u',')) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty()) {
            set.insert(trimmed);
        }
    }
    return set;
}

// Sorting is needed because a QSet has no fixed order. Numbers go by value and before other text:
// "10", "A" and "2" become "2, 10, A".
QString joined(const QSet<QString> &chosen, bool all)
{
    if (all) {
        return {};
    }
    QStringList parts(chosen.cbegin(), chosen.cend());
    std::sort(parts.begin(), parts.end(), [](const QString &a, const QString &b) {
        bool aNumber = false;
        bool bNumber = false;
        const qlonglong x = a.toLongLong(&aNumber);
        const qlonglong y = b.toLongLong(&bNumber);
        if (aNumber != bNumber) {
            return aNumber;
        }
        // Different texts of equal value, such as "07" and "7", fall back to text order, which
        // keeps the result the same each time.
        return aNumber && x != y ? x < y : a < b;
    });
    return parts.join(u", "_s);
}

}  // namespace tableNos

TableNoDialog::TableNoDialog(const QString &tableNo, const QList<int> &offered, QWidget *parent)
    : MyAlertDialog(u"Ширээний дугаар"_s, u"Тухайн тогооч харах ширээнүүд"_s, parent), m_chosen(tableNos::chosen(tableNo)), m_offered(offered)
{
    setObjectName(u"tableNoDialog"_s);
    m_all = m_chosen.isEmpty();
    // The cast is unchecked, so the base dialog's layout must be a QVBoxLayout.
    auto *column = static_cast<QVBoxLayout *>(layout());
    m_allChip = new FilterChip(u"Бүгд"_s, m_all);
    m_allChip->setObjectName(u"tables-all"_s);
    // clicked comes from the user's tap and not from setChecked(), so the updates in showChoice()
    // do not call back into the handlers.
    connect(m_allChip, &QAbstractButton::clicked, this, [this](bool on) { setAll(on); });
    auto *allRow = new QHBoxLayout;
    allRow->addWidget(m_allChip);
    allRow->addStretch(1);
    column->addLayout(allRow);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    column->addWidget(divider);
    auto *chips = new QWidget;
    auto *grid = new QGridLayout(chips);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    // Chips are appended in the order of m_offered, so one index serves both lists. Index 7 lands
    // in row 1, column 1, counted from zero.
    for (int i = 0; i < m_offered.size(); ++i) {
        const int number = m_offered.at(i);
        auto *chip = new FilterChip(QString::number(number), false);
        chip->setObjectName(u"table-"_s + QString::number(number));
        connect(chip, &QAbstractButton::clicked, this, [this, number](bool on) { setChosen(number, on); });
        grid->addWidget(chip, i / tableChipColumns, i % tableChipColumns);
        m_chips.append(chip);
    }
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(chips);
    scroll->setMaximumHeight(tableChipsHeight);
    column->addWidget(scroll);
    const QPointer<TableNoDialog> self(this);
    // Builds a button handler that closes the dialog with the given value; it does nothing if the
    // dialog or the navigator is gone.
    const auto close = [self](const QVariant &value) {
        return [self, value] {
            if (self && Navigator::root()) {
                Navigator::root()->close(self, value);
            }
        };
    };
    QColor cancelColor = Theme::colors().outline;
    cancelColor.setAlphaF(cancelColor.alphaF() * 0.64);
    auto *cancel = new DialogButton(close(QVariant()), u"Болих"_s, {.fontColor = cancelColor, .fontSize = 20});
    cancel->setObjectName(u"tables-cancel"_s);
    // text() is read at the tap, not when the button is made, so it reflects the latest choice.
    auto *save = new DialogButton([this, close] { close(QVariant(text()))(); }, u"Хадгалах"_s, {.fontSize = 20});
    save->setObjectName(u"tables-save"_s);
    setActions({cancel, save});
    showChoice();
}

// Null when the number is not among the offered ones.
FilterChip *TableNoDialog::chip(int number) const
{
    const qsizetype at = m_offered.indexOf(number);
    return at < 0 ? nullptr : m_chips.at(at);
}

// While m_all is set, m_chosen is empty, so switching it off starts with no table chosen.
void TableNoDialog::setAll(bool all)
{
    m_all = all;
    if (m_all) {
        m_chosen.clear();
    }
    showChoice();
}

// Picking a single table ends the all choice: from all, a tap on 4 leaves only 4.
void TableNoDialog::setChosen(int number, bool chosen)
{
    m_all = false;
    if (chosen) {
        m_chosen.insert(QString::number(number));
    } else {
        m_chosen.remove(QString::number(number));
    }
    showChoice();
}

// A chosen entry without a chip, such as a name in letters, is not shown but stays in m_chosen.
void TableNoDialog::showChoice()
{
    m_allChip->setChecked(m_all);
    for (int i = 0; i < m_chips.size(); ++i) {
        m_chips.at(i)->setChecked(!m_all && m_chosen.contains(QString::number(m_offered.at(i))));
    }
}

// The parameters are taken by value, so the coroutine owns them while it is suspended. No value
// means a cancel or no navigator; an empty string is a real answer.
QCoro::Task<std::optional<QString>> showTableNoDialog(QString tableNo, std::optional<int> start, std::optional<int> end)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return std::nullopt;
    }
    auto *dialog = new TableNoDialog(tableNo, tableNos::offered(start, end));
    const QVariant answer = co_await navigator->pushDialog(dialog);
    if (!answer.isValid()) {
        co_return std::nullopt;
    }
    co_return answer.toString();
}

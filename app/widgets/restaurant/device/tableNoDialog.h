#pragma once
// The tables a kitchen section sees: "Бүгд" (every table) or a choice of the branch's pager
// numbers. The choice is kept as the numbers in ascending order joined by ", "; empty means all.

#include "components/dialogs/myAlertDialog.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class FilterChip;

namespace tableNos {

// The numbers offered for the range, ascending; none when the end is below the start. A branch
// without a pager range offers those of a new branch (1 to 99).
QList<int> offered(std::optional<int> start, std::optional<int> end);
// The stored text as a set: split at every ",", trimmed, empty parts dropped.
QSet<QString> chosen(const QString &tableNo);
// The set in ascending numeric order joined by ", " (a part that is no number goes last, by
// text); empty when `all`.
QString joined(const QSet<QString> &chosen, bool all);

}  // namespace tableNos

class TableNoDialog : public MyAlertDialog {
    Q_OBJECT
public:
    TableNoDialog(const QString &tableNo, const QList<int> &offered, QWidget *parent = nullptr);

    bool all() const { return m_all; }
    const QSet<QString> &chosenTables() const { return m_chosen; }
    // What "Хадгалах" saves.
    QString text() const { return tableNos::joined(m_chosen, m_all); }
    FilterChip *allChip() const { return m_allChip; }
    FilterChip *chip(int number) const;

    void setAll(bool all);
    void setChosen(int number, bool chosen);

private:
    void showChoice();

    bool m_all = false;
    QSet<QString> m_chosen;
    FilterChip *m_allChip = nullptr;
    QList<FilterChip *> m_chips;
    QList<int> m_offered;
};

// The text to save, or nothing after "Болих" or a dismissal.
QCoro::Task<std::optional<QString>> showTableNoDialog(QString tableNo, std::optional<int> start, std::optional<int> end);

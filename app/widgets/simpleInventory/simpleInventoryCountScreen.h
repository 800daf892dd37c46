#pragma once
// A stock take in one branch: choose the products, start a count on the server, enter each
// line's counted quantity (sent at once), finish. Line updates stay in flight while the user
// goes on; finishing waits for them, and a line whose update failed is marked and blocks the
// finish until it is sent again, so a finished count never misses a quantity the screen showed.

#include "core/typedNumber.h"
#include "core/workInFlight.h"
#include "models/branch.h"
#include "models/simpleInventory.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class CheckBoxIcon;
class CountLinesModel;
class StockCardList;
class MyText;
class NextButton;
class PageAppBar;
class QStackedLayout;

class SimpleInventoryCountScreen : public QWidget {
    Q_OBJECT
public:
    SimpleInventoryCountScreen(Branch branch, QList<SimpleInventoryBalanceItem> balances,
                               QWidget *parent = nullptr);

    // The running count once started; none while the products are chosen.
    const std::optional<SimpleInventoryHeader> &count() const { return m_count; }
    const QStringList &chosen() const { return m_chosen; }
    // Line ids whose last update failed.
    QStringList failedLines() const { return m_failed.keys(); }
    // What the line's sheet does with the text it was saved with: a number becomes the line's
    // count and is sent; any other text changes nothing.
    QCoro::Task<void> applyTyped(QString lineId, QString typed);
    // A counted quantity as the kit reads it: not negative, up to three decimals, "," grouping.
    static typedNumber::Rule countRule();
    // Reads a typed count by that rule; none for an empty or refused text.
    static std::optional<double> readCount(const QString &text);

private:
    QWidget *buildPicker();
    QWidget *buildCountEntry();
    void toggle(const QString &productId);
    void showLines();
    void showLine(const QString &lineId);
    void retranslate();
    QCoro::Task<void> startCount();
    QCoro::Task<void> enterLine(QString lineId);
    QCoro::Task<void> updateItem(QString lineId, double counted);
    QCoro::Task<void> finalize();
    // Waits for the line updates on their way; a failure message when a line is not saved.
    static QCoro::Task<MyResult> finalizeWhenSaved(QPointer<SimpleInventoryCountScreen> self);

    Branch m_branch;
    QList<SimpleInventoryBalanceItem> m_balances;
    QStringList m_chosen;
    std::optional<SimpleInventoryHeader> m_count;
    WorkInFlight m_lineUpdates;  // line updates still on their way
    QHash<QString, QString> m_failed;  // line id → the failure's message
    PageAppBar *m_bar = nullptr;
    QStackedLayout *m_pages = nullptr;
    QList<std::pair<QString, CheckBoxIcon *>> m_checks;
    NextButton *m_start = nullptr;
    CountLinesModel *m_lines = nullptr;
    StockCardList *m_lineList = nullptr;
    NextButton *m_finish = nullptr;
};

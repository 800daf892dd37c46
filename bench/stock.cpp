// The stock screens at size: a document of 300 lines and a balance of 1,000 lines, on a
// 1080 × 1920 window: reading the answers, showing them, and one keystroke in one line's
// quantity (that row alone is painted again). Each should fit a 16 ms frame.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_stock

#include "components/textfields/myTextField.h"
#include "core/json.h"
#include "core/myResult.h"
#include "core/theme.h"
#include "inventory/inventoryProvider.h"
#include "inventory/models/iBalance.h"
#include "inventory/models/iInvoice.h"
#include "widgets/inventory/screens/balancePage.h"
#include "widgets/inventory/screens/invoicePage.h"
#include "widgets/inventory/widgets/stockLines.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int documentLines = 300;
constexpr int balanceLines = 1000;

QJsonObject benchLine(int i, bool balance)
{
    QJsonObject line{{u"oid"_s, u"l-%1"_s.arg(i)},
                     {u"materialId"_s, u"mat-%1"_s.arg(i / 3)},
                     {u"materialName"_s, u"Материал %1"_s.arg(i / 3)},
                     {u"measure"_s, i % 5},
                     {u"size"_s, 250 + (i % 3) * 100},
                     {u"qty"_s, double(i % 17)},
                     {u"color"_s, i % 2 ? QJsonValue(u"цагаан"_s) : QJsonValue()}};
    if (balance) {
        line.insert(u"balance"_s, double(i % 23));
    } else {
        line.insert(u"price"_s, 1500.0);
    }
    return line;
}

QByteArray benchAnswer(const QJsonValue &data)
{
    return QJsonDocument(QJsonObject{{u"status"_s, true}, {u"message"_s, QJsonValue()}, {u"data"_s, data}})
        .toJson(QJsonDocument::Compact);
}

QByteArray documentAnswer()
{
    QJsonArray items;
    for (int i = 0; i < documentLines; ++i) {
        items.append(benchLine(i, false));
    }
    return benchAnswer(QJsonObject{{u"oid"_s, u"inv-1"_s}, {u"type"_s, 1}, {u"code"_s, u"ОР-1"_s}, {u"items"_s, items}});
}

QByteArray balanceAnswer()
{
    QJsonArray items;
    for (int i = 0; i < balanceLines; ++i) {
        QJsonObject line = benchLine(i, true);
        line.insert(u"oid"_s, QJsonValue());
        line.insert(u"qty"_s, QJsonValue());
        items.append(line);
    }
    return benchAnswer(QJsonObject{{u"oid"_s, QJsonValue()}, {u"branchId"_s, u"b-1"_s}, {u"items"_s, items}});
}

}  // namespace

class BenchStock : public QObject {
    Q_OBJECT

    QByteArray document;
    QByteArray balance;
    // The window the pages open in, as the navigator's: shown once.
    std::unique_ptr<QWidget> window;
    InventoryProvider inventory;
    const IMaster master{u"m-1"_s, u"Demo"_s, u"M-1"_s, {}};

    IInvoice readDocument() const
    {
        return IInvoice::fromJson(MyResult::fromJson(json::parse(document).value())->data.toObject()).value();
    }
    IInventory readBalance() const
    {
        return IInventory::fromJson(MyResult::fromJson(json::parse(balance).value())->data.toObject()).value();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The application's look is on, as in the program: its sheet styles every row.
        Theme::instance().setAppliesToApplication(true);
        document = documentAnswer();
        balance = balanceAnswer();
        IBranch branch;
        branch.oid = u"b-1"_s;
        branch.name = u"Төв"_s;
        inventory.setMaster(master);
        inventory.setIBranches({branch});
        inventory.setDefaultBranch();
        window = std::make_unique<QWidget>();
        window->resize(1080, 1920);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void loadDocument()
    {
        QBENCHMARK {
            QCOMPARE(readDocument().items->size(), documentLines);
        }
    }

    void loadBalance()
    {
        QBENCHMARK {
            QCOMPARE(readBalance().items->size(), balanceLines);
        }
    }

    // A stored document of 300 lines made and shown.
    void showDocument()
    {
        const IInvoice invoice = readDocument();
        QBENCHMARK {
            InvoicePage page(InvoiceType::purchase, master, {}, invoice, inventory, window.get());
            page.resize(window->size());
            page.show();
            QCoreApplication::processEvents();
            QCOMPARE(page.linesModel()->rowCount(), documentLines);
            QVERIFY(!page.linesView()->rowsInView().isEmpty());
        }
    }

    // A new count on a balance of 1,000 lines made and shown.
    void showBalance()
    {
        const IInventory sheet = readBalance();
        QBENCHMARK {
            BalancePage page(master, true, sheet, inventory, window.get());
            page.resize(window->size());
            page.show();
            QCoreApplication::processEvents();
            QCOMPARE(page.linesModel()->rowCount(), balanceLines);
            QVERIFY(!page.linesView()->rowsInView().isEmpty());
        }
    }

    // One keystroke in one line's quantity: the line and its row's difference, nothing else.
    void editOneQuantity()
    {
        BalancePage page(master, true, readBalance(), inventory, window.get());
        page.resize(window->size());
        page.show();
        QCoreApplication::processEvents();
        // The quantity's field opens as a tap on it does.
        page.linesView()->activate(3, StockLinesView::Part::qty);
        MyTextField *field = page.linesView()->editor();
        QVERIFY(field);
        QCoreApplication::processEvents();
        bool typed = false;
        QBENCHMARK {
            QTest::keyClick(field, typed ? Qt::Key_Backspace : Qt::Key_7);
            QCoreApplication::processEvents();
            typed = !typed;
        }
    }
};

QTEST_MAIN(BenchStock)
#include "stock.moc"

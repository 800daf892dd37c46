// The sales list over a long answer: 10,000 sales of 4 lines each read from the answer's bytes,
// put in the list's model and painted, then scrolled to the end and painted. Budget on the CI
// machine: reading 250 ms, model reset and first paint 30 ms, scroll to the end and paint 10 ms.
// The A4 payment receipt of a sale of 40 lines with its QR code: 50 ms.

#include "components/lists/memberSalesModel.h"
#include "core/json.h"
#include "localTime.h"
#include "models/ebarimtPdf.h"
#include "models/memberSale.h"
#include "widgets/manager/sales/saleCards.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int saleCount = 10000;
// With 10,000 sales this makes 40,000 line objects in the answer. Both counts feed the generated
// JSON, so changing either changes what the timings of reading mean.
constexpr int linesPerSale = 4;

// The line's index drives its figures: lineJson(7, 3) has the id "line-7-3", a price of 1500 × 4 =
// 6000, a qty of 1 + 3 % 2 = 2 and a priceTotal of 12000. The product id and name depend on the
// line alone, so they repeat from sale to sale, while memberSaleId has to keep the same "sale-%1"
// form as the id in saleJson.
QJsonObject lineJson(int sale, int line)
{
    return {{u"id"_s, u"line-%1-%2"_s.arg(sale).arg(line)},
            {u"memberSaleId"_s, u"sale-%1"_s.arg(sale)},
            {u"date"_s, u"2024-05-01T10:15:00"_s},
            {u"productId"_s, u"product-%1"_s.arg(line)},
            {u"itemName"_s, u"Бүтээгдэхүүн %1"_s.arg(line)},
            {u"imageUrl"_s, QJsonValue::Null},
            {u"price"_s, 1500.0 * (line + 1)},
            {u"discountPercent"_s, 0.0},
            {u"discountedPrice"_s, 1500.0 * (line + 1)},
            {u"qty"_s, 1.0 + line % 2},
            {u"priceTotal"_s, 1500.0 * (line + 1) * (1 + line % 2)},
            {u"orderStatus"_s, 5},
            {u"toTake"_s, false},
            {u"returnedQty"_s, 0.0},
            {u"parentId"_s, QJsonValue::Null},
            {u"setId"_s, QJsonValue::Null},
            {u"subSetId"_s, QJsonValue::Null},
            {u"branchId"_s, u"branch-1"_s},
            {u"memberSaleNo"_s, sale},
            {u"isSendNotification"_s, false},
            {u"floorNo"_s, 1}};
}

// Fields are varied by remainders of the number, so neighbouring sales differ yet each run gets
// the same data. Sale 601 has dayNo 1, table "2", device type 1 and order type 2.
QJsonObject saleJson(int no)
{
    QJsonArray lines;
    for (int line = 0; line < linesPerSale; ++line) {
        lines.append(lineJson(no, line));
    }
    return {{u"id"_s, u"sale-%1"_s.arg(no)},
            {u"no"_s, no},
            {u"dayNo"_s, no % 300},
            {u"tableNo"_s, QString::number(1 + no % 20)},
            {u"customerNo"_s, QJsonValue::Null},
            {u"saleDeviceType"_s, no % 2},
            {u"printCount"_s, 1},
            {u"masterName"_s, u"Хангай ресторан"_s},
            {u"branchId"_s, u"branch-1"_s},
            {u"branchName"_s, u"Төв салбар"_s},
            {u"date"_s, u"2024-05-01T10:15:00"_s},
            {u"arrivalTime"_s, u"13:05:00"_s},
            {u"orderType"_s, 1 + no % 4},
            {u"price"_s, 15000.0},
            {u"pricePay"_s, 15000.0},
            {u"pricePaid"_s, 15000.0},
            {u"orderStatus"_s, 5},
            {u"latitude"_s, u"47.9"_s},
            {u"longitude"_s, u"106.9"_s},
            {u"items"_s, lines},
            {u"payments"_s, QJsonArray()},
            {u"posapis"_s, QJsonArray()}};
}

}  // namespace

// Qt Test runs the slots in the order they are declared, and readAnswer fills the sales that the
// reset and scroll timings show. It must therefore stay ahead of them; the receipt timing builds
// its own data.
class BenchSalesList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the timings, so making the answer and opening the window are not part of
    // any measured time.
    void initTestCase()
    {
        prepareLocalTime();  // as the program starts
        QJsonArray items;
        for (int no = 1; no <= saleCount; ++no) {
            items.append(saleJson(no));
        }
        const QJsonObject answer{{u"status"_s, true},
                                 {u"message"_s, QJsonValue::Null},
                                 {u"data"_s, QJsonObject{{u"paging"_s,
                                                          QJsonObject{{u"totalItems"_s, saleCount},
                                                                      {u"pageSize"_s, saleCount},
                                                                      {u"currentPage"_s, 1},
                                                                      {u"totalPages"_s, 1}}},
                                                         {u"items"_s, items}}}};
        // Compact output has no indentation, so the parser is not timed on whitespace. The bytes
        // are kept so that the parse alone and the full reading work on the same input.
        m_bytes = QJsonDocument(answer).toJson(QJsonDocument::Compact);
        qInfo("answer: %.1f MB", m_bytes.size() / 1e6);
        m_view = new CardListView(new SaleRowCard(false), 0);
        m_view->resize(1080, 1920);
        // The card is as wide as the view, and its height is asked for with the same false that
        // SaleRowCard was built with; keep the two flags alike.
        m_view->cards()->setCardSize(QSize(1080, SaleRowCard::heightFor(false)));
        m_model = new MemberSalesModel(MemberSalesModel::View::staff, m_view);
        m_view->setModel(m_model);
        m_view->show();
        // A widget that is not yet visible ignores repaint(), so the paint timings need the window
        // exposed first.
        QVERIFY(QTest::qWaitForWindowExposed(m_view));
    }

    // The view was made without a parent, so it has to be deleted here.
    void cleanupTestCase() { delete m_view; }

    // The JSON parse alone: the part of reading that is Qt's.
    void parseAnswer()
    {
        QBENCHMARK {
            const QJsonDocument answer = QJsonDocument::fromJson(m_bytes);
            QVERIFY(answer.isObject());
        }
    }

    // The bytes as they arrive, to the page of sales.
    void readAnswer()
    {
        // Parsing, conversion and the handover to m_sales are all timed. If the body runs more
        // than once, replacing m_sales also releases the list of the pass before, inside the
        // measured time.
        QBENCHMARK {
            const Parsed<QJsonValue> answer = json::parse(m_bytes);
            QVERIFY(answer);
            const Parsed<MemberSalesPaging> page = MemberSalesPaging::fromJson(answer->toObject().value(u"data"_s).toObject());
            QVERIFY(page);
            QCOMPARE(page->items.size(), saleCount);
            m_sales = page->items;
        }
    }

    void resetAndFirstPaint()
    {
        // Stops the test when readAnswer was not run or failed, since resetting to an empty list
        // would give a meaninglessly short time.
        QVERIFY(!m_sales.isEmpty());
        // doItemsLayout() and repaint() do their work at once, where a scheduled layout or
        // update() would leave it to the event loop, after the measured block.
        QBENCHMARK {
            m_model->reset(m_sales);
            m_view->doItemsLayout();
            m_view->viewport()->repaint();
        }
    }

    // To the end and back, a screen painted at each end: half is one scroll to the end.
    void scrollToEndAndPaint()
    {
        // The model is filled again outside the measurement, so scrolling does not rely on what
        // the previous test left in it. The layout must come before the scroll bar is read,
        // because it sets the bar's range.
        m_model->reset(m_sales);
        m_view->doItemsLayout();
        QScrollBar *bar = m_view->verticalScrollBar();
        // With a maximum of 0 setValue would move nothing, and the loop would time two repaints of
        // the same place.
        QVERIFY(bar->maximum() > 0);
        QBENCHMARK {
            bar->setValue(bar->maximum());
            m_view->viewport()->repaint();
            bar->setValue(0);
            m_view->viewport()->repaint();
        }
    }

    // The whole document, fonts and QR code included, as the share action builds it.
    void receiptDocument()
    {
        QJsonObject json = saleJson(1);
        QJsonArray lines;
        for (int line = 0; line < 40; ++line) {
            lines.append(lineJson(1, line));
        }
        json.insert(u"items"_s, lines);
        const Parsed<MemberSale> sale = MemberSale::fromJson(json);
        QVERIFY(sale);
        MemberSalePosApi receipt;
        receipt.success = true;
        receipt.amount = u"198000.00"_s;
        receipt.vat = u"18000.00"_s;
        receipt.cityTax = u"1980.00"_s;
        receipt.billType = u"1"_s;
        receipt.lottery = u"AB 12345678"_s;
        receipt.billId = u"000123456789012345678901234567890"_s;
        receipt.merchantId = u"5000001"_s;
        // Ten digits twelve times give 120 characters for the QR code to hold.
        receipt.qrData = QString(u"1234567890"_s).repeated(12);
        Branch branch;
        branch.name = u"Төв салбар"_s;
        branch.masterName = u"Хангай ресторан"_s;
        // The sale, receipt and branch are ready before this point, so only the making of the
        // document is timed.
        QBENCHMARK {
            const Parsed<QByteArray> pdf = EbarimtPdfGenerator::generate(*sale, receipt, branch);
            QVERIFY(pdf);
        }
    }

private:
    QByteArray m_bytes;
    QList<MemberSale> m_sales;
    CardListView *m_view = nullptr;
    MemberSalesModel *m_model = nullptr;
};

QTEST_MAIN(BenchSalesList)
#include "salesList.moc"

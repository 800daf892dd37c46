// The cards of a sale's detail (facts, payments, receipts) when the sale comes again: a reload
// where one payment was added, and a reload where nothing changed. Each reload goes through the
// session and the cards as the screen's does; "everyRowAgain" makes every row anew, as a screen
// that rebuilds its cards on each load would.

#include "saleSamples.h"

#include "components/lists/saleDetailRowsModel.h"
#include "core/myResult.h"
#include "providers/dataProvider.h"
#include "widgets/manager/sales/saleDetailCards.h"
#include "widgets/manager/sales/saleDetailSession.h"

#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int payments = 30;
constexpr int receipts = 10;

MyResult saleAnswer(int paymentCount)
{
    QJsonObject sale = saleSamples::sale();
    QJsonArray paid;
    for (int i = 0; i < paymentCount; ++i) {
        paid.append(saleSamples::payment(10, 500.0 + i));
    }
    QJsonArray posapis;
    for (int i = 0; i < receipts; ++i) {
        posapis.append(saleSamples::posApi(i % 3 != 0));
    }
    sale.insert(u"payments"_s, paid);
    sale.insert(u"posapis"_s, posapis);
    MyResult result;
    result.status = true;
    result.statusCode = 200;
    result.data = sale;
    return result;
}

}  // namespace

class BenchSaleDetail : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_provider = new DataProvider(this);
        m_session = new SaleDetailSession(u"s1"_s, true, QString(), *m_provider, nullptr, this);
        m_cards = new SaleDetailCards(*m_session);
        connect(m_session, &SaleDetailSession::saleChanged, m_cards, &SaleDetailCards::showSale);
        m_cards->resize(1080, 1920);
        m_cards->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_cards));
        m_first = saleAnswer(payments);
        m_second = saleAnswer(payments + 1);
        QVERIFY(m_session->take(m_first).isEmpty());
    }
    void cleanupTestCase() { delete m_cards; }

    void paymentAdded()
    {
        bool second = false;
        QBENCHMARK {
            second = !second;
            m_session->take(second ? m_second : m_first);
        }
        QCOMPARE(m_cards->paymentRows()->rowCount(), second ? payments + 1 : payments);
    }

    void nothingChanged()
    {
        QBENCHMARK {
            m_session->take(m_first);
        }
    }

    void everyRowAgain()
    {
        QBENCHMARK {
            m_cards->infoRows()->reset({});
            m_cards->paymentRows()->reset({});
            m_cards->receiptRows()->reset({});
            m_session->take(m_first);
        }
    }

private:
    DataProvider *m_provider = nullptr;
    SaleDetailSession *m_session = nullptr;
    SaleDetailCards *m_cards = nullptr;
    MyResult m_first;
    MyResult m_second;
};

QTEST_MAIN(BenchSaleDetail)
#include "saleDetail.moc"

// The cards of one gift-card group at 2,000 cards: the answer read and shown (the model filled
// and the frame drawn), and one search keystroke (the filter and the model update, then the
// frame); each should fit a 16 ms frame. The whole open against the owner store on 127.0.0.1
// is reported beside them.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_giftcards

#include "core/answerResult.h"
#include "core/config.h"
#include "core/fonts.h"
#include "models/giftcard.h"
#include "providers/dataProvider.h"
#include "support/fakeBackOffice.h"
#include "support/fakeOwnerOffice.h"
#include "support/loopbackConfig.h"
#include "widgets/loyalty/coupons/couponDetail.h"
#include "components/appBars/searchAppBar.h"
#include "components/textfields/myTextField.h"
#include "components/widgets/pullToRefresh.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int cardCount = 2000;

QJsonArray cardsJson()
{
    QJsonArray cards;
    for (int i = 0; i < cardCount; ++i) {
        cards.append(QJsonObject{{u"id"_s, u"c-%1"_s.arg(i)},
                                 {u"masterId"_s, u"m-1"_s},
                                 {u"date"_s, u"2026-01-01T00:00:00.000"_s},
                                 {u"endDate"_s, u"2026-12-31T00:00:00.000"_s},
                                 {u"promoCode"_s, QString::number(qint64(i) * 7919 + 60466176, 36).toUpper().right(6)},
                                 {u"qr"_s, QJsonValue::Null},
                                 {u"amount"_s, 12500},
                                 {u"status"_s, i % 5}});
    }
    return cards;
}

GiftCardGroup benchGroup()
{
    GiftCardGroup group;
    group.id = u"g-1"_s;
    group.masterId = u"m-1"_s;
    group.date = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    group.endDate = QDateTime(QDate(2026, 12, 31), QTime(0, 0));
    group.amount = 12500;
    group.qty = cardCount;
    return group;
}

double since(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

class BenchGiftcards : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        loadFonts();
    }

    // The answer's bytes read into cards, the list model filled and the frame drawn; then one
    // keystroke of the search.
    void readShowAndSearch()
    {
        QWidget window;
        window.resize(1080, 1920);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        auto *model = new GiftcardsModel(&window);
        auto *list = new CardListView(new GiftcardCard(u"2026.01.01 - 2026.12.31"_s), 0);
        list->cards()->setCardSize(QSize(1080, GiftcardCard::height));
        list->setModel(model);
        column->addWidget(list);
        window.show();
        QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);
        const QByteArray body = QJsonDocument(QJsonObject{{u"status"_s, true}, {u"data"_s, cardsJson()}}).toJson();

        double parsed = 0;
        double read = 0;
        double shown = 0;
        for (int round = 0; round < 3; ++round) {
            model->reset({});
            QElapsedTimer timer;
            timer.start();
            // As the program reads the answer (Giftcard::request's reader).
            const MyResult answer = bigEnvelopeResult(body);
            parsed = since(timer);
            const QList<Giftcard> cards = dataToGiftCards(answer).valueOr({});
            read = since(timer);
            model->assign(cards);
            window.render(&frame);
            shown = since(timer);
            QCOMPARE(model->rowCount(), cardCount);
        }
        qInfo("2,000 cards: JSON text parsed %.2f ms, cards read %.2f ms, read + model filled + frame drawn %.2f ms",
              parsed, read, shown);
        QVERIFY(shown < 16);
    }

    // The screen itself: opened against the owner store (the first frame and the frame with
    // the loaded cards), then a keystroke typed into its search field and the frame after it.
    void screenOpenAndKeystroke()
    {
        kelmtest::FakeBackOffice office;
        QVERIFY(office.start());
        Config::install(kelmtest::peerConfig({.office = &office}));
        kelmtest::FakeOwnerOffice owners;
        QJsonObject group{{u"id"_s, u"g-1"_s},
                          {u"date"_s, u"2026-01-01T00:00:00.000"_s},
                          {u"endDate"_s, u"2026-12-31T00:00:00.000"_s},
                          {u"amount"_s, 12500},
                          {u"note"_s, QString()},
                          {u"cards"_s, cardsJson()}};
        owners.setGiftcardGroups(u"m-1"_s, {group});
        owners.install(office);
        DataProvider provider;
        DataProvider::setCurrent(&provider);
        QWidget window;
        window.resize(1080, 1920);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        window.show();
        QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);

        QElapsedTimer timer;
        timer.start();
        auto *detail = new CouponDetail(benchGroup());
        column->addWidget(detail);
        window.render(&frame);
        const double first = since(timer);
        QTRY_VERIFY_WITH_TIMEOUT(detail->isLoaded() && !detail->pull()->isRefreshing(), 20000);
        window.render(&frame);
        const double loaded = since(timer);
        QCOMPARE(detail->model()->rowCount(), cardCount);

        MyTextField *field = detail->searchBar()->field();
        double keystroke = 0;
        double worst = 0;
        for (const QString &typed : {u"A"_s, u"A1"_s, u"A"_s, QString()}) {
            timer.restart();
            field->setText(typed);
            window.render(&frame);
            keystroke = since(timer);
            worst = std::max(worst, keystroke);
        }
        qInfo("screen: first frame %.2f ms, 2,000 loaded cards drawn %.2f ms (with the request on 127.0.0.1); "
              "search keystroke with its frame: last %.2f ms, worst %.2f ms",
              first, loaded, keystroke, worst);
        QVERIFY(worst < 16);
        delete detail;
        DataProvider::setCurrent(nullptr);
    }
};

QTEST_MAIN(BenchGiftcards)
#include "giftcards.moc"

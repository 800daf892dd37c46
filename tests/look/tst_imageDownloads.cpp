// Many pictures asked for at once, several waiters each: downloads that end together must each
// wake their own waiters once.

#include "components/widgets/networkImageCache.h"
#include "core/config.h"
#include "support/fakeBackOffice.h"
#include "support/loopbackConfig.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"

#include <QTest>

#include <memory>

using kelmtest::FakeResponse;

// Starts 24 pictures with three waiters each before the event loop runs again, so waiters pile up
// on downloads still under way.
class TestImageDownloads : public QObject {
    Q_OBJECT

    kelmtest::FakeBackOffice m_office;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_office.start());
        Config::install(kelmtest::peerConfig({.office = &m_office}));
    }

    // The installed configuration was made from m_office, so it is replaced before that member is
    // destroyed.
    void cleanupTestCase() { Config::install(kelmtest::loopbackConfig()); }

    void everyWaiterGetsItsPicture()
    {
        NetworkImageCache::clearMemory();
        constexpr int pictures = 24;
        constexpr int waitersEach = 3;
        for (int i = 0; i < pictures; ++i) {
            // Each body is the picture's own number, so a result shows which picture it came from.
            m_office.on("GET", QStringLiteral("pictures/%1.png").arg(i),
                        FakeResponse::raw(200, QByteArray::number(i), "image/png"));
        }
        auto received = std::make_shared<QList<QByteArray>>();
        for (int round = 0; round < waitersEach; ++round) {
            for (int i = 0; i < pictures; ++i) {
                // The lambda captures nothing, because it is gone before the coroutine resumes.
                // Its parameters live in the coroutine's frame, and the shared pointer keeps the
                // list alive for late downloads.
                [](QUrl url, std::shared_ptr<QList<QByteArray>> received) -> QCoro::Task<void> {
                    received->append(co_await NetworkImageCache::fetch(url));
                }(m_office.url(QStringLiteral("pictures/%1.png").arg(i)), received);
            }
        }

        QTRY_COMPARE_WITH_TIMEOUT(received->size(), pictures * waitersEach, kelmtest::peerTimeout);
        // The total of 72 could hide a mix-up; counting by content shows a waiter that got another
        // picture's bytes.
        for (int i = 0; i < pictures; ++i) {
            QCOMPARE(received->count(QByteArray::number(i)), waitersEach);
        }
    }
};

KELM_TEST(TestImageDownloads)
#include "tst_imageDownloads.moc"

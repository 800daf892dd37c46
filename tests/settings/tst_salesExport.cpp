// The sales download: the workbook read back cell by cell, the free file name, failures that
// leave no file, and the page's flow from the date sheet to the report request.

#include "settingsWorld.h"

#include "components/buttons/nextButton.h"
#include "core/navigator.h"
#include "support/languageScope.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/xlsxReader.h"
#include "widgets/settings/salesExport.h"
#include "widgets/settings/settings.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using settingsTest::SettingsWorld;

// Exports sale lines into temporary folders and reads the saved workbook back, then drives the
// settings page to see the same download start from a tap. The line() helper fills in a category
// and a date so that a case names just what it varies, and touch() plants empty files for the
// export to collide with. A slot ending in _data runs first and fills the table that the QFETCH
// calls of its namesake read. Tests that write files or open the page make their own temporary
// folder or SettingsWorld, so no state passes between them.
Q_DECLARE_METATYPE(ReportMemberSaleProduct)

namespace {

// The default date carries a time of 12:30 although the workbook is expected to show just
// 2024.05.03. Passing std::nullopt gives a line without a date, which the export must refuse.
ReportMemberSaleProduct line(const QString &product, double qty, double total,
                             std::optional<QDateTime> date = QDateTime(QDate(2024, 5, 3), QTime(12, 30)))
{
    return {.categoryName = u"Хоол"_s, .productName = product, .date = date, .qty = qty, .totalPrice = total};
}

// The file stays at zero bytes, which later tells an untouched file from an overwritten one.
// QVERIFY returns from this helper alone: a failure is recorded, but the calling test goes on.
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

}  // namespace

class TestSalesExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void workbookHoldsTheHeaderAndTheLinesInOrder()
    {
        QTemporaryDir folder;
        // The second line has a fractional quantity and price and a date at midnight, so rounding
        // or a shift to the day before would show in its row.
        const QList<ReportMemberSaleProduct> lines{line(u"Цуйван"_s, 2, 25000),
                                                   line(u"Бууз"_s, 1.5, 9000.5,
                                                        QDateTime(QDate(2024, 5, 4), QTime(0, 0))),
                                                   line(u"Цай"_s, 3, 4500)};
        const MyResult saved = exportToExcel(lines, folder.path());
        QVERIFY2(saved.status, qPrintable(saved.messageWS()));
        const QString path = folder.filePath(u"Борлуулалт.xlsx"_s);
        QCOMPARE(saved.messageWS(), QDir::toNativeSeparators(path) + u" файлыг амжилттай хадгаллаа"_s);
        const std::optional<kelmtest::Sheet> sheet = kelmtest::readFirstSheet(path);
        QVERIFY(sheet);
        // One header row and three lines make four rows.
        QCOMPARE(sheet->size(), 4);
        QCOMPARE(sheet->at(0), (QList<QVariant>{u"Огноо"_s, u"Бүлэг"_s, u"Нэр"_s, u"Тоо ширхэг"_s, u"Нийт үнэ"_s}));
        // Texts as texts and the figures as numbers, in the answer's order.
        QCOMPARE(sheet->at(1), (QList<QVariant>{u"2024.05.03"_s, u"Хоол"_s, u"Цуйван"_s, 2.0, 25000.0}));
        QCOMPARE(sheet->at(2), (QList<QVariant>{u"2024.05.04"_s, u"Хоол"_s, u"Бууз"_s, 1.5, 9000.5}));
        QCOMPARE(sheet->at(3).value(2), QVariant(u"Цай"_s));
        // QVariant finds an int equal to a double of the same value, so the stored type is checked
        // apart from the figure.
        QCOMPARE(sheet->at(3).value(3).typeId(), QMetaType::Double);
    }

    // The plain name is tried first, then (1), (2) and so on, and the first one missing from the
    // folder wins. With the plain name and (2) present, that is (1).
    void nameIsTheFirstFree_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("written");
        QTest::newRow("none") << QStringList() << u"Борлуулалт.xlsx"_s;
        QTest::newRow("one") << QStringList{u"Борлуулалт.xlsx"_s} << u"Борлуулалт(1).xlsx"_s;
        QTest::newRow("two") << QStringList{u"Борлуулалт.xlsx"_s, u"Борлуулалт(1).xlsx"_s} << u"Борлуулалт(2).xlsx"_s;
        QTest::newRow("a gap is not filled") << QStringList{u"Борлуулалт.xlsx"_s, u"Борлуулалт(2).xlsx"_s}
                                             << u"Борлуулалт(1).xlsx"_s;
    }

    void nameIsTheFirstFree()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, written);
        QTemporaryDir folder;
        for (const QString &name : present) {
            touch(folder.filePath(name));
        }
        const MyResult saved = exportToExcel({line(u"Цай"_s, 1, 1500)}, folder.path());
        QVERIFY2(saved.status, qPrintable(saved.messageWS()));
        // Reading the workbook under the expected name proves both the name and that the file is
        // complete enough to open.
        QVERIFY(kelmtest::readFirstSheet(folder.filePath(written)));
        // The files that were there are untouched.
        for (const QString &name : present) {
            // The planted files are empty, so a size above 0 would mean that the export wrote into
            // one of them.
            QCOMPARE(QFileInfo(folder.filePath(name)).size(), 0);
        }
        // Exactly one file may be added: with two present, the folder must hold three.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), present.size() + 1);
    }

    void failuresLeaveNoFile_data()
    {
        // The line type is declared as a metatype at the top, and Qt extends that to a QList of
        // it, so a whole list can be a column.
        QTest::addColumn<QList<ReportMemberSaleProduct>>("lines");
        QTest::addColumn<QString>("subfolder");  // under the temporary folder; missing folders fail
        // The undated line comes second, after a good one, so the failure must leave nothing
        // behind even when an earlier line was fine.
        QTest::newRow("a line without a date")
            << QList<ReportMemberSaleProduct>{line(u"Цай"_s, 1, 1500), line(u"Бууз"_s, 1, 900, std::nullopt)}
            << QString();
        QTest::newRow("a folder that is not there")
            << QList<ReportMemberSaleProduct>{line(u"Цай"_s, 1, 1500)} << u"missing/deeper"_s;
    }

    void failuresLeaveNoFile()
    {
        QFETCH(QList<ReportMemberSaleProduct>, lines);
        QFETCH(QString, subfolder);
        QTemporaryDir folder;
        const QString target = subfolder.isEmpty() ? folder.path() : folder.filePath(subfolder);
        const MyResult saved = exportToExcel(lines, target);
        QVERIFY(!saved.status);
        QCOMPARE(saved.statusCode, 0);
        QVERIFY(!saved.messageWS().isEmpty());  // what it says: failureTextsFollowTheLanguage
        // The temporary folder itself is listed, directories included, so a created "missing"
        // folder fails the test just as a stray workbook would.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    }

    // The export's own failures speak the interface language.
    void failureTextsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("dated");  // false: the line has no date
        QTest::addColumn<bool>("folderKnown");  // false: no Downloads folder was found
        QTest::addColumn<QString>("message");
        // The message ends with the product of the undated line, which lets the user find the
        // sale.
        QTest::newRow("no date, mn") << u"mn"_s << false << true << u"Огноогүй борлуулалт байна: Бууз"_s;
        QTest::newRow("no date, en") << u"en"_s << false << true << u"A sale has no date: Бууз"_s;
        QTest::newRow("no folder, mn") << u"mn"_s << true << false << u"Татаж авах хавтас олдсонгүй"_s;
        QTest::newRow("no folder, en") << u"en"_s << true << false << u"The Downloads folder was not found"_s;
    }

    void failureTextsFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(bool, dated);
        QFETCH(bool, folderKnown);
        QFETCH(QString, message);
        SettingsWorld world;
        QVERIFY(world.ready());
        const kelmtest::LanguageScope inLanguage(language);
        QTemporaryDir folder;
        const ReportMemberSaleProduct sold = dated ? line(u"Бууз"_s, 1, 900) : line(u"Бууз"_s, 1, 900, std::nullopt);
        // An empty folder path stands for a Downloads folder that was not found.
        const MyResult saved = exportToExcel({sold}, folderKnown ? folder.path() : QString());
        QVERIFY(!saved.status);
        QCOMPARE(saved.messageWS(), message);
    }

    void reportDatesAreLocalWithMilliseconds()
    {
        QCOMPARE(reportDateText(QDateTime(QDate(2024, 5, 1), QTime(0, 0))), u"2024-05-01 00:00:00.000"_s);
        // Milliseconds are padded to three digits: 7 becomes .007.
        QCOMPARE(reportDateText(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 7))), u"2024-12-31 23:59:59.007"_s);
    }

    // The page asks for the chosen range of its branch; an empty answer is told and writes nothing.
    void downloadAsksForTheRangeOfTheBranch()
    {
        SettingsWorld world;
        QVERIFY(world.ready());
        world.signIn(AppMode::kiosk);
        world.office.on("GET", u"report/membersale/products"_s, FakeResponse::envelope(QJsonArray()));
        Settings *page = world.open(true);
        // The depth is read before the tap, so the date sheet shows up as exactly one more.
        const int depth = world.navigator->depth();
        QVERIFY(kelmtest::tap(page->actionWidget(SettingsAction::downloadReport)));
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->depth(), depth + 1, kelmtest::peerTimeout);
        NextButton *done = world.navigator->top()->findChild<NextButton *>();
        QVERIFY(done);
        // The sheet is confirmed without picking a date, so the request carries the range it opens
        // with.
        QVERIFY(kelmtest::tap(done));
        QTRY_VERIFY_WITH_TIMEOUT(world.topTexts().contains(u"Сонгогдсон хугацаанд борлуулалт хийгдээгүй байна"_s),
                                 kelmtest::peerTimeout);
        const QList<kelmtest::RecordedRequest> asked = world.office.requests("GET", u"report/membersale/products"_s);
        QCOMPARE(asked.size(), 1);
        const QUrlQuery query(QString::fromUtf8(asked.first().query));
        QCOMPARE(query.queryItemValue(u"branchId"_s), u"b-1"_s);
        const QDate today = QDate::currentDate();
        // QUrlQuery leaves a plus sign as it is, so a space written that way is turned into %20
        // before decoding: 2024-05-01+00:00:00.000 reads as 2024-05-01 00:00:00.000.
        const QString start = QUrlQuery(QString::fromUtf8(asked.first().query).replace(u'+', u"%20"_s))
                                  .queryItemValue(u"startDate"_s, QUrl::FullyDecoded);
        // The untouched range starts at midnight on the first day of the current month.
        QCOMPARE(start, QDate(today.year(), today.month(), 1).toString(u"yyyy-MM-dd"_s) + u" 00:00:00.000"_s);
    }
};

KELM_TEST(TestSalesExport)
#include "tst_salesExport.moc"

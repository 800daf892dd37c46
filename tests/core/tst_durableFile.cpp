// Files written to survive a stop mid-write: a file made exclusively either holds its whole
// content or is not there, also when the disk refuses the content; lines torn by a stop are
// left out when read.

#include "core/durableFile.h"
#include "support/testRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace Qt::StringLiterals;

class TestDurableFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void createExclusive()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"lock"_s);
        QCOMPARE(durable::createExclusive(path, "first"), durable::CreateResult::created);
        QCOMPARE(durable::createExclusive(path, "second"), durable::CreateResult::exists);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("first"));
    }

    // A full disk (here: a file-size limit) refuses the content after the file was made.
    void refusedContentLeavesNoFile()
    {
#ifdef Q_OS_UNIX
        QTemporaryDir dir;
        const QString path = dir.filePath(u"lock"_s);
        rlimit before{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &before) == 0);
        rlimit none = before;
        none.rlim_cur = 0;
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        QVERIFY(setrlimit(RLIMIT_FSIZE, &none) == 0);
        QString error;
        const durable::CreateResult result = durable::createExclusive(path, "2026-12-14T09:00:00.000", &error);
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previousHandler);
        QCOMPARE(result, durable::CreateResult::failed);
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(path));
        QCOMPARE(durable::createExclusive(path, "again"), durable::CreateResult::created);
#else
        QSKIP("needs a file-size limit");
#endif
    }

    void tornLastLineIsLeftOut()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"journal.txt"_s);
        QVERIFY(!durable::appendLine(path, u"claim a 1"_s));
        QVERIFY(!durable::appendLine(path, u"send a 1"_s));
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        file.write("done a");  // a stop cut this record
        file.close();
        QCOMPARE(durable::readLines(path).value(), (QStringList{u"claim a 1"_s, u"send a 1"_s}));
        QCOMPARE(durable::readLines(dir.filePath(u"missing"_s)).value(), QStringList());
    }
};

KELM_TEST(TestDurableFile)
#include "tst_durableFile.moc"

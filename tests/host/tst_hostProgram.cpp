// The host program as a process (kelm_host_probe): what reaches the application, exit codes,
// geometry; and Kelm itself for the command it runs without a window. A missing display makes
// Qt itself abort before the host runs: that is not the host's exit code 1, and nothing here
// pretends it is.

#include "core/returnCode.h"
#include "support/loopbackConfig.h"
#include "support/testPaths.h"
#include "support/testRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointF>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct ProbeRun {
    int exitCode = -1;
    QJsonObject report;  // empty when the window was never shown
    QString errors;
};

ProbeRun runProbe(const QString &mode, const QStringList &arguments,
                  const QProcessEnvironment &extra = {})
{
    QProcess process;
    QTemporaryDir runtime;  // keeps Qt's "XDG_RUNTIME_DIR not set" off stderr
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
    environment.insert(u"KELM_HOST_PROBE"_s, mode);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(extra);
    process.setProcessEnvironment(environment);
    process.start(kelmtest::paths::hostProbe(), arguments);
    ProbeRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        return run;
    }
    run.exitCode = process.exitCode();
    run.errors = QString::fromUtf8(process.readAllStandardError());
    const QByteArray output = process.readAllStandardOutput().trimmed();
    run.report = QJsonDocument::fromJson(output.split('\n').value(0)).object();
    return run;
}

QJsonArray hostRect(int x, int y, int width, int height)
{
    return QJsonArray{x, y, width, height};
}

}  // namespace

class TestHostProgram : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Arguments arrive intact and in order, without the program name; QApplication's own
    // options are not taken from the application.
    void passesArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("none") << QStringList();
        QTest::newRow("plain and with a blank") << QStringList{u"plain"_s, u"with blank"_s};
        QTest::newRow("Cyrillic") << QStringList{u"Келм"_s, u"хоёр"_s};
        QTest::newRow("-style x") << QStringList{u"-style"_s, u"fusion"_s, u"x"_s};
    }
    void passesArguments()
    {
        QFETCH(QStringList, arguments);
        const ProbeRun run = runProbe(u"label"_s, arguments);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.report.value(u"arguments"_s).toArray(), QJsonArray::fromStringList(arguments));
    }

    // Closing the window ends with 0; a root view that cannot be built ends with 1, one line
    // on stderr and no window ever shown.
    void exitCodes()
    {
        const ProbeRun closed = runProbe(u"label"_s, {});
        QCOMPARE(closed.exitCode, 0);
        QCOMPARE(closed.report.value(u"visibleBeforeLoop"_s), QJsonValue(false));
        QCOMPARE(closed.report.value(u"windowState"_s).toInt(), int(Qt::WindowNoState));

        const ProbeRun failed = runProbe(u"throw"_s, {});
        QCOMPARE(failed.exitCode, 1);
        QVERIFY(failed.report.isEmpty());
        QCOMPARE(failed.errors.trimmed().count(u'\n'), 0);
        QVERIFY2(failed.errors.contains(u"no root view in this probe"_s), qPrintable(failed.errors));
    }

    // At a scale of 1.5 the window is at (10, 10) with 1280 × 720 logical pixels, so (15, 15)
    // and 1920 × 1080 device pixels; the application's root view fills the window, also after a resize.
    void scalesAndFills()
    {
        QTemporaryDir home;
        QProcessEnvironment environment = kelmtest::loopbackProcessEnvironment(home.path());
        environment.insert(u"QT_SCALE_FACTOR"_s, u"1.5"_s);
        environment.insert(u"KELM_HOST_PROBE_RESIZE"_s, u"1100x760"_s);

        const ProbeRun run = runProbe(u"app"_s, {}, environment);
        QCOMPARE(run.exitCode, 0);
        const QJsonObject report = run.report;
        QCOMPARE(report.value(u"title"_s).toString(), u"Kelm"_s);
        const double ratio = report.value(u"devicePixelRatio"_s).toDouble();
        QCOMPARE(ratio, 1.5);
        // The origin is the frame's, as a native window's position is; the size is the client's.
        const QJsonArray origin = report.value(u"origin"_s).toArray();
        QCOMPARE(origin, QJsonArray({10, 10}));
        QCOMPARE(QPointF(origin[0].toInt(), origin[1].toInt()) * ratio, QPointF(15, 15));
        QCOMPARE(report.value(u"size"_s).toArray(), QJsonArray({1280, 720}));
        QCOMPARE(report.value(u"deviceSize"_s).toArray(), QJsonArray({1920, 1080}));
        QCOMPARE(report.value(u"rect"_s).toArray(), hostRect(0, 0, 1100, 760));
        QCOMPARE(report.value(u"rootView"_s).toArray(), hostRect(0, 0, 1100, 760));
    }

    // "Kelm --return-code-hash <code>" prints the settings line of the code and opens no window
    // (no display is needed: a platform that does not exist is never asked for); a wrong use
    // ends with 2 and a line on stderr.
    void returnCodeHashCommand_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("a code") << QStringList{u"--return-code-hash"_s, u"2580"_s} << 0;
        QTest::newRow("no code") << QStringList{u"--return-code-hash"_s} << 2;
        QTest::newRow("not digits") << QStringList{u"--return-code-hash"_s, u"25a0"_s} << 2;
        QTest::newRow("two codes") << QStringList{u"--return-code-hash"_s, u"2580"_s, u"1111"_s} << 2;
    }
    void returnCodeHashCommand()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"no-such-platform"_s);
        process.setProcessEnvironment(environment);
        process.start(kelmtest::paths::program(), arguments);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), exitCode);
        const QByteArray out = process.readAllStandardOutput();
        const QByteArray errors = process.readAllStandardError();
        if (exitCode != 0) {
            QVERIFY(out.isEmpty());
            QCOMPARE(errors.count('\n'), 1);
            return;
        }
        QVERIFY2(errors.isEmpty(), errors.constData());
        QVERIFY(out.endsWith('\n') && out.count('\n') == 1);
        const QJsonObject settings = QJsonDocument::fromJson("{" + out + "}").object();
        QVERIFY2(returnCode::matches(arguments.at(1), settings.value(u"returnCodeHash"_s).toString()), out.constData());
    }
};

KELM_TEST(TestHostProgram)
#include "tst_hostProgram.moc"

#include "components/snackBar/snackBar.h"
#include "components/textfields/myTextField.h"
#include "models/androidPrinter.h"
#include "support/accessibleLookup.h"
#include "support/fakeLabelPrinter.h"
#include "support/testRegistry.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeLabelPrinter;

namespace {

template <typename T>
T *printerScreenChild(QWidget *screen, const QString &name)
{
    for (T *child : screen->findChildren<T *>()) {
        if (child->accessibleName() == name) {
            return child;
        }
    }
    return nullptr;
}

void typeInto(QWidget *screen, const QString &field, const QString &text)
{
    auto *edit = printerScreenChild<MyTextField>(screen, field);
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

void pressNetworkPrint(QWidget *screen)
{
    QAccessibleInterface *button = kelmtest::findAccessible(screen, QAccessible::Button, u"Test network printer widget"_s);
    QVERIFY(button);
    kelmtest::pressAccessible(button);
}

QString snackText(QWidget *screen)
{
    auto *bar = screen->findChild<SnackBar *>();
    return bar ? bar->text() : QString();
}

}  // namespace

class TestAndroidPrinter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void networkPrint_data()
    {
        QTest::addColumn<FakeLabelPrinter::Mode>("mode");
        QTest::addColumn<QString>("port");  // empty: the fake printer's
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("slips");
        QTest::addColumn<int>("width");
        QTest::newRow("letters for a port") << FakeLabelPrinter::Mode::print << u"91a0"_s << u"Pos80"_s << u"1"_s
                                            << u"Error: Port must be a number!"_s << 0 << 0;
        QTest::newRow("refused") << FakeLabelPrinter::Mode::refuse << QString() << u"Pos80"_s << u"1"_s
                                 << u"Connection Failed: Error. Printer connection timeout"_s << 0 << 0;
        QTest::newRow("80 mm, one copy") << FakeLabelPrinter::Mode::print << QString() << u"Pos80"_s << u"1"_s
                                         << u"Print success!"_s << 1 << 630;
        QTest::newRow("57 mm, two copies") << FakeLabelPrinter::Mode::print << QString() << u"Pos58"_s << u"2"_s
                                           << u"Print success!"_s << 2 << 449;
    }
    void networkPrint()
    {
        QFETCH(FakeLabelPrinter::Mode, mode);
        QFETCH(QString, port);
        QFETCH(QString, paper);
        QFETCH(QString, count);
        QFETCH(QString, message);
        QFETCH(int, slips);
        QFETCH(int, width);
        FakeLabelPrinter printer;
        QVERIFY(printer.start(mode));
        AndroidPrinter screen;
        screen.resize(480, 800);
        screen.show();
        typeInto(&screen, u"Enter IP Address"_s, u"127.0.0.1"_s);
        typeInto(&screen, u"Enter Port"_s, port.isEmpty() ? QString::number(printer.port()) : port);
        printerScreenChild<QComboBox>(&screen, u"Paper Size"_s)->setCurrentText(paper);
        printerScreenChild<QComboBox>(&screen, u"Print Count"_s)->setCurrentText(count);
        pressNetworkPrint(&screen);
        QTRY_COMPARE(snackText(&screen), message);
        QTRY_COMPARE(printer.jobs().size(), slips > 0 ? 1 : 0);
        if (slips > 0) {
            QTRY_VERIFY(printer.jobs().first().finished);
            const kelmtest::DecodedPrint print = FakeLabelPrinter::decode(printer.jobs().first().bytes);
            QVERIFY2(print.error.isEmpty(), qPrintable(print.error));
            QCOMPARE(print.images.size(), slips);
            QCOMPARE(print.images.first().width(), width);
        }
    }

    // Leaving while the print runs: it still reaches the printer, and nothing is shown.
    void leavingMidPrintShowsNothing()
    {
        FakeLabelPrinter printer;
        QVERIFY(printer.start());
        QWidget window;
        QPointer<AndroidPrinter> screen = new AndroidPrinter(&window);
        window.resize(480, 800);
        screen->resize(480, 800);
        window.show();
        typeInto(screen, u"Enter IP Address"_s, u"127.0.0.1"_s);
        typeInto(screen, u"Enter Port"_s, QString::number(printer.port()));
        // Gone as soon as the print has started, before the printer answers.
        for (QAbstractButton *button : screen->findChildren<QAbstractButton *>()) {
            connect(button, &QAbstractButton::clicked, screen, &QObject::deleteLater);
        }
        pressNetworkPrint(screen);
        QTRY_VERIFY(!screen);
        QTRY_VERIFY(!printer.jobs().isEmpty() && printer.jobs().first().finished);
        QVERIFY(FakeLabelPrinter::decode(printer.jobs().first().bytes).error.isEmpty());
        QTest::qWait(50);
        QVERIFY(window.findChildren<SnackBar *>().isEmpty());
    }
};

KELM_TEST(TestAndroidPrinter)
#include "tst_androidPrinter.moc"

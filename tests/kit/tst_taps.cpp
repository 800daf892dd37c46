// What a finger can tap: a control that is hidden, has no size, lies outside its window, is cut
// off by its parent or lies under another widget cannot be tapped, and the tap helper says why;
// one in a scroll area is scrolled to first; a tap through an opaque child reaches its parent.

#include "support/tap.h"
#include "support/testRegistry.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;

class TestTaps : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    QPushButton *button = nullptr;
    int taps = 0;

private Q_SLOTS:
    void init()
    {
        taps = 0;
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
        button = new QPushButton(QStringLiteral("Save"), window.get());
        button->setGeometry(20, 20, 120, 44);
        connect(button, &QPushButton::clicked, this, [this] { ++taps; });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup() { window.reset(); }

    void refusals_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("reason");
        QTest::newRow("hidden") << QStringLiteral("hide") << QStringLiteral("hidden");
        QTest::newRow("no width") << QStringLiteral("zero") << QStringLiteral("0 x 44 px");
        QTest::newRow("outside the window") << QStringLiteral("outside") << QStringLiteral("outside its window");
        QTest::newRow("cut off by its parent") << QStringLiteral("clipped") << QStringLiteral("cut off by");
        QTest::newRow("covered") << QStringLiteral("covered") << QStringLiteral("covers it");
        QTest::newRow("lets taps through") << QStringLiteral("transparent") << QStringLiteral("lets taps through");
    }
    void refusals()
    {
        QFETCH(QString, change);
        QFETCH(QString, reason);
        QVERIFY(kelmtest::whyNotTappable(button).isEmpty());
        if (change == u"hide"_s) {
            button->hide();
        } else if (change == u"zero"_s) {
            button->setGeometry(20, 20, 0, 44);
        } else if (change == u"outside"_s) {
            button->move(500, 20);
        } else if (change == u"clipped"_s) {
            auto *box = new QWidget(window.get());
            box->setGeometry(10, 100, 60, 60);
            box->show();
            button->setParent(box);
            button->setGeometry(70, 0, 120, 44);  // wholly beyond the box's right edge
            button->show();
        } else if (change == u"covered"_s) {
            auto *cover = new QWidget(window.get());
            cover->setGeometry(0, 0, 400, 100);
            cover->show();
        } else {
            button->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        QVERIFY2(kelmtest::whyNotTappable(button).contains(reason), qPrintable(kelmtest::whyNotTappable(button)));
    }

    // A tap on a label inside the button reaches the button, as Qt hands an ignored press on.
    void throughAChild()
    {
        auto *label = new QWidget(button);
        label->setAutoFillBackground(true);  // opaque: not part of the button's visible region
        label->setGeometry(0, 0, 120, 44);
        label->show();
        QVERIFY(kelmtest::tap(button));
        QCOMPARE(taps, 1);
    }

    void scrolledIntoView()
    {
        auto *area = new QScrollArea(window.get());
        area->setGeometry(0, 100, 400, 200);
        auto *content = new QWidget;
        content->setFixedSize(380, 1200);
        button->setParent(content);
        button->setGeometry(20, 1100, 120, 44);
        area->setWidget(content);
        area->show();
        QVERIFY(!kelmtest::whyNotTappable(button).isEmpty());  // below the viewport
        QVERIFY(kelmtest::tap(button));
        QCOMPARE(taps, 1);
        QVERIFY(area->verticalScrollBar()->value() > 0);
    }
};

KELM_TEST(TestTaps)
#include "tst_taps.moc"

/*
 * Checks the geometry and the parts of two app bars, a general page bar and one with a logo beside
 * its title. Each test builds a bar on the stack, shows it as a window of its own and waits until
 * it is exposed, because positions mean little before the layout has run. Positions are mapped to
 * the bar's coordinates, so they hold however deep a part is nested. One test changes a visible
 * bar through its setters and checks that its title widget stays the same object.
 */
#include "components/appBars/pageAppBar.h"
#include "support/peerTimeout.h"
#include "components/appBars/restaurantsAppBar.h"
#include "components/buttons/myBackButton.h"
#include "components/widgets/logo_widget.h"
#include "components/widgets/myText.h"
#include "core/theme.h"
#include "support/tap.h"
#include "support/testRegistry.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

class TestAppBars : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pageAppBar_data()
    {
        QTest::addColumn<bool>("showBackButton");
        QTest::addColumn<QString>("subTitle");
        QTest::addColumn<bool>("centerTitle");
        QTest::addColumn<int>("leadingWidth");
        // The leading part is 56 wide with a back button and 18 without; a title that is not
        // centred starts right behind it.
        QTest::newRow("defaults: back button, centred") << true << QString() << true << 56;
        QTest::newRow("no back button: an 18-wide gap") << false << QString() << false << 18;
        QTest::newRow("with a subtitle") << true << QStringLiteral("Салбар 1") << false << 56;
    }

    void pageAppBar()
    {
        QFETCH(bool, showBackButton);
        QFETCH(QString, subTitle);
        QFETCH(bool, centerTitle);
        QFETCH(int, leadingWidth);
        PageAppBar bar({.title = QStringLiteral("Борлуулалт"),
                        .subTitle = subTitle,
                        .showBackButton = showBackButton,
                        .centerTitle = centerTitle});
        bar.resize(800, bar.sizeHint().height());
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));

        QCOMPARE(bar.height(), 56);
        QCOMPARE(bar.leadingWidth(), leadingWidth);
        // The cast checks the kind of the button, and the count below makes sure that no other
        // back button sits elsewhere in the bar.
        QCOMPARE(bool(qobject_cast<MyBackButton *>(bar.backButton())), showBackButton);
        QCOMPARE(bar.findChildren<MyBackButton *>().size(), showBackButton ? 1 : 0);
        QCOMPARE(bar.titleText()->text(), QStringLiteral("Борлуулалт"));
        // A bar built without a subtitle has no widget for it, so the pointer is null and must be
        // tested before use.
        QCOMPARE(bool(bar.subTitleText()), !subTitle.isEmpty());
        if (bar.subTitleText()) {
            QCOMPARE(bar.subTitleText()->text(), subTitle);
            // The two texts may have different parents, so their heights are compared in the bar's
            // coordinates.
            QVERIFY(bar.subTitleText()->mapTo(&bar, QPoint()).y() >
                    bar.titleText()->mapTo(&bar, QPoint()).y());
        }
        const QRect title = bar.titleWidget()->geometry();
        if (centerTitle) {
            // The title is centred on the whole bar, at 400 of 800, and not on the space left
            // beside the back button. One pixel is allowed for rounding.
            QVERIFY(qAbs(title.center().x() - bar.width() / 2) <= 1);
        } else {
            QCOMPARE(title.x(), leadingWidth);
        }
    }

    void pageAppBarKeepsItsParts()
    {
        // Neither label has a parent at first. The bar takes the action in among its descendants,
        // so it is deleted along with the bar.
        auto *action = new QLabel(QStringLiteral("A"));
        auto *bottom = new QLabel(QStringLiteral("tabs"));
        bottom->setFixedHeight(40);
        const QColor fill(0x11, 0x22, 0x33);
        PageAppBar bar({.title = QStringLiteral("T"),
                        .actions = {action},
                        .backgroundColor = fill,
                        .bottom = bottom,
                        .elevation = 2});
        bar.resize(600, bar.sizeHint().height());
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // The bottom widget adds to the height: 56 for the bar and 40 for the label make 96.
        QCOMPARE(bar.height(), 96);
        QCOMPARE(bar.bottomWidget(), bottom);
        QCOMPARE(bar.backgroundColor(), fill);
        QCOMPARE(bar.elevation(), 2.0);
        QVERIFY(bar.isAncestorOf(action));
        // The action's top right corner lies at the bar's right edge, x = 600, with no margin
        // after it.
        QCOMPARE(action->mapTo(&bar, QPoint(action->width(), 0)).x(), bar.width());
    }

    // A screen changes its bar in place: the same bar and title widget show the new texts and
    // actions, the old actions go and the title stays centred.
    void pageAppBarChangesInPlace()
    {
        // The QPointer turns null when the label is deleted, which shows below that setActions
        // disposes of the actions it replaces.
        QPointer<QLabel> first = new QLabel(QStringLiteral("A"));
        PageAppBar bar({.title = QStringLiteral("Захиалга"), .actions = {first}});
        bar.resize(800, bar.sizeHint().height());
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // Kept to prove later that setTitle changes the text of this widget and doesn't create
        // another.
        MyText *title = bar.titleText();

        bar.setTitle(QStringLiteral("Бэлэн болсон захиалгууд"));
        bar.setSubTitle(QStringLiteral("Тогооч: Холбогдсон"));
        auto *second = new QLabel(QStringLiteral("BB"));
        bar.setActions({second});
        QCOMPARE(bar.titleText(), title);
        QCOMPARE(title->text(), QStringLiteral("Бэлэн болсон захиалгууд"));
        QVERIFY(bar.subTitleText() && bar.subTitleText()->isVisibleTo(&bar));
        QCOMPARE(bar.subTitleText()->text(), QStringLiteral("Тогооч: Холбогдсон"));
        QVERIFY(!first);
        QCOMPARE(bar.actions(), QList<QWidget *>{second});
        // The new action gets its place in a later layout pass, so its position and the centring
        // are waited for.
        QTRY_COMPARE_WITH_TIMEOUT(second->mapTo(&bar, QPoint(second->width(), 0)).x(), bar.width(), kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(bar.titleWidget()->geometry().center().x() - bar.width() / 2) <= 1, kelmtest::peerTimeout);

        // An emptied subtitle hides its widget but keeps it, unlike a bar built without one, where
        // the pointer is null.
        bar.setSubTitle(QString());
        QVERIFY(!bar.subTitleText()->isVisibleTo(&bar));
    }

    void restaurantsAppBar_data()
    {
        QTest::addColumn<bool>("withTap");
        QTest::addColumn<QString>("subTitle");
        QTest::addColumn<bool>("showBackButton");
        QTest::newRow("business page: tappable title") << true << QString() << false;
        QTest::newRow("ordering screen: branch subtitle")
            << false << QStringLiteral("Төв салбар") << false;
        QTest::newRow("with a back button") << false << QString() << true;
    }

    void restaurantsAppBar()
    {
        QFETCH(bool, withTap);
        QFETCH(QString, subTitle);
        QFETCH(bool, showBackButton);
        // Declared before the bar and captured by reference, so the counter outlives the callback
        // that uses it.
        int taps = 0;
        auto *logo = new LogoWidget({});
        RestaurantsAppBar bar({}, logo, QStringLiteral("Kelm Burger"), 300,
                              {.onTap = withTap ? std::function<void()>([&] { ++taps; })
                                                : std::function<void()>(),
                               .showBackButton = showBackButton,
                               .subTitle = subTitle});
        bar.resize(900, 56);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));

        // The title area keeps the width it was given, 300, and begins behind the leading part, at
        // 56 or at 18.
        QCOMPARE(bar.titleWidget()->width(), 300);
        QCOMPARE(bar.titleWidget()->x(), showBackButton ? 56 : 18);
        QVERIFY(bar.titleWidget()->isAncestorOf(logo));
        // The column of texts takes 240 of the 300, which leaves 60 of the title area outside it.
        QCOMPARE(bar.titleText()->parentWidget()->width(), 240);
        QVERIFY(!bar.centersTitle());
        QCOMPARE(bar.elevation(), 0.0);
        QCOMPARE(bool(bar.backButton()), showBackButton);
        QCOMPARE(bool(bar.subTitleText()), !subTitle.isEmpty());

        // The tap itself must succeed in every row; the counter tells whether it had an effect, 1
        // with a callback and 0 without.
        QVERIFY(kelmtest::tap(bar.titleText(), QPoint(4, 4)));
        QCOMPARE(taps, withTap ? 1 : 0);
    }
};

KELM_TEST(TestAppBars)
#include "tst_appBars.moc"

// The kit's buttons: what a tap does in each state, and how the inactive state looks.

#include "components/animated/animatedButton.h"
#include "components/brandInks.h"
#include "components/buttons/chefPressArea.h"
#include "components/buttons/chooseButton.h"
#include "components/buttons/dialogButton.h"
#include "components/buttons/myBackButton.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/buttons/saveButton.h"
#include "components/buttons/cupertinoAction.h"
#include "components/modals/imageActionSheet.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/filterChip.h"
#include "components/widgets/myText.h"
#include "core/theme.h"
#include "core/colorContrast.h"
#include "kitTestSupport.h"
#include "localize/lang.h"
#include "support/paintCount.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"

#include <QTest>

using namespace Qt::StringLiterals;
using kittest::watch;

// Taps the kit's buttons with synthetic input and checks what ran, which colours and titles came
// out and where the navigator stands afterwards. Qt Test calls init() and cleanup() around each
// data row, so a row starts with a new window and no route left over from the row before. Widgets
// that need no route are built on their own; the back arrow, the image sheet and the rocking
// button are put on the window's navigator, because their behaviour depends on the route or on
// being shown there. Actions count into local integers, which tells one run from none or two.
class TestButtons : public QObject {
    Q_OBJECT
    std::unique_ptr<kittest::Window> m_window;

private Q_SLOTS:
    // When the check fails here, Qt Test skips the test body, so no test works with a window that
    // never showed. cleanup() still runs.
    void init()
    {
        m_window = std::make_unique<kittest::Window>();
        QVERIFY(m_window->exposed);
    }

    // A bar in the brand colour with a white button: white and the brand colour where they
    // read (4.5:1), the kit's teal where the brand colour is too light (the demo's orange).
    void brandInksRead_data()
    {
        QTest::addColumn<QColor>("brand");
        QTest::addColumn<QColor>("onBar");
        QTest::addColumn<QColor>("onButton");
        const QColor teal(0x00, 0x39, 0x4D);
        // White on this green has a contrast of about 7.9:1, the same pair the button uses the
        // other way round, so neither ink needs the teal.
        QTest::newRow("dark brand") << QColor(0x1B, 0x5E, 0x20) << QColor(Qt::white) << QColor(0x1B, 0x5E, 0x20);
        // White on this orange reaches only about 2.6:1. The teal has about 4.8:1 on the orange
        // and 12.4:1 on white, so it passes in both places.
        QTest::newRow("demo orange") << QColor(0xF4, 0x84, 0x1A) << teal << teal;
    }

    void brandInksRead()
    {
        QFETCH(QColor, brand);
        QFETCH(QColor, onBar);
        QFETCH(QColor, onButton);
        const BrandInks inks = brandInks(brand);
        QCOMPARE(inks.onBar, onBar);
        QCOMPARE(inks.onButton, onButton);
        // The ratios are measured as well as the colours compared, so a row with an unreadable
        // expected colour fails too. The bar's ink is held against the brand colour, the button's
        // ink against white.
        QVERIFY(contrastRatio(inks.onBar, brand) >= 4.5);
        QVERIFY(contrastRatio(inks.onButton, Qt::white) >= 4.5);
    }

    // A chip with a kind's colour: framed in it, and labelled in it where it reads on the chip
    // (4.5:1), else in the theme's text colour.
    void filterChipAccent_data()
    {
        QTest::addColumn<QColor>("accent");
        QTest::addColumn<bool>("labelInAccent");
        QTest::newRow("dark red reads") << QColor(0xB0, 0x00, 0x20) << true;
        QTest::newRow("pale yellow does not") << QColor(0xFF, 0xE0, 0x60) << false;
    }
    // Checks the painted result rather than a getter: the chip is grabbed into an image, which
    // works without showing it, and the pixels are searched for the two colours.
    void filterChipAccent()
    {
        QFETCH(QColor, accent);
        QFETCH(bool, labelInAccent);
        FilterChip chip(u"Хорогдол"_s, false);
        chip.setAccent(accent);
        // No layout sizes the chip here, so it gets its own preferred size before the grab.
        chip.resize(chip.sizeHint());
        const QImage image = chip.grab().toImage();
        // The middle of the top row lies on the frame, clear of the corners. The tolerance of 60
        // lets a pixel blended with its surroundings pass.
        const QColor edge = image.pixelColor(image.width() / 2, 0);
        QVERIFY2(qAbs(edge.red() - accent.red()) < 60 && qAbs(edge.green() - accent.green()) < 60,
                 qPrintable(edge.name()));
        const QColor label = labelInAccent ? accent : Theme::colors().outline;
        bool shown = false;
        // Looks for one pixel close to the label colour. The margins of 4 rows and 12 columns keep
        // the frame out of the search: it has the accent colour too and would otherwise pass for a
        // label. Both loop conditions test the flag, so the first hit ends the whole search.
        for (int y = 4; y < image.height() - 4 && !shown; ++y) {
            for (int x = 12; x < image.width() - 12 && !shown; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                shown = qAbs(pixel.red() - label.red()) < 40 && qAbs(pixel.green() - label.green()) < 40
                        && qAbs(pixel.blue() - label.blue()) < 40;
            }
        }
        QVERIFY2(shown, qPrintable(label.name()));
    }

    // Runs after a failed test body too, so the routes of one row never reach the next.
    void cleanup() { m_window.reset(); }

    void nextButtonTaps_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("withAction");
        QTest::addColumn<QColor>("background");  // invalid: none given
        QTest::addColumn<int>("taps");
        QTest::newRow("active") << true << true << QColor() << 1;
        QTest::newRow("inactive") << false << true << QColor() << 0;
        QTest::newRow("inactive, own colour") << false << true << QColor(0xD2, 0x06, 0x06) << 0;
        QTest::newRow("no action") << true << false << QColor() << 0;
    }

    // An inactive button keeps its colour at 38 % without a shadow; neither it nor a button
    // without an action reacts to a tap.
    void nextButtonTaps()
    {
        QFETCH(bool, active);
        QFETCH(bool, withAction);
        QFETCH(QColor, background);
        QFETCH(int, taps);
        int ran = 0;
        // The lambda is wrapped in std::function because a lambda and nullptr have no common type
        // for the conditional operator. The nullptr branch becomes an empty function, which is the
        // "no action" case.
        NextButton button(withAction ? std::function<void()>([&ran] { ++ran; }) : nullptr,
                          u"Төлбөр төлөх"_s,
                          {.backgroundColor = background.isValid() ? std::optional(background)
                                                                   : std::nullopt,
                           .isActive = active});
        button.resize(300, button.sizeHint().height());
        button.show();
        QVERIFY(kelmtest::tap(&button));
        QCOMPARE(ran, taps);
        QCOMPARE(button.text(), u"ТӨЛБӨР ТӨЛӨХ"_s);

        const QColor base = background.isValid() ? background : Theme::colors().onSecondary;
        // rgb() leaves the alpha out, so a faded button must still match its base colour here. The
        // fade is checked apart on the next line.
        QCOMPARE(button.fillColor().rgb(), base.rgb());
        // The tolerance covers rounding of the alpha: 0.38 kept in 8 bits is 97/255, about 0.3804.
        QVERIFY(qAbs(button.fillColor().alphaF() - (active ? 1.0 : 0.38)) < 0.002);
        QCOMPARE(button.elevation(), active ? 4.0 : 0.0);
    }

    // The number picks the widget that the test builds. The rows cover three different classes
    // that must share the same order of action and paint.
    void tapActsBeforeTheRaisedPaint_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("kit button") << 0;
        QTest::newRow("list row") << 1;
        QTest::newRow("kitchen card's press area") << 2;
    }

    // The tap acts at the lift before the target is painted again: Qt paints a released button
    // raised at once, a frame the action's sheet or page covers. The raised look follows.
    void tapActsBeforeTheRaisedPaint()
    {
        QFETCH(int, kind);
        kelmtest::PaintCount *paints = nullptr;
        // Both counts start at -1, so a press or an action that never came cannot look like a
        // count of zero paints.
        int paintsAtPress = -1;
        int paintsAtTap = -1;
        // Captures the counter's pointer by reference, because the target needs its action before
        // the counter can be made for it. The pointer must be set before the first tap.
        const auto onTap = [&] { paintsAtTap = paints->count; };
        std::unique_ptr<QAbstractButton> target;
        if (kind == 0) {
            target = std::make_unique<NextButton>(onTap, u"Сагслах"_s);
        } else if (kind == 1) {
            target = std::make_unique<DefaultTile>(DefaultTileOptions{.title = u"Бат"_s, .onTap = onTap});
        } else {
            target = std::make_unique<ChefPressArea>(onTap, [] {});
        }
        // Nothing lays the target out, so it gets a size by hand, at least 48 high in case its
        // size hint is smaller.
        target->resize(300, qMax(48, target->sizeHint().height()));
        target->show();
        QVERIFY(QTest::qWaitForWindowExposed(target.get()));
        paints = new kelmtest::PaintCount(target.get());
        // QAbstractButton repaints itself before it emits pressed, so the count read here already
        // holds the paint of the pressed look.
        connect(target.get(), &QAbstractButton::pressed, this, [&] { paintsAtPress = paints->count; });
        QVERIFY(kelmtest::tap(target.get()));
        QVERIFY(paintsAtPress > 0);  // the pressed look, while the finger is down
        // Equal counts mean that nothing was painted between press and action. With 1 paint at the
        // press, a raised frame painted first would make it 2 at the tap.
        QCOMPARE(paintsAtTap, paintsAtPress);
        QVERIFY(!target->isDown());
        // The raised look is painted from the event loop after tap() has returned, so the test
        // polls for it.
        QTRY_VERIFY_WITH_TIMEOUT(paints->count > paintsAtTap, kelmtest::peerTimeout);
    }

    // Activating later must do two things: let the tap reach the action given at construction, and
    // bring the fill back from 38 % to full opacity.
    void nextButtonBecomesActive()
    {
        int ran = 0;
        NextButton button([&ran] { ++ran; }, u"continue"_s, {.isActive = false});
        button.show();
        button.setActive(true);
        QVERIFY(kelmtest::tap(&button));
        QCOMPARE(ran, 1);
        QCOMPARE(button.fillColor().alphaF(), 1.0);
    }

    // A title set later (a language change) shows in capitals too.
    void nextButtonTitleStaysInCapitals()
    {
        NextButton button([] {}, u"Нэвтрэх"_s);
        // titleText() is the label that is painted, text() the button's own string. setTitle() has
        // to change both, so both are compared below.
        QCOMPARE(button.titleText()->text(), u"НЭВТРЭХ"_s);
        button.setTitle(u"Sign in"_s);
        QCOMPARE(button.text(), u"SIGN IN"_s);
        QCOMPARE(button.titleText()->text(), u"SIGN IN"_s);
    }

    // The false argument makes the button inactive. It then has to behave like an inactive
    // NextButton: no action, the title in capitals and the fill at 38 %.
    void saveButtonIsANextButton()
    {
        int ran = 0;
        SaveButton button(std::nullopt, false, [&ran] { ++ran; }, u"Хадгалах"_s);
        button.show();
        QVERIFY(kelmtest::tap(&button));
        QCOMPARE(ran, 0);
        QCOMPARE(button.text(), u"ХАДГАЛАХ"_s);
        QVERIFY(qAbs(button.fillColor().alphaF() - 0.38) < 0.002);
    }

    // Only the dialog button turns its title into capitals; the other two show it as it was given.
    void titlesAsGiven()
    {
        const Button plain(nullptr, {.title = u"Ширээ 5"_s});
        QCOMPARE(plain.titleText()->text(), u"Ширээ 5"_s);
        const DialogButton dialog(nullptr, u"Устгах"_s);
        QCOMPARE(dialog.titleText()->text(), u"УСТГАХ"_s);
        const ChooseButton choose(nullptr, u"Салбар сонгох"_s);
        QCOMPARE(choose.titleText()->text(), u"Салбар сонгох"_s);
    }

    // Without a title or icons the button is only the leading icon's room.
    void emptyButtonKeepsTheIconSlot()
    {
        Button button(nullptr, {.leadingIconSize = 30, .leadingPadding = QMargins(5, 6, 7, 8)});
        // The width is 30 + 5 + 7 = 42 and the height 30 + 6 + 8 = 44: the icon size plus the
        // padding on the two sides.
        QCOMPARE(button.sizeHint(), QSize(30 + 5 + 7, 30 + 6 + 8));
    }

    void iconButtonStates_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("withTap");
        QTest::addColumn<int>("taps");
        QTest::newRow("active") << true << true << 1;
        QTest::newRow("inactive") << false << true << 0;
        QTest::newRow("no action") << true << false << 0;
    }

    void iconButtonStates()
    {
        QFETCH(bool, active);
        QFETCH(bool, withTap);
        QFETCH(int, taps);
        int ran = 0;
        int longPresses = 0;
        MyIconButton button({.icon = Icons::trash,
                             .onTap = withTap ? std::function<void()>([&ran] { ++ran; }) : nullptr,
                             .onLongPress = [&longPresses] { ++longPresses; },
                             .isActive = active});
        button.show();
        QVERIFY(kelmtest::tap(&button));
        QCOMPARE(ran, taps);

        // A long press runs in both states, and the release after it is no tap.
        QVERIFY(kelmtest::longPress(&button, [&] { return longPresses == 1; }));
        // The count must not have moved since the tap. In the active row it is still 1; a release
        // taken for a tap would make it 2.
        QCOMPARE(ran, taps);
    }

    // Without an action of its own the back arrow closes the route it stands on.
    void backButtonClosesItsDialog()
    {
        auto *content = new QWidget;
        auto *back = new MyBackButton(nullptr, content);
        back->resize(back->sizeHint());
        QCOMPARE(back->sizeHint(), QSize(56, 56));
        const auto closed = watch(m_window->navigator->pushDialog(content));
        // The first page and the dialog over it.
        QCOMPARE(m_window->navigator->depth(), 2);
        QVERIFY(kelmtest::tap(back));
        QTRY_VERIFY_WITH_TIMEOUT(closed->done, kelmtest::peerTimeout);
        // Closing by the arrow gives no answer, so the caller receives an invalid QVariant.
        QVERIFY(!closed->value.isValid());
        QCOMPARE(m_window->navigator->depth(), 1);
    }

    // An action of its own replaces the closing: it runs once and the pushed page stays, so the
    // depth is still 2. The action has to close the route if that is wanted.
    void backButtonRunsItsAction()
    {
        int ran = 0;
        auto *page = new QWidget;
        auto *back = new MyBackButton([&ran] { ++ran; }, page);
        // The returned record can be dropped, since the coroutine holds its own shared pointer to
        // it.
        watch(m_window->navigator->push(page));
        QVERIFY(kelmtest::tap(back));
        QCOMPARE(ran, 1);
        QCOMPARE(m_window->navigator->depth(), 2);
    }

    // The answer has two types: an ImageSource for camera and gallery, a string for drive and
    // delete. A dismissed sheet gives an invalid QVariant, so a caller has to look at the type
    // first.
    void imageActionSheet_data()
    {
        QTest::addColumn<int>("row");  // -1: a tap outside
        QTest::addColumn<QVariant>("answer");
        QTest::newRow("camera") << 0 << QVariant::fromValue(ImageSource::camera);
        QTest::newRow("gallery") << 1 << QVariant::fromValue(ImageSource::gallery);
        QTest::newRow("drive") << 2 << QVariant(u"drive"_s);
        QTest::newRow("delete") << 3 << QVariant(u"delete"_s);
        QTest::newRow("dismissed") << -1 << QVariant();
    }

    void imageActionSheet()
    {
        QFETCH(int, row);
        QFETCH(QVariant, answer);
        const auto chosen = watch(ImageActionSheet::open());
        QWidget *sheet = m_window->navigator->top();
        QVERIFY(qobject_cast<ImageActionSheet *>(sheet));
        const QList<CupertinoAction *> actions = sheet->findChildren<CupertinoAction *>();
        QCOMPARE(actions.size(), 4);
        // Each row shows its title, the translated ones too.
        const QStringList shown{Lang::get(u"take_picture"_s), Lang::get(u"choose_picture"_s),
                                Lang::get(u"choose_from_drive"_s), Lang::get(u"delete_picture"_s)};
        // The list index serves as the row number further down, so this loop also proves that the
        // rows come in the expected order. isVisibleTo() asks whether the label would show along
        // with its button, whatever the state of the sheet around it.
        for (int i = 0; i < actions.size(); ++i) {
            QCOMPARE(actions.at(i)->text(), shown.at(i));
            auto *label = actions.at(i)->findChild<MyText *>();
            QVERIFY(label && label->isVisibleTo(actions.at(i)));
            QCOMPARE(label->text(), shown.at(i));
        }
        if (row < 0) {
            m_window->tapBarrier();
        } else {
            QVERIFY(kelmtest::tap(actions.at(row)));
        }
        QTRY_VERIFY_WITH_TIMEOUT(chosen->done, kelmtest::peerTimeout);
        QCOMPARE(chosen->value, answer);
    }

    void animatedButtonRocksWhileShown()
    {
        int ran = 0;
        auto *page = new QWidget;
        auto *button = new AnimatedButton([&ran] { ++ran; }, page);
        button->resize(button->sizeHint());
        watch(m_window->navigator->push(page));
        QVERIFY(button->isVisible());
        QVERIFY(button->isRocking());
        // The rocking runs on the event loop, so the test waits until the angle has left zero, and
        // then checks that it stays within the limit of 0.08.
        QTRY_VERIFY_WITH_TIMEOUT(button->angle() > 0.01, kelmtest::peerTimeout);
        QVERIFY(button->angle() <= 0.08);
        QVERIFY(kelmtest::tap(button));
        QCOMPARE(ran, 1);
        // Hiding must stop the rocking at once; the check follows without running the event loop.
        button->hide();
        QVERIFY(!button->isRocking());
    }
};

KELM_TEST(TestButtons)
#include "tst_buttons.moc"

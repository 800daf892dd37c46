// The staff forms' controls: the time field's completion and mask, the text tiles' edit mode
// handed between tiles by the host's one key, the back button, the switch row and the pick sheet.

#include "components/buttons/customBackButton.h"
#include "components/lists/cardDelegate.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/myText.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "kit/kitTestSupport.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/common/staff/fixedTilesModal.h"
#include "widgets/common/staff/staffCommon.h"
#include "widgets/manager/common/textTile.h"

#include <QScrollBar>
#include <QVBoxLayout>

#include <QTest>

using namespace Qt::StringLiterals;

// Lets looseText_data keep whole option sets in a column. The macro must stand at global scope.
Q_DECLARE_METATYPE(common::LooseTextOptions)

namespace {

// Delivers the focus-out event directly, so the field need not be shown or hold the focus.
// sendEvent handles it before returning and does not take ownership, which is why the event may
// live on the stack.
void leave(QWidget *widget)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(widget, &out);
}

// Presses a text tile just inside its left padding, at half height. A failed QVERIFY leaves this
// helper and not the test.
void tap(QWidget *widget)
{
    QVERIFY(kelmtest::tap(widget, QPoint(TextTile::sidePadding + 4, widget->height() / 2)));
}

// A form of two tiles whose values live in the host, as the staff screens keep them.
struct TwoTileForm {
    QWidget host;
    // Both tiles get this same key, and it says which of them is being edited; that is how opening
    // one closes the other.
    EditKey myKey;
    // What the tiles handed over, from both and in order.
    QStringList reported;
    // The layout makes the tiles children of the host, which deletes them.
    TextTile *a = nullptr;
    TextTile *b = nullptr;

    TwoTileForm()
    {
        auto *column = new QVBoxLayout(&host);
        // Takes the address of the member and not the tile, because the callback is made before
        // the tile it belongs to exists. The pointer is read when the callback runs.
        const auto keep = [this](TextTile **tile) {
            return [this, tile](const QString &text) {
                // Acts as the host: notes the text, then gives it back to the tile as its value.
                // Without the second step the tile would go on showing the old one.
                reported << text;
                (*tile)->setValue(text);
            };
        };
        a = new TextTile(u"first_name"_s, myKey, u"Bold"_s, keep(&a));
        b = new TextTile(u"last_name"_s, myKey, u"Dorj"_s, keep(&b));
        column->addWidget(a);
        column->addWidget(b);
        host.resize(400, 200);
        host.show();
        // A field can hold the keyboard focus only in an active window.
        host.activateWindow();
    }

    // Which tiles edit, "" when none.
    QString editing() const
    {
        // The titles are joined, so two tiles editing at once would give "first_namelast_name" and
        // fail any comparison with one title.
        QString names;
        for (const TextTile *tile : {a, b}) {
            if (tile->isSelected()) {
                // An editing tile must show its field in place of its text. QVERIFY cannot be used
                // here, as its bare return does not fit a function that returns a QString;
                // QTEST_ASSERT ends the run instead.
                QTEST_ASSERT(tile->field()->isVisible() && !tile->valueText()->isVisible());
                names += tile->title();
            }
        }
        return names;
    }
};

// The numbers start at 1 while list rows start at 0, so row 1 holds e-2, Bat2 Dorj2.
QList<Employee> employees(int count)
{
    QList<Employee> staff;
    for (int n = 1; n <= count; ++n) {
        Employee employee;
        employee.id = u"e-%1"_s.arg(n);
        employee.firstName = u"Bat%1"_s.arg(n);
        employee.lastName = u"Dorj%1"_s.arg(n);
        staff << employee;
    }
    return staff;
}

}  // namespace

// The time field and the tiles are tested without a navigator; the back button and the pick sheet
// need one, since their result is a page being closed.
class TestStaffControls : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void timeCompletesOnLeaving_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Missing parts are filled with zeros, so even an empty field ends as a whole time.
        QTest::newRow("empty") << u""_s << u"00:00"_s;
        QTest::newRow("one digit") << u"7"_s << u"07:00"_s;
        QTest::newRow("hours") << u"14"_s << u"14:00"_s;
        QTest::newRow("hours and colon") << u"14:"_s << u"14:00"_s;
        // A lone minute digit counts as units: 14:3 becomes 14:03, not 14:30.
        QTest::newRow("one minute digit") << u"14:3"_s << u"14:03"_s;
        QTest::newRow("whole") << u"09:45"_s << u"09:45"_s;
    }
    void timeCompletesOnLeaving()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // timeInput gives a field without a parent here, so the test owns it.
        std::unique_ptr<MyTextField> field(common::timeInput());
        // setText puts in unfinished texts such as "14:" directly, without going through the keys.
        field->setText(typed);
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(field.get(), &in);
        QCOMPARE(field->text(), typed);  // gaining the focus changes nothing
        leave(field.get());
        QCOMPARE(field->text(), shown);
    }

    // Typed key by key through the mask: what it refuses never reaches the text.
    void timeMaskRefuses_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");
        QTest::newRow("hours from 3") << u"3"_s << u""_s;
        QTest::newRow("hours up to 29 pass") << u"29"_s << u"29"_s;
        // The 6 cannot begin the minutes, and no colon is left behind: the text stays "14".
        QTest::newRow("minutes from 6") << u"146"_s << u"14"_s;
        // The colon arrives together with the third digit; after two digits the text is still
        // "14".
        QTest::newRow("colon written by the mask") << u"1430"_s << u"14:30"_s;
        QTest::newRow("letters") << u"1a"_s << u"1"_s;
        // With the colon counted, the fifth key would be the sixth character.
        QTest::newRow("sixth character") << u"14307"_s << u"14:30"_s;
    }
    void timeMaskRefuses()
    {
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        std::unique_ptr<MyTextField> field(common::timeInput());
        QTest::keyClicks(field.get(), keys);
        QCOMPARE(field->text(), typed);
    }

    // Tapping A, then B, then B again: the edit moves from A to B and then ends everywhere.
    void textTileEditModeMoves()
    {
        TwoTileForm form;
        // The focus checks below depend on the window being active.
        QVERIFY(QTest::qWaitForWindowActive(&form.host));
        QCOMPARE(form.editing(), QString());
        tap(form.a);
        QCOMPARE(form.editing(), u"first_name"_s);
        // The field starts from the tile's value.
        QCOMPARE(form.a->field()->text(), u"Bold"_s);
        // The edit mode is there right after the tap, but the focus may arrive later, so it is
        // awaited.
        QTRY_VERIFY_WITH_TIMEOUT(form.a->field()->hasFocus(), kelmtest::peerTimeout);
        // A did not get a tap of its own; it leaves the edit mode because the shared key now names
        // B.
        tap(form.b);
        QCOMPARE(form.editing(), u"last_name"_s);
        QTRY_VERIFY_WITH_TIMEOUT(form.b->field()->hasFocus(), kelmtest::peerTimeout);
        tap(form.b);
        QCOMPARE(form.editing(), QString());
        // The key must be free again too, not just the tiles' looks.
        QCOMPARE(form.myKey.current(), EditKey::noTile);
    }

    // Each keystroke hands over the whole text; a cursor move hands it over unchanged; the
    // keyboard's done action ends the edit and the tile shows what was typed.
    void textTileReportsAndSubmits()
    {
        TwoTileForm form;
        tap(form.a);
        // Drops anything reported while the edit was opening.
        form.reported.clear();
        QTest::keyClicks(form.a->field(), u"aa"_s);
        form.reported.removeDuplicates();  // the text and the cursor move at each key
        // The keys go on at the end of "Bold", and each hands over the whole text so far, not the
        // letter.
        QCOMPARE(form.reported, (QStringList{u"Bolda"_s, u"Boldaa"_s}));
        form.reported.clear();
        QTest::keyClick(form.a->field(), Qt::Key_Home);
        QCOMPARE(form.reported, QStringList{u"Boldaa"_s});
        QTest::keyClick(form.a->field(), Qt::Key_Return);
        QCOMPARE(form.myKey.current(), EditKey::noTile);
        QCOMPARE(form.editing(), QString());
        // The text comes from the value the host handed back, and the other tile has kept its own.
        QCOMPARE(form.a->valueText()->text(), u"Boldaa"_s);
        QCOMPARE(form.b->valueText()->text(), u"Dorj"_s);
    }

    void backButton_data()
    {
        QTest::addColumn<bool>("withCallback");
        QTest::addColumn<int>("ran");
        QTest::addColumn<int>("depth");
        // A callback takes the place of closing: it runs once and the page stays, leaving a depth
        // of 2.
        QTest::newRow("callback only") << true << 1 << 2;
        QTest::newRow("closes the page") << false << 0 << 1;
    }
    void backButton()
    {
        QFETCH(bool, withCallback);
        QFETCH(int, ran);
        QFETCH(int, depth);
        kittest::Window window;
        QVERIFY(window.exposed);
        int runs = 0;
        auto *page = new QWidget;
        // nullptr becomes an empty std::function, which leaves the button to close the page.
        auto *back = new CustomBackButton(56, 0, withCallback ? std::function<void()>([&runs] { ++runs; }) : nullptr, page);
        // The button has no layout, so it must be given its size before it can be tapped.
        back->resize(back->sizeHint());
        QCOMPARE(back->sizeHint(), QSize(56, 56));
        const auto closed = kittest::watch(window.navigator->push(page));
        QCOMPARE(window.navigator->depth(), 2);
        QVERIFY(kelmtest::tap(back));
        QCOMPARE(runs, ran);
        QTRY_COMPARE_WITH_TIMEOUT(window.navigator->depth(), depth, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(closed->done, depth == 1, kelmtest::peerTimeout);
        // In the callback row nothing has completed, so the value is still unset there as well.
        QVERIFY(!closed->value.isValid());  // closed without a result
    }

    void looseText_data()
    {
        QTest::addColumn<common::LooseTextOptions>("options");
        QTest::addColumn<QMargins>("padding");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<int>("weight");
        // The margins read left, top, right, bottom: 18 on the left and 12 on top unless told
        // otherwise.
        QTest::newRow("defaults") << common::LooseTextOptions{} << QMargins(18, 12, 0, 0)
                                  << Theme::colors().outlineVariant << int(QFont::Light);
        // Left 0 and bottom 6 replace 18 and 0, while the top stays 12.
        QTest::newRow("given") << common::LooseTextOptions{.bottom = 6, .fontColor = QColor(Qt::red), .fontWeight = QFont::Bold, .left = 0}
                               << QMargins(0, 12, 0, 6) << QColor(Qt::red) << int(QFont::Bold);
    }
    void looseText()
    {
        QFETCH(common::LooseTextOptions, options);
        QFETCH(QMargins, padding);
        QFETCH(QColor, color);
        QFETCH(int, weight);
        std::unique_ptr<QWidget> box(common::looseText(u"Ажилтан"_s, 12, options));
        // The padding is kept as the margins of the box's layout.
        QCOMPARE(box->layout()->contentsMargins(), padding);
        auto *text = box->findChild<MyText *>();
        QCOMPARE(text->text(), u"Ажилтан"_s);
        QCOMPARE(text->textColor(), color);
        QCOMPARE(text->textFont().weight(), weight);
    }

    // The switch shows the value and hands each toggle's new value to the host.
    void tileSwitch()
    {
        QList<bool> changes;
        std::unique_ptr<DefaultTile> tile(
            common::tileSwitch(u"active"_s, true, [&changes](bool value) { changes << value; }, 12));
        QCOMPARE(tile->titleText()->text(), u"active"_s);
        auto *toggle = tile->findChild<MySwitch *>();
        QVERIFY(toggle->value());
        // Starting from true, two flips report false and then true: the switch keeps its new value
        // without waiting for the host to set it.
        toggle->flip();
        toggle->flip();
        QCOMPARE(changes, (QList<bool>{false, true}));
    }

    // Rows up to 6 take one row more than the items; from 7 on the list keeps 280 and scrolls.
    // A tap on a row completes with that item; the barrier tap completes with none.
    void fixedTilesModal_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("tapped");  // -1: closed by a tap outside
        // A row takes 56: three items and one more row make 4 x 56 = 224.
        QTest::newRow("3, second") << 3 << 224 << 1;
        QTest::newRow("6, last") << 6 << 392 << 5;
        // Eight items would need 9 x 56 = 504; the list keeps 280, five rows, and scrolls.
        QTest::newRow("8, first") << 8 << 280 << 0;
        QTest::newRow("9, closed") << 9 << 280 << -1;
        QTest::newRow("3, closed") << 3 << 224 << -1;
    }
    void fixedTilesModal()
    {
        QFETCH(int, items);
        QFETCH(int, height);
        QFETCH(int, tapped);
        kittest::Window window(QSize(800, 1000));
        QVERIFY(window.exposed);
        const QList<Employee> staff = employees(items);
        // open() puts the sheet on the navigator, and the watched answer completes when the sheet
        // is closed.
        const auto picked = kittest::watch(fixedTilesModal::open(staff, u"select_an_employee"_s));
        QTRY_VERIFY_WITH_TIMEOUT(window.navigator->depth() == 2, kelmtest::peerTimeout);
        auto *list = window.navigator->top()->findChild<CardListView *>();
        // A row must have its real width before it can be tapped, so the layout is awaited, not
        // just the page.
        QTRY_VERIFY_WITH_TIMEOUT(list->isVisible() && list->visualRect(list->model()->index(0, 0)).width() > 100,
                                 kelmtest::peerTimeout);
        QCOMPARE(list->height(), height);
        QCOMPARE(list->verticalScrollBar()->maximum() > 0, items > 6);
        for (int row = 0; row < items; ++row) {
            QCOMPARE(list->model()->index(row, 0).data().toString(), fixedTilesModal::getTitle(staff.at(row)));
        }
        // The loop above compares with getTitle itself; this fixed text checks what getTitle
        // gives, last name first.
        QCOMPARE(list->model()->index(1, 0).data().toString(), u"Dorj2 Bat2"_s);
        if (tapped < 0) {
            window.tapBarrier();
        } else {
            const QModelIndex row = list->model()->index(tapped, 0);
            // A row outside the visible part could not be tapped.
            list->scrollTo(row);
            QVERIFY(kelmtest::tapCard(list, row));
        }
        QTRY_VERIFY_WITH_TIMEOUT(picked->done, kelmtest::peerTimeout);
        // A tap on the barrier completes with an empty optional, not with a blank employee.
        QCOMPARE(picked->value.has_value(), tapped >= 0);
        if (tapped >= 0) {
            QCOMPARE(picked->value->id, staff.at(tapped).id);
        }
    }

    void customTile_data()
    {
        QTest::addColumn<QString>("subTitle");  // empty: none
        QTest::addColumn<QString>("traling");
        QTest::newRow("title only") << QString() << QString();
        QTest::newRow("subtitle and trailing text") << u"Тогооч"_s << u"8 цаг"_s;
    }
    void customTile()
    {
        QFETCH(QString, subTitle);
        QFETCH(QString, traling);
        int taps = 0;
        // An empty column becomes nullopt for the subtitle, but the trailing text is passed on as
        // an empty string.
        std::unique_ptr<DefaultTile> tile(fixedTilesModal::customTile(u"Дорж Бат"_s, [&taps] { ++taps; },
                                                     subTitle.isEmpty() ? std::nullopt : std::optional(subTitle),
                                                     traling));
        // The tile has no layout around it and needs a size before the tap can hit it.
        tile->resize(400, tile->sizeHint().height());
        tile->show();
        // The subtitle label exists in both rows; without a subtitle its text is empty.
        QCOMPARE(tile->subTitleText()->text(), subTitle);
        QStringList texts;
        for (const MyText *text : tile->findChildren<MyText *>()) {
            texts << text->text();
        }
        // The trailing text is looked for among all the tile's texts, so its place does not
        // matter.
        QCOMPARE(texts.contains(u"8 цаг"_s), !traling.isEmpty());
        QVERIFY(kelmtest::tap(tile.get(), QPoint(40, tile->height() / 2)));
        QCOMPARE(taps, 1);
    }

    void positionTitle()
    {
        Position position;
        position.name = u"Тогооч"_s;
        // A position is titled by its name alone, where an employee has two names joined.
        QCOMPARE(fixedTilesModal::getTitle(position), u"Тогооч"_s);
    }
};

// The .moc include below is required because the Q_OBJECT class stands in this source file.
KELM_TEST(TestStaffControls)
#include "tst_staffControls.moc"

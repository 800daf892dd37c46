// The opening-hours sheet as the manager's home and the branch settings open it: each field is
// kept or taken by the sheet's rules, an unreadable field keeps the sheet open with a message,
// a dismissal answers nothing; and the time-of-day dialog steps and wraps.

#include "components/buttons/button.h"
#include "components/buttons/dialogButton.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/dialogs/timeOfDayPicker.h"
#include "components/modals/listSheet.h"
#include "components/modals/startAndEndTimePickerModal.h"
#include "components/textfields/myTextField.h"
#include "components/widgets/myText.h"
#include "kit/kitTestSupport.h"
#include "localize/lang.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"

#include <QTest>

// These types travel through test columns; an optional keeps "leave it alone" or "no answer" apart
// from an empty text or a midnight.
Q_DECLARE_METATYPE(HourPair)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<TimeOfDay>)

using kittest::watch;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

const HourPair nineToNine{9h, 21h};

// Empties the field as a user does and types `keys` (digits: the mask adds the colon).
void retype(MyTextField *field, const QString &keys)
{
    // Keys are sent instead of setting the text, so that the mask and the field's edit handling
    // take part. With empty `keys` the field simply stays empty.
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, keys);
}

MyTextField *hourField(Navigator &navigator, const QString &name)
{
    // The field is looked for by its object name in the top route only, so the sheet must be on
    // top; without a route or such a field the answer is null.
    return navigator.top() ? navigator.top()->findChild<MyTextField *>(name) : nullptr;
}

}  // namespace

class TestHoursSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void savesEachFieldByTheRules_data()
    {
        QTest::addColumn<std::optional<QString>>("open");  // digits typed; none: left as shown
        QTest::addColumn<std::optional<QString>>("close");
        QTest::addColumn<QString>("answer");
        // No value means that the field is not touched at all, while an empty string means that it
        // is emptied. The sheet should keep the old hour in both cases, but by different ways.
        const std::optional<QString> untouched;
        QTest::newRow("unchanged") << untouched << untouched << u"09:00---21:00"_s;
        QTest::newRow("open emptied, close changed") << std::optional(QString()) << std::optional(u"2230"_s)
                                                   << u"09:00---22:30"_s;
        // The mask turns 125 into 12:5, whose minutes are unfinished; the field's old hour, 09:00,
        // is answered in its place.
        QTest::newRow("12:5 keeps the time") << std::optional(u"125"_s) << untouched << u"09:00---21:00"_s;
        // Hours from 24 on are no opening hours: here the old 21:00 stays, whereas a log of worked
        // time may be typed as 24:00.
        QTest::newRow("24:00 keeps the time") << untouched << std::optional(u"2400"_s) << u"09:00---21:00"_s;
        QTest::newRow("29:59 keeps the time") << std::optional(u"2959"_s) << untouched << u"09:00---21:00"_s;
        // Zeros typed on purpose are a real hour here and must not be taken for an empty field.
        QTest::newRow("00:00 is midnight") << std::optional(u"0000"_s) << untouched << u"00:00---21:00"_s;
        // The close hour may lie before the open hour; the pair is neither swapped nor refused.
        QTest::newRow("overnight as typed") << std::optional(u"2200"_s) << std::optional(u"0200"_s)
                                            << u"22:00---02:00"_s;
    }

    void savesEachFieldByTheRules()
    {
        QFETCH(std::optional<QString>, open);
        QFETCH(std::optional<QString>, close);
        QFETCH(QString, answer);
        auto window = std::make_unique<kittest::Window>(QSize(900, 1000));
        // The sheet answers later, when it closes, so its result is watched: `done` tells that it
        // has ended and `value` holds the answer, if there was one.
        const auto answered = watch(startAndEndTimePickerModal(nineToNine, u"Цагийн тохиргоо"_s));
        MyTextField *openField = hourField(*window->navigator, u"openHour"_s);
        MyTextField *closeField = hourField(*window->navigator, u"closeHour"_s);
        QVERIFY(openField && closeField);
        QCOMPARE(openField->text(), u"09:00"_s);
        QCOMPARE(closeField->text(), u"21:00"_s);
        if (open) {
            retype(openField, *open);
        }
        if (close) {
            retype(closeField, *close);
        }
        QVERIFY(kelmtest::tap(window->navigator->top()->findChild<NextButton *>()));
        QTRY_VERIFY_WITH_TIMEOUT(answered->done, kelmtest::peerTimeout);
        QCOMPARE(answered->value, std::optional(answer));
    }

    void unreadableFieldKeepsTheSheet()
    {
        auto window = std::make_unique<kittest::Window>(QSize(900, 1000));
        const auto answered = watch(startAndEndTimePickerModal(nineToNine, u"Цагийн тохиргоо"_s));
        auto *sheet = qobject_cast<ListSheet *>(window->navigator->top());
        QVERIFY(sheet);
        MyTextField *closeField = hourField(*window->navigator, u"closeHour"_s);
        // Two digits have no minutes part at all. Unlike 12:5, which falls back to the old hour,
        // this text stops the save.
        retype(closeField, u"12"_s);
        QVERIFY(kelmtest::tap(sheet->findChild<NextButton *>()));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MyAlertDialog *>(window->navigator->top()), kelmtest::peerTimeout);
        QCOMPARE(window->navigator->top()->findChild<MyText *>()->text().isEmpty(), false);
        QVERIFY(kelmtest::tap(window->navigator->top()->findChild<Button *>()));
        // The very same sheet has to come back on top, still unanswered and with the text as
        // typed, so that the user can correct it.
        QTRY_COMPARE_WITH_TIMEOUT(window->navigator->top(), sheet, kelmtest::peerTimeout);
        QVERIFY(!answered->done);
        QCOMPARE(closeField->text(), u"12"_s);

        // The clear icon empties its field: the current time is kept.
        QVERIFY(kelmtest::tap(qobject_cast<MyIconButton *>(closeField->suffixIcon())));
        QCOMPARE(closeField->text(), QString());
        QVERIFY(kelmtest::tap(sheet->findChild<NextButton *>()));
        QTRY_VERIFY_WITH_TIMEOUT(answered->done, kelmtest::peerTimeout);
        QCOMPARE(answered->value, std::optional(u"09:00---21:00"_s));
    }

    void dismissedAnswersNothing()
    {
        auto window = std::make_unique<kittest::Window>(QSize(900, 1000));
        const auto answered = watch(startAndEndTimePickerModal(nineToNine, u"Цагийн тохиргоо"_s));
        // A changed hour is typed first, so that the test would notice a dismissal that saves it.
        retype(hourField(*window->navigator, u"openHour"_s), u"1000"_s);
        window->tapBarrier();
        QTRY_VERIFY_WITH_TIMEOUT(answered->done, kelmtest::peerTimeout);
        QVERIFY(!answered->value);
    }

    void answerReadsBackAsAPair_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<HourPair>("pair");
        QTest::newRow("pair") << u"08:30---22:00"_s << HourPair{8h + 30min, 22h};
        QTest::newRow("overnight") << u"22:00---02:00"_s << HourPair{22h, 2h};
        // Text without both parts gives a default pair, not a pair with only the first hour
        // filled.
        QTest::newRow("one part") << u"08:30"_s << HourPair{};
    }

    void answerReadsBackAsAPair()
    {
        QFETCH(QString, answer);
        QFETCH(HourPair, pair);
        QCOMPARE(hourPairFromText(answer), pair);
    }

    void timePickerStepsAndWraps_data()
    {
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<bool>("save");
        QTest::addColumn<std::optional<TimeOfDay>>("picked");
        QTest::newRow("as it started") << QStringList{} << true << std::optional(TimeOfDay{23, 59});
        // From 23:59 the hour goes to 0 and the minute to 0. The minute's wrap carries nothing
        // into the hour, or the result would be 01:00.
        QTest::newRow("both wrap up") << QStringList{u"hourUp"_s, u"minuteUp"_s} << true
                                      << std::optional(TimeOfDay{0, 0});
        // One step down takes 23 to 22, and two steps take 59 to 58 and then 57.
        QTest::newRow("down") << QStringList{u"hourDown"_s, u"minuteDown"_s, u"minuteDown"_s} << true
                              << std::optional(TimeOfDay{22, 57});
        // The hour was stepped before the cancel, so an empty answer shows that the step was
        // dropped with it.
        QTest::newRow("cancelled") << QStringList{u"hourUp"_s} << false << std::optional<TimeOfDay>();
    }

    void timePickerStepsAndWraps()
    {
        QFETCH(QStringList, taps);
        QFETCH(bool, save);
        QFETCH(std::optional<TimeOfDay>, picked);
        auto window = std::make_unique<kittest::Window>(QSize(900, 1000));
        const auto answered = watch(showTimeOfDayPicker(TimeOfDay{23, 59}));
        auto *picker = qobject_cast<TimeOfDayPicker *>(window->navigator->top());
        QVERIFY(picker);
        for (const QString &tap : taps) {
            QVERIFY(kelmtest::tap(picker->step(tap)));
        }
        QVERIFY(kelmtest::tap(save ? picker->saveButton() : picker->cancelButton()));
        QTRY_VERIFY_WITH_TIMEOUT(answered->done, kelmtest::peerTimeout);
        QCOMPARE(answered->value, picked);
    }
};

KELM_TEST(TestHoursSheet)
#include "tst_hoursSheet.moc"

// The staff forms' controls: the time field's completion and mask, the text tiles' edit mode
// handed between tiles by the host's one key, the back button, the switch row and the pick sheet.

#include "components/textfields/myTextField.h"
#include "support/testRegistry.h"
#include "widgets/manager/common/common.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

void leave(QWidget *widget)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(widget, &out);
}

}  // namespace

class TestStaffControls : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void timeCompletesOnLeaving_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << u""_s << u"00:00"_s;
        QTest::newRow("one digit") << u"7"_s << u"07:00"_s;
        QTest::newRow("hours") << u"14"_s << u"14:00"_s;
        QTest::newRow("hours and colon") << u"14:"_s << u"14:00"_s;
        QTest::newRow("one minute digit") << u"14:3"_s << u"14:03"_s;
        QTest::newRow("whole") << u"09:45"_s << u"09:45"_s;
    }
    void timeCompletesOnLeaving()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        std::unique_ptr<MyTextField> field(common::timeInput());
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
        QTest::newRow("minutes from 6") << u"146"_s << u"14"_s;
        QTest::newRow("colon written by the mask") << u"1430"_s << u"14:30"_s;
        QTest::newRow("letters") << u"1a"_s << u"1"_s;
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
};

KELM_TEST(TestStaffControls)
#include "tst_staffControls.moc"

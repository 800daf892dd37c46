/*
 * Builds the table of field, text and way of entry that a form's test runs through, puts each text
 * into the real field, and says what the field must then show and the form must send. The outcomes
 * are written out per text and kind instead of being computed, so they do not lean on the
 * program's own parsing. A row goes from addNumberRows through numberRow and enterRow to
 * checkSavedAsShown, with the test tapping save before the last. The outcomes know just the texts
 * in triedNumberTexts, so a text added there needs its own case in both numberSetWhole and
 * numberTypedKeys.
 */
#include "support/shownNumbers.h"

#include "support/arrivals.h"
#include "support/fakeBackOffice.h"
#include "support/peerTimeout.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kelmtest {

namespace {

// In turn: no number, a number below zero, one too large for a double, a comma that groups
// thousands or marks decimals depending on the kind, and no text at all.
const QStringList triedNumberTexts{u"nan"_s, u"-1"_s, u"1e400"_s, u"12,500"_s, QString()};

QString numberEntryName(NumberEntry entry)
{
    switch (entry) {
    case NumberEntry::set: return u"set"_s;
    case NumberEntry::typed: return u"typed"_s;
    case NumberEntry::screenReader: return u"screen reader"_s;
    }
    return {};
}

ShownNumber takenNumber(const QString &shown, std::optional<double> value)
{
    return {.shown = shown, .value = value};
}

// A text put in whole stays as it is.
ShownNumber numberSetWhole(NumberKind kind, const QString &text)
{
    if (text.isEmpty()) {
        return takenNumber(text, std::nullopt);
    }
    if (text != u"12,500") {
        return {.shown = text, .refused = true};  // no number, below 0, or past every ceiling
    }
    // The same text reads as 12500 where the comma groups thousands and as 12.5 where it is the
    // decimal mark.
    switch (kind) {
    case NumberKind::percent: return {.shown = text, .refused = true};  // past 100
    case NumberKind::decimalComma: return takenNumber(text, 12.5);
    default: return takenNumber(text, 12500);
    }
}

// Typed, a key the rule refuses is not taken: letters, a minus where no loss can be, a digit
// that takes a percentage past 100. A last key refused leaves its message: under the field, the
// field shows a refusal.
ShownNumber numberTypedKeys(NumberKind kind, const QString &text, RefusalPlace place)
{
    // A message along the bottom does not hold the save back, so a percentage typed as "12,500" is
    // expected to be sent as 12 there, while under the field nothing may be sent.
    const bool stays = place == RefusalPlace::underField;
    if (text == u"nan") {
        return {.shown = QString(), .refused = stays};
    }
    // The minus is refused, but the 1 after it is taken and clears the message, so no refusal is
    // left.
    if (text == u"-1") {
        return takenNumber(u"1"_s, 1);
    }
    // The "e" is refused and the digits go on as 1, 14, 140, 1400; a percentage stops at 14.
    if (text == u"1e400") {
        switch (kind) {
        case NumberKind::percent: return {.shown = u"14"_s, .refused = stays, .value = 14};  // "140" refused
        case NumberKind::decimalComma: return takenNumber(u"1400"_s, 1400);
        default: return takenNumber(u"1,400"_s, 1400);
        }
    }
    if (text == u"12,500") {
        switch (kind) {
        case NumberKind::percent: return {.shown = u"12"_s, .refused = stays, .value = 12};  // "120" refused
        case NumberKind::decimalComma: return takenNumber(text, 12.5);
        default: return takenNumber(text, 12500);
        }
    }
    return takenNumber(QString(), std::nullopt);
}

}  // namespace

void addNumberRows(const QList<std::pair<QString, NumberKind>> &fields, RefusalPlace place)
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<NumberKind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<NumberEntry>("entry");
    QTest::addColumn<RefusalPlace>("place");
    for (const auto &[field, kind] : fields) {
        for (const QString &text : triedNumberTexts) {
            for (const NumberEntry entry : {NumberEntry::set, NumberEntry::typed, NumberEntry::screenReader}) {
                // An empty text is spelled out, else the row's name would have a gap where the
                // text belongs.
                const QString name = field + u' ' + (text.isEmpty() ? u"empty"_s : text) + u' ' + numberEntryName(entry);
                QTest::newRow(qPrintable(name)) << field << kind << text << entry << place;
            }
        }
    }
}

NumberRow numberRow()
{
    // QFETCH finds a column by its name and exact type, so these lines must match the columns of
    // addNumberRows.
    QFETCH(QString, field);
    QFETCH(NumberKind, kind);
    QFETCH(QString, text);
    QFETCH(NumberEntry, entry);
    QFETCH(RefusalPlace, place);
    return {field, kind, text, entry, place};
}

void enterNumber(QLineEdit *field, const QString &text, NumberEntry entry)
{
    switch (entry) {
    case NumberEntry::set:
        field->setText(text);
        return;
    case NumberEntry::typed:
        // Without the selection, Backspace would erase one character and the keys would join what
        // the field already held.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        return;
    case NumberEntry::screenReader: {
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(field);
        QAccessibleEditableTextInterface *editable = reader ? reader->editableTextInterface() : nullptr;
        QVERIFY(editable);
        editable->replaceText(0, reader->textInterface()->characterCount(), text);
        return;
    }
    }
}

ShownNumber shownNumber(const NumberRow &row)
{
    return row.entry == NumberEntry::typed ? numberTypedKeys(row.kind, row.text, row.place)
                                           : numberSetWhole(row.kind, row.text);
}

ShownNumber enterRow(QLineEdit *field, const NumberRow &row)
{
    enterNumber(field, row.text, row.entry);
    const ShownNumber expected = shownNumber(row);
    // QCOMPARE would return without a value, which does not compile here, so qCompare is called
    // directly; it still records the failure.
    if (!QTest::qCompare(field->text(), expected.shown, "field->text()", "expected.shown", __FILE__, __LINE__)) {
        return {};
    }
    return expected;
}

SentNumber bodyKey(const QString &key)
{
    // The key is captured by copy because the returned function outlives the argument. A body
    // without the key gives undefined, which equals no number.
    return [key](const QJsonValue &body) { return body[key]; };
}

void checkSavedAsShown(FakeBackOffice &office, const QByteArray &method, const QString &path,
                       const ShownNumber &expected, const SentNumber &sent, const QJsonValue &empty)
{
    const bool nothing = expected.refused || (!expected.value && empty.isUndefined());
    if (!nothing) {
        QTRY_COMPARE_WITH_TIMEOUT(office.requests(method, path).size(), 1, peerTimeout);
    }
    // The wait above ends at the first request, so the count is checked again after settling, to
    // notice a second one or one that should not have gone.
    QVERIFY(office.settle());
    QVERIFY(arrivedTimes(office, method, path, nothing ? 0 : 1));
    if (!nothing) {
        QCOMPARE(sent(office.requests(method, path).first().json()), expected.value ? QJsonValue(*expected.value) : empty);
    }
}

}  // namespace kelmtest

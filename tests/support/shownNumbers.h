#pragma once
// What a form's number field shows is what the form saves. A form's test tries each of its
// number fields with the texts below, each put in the three ways a text reaches a field, and
// checks the save: nothing reaches the office while the field shows a refusal, and what is sent
// is what the field shows.
//
//     void priceIsSavedAsShown_data()
//     {
//         kelmtest::addNumberRows({{u"price"_s, kelmtest::NumberKind::money}}, kelmtest::RefusalPlace::underField);
//     }
//     void priceIsSavedAsShown()
//     {
//         const kelmtest::NumberRow row = kelmtest::numberRow();
//         ... open the form ...
//         const kelmtest::ShownNumber expected = kelmtest::enterRow(page->priceField(), row);
//         QVERIFY(kelmtest::tap(page->saveButton()));
//         kelmtest::checkSavedAsShown(office, "PUT", u"product"_s, expected, kelmtest::bodyKey(u"price"_s));
//     }

#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QLineEdit;

namespace kelmtest {

// How a text reaches the field: set by the program (no edit event), typed over what the field
// held, or written by a screen reader through the field's accessible text.
enum class NumberEntry { set, typed, screenReader };
// The field's rule: money, a count, a whole percentage, a measure whose decimal mark is a comma.
enum class NumberKind { money, count, percent, decimalComma };
// Where the form says a refusal: under the field, where a refused key's message stays until a key
// is taken (the field shows a refusal until then), or along its bottom for a moment.
enum class RefusalPlace { underField, alongBottom };

// What the field shows once the text is in, and how its form reads it.
struct ShownNumber {
    QString shown;
    bool refused = false;
    std::optional<double> value;  // none: an empty field (or a refused one)
};

// One row per field, tried text and entry, named "<field> <text> <entry>"; the columns "field"
// (QString), "kind" (NumberKind), "text" (QString), "entry" (NumberEntry) and "place"
// (RefusalPlace).
void addNumberRows(const QList<std::pair<QString, NumberKind>> &fields, RefusalPlace place);

// The current row of such a table, read in its test function.
struct NumberRow {
    QString field;
    NumberKind kind;
    QString text;
    NumberEntry entry;
    RefusalPlace place;
};
NumberRow numberRow();

// Puts `text` into `field` the way `entry` says. Typed: what the field held selected and erased,
// then the text key by key. A screen reader: the field's whole text replaced through its
// accessible editable text, as a reader's "set text contents" does.
void enterNumber(QLineEdit *field, const QString &text, NumberEntry entry);

// What the row's field shows after its text came in, and how it reads: a text set whole stays as
// it is (refused or not); typed, a key the rule refuses is not taken, and where its message
// stays under the field the field shows a refusal until a later key is taken.
ShownNumber shownNumber(const NumberRow &row);
// Puts the row's text into `field` its way and checks that the field shows what it should;
// answers what that is.
ShownNumber enterRow(QLineEdit *field, const NumberRow &row);

class FakeBackOffice;
// Where a form's body carries the field.
using SentNumber = std::function<QJsonValue(const QJsonValue &body)>;
SentNumber bodyKey(const QString &key);

// Checks what one tap of a form's save sent while the field showed `expected`: nothing reached
// `method path` while it showed a refusal; else exactly one request, whose value is the one shown
// (an empty field sends `empty`; undefined: an empty field is no value, and nothing went).
void checkSavedAsShown(FakeBackOffice &office, const QByteArray &method, const QString &path,
                       const ShownNumber &expected, const SentNumber &sent, const QJsonValue &empty = 0.0);

}  // namespace kelmtest

Q_DECLARE_METATYPE(kelmtest::NumberEntry)
Q_DECLARE_METATYPE(kelmtest::NumberKind)
Q_DECLARE_METATYPE(kelmtest::RefusalPlace)

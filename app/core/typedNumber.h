#pragma once
// Numbers typed by a person: every form reads its money, quantities and percentages here and
// shows them back with `text`, so that no field stores "nan", a negative price or a number past
// what its record can hold. "," is the group mark of "#,###.##" and is dropped wherever it
// stands (unless the rule takes it for the decimal point); "." is the decimal point. Letters,
// exponents ("1e5") and signs other than a leading "-" are no number.

#include <QString>

#include <optional>

namespace typedNumber {

// What one field takes. `field` is its name as the person sees it, named in every refusal.
struct Rule {
    QString field;
    double min = 0;          // the least value taken; below 0 only where the field may be negative
    bool aboveMin = false;   // min itself is refused too ("a size above 0")
    double max = 0;
    int decimals = 0;        // digits after the point that may differ from 0
    // "," is the decimal point too, as a keypad of the region offers it ("7,5" is seven and a
    // half, never 75); such a field has no group marks.
    bool decimalComma = false;
    // The figure the back office sent for the field: taken as it came, with every decimal it
    // has and wherever it lies, so that a form touched but not retyped saves it unchanged. Any
    // other value goes by the rule.
    std::optional<double> held;

    // Tugrik amounts: 0 to 999,999,999,999 with two decimals.
    static Rule money(const QString &field);
    // Counts (cards, portions, limits, stock): whole numbers from 0 to 999,999,999, which every
    // integer of a record holds.
    static Rule count(const QString &field);
    // Measured amounts (a size in grams or litres, a counted stock): three decimals.
    static Rule measure(const QString &field);
    // Percentages from 0 to 100, two decimals.
    static Rule percent(const QString &field);

    Rule positive() const;            // 0 refused as well
    Rule whole() const;               // no decimals
    Rule upTo(double highest) const;  // a lower ceiling than the kind's own
    Rule commaPoint() const;          // "," read as the decimal point
    Rule holding(std::optional<double> figure) const;

    bool holds(double value) const { return held && value == *held; }
    // The digits after the point a text of `value` may have: the rule's, or every one of the
    // held figure.
    int decimalsOf(double value) const;
};

// A typed text read by a rule: a value, nothing typed, or the field's message.
struct Reading {
    std::optional<double> value;  // none: the text was empty or refused
    QString refusal;              // why the text cannot be taken; empty when it can

    bool isEmpty() const { return !value && refusal.isEmpty(); }
    bool isRefused() const { return !refusal.isEmpty(); }
};

Reading read(const QString &text, const Rule &rule);

// The text a value is typed back as: "#,###" with the rule's decimals (the held figure with all
// of its own), no trailing zeros ("1,234.5", "0"); reading it with the same rule gives the value
// again.
QString text(double value, const Rule &rule);

}  // namespace typedNumber

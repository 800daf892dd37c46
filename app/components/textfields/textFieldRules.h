#pragma once
// When the save button of a one-value edit sheet is active, kept apart from the sheet so the
// rules can be checked on their own. An unacceptable text only keeps save inactive; the sheets
// never show an error.

#include <QString>

// The save button of the plain text sheet.
//  - allowEmpty: the empty text may be saved.
//  - isNotZero: a lone "0" is taken back as soon as it is typed. Any other text, the empty
//    text included, may be saved: callers read "" as "no change".
class TextFieldSaveState {
public:
    TextFieldSaveState(bool allowEmpty, bool isNotZero, const QString &initialText);

    bool isActive() const { return m_active; }
    // After the user's edit to `text`: the text the field keeps (with isNotZero a lone "0"
    // becomes "", leaving save as it was).
    QString edited(const QString &text);
    // The clear icon empties the field; save is inactive until the next edit, even when the
    // empty text may be saved.
    void cleared() { m_active = false; }

private:
    bool m_allowEmpty;
    bool m_isNotZero;
    bool m_active;
};

// A well-formed e-mail address: the whole text, case-sensitive. The local part is dot-separated
// pieces without brackets, parentheses, backslash, comma, semicolon, colon, blanks, "@" or
// quotes, or any quoted text; the domain a bracketed dotted quad, or dot-terminated labels of
// letters, digits and "-" ending in at least two letters.
bool validateEmail(const QString &text);

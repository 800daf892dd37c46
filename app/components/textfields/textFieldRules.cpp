/*
 * Decides after each edit whether a one-value sheet may save and which text its field keeps, and
 * separately matches e-mail addresses against one fixed pattern.
 */
#include "components/textfields/textFieldRules.h"

#include <QRegularExpression>

TextFieldSaveState::TextFieldSaveState(bool allowEmpty, bool isNotZero, const QString &initialText)
    : m_allowEmpty(allowEmpty), m_isNotZero(isNotZero), m_active(allowEmpty || !initialText.isEmpty())
{
}

QString TextFieldSaveState::edited(const QString &text)
{
    if (m_isNotZero) {
        if (text == QLatin1String("0")) {
            // Returns before m_active is touched, so a lone "0" neither enables nor disables save;
            // "05" fails this test and is kept as typed.
            return QString();
        }
        m_active = true;
        return text;
    }
    m_active = m_allowEmpty || !text.isEmpty();
    return text;
}

bool validateEmail(const QString &text)
{
    // Anchored as a whole: "$" alone would also accept a trailing line break.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral(
            R"(^(([^<>()[\]\\.,;:\s@"]+(\.[^<>()[\]\\.,;:\s@"]+)*)|(".+"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$)")),
        QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(text).hasMatch();
}

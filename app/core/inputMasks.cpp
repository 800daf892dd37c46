/*
 * Checks and completes text typed into fields of a fixed layout. validate() walks the mask and the
 * input side by side: a placeholder slot consumes a typed character if it fits, and other slots
 * are copied from the mask. The functions in utils build their validator on the first call and
 * return the same static object afterwards, so callers must not delete it.
 */
#include "core/inputMasks.h"

#include <QRegularExpressionValidator>

namespace {

// А-Я, а-я, Ё, ё and the Mongolian Ө, ө, Ү, ү in both cases: register entries are shown
// upper-cased and must still match their own mask.
bool isMaskLetter(QChar c)
{
    const char16_t code = c.unicode();
    return (code >= u'\u0410' && code <= u'\u044F') || code == u'\u0401' || code == u'\u0451'
           || code == u'\u04E8' || code == u'\u04E9' || code == u'\u04AE' || code == u'\u04AF';
}

}  // namespace

MaskValidator::MaskValidator(const QString &mask, QObject *parent) : QValidator(parent), m_mask(mask)
{
}

MaskValidator::MaskValidator(const QString &mask, const QHash<QChar, QString> &letters, QObject *parent)
    : QValidator(parent), m_mask(mask), m_letters(letters)
{
}

bool MaskValidator::isPlaceholder(QChar slot) const
{
    return slot == QLatin1Char('#') || slot == QLatin1Char('A') || m_letters.contains(slot);
}

// A mask's own letters win over "#" and "A". Call it only for placeholders: without an own letter,
// a slot other than "#" falls through to the Cyrillic test.
bool MaskValidator::fits(QChar slot, QChar c) const
{
    if (m_letters.contains(slot)) {
        return m_letters.value(slot).contains(c);
    }
    return slot == QLatin1Char('#') ? (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                                    : isMaskLetter(c);
}

const QString &MaskValidator::mask() const
{
    return m_mask;
}

QValidator::State MaskValidator::validate(QString &input, int &pos) const
{
    QString laid;
    int cursor = 0;
    qsizetype next = 0;
    // Stops when the input runs out, so a fixed character appears only once something is typed
    // after it: in "ht:ms", "12" stays "12" and "123" becomes "12:3". Deleting back over the colon
    // is therefore not undone.
    for (qsizetype m = 0; m < m_mask.size() && next < input.size(); ++m) {
        const QChar slot = m_mask.at(m);
        const QChar typed = input.at(next);
        if (isPlaceholder(slot)) {
            if (!fits(slot, typed)) {
                return Invalid;
            }
            laid += typed;
            ++next;
        } else {
            laid += slot;
            if (typed == slot) {
                ++next;
            } else {
                // The typed character waits for the next slot, and the cursor does not move for an
                // insertion alone.
                continue;
            }
        }
        if (next <= pos) {
            cursor = int(laid.size());
        }
    }
    if (next < input.size()) {
        return Invalid;
    }
    input = laid;
    pos = cursor;
    return laid.size() == m_mask.size() ? Acceptable : Intermediate;
}

namespace utils {

const MaskValidator *inputPhoneMask()
{
    static const MaskValidator mask(QStringLiteral("########"));
    return &mask;
}

const MaskValidator *inputTerminalId()
{
    static const MaskValidator mask(QStringLiteral("########"));
    return &mask;
}

const MaskValidator *inputPinMask()
{
    static const MaskValidator mask(QStringLiteral("####"));
    return &mask;
}

const MaskValidator *inputComPort()
{
    static const MaskValidator mask(QStringLiteral("COM#"));
    return &mask;
}

const MaskValidator *inputMongolianPersonRegister()
{
    static const MaskValidator mask(QStringLiteral("AA########"));
    return &mask;
}

const MaskValidator *inputMongolianCompanyRegister()
{
    static const MaskValidator mask(QStringLiteral("#######"));
    return &mask;
}

const MaskValidator *inputTimeMask()
{
    const QString digits = QStringLiteral("0123456789");
    // Separate letters limit the tens: "2959" is laid out as "29:59", but "126" is refused at the
    // 6.
    static const MaskValidator mask(QStringLiteral("ht:ms"), {{QLatin1Char('h'), QStringLiteral("012")},
                                                             {QLatin1Char('t'), digits},
                                                             {QLatin1Char('m'), QStringLiteral("012345")},
                                                             {QLatin1Char('s'), digits}});
    return &mask;
}

const QValidator *signedIntFormatter()
{
    // An empty text and a lone "-" also match, and the length is unlimited, so a caller converting
    // to a number must handle failure.
    static const QRegularExpressionValidator filter(
        QRegularExpression(QStringLiteral("^-?[0-9]*$")));
    return &filter;
}

}  // namespace utils

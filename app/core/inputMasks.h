#pragma once
// Input masks of text fields: in a mask "#" takes one digit and "A" one Cyrillic letter
// (А to я, Ё, ё and the Mongolian Ө, ө, Ү, ү); a mask may add letters of its own, each taking
// one of the characters it is given; any other mask character is written into the field by
// itself as the user types ("COM#": typing 3 gives "COM3"). Shared, read-only instances.

#include <QHash>
#include <QValidator>

class MaskValidator : public QValidator {
    Q_OBJECT
public:
    explicit MaskValidator(const QString &mask, QObject *parent = nullptr);
    // `letters`: the mask's own letters and the characters each takes.
    MaskValidator(const QString &mask, const QHash<QChar, QString> &letters, QObject *parent = nullptr);

    const QString &mask() const;
    // Lays the typed characters into the mask (inserting its fixed characters); a character
    // that does not fit its place, or text longer than the mask, is refused.
    State validate(QString &input, int &pos) const override;

private:
    bool isPlaceholder(QChar slot) const;
    bool fits(QChar slot, QChar c) const;

    QString m_mask;
    QHash<QChar, QString> m_letters;
};

namespace utils {

const MaskValidator *inputPhoneMask();
const MaskValidator *inputTerminalId();
const MaskValidator *inputPinMask();
const MaskValidator *inputComPort();
const MaskValidator *inputMongolianPersonRegister();
const MaskValidator *inputMongolianCompanyRegister();
// "ht:ms": hours 0-2 then any digit (up to 29: callers check the value), minutes 0-5 then any digit.
const MaskValidator *inputTimeMask();

// Only an optional minus sign followed by digits.
const QValidator *signedIntFormatter();

}  // namespace utils

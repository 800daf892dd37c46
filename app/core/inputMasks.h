#pragma once
// Input masks of text fields: in a mask "#" takes one digit and "A" one Cyrillic letter
// (А to я, Ё, ё and the Mongolian Ө, ө, Ү, ү); any other mask character is written into the
// field by itself as the user types ("COM#": typing 3 gives "COM3"). Shared, read-only
// instances.

#include <QValidator>

class MaskValidator : public QValidator {
    Q_OBJECT
public:
    explicit MaskValidator(const QString &mask, QObject *parent = nullptr);

    const QString &mask() const;
    // Lays the typed characters into the mask (inserting its fixed characters); a character
    // that does not fit its place, or text longer than the mask, is refused.
    State validate(QString &input, int &pos) const override;

private:
    QString m_mask;
};

namespace utils {

const MaskValidator *inputPhoneMask();
const MaskValidator *inputTerminalId();
const MaskValidator *inputPinMask();
const MaskValidator *inputComPort();
const MaskValidator *inputMongolianPersonRegister();
const MaskValidator *inputMongolianCompanyRegister();

// Only an optional minus sign followed by digits.
const QValidator *signedIntFormatter();

}  // namespace utils

#pragma once
// The standard single-line text field; every text input of the program is this field or wraps
// it. The field is its own controller: the caller keeps the pointer and reads or sets text().
// Fill, border and hover are painted here, so the application's general line-edit style does
// not apply; unset colours follow the theme at paint time.

#include "core/metrics.h"
#include "core/theme.h"

#include <QColor>
#include <QLineEdit>
#include <QMargins>
#include <QString>

#include <functional>
#include <optional>

class QPainter;
class QValidator;

// The outline of a field: its corners, and a line that may show only while focused.
struct InputBorderStyle {
    utils::CornerRadii radii{8, 8, 8, 8};
    std::optional<QColor> color{};         // none: no visible line
    std::optional<QColor> focusedColor{};  // none: as when not focused
    qreal width = 1;
};

// What the field is for; it tells an input method which keys to offer and what Enter means.
enum class KeyboardKind { text, multiline, number, phone, email, none };
enum class TextInputAction { done, search, next };

struct MyTextFieldOptions {
    TextInputAction action = TextInputAction::done;
    QMargins contentPadding = QMargins(24, 16, 24, 16);
    int cursorWidth = 2;  // the room the text cursor takes: a focused empty field's hint starts past it
    bool enabled = true;
    std::optional<QColor> fillColor{};  // none: the theme's colour of `fillRole`
    QColor ColorScheme::*fillRole = &ColorScheme::background;
    bool filled = true;
    QString helperText{};  // a line of help under the field, up to 3 lines
    std::optional<QColor> hintColor{};  // none: the theme's outline variant
    InputBorderStyle inputBorder{};
    const QValidator *inputFormatter = nullptr;  // a mask or filter; shared, never owned
    KeyboardKind keyboardType = KeyboardKind::text;
    qreal labelFontSize = 16;  // typed text, hint and label; line height 24 whatever the size
    QString labelText{};  // shown while the field is empty when there is no hint
    std::optional<int> maxLength{};  // typing stops there; no counter is shown
    std::function<void(const QString &)> onChanged{};  // after each edit by the user
    std::function<void(const QString &)> onSubmitted{};  // Enter
    QWidget *prefixIcon = nullptr;  // the field takes ownership
    QWidget *suffixIcon = nullptr;
    bool secureTxt = false;  // shows "•" for every character
    Qt::Alignment textAlign = Qt::AlignLeft;
};

class MyTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit MyTextField(const QString &hint, const MyTextFieldOptions &options = {},
                         QWidget *parent = nullptr);

    QString hint() const { return m_hint; }
    QString helperText() const { return m_helperText; }
    // A message about the typed text (a refused number), shown in red in place of the help
    // line until it is set empty.
    QString errorText() const { return m_errorText; }
    void setErrorText(const QString &message);
    QWidget *prefixIcon() const { return m_prefix; }
    QWidget *suffixIcon() const { return m_suffix; }
    // Replaces the element after the text (null removes it); the field owns the new one and
    // deletes the old one once control returns to the event loop (the clear button is kept).
    void setSuffixIcon(QWidget *suffix);

    // From now on the button `make` builds (once, now) stands behind the text while there is
    // text, and none while the field is empty.
    void setClearButton(const std::function<QWidget *()> &make);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void applyLook();
    void applyHintColor();
    void paintHintPastCursor(QPainter &painter) const;
    void placeIcons();
    int helperHeight() const;
    QString shownHelper() const;
    QRect boxRect() const;
    int lineBox() const;

    QString m_hint;
    QString m_label;
    QString m_helperText;
    QString m_errorText;
    MyTextFieldOptions m_look;  // the painted settings
    QWidget *m_prefix = nullptr;
    QWidget *m_suffix = nullptr;
    int m_helperHeight = 0;
    QWidget *m_clear = nullptr;  // kept hidden while the field is empty
};

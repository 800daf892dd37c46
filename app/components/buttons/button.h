#pragma once
// The kit's raised button: a shape with a fill, an optional outline and elevation, holding a
// row of leading icon, title and trailing icon. It is never disabled: a tap always runs its
// action and always shows the press highlight; buttons that can be inactive pass an action
// that does nothing then. Colours left unset follow the theme at paint time.

#include "core/theme.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QMargins>
#include <QString>

#include <functional>
#include <optional>

class MyText;
class QTimer;

enum class MainAxisAlignment { start, end, center, spaceBetween, spaceAround, spaceEvenly };
enum class MainAxisSize { min, max };  // the row takes its content's width, or all it gets
enum class BorderStyle { none, solid };

struct ButtonOptions {
    QString title{};
    bool capitalTitle = false;  // shows the title in capitals
    std::optional<QColor> backgroundColor{};  // none: the theme's background
    std::optional<QColor> fontColor{};  // none: the theme's outline
    qreal fontSize = 16;
    QFont::Weight fontWeight = QFont::Medium;
    qreal letterSpacing = 0.15;
    qreal lineHeight = 24;
    QMargins titlePadding = QMargins(12, 12, 12, 12);
    std::optional<QChar> leadingIcon{};
    std::optional<QChar> trailingIcon{};
    // None: the theme's outline; with both icons present, the title's colour.
    std::optional<QColor> leadingIconColor{};
    std::optional<QColor> trailingIconColor{};
    qreal leadingIconSize = 24;
    qreal trailingIconSize = 24;
    QMargins leadingPadding = QMargins(10, 10, 10, 10);
    QMargins trailingPadding = QMargins(10, 10, 10, 10);
    MainAxisAlignment mainAxisAlignment = MainAxisAlignment::spaceBetween;
    MainAxisSize mainAxisSize = MainAxisSize::min;
    std::optional<int> width{};  // a fixed width
    qreal borderRadius = 8;
    QColor borderColor = kitColors::brand;
    qreal borderWidth = 0;
    BorderStyle borderStyle = BorderStyle::none;  // the outline shows only when solid and wide
    bool hideShape = false;  // true: the plain rounded pill of raised buttons
    qreal elevation = 0;
    std::optional<QColor> shadowColor{};  // none: the theme's background
    QColor overlayColor = QColor(0, 0, 0, 31);  // black at 12 %: the press highlight
    std::function<void()> onLongPress{};
};

// A button that removes something (a record, a link, the user's data): its title and a trash
// icon in the warning red; the rest as the caller sets it.
ButtonOptions removalButtonOptions(QString title);

class Button : public QAbstractButton {
    Q_OBJECT
public:
    using ColorSource = std::function<QColor()>;

    explicit Button(std::function<void()> onTap, const ButtonOptions &options = {},
                    QWidget *parent = nullptr);

    // The fill as drawn now, opacity included.
    QColor fillColor() const;
    // Whether the outline is drawn (solid and wide).
    bool showsOutline() const;
    // Whether the fill is one the button was given (or its kind sets) to stand out, rather than
    // the theme's background it takes when none is given: a quiet button is its title.
    bool hasOwnFill() const { return m_ownFill && fillColor().alpha() > 0; }
    // The shape's corner radius as drawn: a shape rounded by half its side or more is a circle
    // (an icon alone) or a pill (a title).
    qreal cornerRadius() const;
    qreal elevation() const { return m_elevation; }
    // The title as shown (see also text(), which holds the same).
    MyText *titleText() const { return m_title; }
    void setTitle(const QString &title);
    // Another look for the same parts (the title and the icons it was made with stay where they
    // are): fill, outline, the title's colour and weight, the icons' glyphs and colours. The
    // options' title is ignored; setTitle changes it.
    void restyle(const ButtonOptions &options);

protected:
    // For the family: where the fill and the icon colours come from, and the fill's opacity.
    void setBackground(ColorSource source);
    void setFillOpacity(qreal opacity);
    void setLeadingIconColor(ColorSource source);
    void setTrailingIconColor(ColorSource source);
    void setLeadingGlyph(QChar glyph);
    void setElevation(qreal elevation);

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class IconSlot;

    void buildRow(const ButtonOptions &options);
    QWidget *titleBox(const ButtonOptions &options, Qt::Alignment align);
    void applyShadow();
    QString shownTitle(const QString &title) const;

    std::function<void()> m_onTap;
    std::function<void()> m_onLongPress;
    ButtonOptions m_shape;  // the shape settings, kept for painting
    ColorSource m_background;
    qreal m_fillOpacity = 1;
    bool m_ownFill = false;
    qreal m_elevation = 0;
    MyText *m_title = nullptr;
    IconSlot *m_leading = nullptr;
    IconSlot *m_trailing = nullptr;
    QTimer *m_longPressTimer = nullptr;
    bool m_longPressed = false;
};

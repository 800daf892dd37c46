#pragma once
// One option of a group as a card. A single-choice card is one tap target. A multiple-choice
// card is one "add" target while none is chosen, then a stepper: a minus half and a plus half
// with the count between them. A locked option takes no tap; its stepper signs are faded. A
// priced option carries a badge ("+1.5k") in the top right corner. The fill and the border
// follow the choice over 200 ms.

#include "components/accessibility/paintedTexts.h"
#include "models/subProduct.h"
#include "widgets/menu/products/subProduct/optionSelectorLook.h"

#include <QAbstractButton>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>

class QVariantAnimation;

class OptionCard : public QAbstractButton, public PaintedTexts {
    Q_OBJECT
public:
    enum class Kind { single, multiple };
    struct Actions {
        std::function<void()> select;    // single-choice tap
        std::function<void()> increase;  // multiple-choice add or plus
        std::function<void()> decrease;  // multiple-choice minus
    };

    OptionCard(Kind kind, SubProduct item, double width, bool twoLineName,
               const optionLook::Colors &colors, Actions actions, QWidget *parent = nullptr);

    // What the selection holds of this option now; the look follows.
    void setChoice(int count, const std::optional<QString> &nestedLabel);

    const SubProduct &item() const { return m_item; }
    Kind kind() const { return m_kind; }
    int count() const { return m_count; }
    bool isSelected() const { return m_count > 0; }
    bool hasTwoLineName() const { return m_twoLineName; }
    const std::optional<QString> &nestedLabel() const { return m_nestedLabel; }
    // The badge's text; empty when the card has none.
    QString badgeText() const;
    // As drawn now (mid-way while the choice animates).
    QColor fillColor() const;
    QColor borderColor() const;
    // The stepper's halves; null while none is chosen or on a single-choice card.
    QAbstractButton *minusHalf() const { return m_minus; }
    QAbstractButton *plusHalf() const { return m_plus; }
    // The colour of the stepper's signs: white, or faded on a locked option.
    QColor stepperSignColor() const;

    QSize sizeHint() const override;
    QList<PaintedText> paintedTexts() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class OptionCardOverlay;

    enum class Picture { none, loading, shown, broken };

    void tapped();
    void loadPicture();
    void updateStepper();
    int nameBoxHeight() const;
    QRectF pictureRect() const;
    QRectF nameRect() const;
    QRectF shownNameRect() const;  // less the chevron's room
    QRectF badgeRect() const;
    QColor chosenNameColor() const;
    void paintPicture(QPainter &painter) const;
    void paintName(QPainter &painter) const;
    void paintOverlay(QPainter &painter) const;  // badge and count, above the stepper

    const Kind m_kind;
    const SubProduct m_item;
    const double m_width;
    const bool m_twoLineName;
    const Actions m_actions;
    const optionLook::Colors m_colors;
    int m_count = 0;
    std::optional<QString> m_nestedLabel;
    Picture m_picture = Picture::none;
    QImage m_image;
    qreal m_selectedness = 0;  // 0 plain, 1 chosen
    QVariantAnimation *m_animation;
    QAbstractButton *m_minus = nullptr;
    QAbstractButton *m_plus = nullptr;
    QWidget *m_overlay;
};

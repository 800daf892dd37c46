#pragma once
// What the two top app bars share: a 56-high row of a leading slot (the back button, or a
// narrow gap), the title and the actions, an optional widget under the row (a tab bar), the
// fill and an optional shadow. Unset colours follow the theme at paint time.

#include <QColor>
#include <QList>
#include <QWidget>

#include <optional>

class QHBoxLayout;

class AppBarFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int toolbarHeight = 56;
    static constexpr int backSlotWidth = 56;
    static constexpr int gapSlotWidth = 18;

    struct Parts {
        QWidget *title = nullptr;
        QList<QWidget *> actions = {};
        QWidget *backButton = nullptr;  // null: a MyBackButton
        bool showBackButton = true;
        std::optional<QColor> backgroundColor = {};  // none: the theme's on-background
        QWidget *bottom = nullptr;
        bool centerTitle = false;
        qreal elevation = 0;
    };

    explicit AppBarFrame(Parts parts, QWidget *parent = nullptr);

    // Replaces the actions (the old ones are deleted) in place.
    void setActions(const QList<QWidget *> &actions);
    // `action` (one the page shows only at times, like the more button of a stored record)
    // keeps its place in the row while hidden, so the title does not move; returns it.
    static QWidget *keepsPlaceWhenHidden(QWidget *action);
    QList<QWidget *> actions() const;

    // The back button when shown, else null.
    QWidget *backButton() const { return m_backButton; }
    QWidget *titleWidget() const { return m_title; }
    QWidget *bottomWidget() const { return m_bottom; }
    int leadingWidth() const;
    QColor backgroundColor() const;
    qreal elevation() const { return m_elevation; }
    bool centersTitle() const { return m_centerTitle; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Arranges the row again after a part changed its size.
    void placeTitle();

    QWidget *m_toolbar = nullptr;
    QWidget *m_backButton = nullptr;
    QWidget *m_title = nullptr;
    QWidget *m_actions = nullptr;
    QWidget *m_bottom = nullptr;
    std::optional<QColor> m_background;
    bool m_centerTitle = false;
    qreal m_elevation = 0;
};

#pragma once
// The main shell's page switcher: a pill of icons floating at the bottom centre of the page,
// as wide as its icons need. Given a parent, the bar keeps itself centred above the parent's
// bottom edge as the parent resizes.

#include <QChar>
#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QStringList>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class VeltraneBottomBarItem;

class VeltraneBottomBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int barHeight = 60;
    static constexpr int cornerRadius = 30;
    // Room between the bar and the bottom of the page, so that the pill floats.
    static constexpr int bottomGap = 16;

    struct Options {
        int selectedIndex = 0;
        QList<QChar> icons = {};  // one per page, from the Icons table
        QStringList names = {};  // the pages' names for screen readers, in the icons' order
        std::function<void(int)> onTap = {};
        std::function<void()> onLongPress = {};
        QColor selectedColor = {};  // invalid: the theme's on-secondary colour
        QColor otherColor = {};     // invalid: the kit's grey
        qreal itemSpacing = 0;
        int longPressMs = 500;
    };

    explicit VeltraneBottomBar(Options options, QWidget *parent = nullptr);

    // The margin around item `index` of `count` for the spacing s: s at the bar's ends, s/2
    // between neighbours, nothing when s is 0.
    static QMarginsF itemMargin(int index, int count, qreal spacing);

    int selectedIndex() const { return m_options.selectedIndex; }
    void setSelectedIndex(int index);
    void setIcons(const QList<QChar> &icons, const QStringList &names = {});
    void setItemSpacing(qreal spacing);
    QList<VeltraneBottomBarItem *> items() const { return m_items; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildItems();
    void updateShadow();
    void placeInParent();

    Options m_options;
    QHBoxLayout *m_row = nullptr;
    QList<VeltraneBottomBarItem *> m_items;
};

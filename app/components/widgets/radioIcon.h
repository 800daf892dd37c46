#pragma once
// The mark of single-choice lists: a filled ring when selected, an empty one when not, drawn
// from the kit's SVG assets in the theme's outline colour.

#include <QWidget>

class SvgIcon;

class RadioIcon : public QWidget {
    Q_OBJECT
public:
    static constexpr int iconSize = 24;

    explicit RadioIcon(bool selected, QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // The asset shown now.
    QString iconPath() const;

private:
    bool m_selected = false;
    SvgIcon *m_icon = nullptr;
};

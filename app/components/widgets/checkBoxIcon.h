#pragma once
// The mark of multiple-choice lists: a filled orange check box when ticked, its outline (at
// 64 %) when not.

#include <QWidget>

class CheckBoxIcon : public QWidget {
    Q_OBJECT
public:
    static constexpr int iconSize = 24;

    explicit CheckBoxIcon(bool ticked, QWidget *parent = nullptr);

    bool isTicked() const { return m_ticked; }
    void setTicked(bool ticked);
    QColor iconColor() const;  // the colour the mark is drawn in now

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_ticked = false;
};

#pragma once
// Items laid out left to right in rows that wrap at the width, at their size hints, with the
// same gap across and down; the height follows the width.

#include <QLayout>
#include <QList>

class OptionFlowLayout : public QLayout {
public:
    explicit OptionFlowLayout(QWidget *parent = nullptr, int spacing = 10);
    ~OptionFlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Places (or only measures) the items within `rect`; returns the height used.
    int arrange(const QRect &rect, bool place) const;

    QList<QLayoutItem *> m_items;
    int m_gap;
};

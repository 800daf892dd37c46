#pragma once
// What the ingredient sheets draw: an icon from the catalogue in a small disc sized by its size
// letter, a row of a group's first five chosen icons, and one size cell of an icon.

#include "models/productIngred.h"

#include <QAbstractButton>
#include <QWidget>

class SvgIcon;

// The icon at `url` in a disc of the size letter's look.
class IngredDisc : public QWidget {
    Q_OBJECT
public:
    IngredDisc(const QString &url, const QString &size, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_side;
};

// The first five chosen icons of a group, at their sizes, aligned to the end.
QWidget *chosenIconsRow(const QList<ProductIngred> &chosen, int maxWidth);

// One of an icon's three sizes: marked when it is the icon's size.
class IngredCell : public QAbstractButton {
    Q_OBJECT
public:
    IngredCell(const ProductIngred &icon, const QString &letter, QWidget *parent = nullptr);

    QString letter() const { return m_letter; }
    void setMarked(bool marked);
    bool isMarked() const { return m_marked; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_letter;
    bool m_marked = false;
};

#pragma once
// One of the home's action buttons: an icon above its label, on a light rounded card.

#include <QAbstractButton>

class MyText;

class StockActionButton : public QAbstractButton {
    Q_OBJECT
public:
    StockActionButton(QChar icon, std::function<void()> onTap, QWidget *parent = nullptr);

    // The label (and the name a screen reader reads).
    void setLabel(const QString &label);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QChar m_icon;
    MyText *m_label;
};

#pragma once
// One row of a label on the left and its value on the right, both bold.

#include <QWidget>

class MyText;

class LabelValueRow : public QWidget {
    Q_OBJECT
public:
    LabelValueRow(const QString &label, const QString &value, QWidget *parent = nullptr);

    MyText *value() const { return m_value; }

private:
    MyText *m_value;
};

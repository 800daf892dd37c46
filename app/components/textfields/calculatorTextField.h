#pragma once
// A labelled one-line number row, 56 high with a thin grey line along its bottom: the label at
// the left and, at the right, either a fixed value or a right-aligned numeric entry.

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class MyText;
class MyTextField;
class QValidator;

struct CalculatorTextFieldOptions {
    QString label{};
    QString hint{};
    QString text{};        // the entry's initial text
    QString fixedValue{};  // not empty: shown instead of an entry
    const QValidator *inputFormatter = nullptr;  // shared, not owned
    std::optional<int> maxLength{};
    std::function<void(const QString &)> onChanged{};  // after each edit by the user
};

class CalculatorTextField : public QWidget {
    Q_OBJECT
public:
    explicit CalculatorTextField(const CalculatorTextFieldOptions &options, QWidget *parent = nullptr);

    MyTextField *field() const { return m_field; }  // null with a fixed value
    MyText *fixedText() const { return m_fixed; }   // null with an entry

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MyTextField *m_field = nullptr;
    MyText *m_fixed = nullptr;
};

#pragma once
// The inventory forms' text field: its label above the kit's field, an underline, a decimal
// keyboard for numbers; nothing filters what is typed. Saving the form hands each field's text
// to its callback.

#include <QString>
#include <QWidget>

#include <functional>

class MyText;
class MyTextField;

class TextFormField : public QWidget {
    Q_OBJECT
public:
    TextFormField(const QString &label, const QString &value, std::function<void(const QString &)> onSaved,
                  bool isNumber, QWidget *parent = nullptr);

    MyTextField *field() const { return m_field; }
    MyText *label() const { return m_label; }
    void save() const;

private:
    MyText *m_label;
    MyTextField *m_field;
    std::function<void(const QString &)> m_onSaved;
};

namespace formFields {

TextFormField *textFormField(const QString &label, const QString &value,
                             std::function<void(const QString &)> onSaved, bool isNumber = false);
// Every form field inside `form` hands its text to its callback.
void saveForm(const QWidget *form);

}  // namespace formFields

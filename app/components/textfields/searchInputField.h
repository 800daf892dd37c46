#pragma once
// The rounded search input of list screens: a search icon, the text, and from the first
// character on a clear button that empties it. Each edit, and a clear, tell the change
// callback the text.

#include "components/textfields/myTextField.h"

class MyIconButton;

struct SearchInputOptions {
    QString hint{};  // empty: the translation of "search"
    std::function<void(const QString &)> onChanged{};
    QMargins padding{};
};

class SearchInputField : public QWidget {
    Q_OBJECT
public:
    explicit SearchInputField(const SearchInputOptions &options = {}, QWidget *parent = nullptr);

    MyTextField *field() const { return m_field; }
    // The clear button while there is text, else null.
    MyIconButton *clearButton() const;

private:
    QWidget *makeClear();

    MyTextField *m_field;
    std::function<void(const QString &)> m_onChanged;
};

#pragma once
// A top app bar whose title is a search field: the back button, the field (at most 100
// characters, a search icon in front, a clear button behind while there is text) and the
// actions. The change action gets every edit; the clear button runs the clear action (without
// one it empties the field).

#include "components/appBars/appBarFrame.h"

#include <functional>

class MyIconButton;
class MyTextField;

struct SearchAppBarOptions {
    std::function<void(const QString &)> onChanged{};
    std::function<void()> onClear{};
    QList<QWidget *> actions{};
    QWidget *backButton = nullptr;  // null: a MyBackButton
    qreal borderRadius = 4;
    qreal elevation = 1;
    QMargins inputMargin = QMargins(0, 0, 8, 0);
    bool showBackButton = true;
};

class SearchAppBar : public AppBarFrame {
    Q_OBJECT
public:
    static constexpr int fieldHeight = 40;
    static constexpr int maxSearchLength = 100;

    explicit SearchAppBar(const SearchAppBarOptions &options = {}, QWidget *parent = nullptr);

    MyTextField *field() const { return m_field; }
    // The clear button while there is text, else null.
    MyIconButton *clearButton() const;

private:
    SearchAppBar(MyTextField *field, const SearchAppBarOptions &options, QWidget *parent);
    QWidget *makeClear();

    MyTextField *m_field;
    std::function<void()> m_onClear;
    qreal m_radius;
};

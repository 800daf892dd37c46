#pragma once
// The loading overlay: it shows the app-wide Loading state (an icon by its type, its text, a
// close button) and follows it while open, so whoever runs the request can turn it into an
// error message. It is opened and closed by showLoadingDialog and closeLoadingDialog.

#include "core/enums.h"

#include <QPointer>
#include <QWidget>

class DialogButton;
class Loading;
class MyText;

class LoadingDialog : public QWidget {
    Q_OBJECT
public:
    explicit LoadingDialog(Loading &holder, QWidget *parent = nullptr);

    // The state every overlay shows: the one the root view registers. Until one is
    // registered, one made here stands in.
    static Loading &holder();
    static void setHolder(Loading *holder);

    // The overlay opened last, while it exists; null when there is none.
    static LoadingDialog *current();

    // What the icon box shows now: none when it is hidden.
    LoadingType iconType() const;
    // The message shown now.
    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class IconBox;

    // Each follows one part of the holder's state.
    void showText();
    void showType();
    void showClose();

    QPointer<Loading> m_holder;
    IconBox *m_iconBox;
    MyText *m_text;
    DialogButton *m_close;
};

#pragma once
// The card every alert dialog shares: an optional bold title, the note, and a row of actions
// at the end. It is 600 wide at most and as wide as the dialog frame allows below that.

#include <QList>
#include <QString>
#include <QWidget>

class MyAlertDialog : public QWidget {
    Q_OBJECT
public:
    MyAlertDialog(const QString &title, const QString &note, QWidget *parent = nullptr);

    // The title; without one, the note (what a screen reader announces the dialog by).
    QString spokenName() const;
    const QString &title() const { return m_title; }
    const QString &note() const { return m_note; }

    // The actions, left to right. Actions that expand share the row's width; others sit at
    // its end.
    void setActions(const QList<QWidget *> &actions);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QString m_note;
};

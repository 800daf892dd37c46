#pragma once
// The title of the app bars: a bold one-line title, with a one-line subtitle under it when
// there is one, aligned to the start.

#include <QString>
#include <QWidget>

class MyText;

class TitleBlock : public QWidget {
    Q_OBJECT
public:
    TitleBlock(const QString &title, const QString &subTitle, QWidget *parent = nullptr);

    MyText *title() const { return m_title; }
    // Null until there is a subtitle.
    MyText *subTitle() const { return m_subTitle; }

    void setTitle(const QString &title);
    // An empty subtitle hides the second line.
    void setSubTitle(const QString &subTitle);

private:
    MyText *m_title = nullptr;
    MyText *m_subTitle = nullptr;
};

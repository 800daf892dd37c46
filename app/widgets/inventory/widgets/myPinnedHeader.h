#pragma once
// A list's fixed header: the content kept between a least and a greatest height.

#include <QWidget>

class MyPinnedHeader : public QWidget {
    Q_OBJECT
public:
    MyPinnedHeader(QWidget *content, int minimumHeight, int maximumHeight, QWidget *parent = nullptr);

    QWidget *content() const { return m_content; }
    // A new content or new heights redraw the header.
    void setContent(QWidget *content);
    void setHeights(int minimumHeight, int maximumHeight);

private:
    QWidget *m_content;
};

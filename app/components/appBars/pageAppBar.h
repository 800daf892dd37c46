#pragma once
// The top bar of ordinary pages: the back button (or a narrow gap), a bold one-line title with
// an optional subtitle under it, and the page's actions.

#include "components/appBars/appBarFrame.h"

#include <QString>

class MyText;

struct PageAppBarOptions {
    QString title = {};
    QString subTitle = {};
    QList<QWidget *> actions = {};
    QWidget *backButton = nullptr;  // null: a MyBackButton
    bool showBackButton = true;
    std::optional<QColor> backgroundColor = {};  // none: the theme's on-background
    QWidget *bottom = nullptr;
    bool centerTitle = true;
    qreal elevation = 0;
};

class PageAppBar : public AppBarFrame {
    Q_OBJECT
public:
    explicit PageAppBar(const PageAppBarOptions &options = {}, QWidget *parent = nullptr);

    MyText *titleText() const { return m_title; }
    MyText *subTitleText() const { return m_subTitle; }  // null without a subtitle

private:
    MyText *m_title = nullptr;
    MyText *m_subTitle = nullptr;
};

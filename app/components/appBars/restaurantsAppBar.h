#pragma once
// The top bar whose title is the current business: its logo, then its name (which can be
// tapped) with an optional subtitle, in a row of the given width. The title is not centred and
// the bar casts no shadow.

#include "components/appBars/appBarFrame.h"

#include <QString>

#include <functional>

class MyText;

struct RestaurantsAppBarOptions {
    QWidget *backButton = nullptr;  // null: a MyBackButton
    std::optional<QColor> backgroundColor = {};  // none: the theme's on-background
    std::function<void()> onTap = {};  // a tap on the title
    bool showBackButton = false;
    QString subTitle = {};
};

class RestaurantsAppBar : public AppBarFrame {
    Q_OBJECT
public:
    // `leading` is usually the business's LogoWidget.
    RestaurantsAppBar(const QList<QWidget *> &actions, QWidget *leading, const QString &title,
                      qreal width, const RestaurantsAppBarOptions &options = {},
                      QWidget *parent = nullptr);

    MyText *titleText() const { return m_title; }
    MyText *subTitleText() const { return m_subTitle; }

private:
    MyText *m_title = nullptr;
    MyText *m_subTitle = nullptr;
};

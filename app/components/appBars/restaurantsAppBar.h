#pragma once
// The top bar whose title is the current business: its logo, then its name (which can be
// tapped) with an optional subtitle, in a row of the given width. The title is not centred and
// the bar casts no shadow.

#include "components/appBars/titledAppBar.h"

#include <QString>

#include <functional>

class TitleBlock;

struct RestaurantsAppBarOptions {
    QWidget *backButton = nullptr;  // null: a MyBackButton
    std::optional<QColor> backgroundColor = {};  // none: the theme's on-background
    std::function<void()> onTap = {};  // a tap on the title
    bool showBackButton = false;
    QString subTitle = {};
};

// The bar changes in place: setTitle, setSubTitle, setActions and the title row's width.
class RestaurantsAppBar : public TitledAppBar {
    Q_OBJECT
public:
    // `leading` is usually the business's LogoWidget.
    RestaurantsAppBar(const QList<QWidget *> &actions, QWidget *leading, const QString &title,
                      qreal width, const RestaurantsAppBarOptions &options = {},
                      QWidget *parent = nullptr);

    // The width of the title row, as given to the constructor.
    void setTitleWidth(qreal width);

private:
    RestaurantsAppBar(const QList<QWidget *> &actions, QWidget *leading, TitleBlock *block,
                      qreal width, const RestaurantsAppBarOptions &options, QWidget *parent);

    TitleBlock *m_titleBlock;
};

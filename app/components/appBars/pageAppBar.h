#pragma once
// The top bar of ordinary pages: the back button (or a narrow gap), a bold one-line title with
// an optional subtitle under it, and the page's actions.

#include "components/appBars/titledAppBar.h"

#include <QString>

class TitleBlock;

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

// The bar changes in place: a screen sets its new texts (setTitle, setSubTitle) and actions
// (setActions) on the bar it has.
class PageAppBar : public TitledAppBar {
    Q_OBJECT
public:
    explicit PageAppBar(const PageAppBarOptions &options = {}, QWidget *parent = nullptr);

private:
    PageAppBar(const PageAppBarOptions &options, TitleBlock *block, QWidget *parent);
};

#pragma once
// What the page bar and the business bar share: a TitleBlock for a title, whose texts a screen
// sets in place.

#include "components/appBars/appBarFrame.h"

#include <QString>

class MyText;
class TitleBlock;

class TitledAppBar : public AppBarFrame {
    Q_OBJECT
public:
    // `block` lies in `parts.title` (it may be the title itself).
    TitledAppBar(Parts parts, TitleBlock *block, QWidget *parent = nullptr);

    MyText *titleText() const;
    // Null until the bar has had a subtitle; hidden while it has none.
    MyText *subTitleText() const;

    void setTitle(const QString &title);
    void setSubTitle(const QString &subTitle);

private:
    TitleBlock *m_block;
};

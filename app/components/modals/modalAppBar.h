#pragma once
// The header every bottom sheet opens with: the grab handle and, usually, a centred title in
// capitals with optional elements on its left and right and an optional note under it. On a
// kiosk the title is larger (1.4 times on a wide portrait screen, 1.1 times otherwise) so it
// reads from a step away.

#include "core/enums.h"

#include <QMargins>
#include <QSizeF>
#include <QString>
#include <QWidget>

class MyText;

struct ModalAppBarOptions {
    QWidget *leading = nullptr;  // taken over; none: nothing
    QWidget *trailing = nullptr;
    QMargins leadingPadding{};
    QMargins trailingPadding{};
    bool showTitle = true;  // false: the grab handle alone
    QString subTitle{};
    QMargins titlePadding = QMargins(16, 0, 16, 0);
};

// The title's scale for an app mode on a screen of `screen` logical pixels.
qreal modalAppBarScale(AppMode mode, const QSizeF &screen);

class ModalAppBar : public QWidget {
    Q_OBJECT
public:
    // The scale is read from the root window and the app mode once, when the header is built.
    explicit ModalAppBar(const QString &title, const ModalAppBarOptions &options = {},
                         QWidget *parent = nullptr);

    // Shown in capitals.
    void setTitle(const QString &title);
    void setSubTitle(const QString &subTitle);

    qreal titleSize() const { return m_titleSize; }
    MyText *titleText() const { return m_title; }  // null when the title is not shown
    MyText *subTitleText() const { return m_subTitle; }

private:
    qreal m_titleSize = 16;
    MyText *m_title = nullptr;
    MyText *m_subTitle = nullptr;
};

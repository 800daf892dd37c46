#pragma once
// What to do with a finished document on a desktop: open it, print it or save it elsewhere.
// An action sheet from the bottom of the window; a tap outside chooses nothing.

#include "services/shareService.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class ShareSheet : public QWidget {
    Q_OBJECT
public:
    explicit ShareSheet(QWidget *parent = nullptr);

    // Shows the sheet on the root navigator; nothing when it is dismissed.
    static QCoro::Task<std::optional<ShareService::Action>> open();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void choose(ShareService::Action action);
};

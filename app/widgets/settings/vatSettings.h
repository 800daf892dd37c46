#pragma once
// The member's VAT settings page: its title over an empty body that can be pulled. It has no
// data of its own yet; its pull shows the indicator and ends at once.

#include <QCoroTask>
#include <QWidget>

class PageAppBar;
class PullToRefresh;

class VatSettings : public QWidget {
    Q_OBJECT
public:
    explicit VatSettings(QWidget *parent = nullptr);

    PullToRefresh *refreshArea() const { return m_refresh; }

private:
    PageAppBar *m_bar = nullptr;
    PullToRefresh *m_refresh = nullptr;
};

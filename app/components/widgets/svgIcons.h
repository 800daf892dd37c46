#pragma once
// The page of icons that the back office offers for product groups, sorted and filtered by
// file name, reloaded after its first frame and by a pull. A tap on an icon closes the page
// with it.

#include "models/myImage.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class MyText;
class PullToRefresh;
class QStackedWidget;
class SearchInputField;

class SvgIcons : public QWidget {
    Q_OBJECT
public:
    explicit SvgIcons(QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    const QList<MyImage> &allIcons() const { return m_all; }
    const QList<MyImage> &shownIcons() const { return m_shown; }
    SearchInputField *search() const { return m_search; }
    PullToRefresh *pullArea() const { return m_pull; }
    MyText *emptyText() const { return m_empty; }
    QWidget *grid() const { return m_grid; }

    // The last segment of the address's path: what the icons are sorted, filtered and shown by.
    static QString fileName(const MyImage &image);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<void> refresh();
    void onSearchChanged(const QString &text);
    void redraw();

    bool m_loading = false;
    bool m_shownOnce = false;
    QList<MyImage> m_all;
    QList<MyImage> m_shown;
    SearchInputField *m_search = nullptr;
    PullToRefresh *m_pull = nullptr;
    QStackedWidget *m_states = nullptr;
    MyText *m_empty = nullptr;
    QWidget *m_grid = nullptr;
};

// Pushes the page; completes with the icon tapped, or nothing when left by "back".
QCoro::Task<std::optional<MyImage>> showSvgIcons();

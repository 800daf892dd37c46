#pragma once
// The program's one navigation stack. Pages, dialogs and bottom sheets are routes on one stack
// drawn inside the main window: dialogs and sheets are overlays above the pages, not native
// windows, so "close the top route" closes them too and everything lives in one window.
// Every push completes with the value its route is closed with, or with nothing (an invalid
// QVariant) when the route is dismissed or removed some other way (stack replaced, navigator
// gone); the waiting coroutine resumes from the event loop, after the stack has changed.
// Escape and the Back key close the top route where a pop (a page) or a barrier tap (a dialog
// or sheet) would. A route's content, or its focus proxy, takes the focus once it is in.

#include <QColor>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <vector>

class QWidget;
class RouteHost;
class RouteOutcome;
struct RouteStyle;

// How a route comes in; it leaves by playing the same transition backwards.
enum class RouteTransition {
    None,
    Fade,            // opacity
    FadeScale,       // opacity and scale together, from the centre
    SlideUp,         // in from the bottom edge
    SlideDown,       // down from one height above its place
    GrowHorizontal,  // revealed from the middle outwards along the horizontal axis
};

struct DialogOptions {
    bool dismissible = true;  // a tap on the barrier closes the dialog with nothing
    QColor barrierColor = QColor(0, 0, 0, 138);  // black at 54 %
    RouteTransition transition = RouteTransition::Fade;
    QMargins margins = QMargins(40, 24, 40, 24);  // kept free around the content
};

// A draggable sheet's heights as shares of the window's safe height: it opens at `initial`,
// can be dragged up to `max` and down to `min`; let go below `min` it closes with nothing.
struct SheetSize {
    qreal initial = 0;
    qreal min = 0;
    qreal max = 0;
    bool operator==(const SheetSize &) const = default;
};

struct SheetOptions {
    bool dismissible = true;
    QColor barrierColor = QColor(0, 0, 0, 138);
    // None: the sheet is as high as its content asks and cannot be dragged.
    std::optional<SheetSize> size{};
};

class Navigator : public QObject {
    Q_OBJECT
public:
    // Routes are drawn in a layer covering `window`; anything the window raises later
    // (e.g. an animation overlay) stays above every route.
    explicit Navigator(QWidget *window);
    ~Navigator() override;

    // The process-wide navigator, set by the entry point; null before that and once it is gone.
    static Navigator *root();
    static void setRoot(Navigator *navigator);

    // Each push takes ownership of the widget. A page fills the window; a dialog is centred at
    // its size hint within the margins; a sheet spans the width at the bottom. A content whose
    // size policy expands in a direction takes all the room there.
    QCoro::Task<QVariant> push(QWidget *page, RouteTransition transition = RouteTransition::Fade);
    QCoro::Task<QVariant> pushDialog(QWidget *content, const DialogOptions &options = {});
    QCoro::Task<QVariant> pushSheet(QWidget *content, const SheetOptions &options = {});

    // Gives the draggable sheet that holds `widget` new heights: one standing at its opening
    // height moves to the new one, one dragged elsewhere stays within the new bounds. False
    // when no draggable sheet holds it.
    bool resizeSheet(const QWidget *widget, const SheetSize &size);

    // Pushes `page` and removes every route above the first one (sign-in back to the shell).
    QCoro::Task<QVariant> replaceAboveFirst(QWidget *page);
    // Removes every route and shows `page` alone, without a transition (back home).
    void replaceAll(QWidget *page);

    // The last page is never removed, so the window is never left empty.
    bool canPop() const;
    // Closes the top route with `result`; false when it cannot be popped.
    bool pop(const QVariant &result = {});
    // Closes the route that holds `widget` (its content or anything inside it), wherever it is
    // on the stack; false, doing nothing, when no route holds it any more.
    bool close(const QWidget *widget, const QVariant &result = {});

    QWidget *top() const;  // the top route's content; null when the stack is empty
    int depth() const;

    // Multiplies every transition's duration; 0 makes them instant (tests).
    void setDurationScale(qreal scale);
    qreal durationScale() const { return m_durationScale; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Route {
        RouteHost *host;  // a destroyed host leaves the stack at once (forget)
        std::shared_ptr<RouteOutcome> outcome;
        bool dismissible = false;
        QPointer<QWidget> previousFocus;  // where the focus goes back when the route closes
    };

    std::shared_ptr<RouteOutcome> open(QWidget *content, const RouteStyle &style, bool dismissible);
    int indexOf(const QWidget *widget) const;
    bool canRemove(int index) const;
    Route take(int index);
    void remove(int index, const QVariant &result);
    void removeAll(int from);
    void forget(RouteHost *host);
    void restack();
    bool handleBackKey();
    int duration(RouteTransition transition) const;

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_layer;
    std::vector<Route> m_routes;  // bottom first
    qreal m_durationScale = 1.0;
};

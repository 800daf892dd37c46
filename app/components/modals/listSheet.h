#pragma once
// The body of the kit's list sheets: a surface in the theme's background with rounded top
// corners, the header at its top and, from `listTop` down, a column of rows that scrolls when
// the sheet is shorter than its rows. The rows keep to a centred column on a wide window.

#include "core/navigator.h"
#include "core/theme.h"

#include <QCoroTask>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

class ListSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int columnWidth = 600;

    // Takes over `header`.
    ListSheet(QWidget *header, int listTop, QWidget *parent = nullptr);

    // Rows go here, top to bottom.
    QVBoxLayout *rows() const { return m_rows; }
    QScrollArea *scrollArea() const { return m_scroll; }
    QWidget *header() const { return m_header; }
    // The space left and right of the rows at the sheet's width: (width − 600) / 2 when the
    // window is wider than 600, else 16.
    static int sidePadding(int width);
    // false: always 16 at the sides.
    void setCentredColumn(bool centred);
    // The header's row keeps to the rows' column too (its buttons stand above the rows).
    void setHeaderInColumn(bool inColumn);
    void setBottomPadding(int padding);
    // Room kept free under the rows for a footer the sheet places itself.
    void setFooterHeight(int height);
    // The surface's colour role: the theme's background unless a sheet with fields asks for
    // the on-background.
    void setSurface(QColor ColorScheme::*role);

    // The heights a draggable sheet takes, read again when its window is resized and at
    // updateSize(); none leaves them as they are.
    void setSizeRule(std::function<std::optional<SheetSize>()> rule);
    // After a change the rule follows (rows added or removed).
    void updateSize();
    // The sheet holding `inside` takes the height of its rows again, after rows were shown,
    // hidden or added (a sheet as high as its content does not follow its rows by itself).
    static void refit(QWidget *inside);

    // Closes the sheet with `value` (the caller's answer).
    void answer(const QVariant &value);

    QSize sizeHint() const override;

    // Shows `sheet` on the root navigator, draggable between the shares of `size` (content-sized
    // without), and completes with its answer; nothing when dismissed or when nothing shows it.
    static QCoro::Task<QVariant> open(ListSheet *sheet, std::optional<SheetSize> size);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeParts();
    int listTop() const;  // where the rows start

    QWidget *m_header;
    QScrollArea *m_scroll;
    QVBoxLayout *m_rows;
    int m_listTop;
    int m_bottomPadding = 16;
    int m_footerHeight = 0;
    QColor ColorScheme::*m_surface = &ColorScheme::background;
    bool m_centred = true;
    bool m_headerInColumn = false;
    std::function<std::optional<SheetSize>()> m_sizeRule;
    std::optional<SheetSize> m_size;
};

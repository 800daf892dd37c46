/*
 * Shows a searchable grid of SVG images and hands the clicked one back to whoever opened the page.
 * refresh() fetches and sorts the full list, onSearchChanged() filters it into the shown list, and
 * redraw() turns the state into one of three stacked pages: loading, empty or grid. showSvgIcons()
 * pushes the page, waits for it to close and converts its answer.
 */
#include "components/widgets/svgIcons.h"

#include "components/appBars/pageAppBar.h"
#include "components/textfields/myTextField.h"
#include "components/textfields/searchInputField.h"
#include "components/widgets/circularProgress.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "components/widgets/svgIcon.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "components/widgets/optionFlowLayout.h"

#include <QAbstractButton>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int svgCellWidth = 100;
constexpr qreal svgCellRatio = 0.9;
const QColor svgCellFill(0xF7, 0xF8, 0xFA);

// One icon: the drawing over its file name.
class SvgIconCell : public QAbstractButton {
public:
    SvgIconCell(const MyImage &image, QWidget *parent = nullptr) : QAbstractButton(parent)
    {
        const QString name = SvgIcons::fileName(image);
        // The button's own text is not painted, since paintEvent() draws only the box; the label
        // below shows the name.
        setText(name);
        setAccessibleName(name);
        setCursor(Qt::PointingHandCursor);
        // The ratio is width to height: 100 / 0.9 gives a cell 111 high.
        setFixedSize(svgCellWidth, int(svgCellWidth / svgCellRatio));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(8, 8, 8, 8);
        column->setSpacing(8);
        const int side = int(svgCellWidth * 0.45);
        auto *icon = new SvgIcon(image.url, true, 24, 0);
        // Overrides the 24 given above: the icon draws into its actual rectangle, here 45 by 45.
        icon->setFixedSize(side, side);
        // Icon and label let the mouse through, so a click anywhere in the cell reaches the
        // button.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The cell is light in both themes: its name in the kit's teal, not the theme's text colour.
        auto *label = new MyText(name, {.fontSize = 13, .color = kitColors::brand, .textAlign = Qt::AlignHCenter,
                                        .maxLines = 1});
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addStretch(1);
        column->addWidget(icon, 0, Qt::AlignHCenter);
        column->addWidget(label);
        column->addStretch(1);
        auto *shadow = new QGraphicsDropShadowEffect(this);
        shadow->setColor(QColor(0, 0, 0, 13));
        shadow->setOffset(0, 2);
        shadow->setBlurRadius(4);
        setGraphicsEffect(shadow);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), 12, 12);
        painter.fillPath(box, svgCellFill);
    }
};

}  // namespace

QString SvgIcons::fileName(const MyImage &image)
{
    // Taking the URL's path first drops a query: "/icons/bell.svg?v=2" gives "bell.svg". Without a
    // slash, lastIndexOf() returns -1 and the whole path is the name.
    const QString path = QUrl(image.url).path();
    return path.mid(path.lastIndexOf(u'/') + 1);
}

SvgIcons::SvgIcons(QWidget *parent) : QWidget(parent)
{
    m_search = new SearchInputField({.hint = u"Хайлт хийх"_s,
                                     .onChanged = [this](const QString &text) { onSearchChanged(text); },
                                     .padding = QMargins(16, 12, 16, 4)});
    m_states = new QStackedWidget;
    auto *loading = new QWidget;
    auto *loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new CircularProgress, 0, Qt::AlignCenter);
    m_empty = new MyText(u"Илэрц олдсонгүй"_s, {.textAlign = Qt::AlignCenter});
    m_grid = new QWidget;
    // Not kept in a field: redraw() gets it back through the grid's layout().
    new OptionFlowLayout(m_grid, 12);
    m_grid->setContentsMargins(16, 16, 16, 16);
    // The loading page must be added first, as redraw() selects it by index 0.
    m_states->addWidget(loading);
    m_states->addWidget(m_empty);
    m_states->addWidget(m_grid);
    m_pull = new PullToRefresh([this] { return refresh(); });
    m_pull->setWidget(m_states);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new PageAppBar({.title = u"Айконууд"_s}));
    column->addWidget(m_search);
    column->addWidget(m_pull, 1);
    redraw();
}

void SvgIcons::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events come again whenever the page is shown anew; only the first one loads.
    if (!m_shownOnce) {
        m_shownOnce = true;
        // After the first frame, as a pull would.
        QTimer::singleShot(0, m_pull, [pull = m_pull] { pull->refresh(); });
    }
}

QCoro::Task<void> SvgIcons::refresh()
{
    const QPointer<SvgIcons> self(this);
    m_loading = true;
    redraw();
    const MyResult result = co_await MyImage::requestSvgs();
    // The page may have been closed during the request, so no member may be touched before this
    // check.
    if (!self) {
        co_return;
    }
    // A failed request or an unreadable answer leaves the previous list in place, so the icons
    // loaded earlier stay usable.
    if (result.status) {
        Parsed<QList<MyImage>> icons = dataToMyImages(result);
        if (icons) {
            QList<MyImage> sorted = std::move(icons).value();
            // Sorted without regard to case; names that compare equal keep the order of the
            // answer.
            std::stable_sort(sorted.begin(), sorted.end(), [](const MyImage &a, const MyImage &b) {
                return fileName(a).toLower() < fileName(b).toLower();
            });
            m_all = std::move(sorted);
        } else {
            qWarning("svg icons: %s", qPrintable(icons.error().message()));
        }
    }
    // Cleared before filtering, because redraw() would otherwise stop at the loading page.
    m_loading = false;
    // The filter in the field stays in force over the new list.
    onSearchChanged(m_search->field()->text());
}

void SvgIcons::onSearchChanged(const QString &text)
{
    const QString needle = text.toLower();
    m_shown.clear();
    // Filtering keeps the sorted order, and an empty search matches every name.
    for (const MyImage &image : std::as_const(m_all)) {
        if (fileName(image).toLower().contains(needle)) {
            m_shown.append(image);
        }
    }
    redraw();
}

void SvgIcons::redraw()
{
    // Typing while loading still updates the shown list, but no cells are built; refresh() filters
    // again when it ends.
    if (m_loading) {
        m_states->setCurrentIndex(0);
        return;
    }
    if (m_shown.isEmpty()) {
        m_states->setCurrentWidget(m_empty);
        return;
    }
    QLayout *flow = m_grid->layout();
    // takeAt() gives up the layout item but not its widget, which belongs to the grid, so both are
    // deleted. It returns null once the layout is empty, which ends the loop.
    while (QLayoutItem *item = flow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const MyImage &image : std::as_const(m_shown)) {
        auto *cell = new SvgIconCell(image, m_grid);
        // The lambda holds its own copy of the image, since the shown list may be refilled while
        // the cell exists. Closing with it makes it the answer awaited in showSvgIcons().
        connect(cell, &QAbstractButton::clicked, this,
                [this, image] { Navigator::root()->close(this, QVariant::fromValue(image)); });
        flow->addWidget(cell);
    }
    m_states->setCurrentWidget(m_grid);
}

QCoro::Task<std::optional<MyImage>> showSvgIcons()
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return std::nullopt;
    }
    const QVariant answer = co_await navigator->push(new SvgIcons);
    // An answer that holds no image, such as an empty one, counts as no choice.
    if (!answer.canConvert<MyImage>()) {
        co_return std::nullopt;
    }
    co_return answer.value<MyImage>();
}

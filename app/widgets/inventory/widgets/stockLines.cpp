/*
 * Paints the material lines of a long sheet as rows of a single widget, and puts a real text field
 * over a quantity or price only while it is typed into. rowOf works out a row's parts from the
 * model and the options; painting, hit testing, the field and the accessible texts all read that
 * result, so they agree on where things are. A press and release lead to activate, which opens the
 * field or calls the row's callbacks. Typed figures go into the shared line, and the model's
 * signals make the field follow its line or close. The accessible classes present the painted rows
 * as list items, and the stockLines helpers build the page around the view.
 */
#include "widgets/inventory/widgets/stockLines.h"

#include "components/accessibility/paintedItemsAccessible.h"
#include "components/icons/icons.h"
#include "components/snackBar/snackBar.h"
#include "components/textfields/myTextArea.h"
#include "components/textfields/myTextField.h"
#include "components/textfields/numberInput.h"
#include "core/fonts.h"
#include "core/numberField.h"
#include "core/theme.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QHash>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QList<std::shared_ptr<ParentItemModel>> StockLinesModel::lines() const
{
    QList<std::shared_ptr<ParentItemModel>> all;
    all.reserve(rowCount());
    for (const StockLine &line : records()) {
        // The pointers are copied, not the lines: a change made through this list is a change to
        // the sheet's own line.
        all << line.line;
    }
    return all;
}

namespace {

// Every line box is 24 logical pixels, as the kit's texts have it.
constexpr int stockLineBox = 24;
constexpr int stockNameLines = 2;
constexpr int stockFieldRadius = 8;
constexpr int stockPromptLines = 2;

QFont stockFont(qreal size, QFont::Weight weight)
{
    // Built through MyTextSpan rather than directly, so painted text gets the same font as the
    // kit's text widgets.
    return MyTextSpan{.fontSize = size, .fontWeight = weight}.format().font();
}

// `text` broken into at most `maxLines` lines of `width`, the last one elided when cut.
QStringList stockLinesOf(const QString &text, const QFont &font, int width, int maxLines)
{
    QStringList lines;
    if (text.isEmpty() || width <= 0) {
        return lines;
    }
    // The layout is used for its line breaks alone; the rows draw the resulting strings
    // themselves.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // On the last allowed line all the remaining text is taken, not just what fits, so that
        // eliding can see there is more and add the ellipsis. With two lines allowed, the second
        // receives everything after the first break. simplified() turns line breaks in that rest
        // into spaces.
        if (lines.size() == maxLines - 1) {
            const QString rest = text.mid(line.textStart());
            lines << QFontMetrics(font).elidedText(rest.simplified(), Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

int stockTextWidth(const QFont &font, const QString &text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

// A rounded box of `size` as a picture made once per look: rows draw many alike, and an
// antialiased rounded outline costs far more to rasterise than a picture to copy.
QPixmap stockBox(QSize size, qreal dpr, const QColor &fill, const std::optional<QColor> &outline, qreal radius, int inset)
{
    // The key names everything that affects the picture. A new parameter has to join it, or one
    // look would be served from the cache for another.
    const QString key = u"stock-box:%1x%2@%3:%4:%5:%6:%7"_s.arg(size.width())
                            .arg(size.height())
                            .arg(dpr)
                            .arg(fill.rgba())
                            .arg(outline ? outline->rgba() : 0u)
                            .arg(radius)
                            .arg(inset);
    QPixmap box;
    if (QPixmapCache::find(key, &box)) {
        return box;
    }
    // The pixmap is sized in device pixels: a box of 100 by 40 at a ratio of 2 is 200 by 80, while
    // the drawing below keeps to logical units.
    box = QPixmap((QSizeF(size) * dpr).toSize());
    box.setDevicePixelRatio(dpr);
    box.fill(Qt::transparent);
    QPainter painter(&box);
    painter.setRenderHint(QPainter::Antialiasing);
    if (outline) {
        QPen pen(*outline, 1);
        pen.setCosmetic(true);
        painter.setPen(pen);
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(fill);
    // A pen is centred on its path, so the outline is moved in by half a pixel to keep it from
    // being cut at the picture's edge.
    const qreal edge = outline ? 0.5 : 0;
    painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(edge, edge + inset, -edge, -edge - inset), radius, radius);
    // Painting must have ended before the pixmap is shared with the cache.
    painter.end();
    QPixmapCache::insert(key, box);
    return box;
}

}  // namespace

// The fonts rows paint in, made once per paint (they follow the text scale).
struct StockLinesView::Fonts {
    QFont name = stockFont(16, QFont::Bold);
    QFont small = stockFont(13, QFont::Normal);
    QFont smallBold = stockFont(13, QFont::Bold);
    // Must stay declared before the two hints: members are initialised in order, and the hints
    // measure with this font.
    QFont value = stockFont(14, QFont::Normal);
    // The hints of empty boxes, cut where their fields cut them (inside the padding, the line
    // edit's own margins and the cursor).
    QString qtyHint = QFontMetrics(value).elidedText(ParentItemWidget::qtyHint, Qt::ElideRight, ParentItemWidget::qtySize.width() - 16);
    QString priceHint = QFontMetrics(value).elidedText(ParentItemWidget::priceHint, Qt::ElideRight, ParentItemWidget::priceSize.width() - 16);
};

// A row as it paints: its line and look, and where each part goes (view coordinates).
struct StockLinesView::Row {
    // An index of -1 with a null line stands for no such row.
    int index = -1;
    // Points at the model's record, so a Row is for use at once and not to be kept across a change
    // of the model.
    const StockLine *line = nullptr;
    ParentItemOptions options;
    QRect rect;
    // For this and the other part rectangles, empty means the row does not have the part; callers
    // test for that instead of asking the options again.
    QRect remove;
    QRect qty;
    QRect price;
    QRect sizePrompt;
    QStringList promptLines;
    QRect name;
    QStringList nameLines;
    QRect difference;
    QString differenceText;
    QRect detail;
};

StockLinesView::StockLinesView(StockLinesModel *model, Options options, QWidget *parent)
    : QWidget(parent), m_model(model), m_options(std::move(options)), m_qtyInput(ParentItemWidget::qtyInput(this)), m_priceInput(ParentItemWidget::priceInput(this))
{
    // A refused figure says why along the bottom of the window; the field keeps what it had.
    for (const NumberFieldValidator *input : {m_qtyInput, m_priceInput}) {
        sayRefusedKeys(input, this, [this](const QString &message) { SnackBar::show(window(), message); });
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Rows added, removed, moved or reset can change the height and the place of the open field,
    // so they share one handler. Changed data leaves the height alone and repaints just the rows
    // concerned.
    const auto changed = [this] { modelChanged(); };
    connect(m_model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(m_model, &QAbstractItemModel::modelReset, this, changed);
    connect(m_model, &QAbstractItemModel::rowsMoved, this, changed);
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
        for (int row = from.row(); row <= to.row(); ++row) {
            update(rowRect(row));
        }
        followEditor();
        announce();
    });
    setFixedHeight(m_model->rowCount() * rowHeight);
}

StockLinesView::~StockLinesView()
{
    // The field's focus-out must not reach a view being destroyed.
    if (m_editor) {
        m_editor->removeEventFilter(this);
    }
}

QSize StockLinesView::sizeHint() const
{
    return QSize(360, m_model->rowCount() * rowHeight);
}

void StockLinesView::modelChanged()
{
    // The height comes first, then the field is moved or closed, and the repaint and the notice to
    // assistive tools follow on the settled state.
    setFixedHeight(m_model->rowCount() * rowHeight);
    followEditor();
    update();
    announce();
}

QRect StockLinesView::rowRect(int row) const
{
    // All rows are equally tall, so a row's top is a multiplication, and elsewhere dividing y by
    // rowHeight gives the row back.
    return QRect(0, row * rowHeight, width(), rowHeight);
}

MyTextField *StockLinesView::editor() const
{
    return m_editor;
}

int StockLinesView::editorRow() const
{
    // Looked up by key each time, so the answer stays right after rows are inserted or moved; -1
    // when no field is open or its line is gone.
    return m_editor ? m_model->rowOf(m_editorKey) : -1;
}

// Placed as the row widget places its parts: from the right the delete button, the quantity,
// the price or balance and the size prompt; the name, its difference and the detail take what
// is left, centred in height.
StockLinesView::Row StockLinesView::rowOf(int index) const
{
    Row row;
    if (index < 0 || index >= m_model->rowCount()) {
        return row;
    }
    row.index = index;
    row.line = &m_model->record(index);
    // The options are asked for again on each call, so a changed option takes effect with the next
    // paint or tap. The function therefore runs often and should stay cheap.
    row.options = m_options(*row.line);
    row.rect = rowRect(index);
    const ParentItemModel &item = *row.line->line;
    const QRect inside = row.rect.marginsRemoved(ParentItemWidget::rowPadding);
    int right = inside.right() + 1;
    // Returns a rectangle ending at the current right edge, centred in height, then moves the edge
    // past it and one gap. The order of the calls below is the order of the parts from right to
    // left.
    const auto placeRight = [&](QSize size) {
        right -= size.width();
        const QRect placed(right, inside.top() + (inside.height() - size.height()) / 2, size.width(), size.height());
        right -= ParentItemWidget::partGap;
        return placed;
    };
    if (!row.options.isReadOnly && row.options.onDelete) {
        row.remove = placeRight(QSize(ParentItemWidget::deleteSide, ParentItemWidget::deleteSide));
    }
    if (row.options.showQty) {
        row.qty = placeRight(ParentItemWidget::qtySize);
    }
    if (row.options.showPrice || row.options.isBalanceLine) {
        row.price = placeRight(ParentItemWidget::priceSize);
    }
    const Fonts &fonts = this->fonts();
    if (!item.size) {
        const int width = ParentItemWidget::sizePromptWidth(this);
        // Broken into lines here because the prompt's height depends on them: two lines of 24 make
        // a box 48 high.
        row.promptLines = stockLinesOf(ParentItemWidget::sizePromptText, fonts.small, width, stockPromptLines);
        row.sizePrompt = placeRight(QSize(width, int(row.promptLines.size()) * stockLineBox));
    }
    const int textWidth = qMax(0, right - inside.left());
    const QFont &bold = fonts.name;
    int differenceWidth = 0;
    // The difference reserves its width before the name does, so a long name is cut rather than
    // the figure.
    if (row.options.isBalanceLine) {
        row.differenceText = ParentItemWidget::differenceOf(item);
        differenceWidth = qMin(textWidth, stockTextWidth(bold, row.differenceText) + 2);
    }
    const QString name = item.name.value_or(QString());
    const int nameWidth = qMax(0, qMin(stockTextWidth(bold, name) + 2, textWidth - differenceWidth));
    // The lines are broken for the width just found, and the height follows from their number: an
    // empty name has no lines and takes no height.
    row.nameLines = stockLinesOf(name, bold, nameWidth, stockNameLines);
    const int nameHeight = int(row.nameLines.size()) * stockLineBox;
    const int detailHeight = item.size ? stockLineBox : 0;
    // Name and detail are centred as one block; if they are taller than the row's inside they
    // start at its top.
    const int top = inside.top() + qMax(0, (inside.height() - nameHeight - detailHeight) / 2);
    row.name = QRect(inside.left(), top, nameWidth, nameHeight);
    if (row.options.isBalanceLine) {
        row.difference = QRect(inside.left() + nameWidth, top, differenceWidth, stockLineBox);
    }
    if (item.size) {
        row.detail = QRect(inside.left(), top + nameHeight, textWidth, detailHeight);
    }
    return row;
}

const StockLinesView::Fonts &StockLinesView::fonts() const
{
    // Made on first use and kept until the next paint drops it, so layout asked for between paints
    // reuses the same fonts. A reference returned here must not be held across a repaint.
    if (!m_fonts) {
        m_fonts = std::make_unique<Fonts>();
    }
    return *m_fonts;
}

QString StockLinesView::detailShown(const Row &row) const
{
    if (row.detail.isEmpty()) {
        return {};
    }
    QString detail;
    for (const MyTextSpan &span : ParentItemWidget::detailSpans(*row.line->line)) {
        detail += span.text;
    }
    // The runs are joined first and then cut as one text to the width of the detail.
    return QFontMetrics(fonts().small).elidedText(detail, Qt::ElideRight, row.detail.width());
}

QRect StockLinesView::partRect(int row, Part part) const
{
    // A row out of range gives empty rectangles, the same as a part that is missing.
    const Row shown = rowOf(row);
    switch (part) {
    case Part::row: return shown.rect;
    case Part::name: return shown.name;
    case Part::difference: return shown.difference;
    case Part::detail: return shown.detail;
    case Part::sizePrompt: return shown.sizePrompt;
    case Part::price: return shown.price;
    case Part::qty: return shown.qty;
    case Part::remove: return shown.remove;
    }
    return {};
}

QString StockLinesView::partText(int row, Part part) const
{
    // Checked here because the line is dereferenced below, and rowOf gives a null line for a row
    // out of range.
    if (row < 0 || row >= m_model->rowCount()) {
        return {};
    }
    const Row shown = rowOf(row);
    const ParentItemModel &item = *shown.line->line;
    switch (part) {
    case Part::row: return spokenName(row);
    case Part::name: return item.name.value_or(QString());
    case Part::difference: return shown.differenceText;
    case Part::detail: return detailShown(shown);
    case Part::sizePrompt: return shown.sizePrompt.isEmpty() ? QString() : ParentItemWidget::sizePromptText;
    case Part::price:
        return shown.price.isEmpty() ? QString() : ParentItemWidget::secondValue(item, shown.options.isBalanceLine);
    case Part::qty: return shown.qty.isEmpty() ? QString() : numberText(item.qty);
    case Part::remove: return shown.remove.isEmpty() ? QString() : u"Устгах"_s;
    }
    return {};
}

bool StockLinesView::isEditable(int row, Part part) const
{
    // A quantity can be typed wherever its box shows on an editable row; a price needs the further
    // condition that the box does not hold a balance.
    const Row shown = rowOf(row);
    if (!shown.line || shown.options.isReadOnly) {
        return false;
    }
    if (part == Part::qty) {
        return !shown.qty.isEmpty();
    }
    return part == Part::price && !shown.price.isEmpty() && !shown.options.isBalanceLine;
}

QString StockLinesView::spokenName(int row) const
{
    const Row shown = rowOf(row);
    if (!shown.line) {
        return {};
    }
    const QString name = shown.line->line->name.value_or(QString());
    // The difference is empty except on balance lines, so other rows are spoken by their name
    // alone.
    return shown.differenceText.isEmpty() ? name : name + u' ' + shown.differenceText;
}

QString StockLinesView::spokenValues(int row) const
{
    const Row shown = rowOf(row);
    if (!shown.line) {
        return {};
    }
    const ParentItemModel &item = *shown.line->line;
    QStringList values;
    // Here the detail is joined in full, not elided as on screen: a listener is not bound by the
    // row's width.
    if (!shown.detail.isEmpty()) {
        QString detail;
        for (const MyTextSpan &span : ParentItemWidget::detailSpans(item)) {
            detail += span.text;
        }
        values << detail;
    }
    if (!shown.sizePrompt.isEmpty()) {
        values << ParentItemWidget::sizePromptText;
    }
    if (!shown.price.isEmpty()) {
        values << (shown.options.isBalanceLine ? u"Үлдэгдэл"_s : ParentItemWidget::priceHint) + u": "_s
                      + ParentItemWidget::secondValue(item, shown.options.isBalanceLine);
    }
    if (!shown.qty.isEmpty()) {
        values << ParentItemWidget::qtyHint + u": "_s + numberText(item.qty);
    }
    // Parts the row does not show add nothing, so no stray separators appear.
    return values.join(u", "_s);
}

QRect StockLinesView::viewportRect() const
{
    // What the scrolling page shows of the view, or all of it outside one.
    for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
        // The nearest scroll area decides. Its viewport is turned into this view's coordinates:
        // scrolled down by 500 with a viewport 600 high, a view at the top of the page gets y from
        // 500 to 1100, cut to its own size.
        if (auto *scroll = qobject_cast<QAbstractScrollArea *>(up)) {
            QWidget *viewport = scroll->viewport();
            return QRect(mapFrom(viewport, QPoint(0, 0)), viewport->size()).intersected(rect());
        }
    }
    return rect();
}

QList<int> StockLinesView::rowsInView() const
{
    QList<int> shown;
    if (!isVisible()) {
        return shown;
    }
    const QRect seen = viewportRect();
    if (seen.isEmpty()) {
        return shown;
    }
    // bottom() is the last visible pixel, so a row that starts right below the visible part is not
    // counted.
    const int last = qMin(m_model->rowCount() - 1, seen.bottom() / rowHeight);
    for (int row = qMax(0, seen.top() / rowHeight); row <= last; ++row) {
        shown << row;
    }
    return shown;
}

QList<PaintedText> StockLinesView::paintedTexts() const
{
    QList<PaintedText> painted;
    const QFont &bold = fonts().name;
    const QFont &small = fonts().small;
    const QFont &value = fonts().value;
    // Taken once for the loop, since it looks the key up in the model.
    const int editing = editorRow();
    // Just the rows in view are described, which keeps the cost bound to the screen and not to the
    // length of the sheet. The rectangles repeat those of paintRow; a change to what is drawn
    // there belongs here too.
    for (const int index : rowsInView()) {
        const Row row = rowOf(index);
        for (int i = 0; i < row.nameLines.size(); ++i) {
            painted.append({row.nameLines.at(i), QRect(row.name.left(), row.name.top() + i * stockLineBox, row.name.width(), stockLineBox), bold});
        }
        if (!row.difference.isEmpty()) {
            painted.append({row.differenceText, row.difference, bold});
        }
        if (!row.detail.isEmpty()) {
            painted.append({detailShown(row), row.detail, small});
        }
        for (int i = 0; i < row.promptLines.size(); ++i) {
            painted.append({row.promptLines.at(i),
                            QRect(row.sizePrompt.left(), row.sizePrompt.top() + i * stockLineBox, row.sizePrompt.width(), stockLineBox),
                            small});
        }
        // A value under the open field is the field's to show.
        if (!row.price.isEmpty() && !(editing == index && m_editorPart == Part::price)) {
            const QString shown = partText(index, Part::price);
            if (!shown.isEmpty()) {
                painted.append({shown, row.price.marginsRemoved(QMargins(4, 8, 4, 8)), value});
            }
        }
        if (!row.qty.isEmpty() && !(editing == index && m_editorPart == Part::qty)) {
            const QString shown = partText(index, Part::qty);
            const QRect box = row.qty.marginsRemoved(QMargins(4, 8, 4, 8));
            if (!shown.isEmpty()) {
                painted.append({shown, box, value});
            } else {
                // An empty quantity reports its hint, marked as a label so it is not taken for a
                // value.
                painted.append({.text = fonts().qtyHint, .rect = box, .font = value, .label = true});
            }
        }
    }
    return painted;
}

void StockLinesView::paintRow(QPainter &painter, const Row &row, const Fonts &fonts) const
{
    const ColorScheme &colors = Theme::colors();
    const ParentItemModel &item = *row.line->line;
    const QColor ink = defaultTextColor();
    const qreal dpr = devicePixelRatioF();
    // The background goes first, as the rest is drawn over it. The inset of 2 at top and bottom
    // leaves a gap of 4 between neighbouring rows.
    painter.drawPixmap(row.rect.topLeft(), stockBox(row.rect.size(), dpr, colors.background, std::nullopt, 10, 2));

    painter.setFont(fonts.name);
    painter.setPen(ink);
    for (int i = 0; i < row.nameLines.size(); ++i) {
        painter.drawText(QRect(row.name.left(), row.name.top() + i * stockLineBox, row.name.width(), stockLineBox),
                         Qt::AlignLeft | Qt::AlignVCenter, row.nameLines.at(i));
    }
    if (!row.difference.isEmpty()) {
        // A difference of 0 has no colour of its own and is drawn in the name's.
        painter.setPen(ParentItemWidget::differenceColour(item).value_or(ink));
        painter.drawText(row.difference, Qt::AlignLeft | Qt::AlignVCenter, row.differenceText);
    }
    if (!row.detail.isEmpty()) {
        // The runs in their own fonts and colours, cut with an ellipsis at the row's width.
        int x = row.detail.left();
        // The edge just past the last pixel, so end - x below is the width still free.
        const int end = row.detail.right() + 1;
        const QList<MyTextSpan> spans = ParentItemWidget::detailSpans(item);
        for (qsizetype i = 0; i < spans.size() && x < end; ++i) {
            const MyTextSpan &span = spans.at(i);
            const QFont &font = span.fontWeight == QFont::Normal ? fonts.small : fonts.smallBold;
            const QFontMetrics metrics(font);
            const int wanted = metrics.horizontalAdvance(span.text);
            // With end at 200 and x at 150, a run 80 wide would reach 230, so it is elided into
            // the 50 left. x then moves on by what was drawn, not by what the run wanted.
            const bool fits = x + wanted <= end;
            const QString shown = fits ? span.text : metrics.elidedText(span.text, Qt::ElideRight, end - x);
            painter.setFont(font);
            painter.setPen(span.color.value_or(ink));
            painter.drawText(QRect(x, row.detail.top(), end - x, row.detail.height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
            x += fits ? wanted : metrics.horizontalAdvance(shown);
        }
    }
    if (!row.sizePrompt.isEmpty()) {
        painter.setFont(fonts.small);
        painter.setPen(ink);
        for (int i = 0; i < row.promptLines.size(); ++i) {
            painter.drawText(QRect(row.sizePrompt.left(), row.sizePrompt.top() + i * stockLineBox, row.sizePrompt.width(), stockLineBox),
                             Qt::AlignHCenter | Qt::AlignVCenter, row.promptLines.at(i));
        }
    }
    // The values in boxes drawn as their fields are, with the hint while a box is empty.
    painter.setFont(fonts.value);
    // Text and hint share the centred place inside the padding; the hint takes the outline's paler
    // role so it does not read as a value.
    const auto box = [&](const QRect &rect, const QString &text, const QString &hint) {
        painter.drawPixmap(rect.topLeft(), stockBox(rect.size(), dpr, colors.background, colors.outlineVariant, stockFieldRadius, 0));
        painter.setPen(text.isEmpty() ? colors.outlineVariant : ink);
        painter.drawText(rect.marginsRemoved(QMargins(4, 8, 4, 8)), Qt::AlignCenter, text.isEmpty() ? hint : text);
    };
    // The boxes are painted even under an open field, which is a child widget placed over the same
    // rectangle.
    if (!row.price.isEmpty()) {
        box(row.price, ParentItemWidget::secondValue(item, row.options.isBalanceLine), fonts.priceHint);
    }
    if (!row.qty.isEmpty()) {
        box(row.qty, numberText(item.qty), fonts.qtyHint);
    }
    if (!row.remove.isEmpty()) {
        Icons::paint(painter, row.remove, Icons::trash, 24, colors.outline);
    }
}

void StockLinesView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Made again for each paint, so a change of text scale shows.
    m_fonts.reset();
    const Fonts &fonts = this->fonts();
    const QRect dirty = event->rect();
    // Only the rows touched by the dirty rectangle are laid out and painted, so scrolling a long
    // sheet costs the rows it uncovers.
    const int last = qMin(m_model->rowCount() - 1, dirty.bottom() / rowHeight);
    for (int index = qMax(0, dirty.top() / rowHeight); index <= last; ++index) {
        paintRow(painter, rowOf(index), fonts);
    }
}

StockLinesView::Part StockLinesView::partAt(int row, QPoint pos) const
{
    const Row shown = rowOf(row);
    // These are the parts that react by themselves; a point on the name, the detail or the padding
    // counts as the row.
    for (const Part part : {Part::remove, Part::qty, Part::price}) {
        const QRect rect = part == Part::remove ? shown.remove : part == Part::qty ? shown.qty : shown.price;
        if (rect.contains(pos)) {
            return part;
        }
    }
    return Part::row;
}

void StockLinesView::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // -1 means no press is pending, which is also what a button other than the left one leaves.
    m_pressedRow = event->button() == Qt::LeftButton && rect().contains(pos) ? pos.y() / rowHeight : -1;
    m_pressedPart = m_pressedRow >= 0 && m_pressedRow < m_model->rowCount() ? partAt(m_pressedRow, pos) : Part::row;
    // Accepted so the press stops here and does not travel on to the parent.
    event->accept();
}

void StockLinesView::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const int row = m_pressedRow;
    m_pressedRow = -1;
    // A tap counts only when it ends on the row and part where it began, so dragging off a box
    // cancels it. The range is checked again because rows may have gone between press and release.
    if (row < 0 || row >= m_model->rowCount() || !rowRect(row).contains(pos) || partAt(row, pos) != m_pressedPart) {
        return;
    }
    activate(row, m_pressedPart);
}

void StockLinesView::activate(int row, Part part)
{
    // Also reached from the accessible actions, so it checks the row itself and does not rely on
    // the mouse handlers.
    if (row < 0 || row >= m_model->rowCount()) {
        return;
    }
    const Row shown = rowOf(row);
    if ((part == Part::qty || part == Part::price) && isEditable(row, part)) {
        openEditor(row, part);
        return;
    }
    // A tap elsewhere ends the typing there, as leaving a field does.
    closeEditor();
    if (part == Part::remove && !shown.remove.isEmpty()) {
        // The callback may drop the line: it is held until the call is done.
        const std::shared_ptr<ParentItemModel> held = shown.line->line;
        shown.options.onDelete(*held);
        return;
    }
    // A quantity or price that cannot be edited ends up here and acts as a tap on the row. A
    // remove request without a button does nothing.
    if (shown.options.onTap && part != Part::remove) {
        shown.options.onTap();
    }
}

void StockLinesView::openEditor(int row, Part part)
{
    // The box is already open: focusing it keeps the typed text and avoids telling the owner of a
    // focus loss and gain that did not happen.
    if (m_editor && editorRow() == row && m_editorPart == part) {
        m_editor->setFocus(Qt::MouseFocusReason);
        return;
    }
    // The earlier field is closed first, so its focus-lost callback comes before the new field's
    // focus-gained one.
    closeEditor();
    const Row shown = rowOf(row);
    const bool isQty = part == Part::qty;
    // The shared pointer keeps the line alive while it is typed into, and the key finds its row
    // again after the model changes; followEditor checks that both still belong together.
    m_editorLine = shown.line->line;
    m_editorKey = shown.line->key;
    m_editorPart = part;
    // Focus is reported for quantities alone; for a price the function is empty and the calls are
    // skipped.
    m_editorFocus = isQty ? shown.options.onQtyFocusChange : std::function<void(bool, double)>();
    // The quantity at the moment the field opens, kept so that the focus-lost call can still pass
    // it after typing has changed the line.
    m_editorStart = m_editorLine->qty.value_or(0);
    // What the field shows while typed into: a quantity of 0 cleared, a price without its
    // currency.
    const QString typing = isQty ? ParentItemWidget::qtyForTyping(*m_editorLine) : numberText(m_editorLine->price);
    NumberFieldValidator *input = isQty ? m_qtyInput : m_priceInput;
    // The line's figure saves as it came, however the field is touched.
    input->hold(isQty ? m_editorLine->qty : m_editorLine->price);
    auto *field = ParentItemWidget::numberField(isQty ? ParentItemWidget::qtyHint : ParentItemWidget::priceHint, typing, true,
                                                input, isQty ? ParentItemWidget::qtySize : ParentItemWidget::priceSize);
    field->setParent(this);
    field->setGeometry(isQty ? shown.qty : shown.price);
    m_editor = field;
    followNumber(field, [this, isQty](std::optional<double> value) {
        // The line is let go when the field closes, but the field itself lives on until its
        // deferred deletion, so a late signal must find nothing to write to.
        if (!m_editorLine) {
            return;
        }
        (isQty ? m_editorLine->qty : m_editorLine->price) = value.value_or(0);
        // The row's difference follows the typed figure; no other row changes.
        const int at = editorRow();
        if (at >= 0) {
            update(rowRect(at));
        }
        announce();
    });
    connect(field, &QLineEdit::returnPressed, this, [this] { closeEditor(); });
    // Installed before the field gets focus, so the first focus-out is already caught.
    field->installEventFilter(this);
    field->show();
    field->setFocus(Qt::MouseFocusReason);
    field->end(false);
    // Called directly, because the event filter reacts to the loss of focus and not to its gain.
    if (m_editorFocus) {
        m_editorFocus(true, m_editorStart);
    }
    update(rowRect(row));
    announce();
}

bool StockLinesView::numbersTaken() const
{
    // Only the open field shows a typed figure; every other value is painted from its line.
    if (!m_editor) {
        return true;
    }
    // The leading colons pick the free function, which this method's own name would otherwise
    // hide. A refused figure is explained in the snack bar.
    return ::numbersTaken({m_editor.data()}, [this](MyTextField *, const QString &message) {
        SnackBar::show(window(), message);
    });
}

void StockLinesView::closeEditor()
{
    if (!m_editor) {
        return;
    }
    // Order matters: hiding a focused field sends a focus-out, which would call this method again.
    // With m_editor already cleared and the filter removed, that event finds nothing to close.
    MyTextField *field = m_editor;
    m_editor = nullptr;
    field->removeEventFilter(this);
    // Deleted later: this may run inside the field's own focus-out or Enter.
    field->hide();
    field->deleteLater();
    const int row = m_model->rowOf(m_editorKey);
    // The callback is moved out and the editing state emptied before it is called below, so it may
    // change the model or open another field without meeting leftovers of this one.
    const std::function<void(bool, double)> focus = std::move(m_editorFocus);
    m_editorFocus = {};
    m_editorLine.reset();
    m_editorKey.clear();
    // The row may be gone by now, for example when the field closes because its line was removed.
    if (row >= 0) {
        update(rowRect(row));
    }
    if (focus) {
        focus(false, m_editorStart);
    }
    announce();
}

void StockLinesView::followEditor()
{
    if (!m_editor) {
        return;
    }
    // The field follows its line; it goes with a line that is gone or no longer editable.
    const int row = m_model->rowOf(m_editorKey);
    // The same key with another line object also closes the field: typing would go on into the old
    // object while the row showed the new one.
    if (row < 0 || m_model->record(row).line != m_editorLine || !isEditable(row, m_editorPart)) {
        closeEditor();
        return;
    }
    m_editor->setGeometry(partRect(row, m_editorPart));
}

bool StockLinesView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && event->type() == QEvent::FocusOut) {
        // Clicking or tabbing away therefore ends the typing. The figure is already in the line,
        // so nothing has to be stored here.
        closeEditor();
    }
    return QWidget::eventFilter(watched, event);
}

void StockLinesView::announce()
{
    // Skips the work when no assistive tool is listening, as this runs on each typed change.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::VisibleDataChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void StockLinesView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The boxes are placed from the right edge, so a new width moves them and the open field has
    // to go along.
    followEditor();
}

namespace {

const QString stockRemoveAction = QStringLiteral("Устгах");

// A painted row as a list item: named by its line (and difference), its values as its
// description; pressing it does what a tap on it does, and its value can be opened for typing.
class StockRowAccessible : public PaintedItemAccessible {
public:
    StockRowAccessible(StockLinesView *view, QString key) : PaintedItemAccessible(view), m_view(view), m_key(std::move(key)) {}

    // Tied to the line's key, not to a row number, so the item stays with its line when rows move
    // and turns invalid when the line goes.
    bool isValid() const override { return m_view && row() >= 0; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid()) {
            return {};
        }
        if (t == QAccessible::Name) {
            return m_view->spokenName(row());
        }
        if (t == QAccessible::Description) {
            return m_view->spokenValues(row());
        }
        return {};
    }

    QRect rect() const override
    {
        if (!isValid()) {
            return {};
        }
        const QRect local = m_view->rowRect(row());
        // Accessibility works in screen coordinates, hence the mapping; only the position is
        // mapped and the size is kept.
        return QRect(m_view->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        // Rows scrolled out of view stay in the list but are marked invisible.
        s.invisible = !isValid() || !m_view->rowsInView().contains(row());
        s.focusable = true;
        // A painted row cannot hold focus itself, so it counts as focused while its field is open.
        s.focused = isValid() && m_view->editorRow() == row();
        s.readOnly = !isValid() || (!m_view->isEditable(row(), StockLinesView::Part::qty)
                                    && !m_view->isEditable(row(), StockLinesView::Part::price));
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names{pressAction()};
        if (!isValid()) {
            return names;
        }
        // The focus action stands for opening a field, so it is offered only when the quantity or
        // the price can be typed.
        if (m_view->isEditable(row(), StockLinesView::Part::qty) || m_view->isEditable(row(), StockLinesView::Part::price)) {
            names << setFocusAction();
        }
        if (!m_view->partRect(row(), StockLinesView::Part::remove).isEmpty()) {
            names << stockRemoveAction;
        }
        return names;
    }

    void doAction(const QString &name) override
    {
        if (!isValid()) {
            return;
        }
        const int at = row();
        if (name == pressAction()) {
            m_view->activate(at, StockLinesView::Part::row);
        } else if (name == setFocusAction()) {
            // The quantity is preferred when both can be typed; the price is opened when the
            // quantity cannot be.
            const bool qty = m_view->isEditable(at, StockLinesView::Part::qty);
            m_view->activate(at, qty ? StockLinesView::Part::qty : StockLinesView::Part::price);
        } else if (name == stockRemoveAction) {
            m_view->activate(at, StockLinesView::Part::remove);
        }
    }

private:
    // Looked up on each call, and -1 when the view is gone or no longer has the line; the other
    // methods rest on this through isValid.
    int row() const { return m_view ? m_view->model()->rowOf(m_key) : -1; }

    // An assistive tool may hold the item after the view is destroyed; the guarded pointer then
    // becomes null instead of dangling.
    QPointer<StockLinesView> m_view;
    QString m_key;
};

// The view as a list: its widgets (the open field), a list item per row, then the texts the
// rows in view paint.
class StockLinesAccessible : public PaintedItemsAccessible {
public:
    explicit StockLinesAccessible(StockLinesView *view) : PaintedItemsAccessible(view, QAccessible::List), m_view(view) {}

    QList<PaintedText> paintedTexts() const override { return m_view->paintedTexts(); }

protected:
    int itemCount() const override { return m_view->model()->rowCount(); }
    QString itemKey(int position) const override { return m_view->model()->record(position).key; }
    int itemPosition(const QString &key) const override { return m_view->model()->rowOf(key); }
    QAccessibleInterface *makeItem(const QString &key) const override { return new StockRowAccessible(m_view, key); }

private:
    StockLinesView *m_view;
};

QAccessibleInterface *stockLinesAccessibleFactory(const QString &, QObject *object)
{
    // Qt asks installed factories about any object, so this one answers for the view alone and
    // returns null for the rest, leaving them to other factories.
    if (auto *view = qobject_cast<StockLinesView *>(object)) {
        return new StockLinesAccessible(view);
    }
    return nullptr;
}

void installStockLinesAccessibility()
{
    QAccessible::installFactory(stockLinesAccessibleFactory);
}

}  // namespace

// Runs when the application object is constructed, so no other code has to call it before a view
// is made.
Q_COREAPP_STARTUP_FUNCTION(installStockLinesAccessibility)

namespace stockLines {

MyTextArea *noteField(std::function<void(const QString &)> onChanged)
{
    constexpr int noteLines = 3;
    // The callback goes to the text area itself, which leaves nothing here to keep or disconnect.
    auto *note = new MyTextArea(u"Тэмдэглэл бичих"_s, noteLines, std::move(onChanged));
    note->setAccessibleName(u"Тэмдэглэл"_s);
    return note;
}

QScrollArea *linesPage(StockLinesView *lines, QWidget *note, int top, int space)
{
    // Ownership runs down from the scroll area: it takes the content, whose layouts take the lines
    // and the note. The scroll area has no parent yet and is the caller's to place.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, top, 0, 0);
    column->setSpacing(8);
    column->addWidget(lines);
    auto *noteBox = new QVBoxLayout;
    // The note is set in by 16 at the sides while the lines use the full width, hence a layout of
    // its own.
    noteBox->setContentsMargins(16, 0, 16, 0);
    noteBox->addWidget(note);
    column->addLayout(noteBox);
    column->addSpacing(space);
    // On a page shorter than the viewport the stretch takes the spare height, so the lines and the
    // note stay at the top.
    column->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidget(content);
    // Lets the content follow the viewport's width, which reaches the lines as a resize and places
    // their parts anew.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    // Must come after setWidget, which turns the content's background filling on; with both fills
    // off, what lies behind the page shows through.
    content->setAutoFillBackground(false);
    return scroll;
}

}  // namespace stockLines

/*
 * Shows the dialog in which a product's options are chosen, and runs it as a coroutine that ends
 * when its route closes. The widget holds no choices itself: an OptionSelection keeps them, its
 * changed signal leads to redraw(), and its closed signal closes the route. The first redraw after
 * loading builds the group sections and swaps the spinner for the content; later ones refresh what
 * is there. Options that have options of their own open the same dialog again through a callback
 * given to the selection. The outcome is copied out on closing, because the widget does not
 * outlive its route.
 */
#include "widgets/menu/products/subProduct/productOptionSelector.h"

#include "components/dialogs/showInfoDialog.h"
#include "components/screen.h"
#include "components/widgets/circularProgress.h"
#include "components/widgets/myText.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "widgets/menu/cartFlyAnimation.h"
#include "widgets/menu/products/subProduct/optionGroupSection.h"
#include "widgets/menu/products/subProduct/optionScrollHint.h"
#include "widgets/menu/products/subProduct/optionSelectorFooter.h"
#include "widgets/menu/products/subProduct/optionSelectorHeader.h"
#include "widgets/menu/products/subProduct/optionSelectorLook.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal selectorRadius = 20;
// Used for the footer's fixed height and again in sizeHint(), so the two stay in step.
constexpr int footerHeight = 56;

// `widget` inside a box that keeps these margins round it.
QWidget *withMargins(QWidget *widget, const QMargins &margins)
{
    // The layout makes the box the parent of `widget`, so hiding the box takes the margins away
    // together with the content.
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(margins);
    layout->addWidget(widget);
    return box;
}

// Turns a limit warning into a dialog. For an option limited to 3, the key is item_max_selected
// and the two values put to the text are "3" and the option's name.
QCoro::Task<void> showOptionWarning(OptionWarning warning)
{
    InfoDialogOptions options;
    options.title = Lang::get(u"warning"_s);
    co_await showInfoDialog(Lang::getDynamic(warning.key, warning.key1, warning.key2), options);
}

// Goes through the same public function as a root selector, so nesting can go as deep as the
// options do.
QCoro::Task<std::optional<SubProductNestedResult>> openNestedSelector(
    QPointer<DataProvider> provider, Product product, std::optional<SubProductNestedResult> existing)
{
    // The callback may outlive the provider. Nothing is also what a dismissed selector returns, so
    // the waiting tap simply leaves the selection unchanged.
    if (!provider) {
        co_return std::nullopt;
    }
    OptionSelectorOpening opening;
    opening.isNested = true;
    opening.existingResult = std::move(existing);
    std::optional<SubProductNestedResult> result =
        co_await openProductOptionSelector(*provider, std::move(product), std::move(opening));
    co_return result;
}

}  // namespace

// Creates every part up front, with the body hidden behind the spinner, and starts loading last.
// The group sections are missing at this point, because the groups are read from the selection in
// build().
ProductOptionSelector::ProductOptionSelector(DataProvider &provider, Product product,
                                             const OptionSelectorOpening &opening, QWidget *parent)
    : QWidget(parent),
      m_colors(optionLook::colors(std::as_const(provider).menu().style)),
      m_selection(new OptionSelection(provider, product,
                                      {.isNested = opening.isNested,
                                       .editingSetId = opening.editingSetId,
                                       .existingResult = opening.existingResult},
                                      this))
{
    // The selection asks for a nested dialog through this callback and so needs no knowledge of
    // the widget. The provider is captured as a guarded pointer, not a reference, because the call
    // comes later.
    m_selection->setNestedOpener(
        [provider = QPointer<DataProvider>(&provider)](Product option,
                                                       std::optional<SubProductNestedResult> existing) {
            return openNestedSelector(provider, std::move(option), std::move(existing));
        });
    m_selection->setWarningSink(showOptionWarning);
    // The flight needs a starting rectangle and a picture, and a nested selector gets none. The
    // isNoImage() test has to come first, since the capture dereferences imageUrl. Both values are
    // copied, as the constructor's arguments are gone when the callback runs.
    if (!opening.isNested && opening.sourceRect && !product.isNoImage()) {
        m_selection->setBeforeAdd([url = *product.imageUrl, source = *opening.sourceRect] {
            CartFlyAnimation::trigger(url, source);
        });
    }

    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    m_loading = new QWidget;
    auto *spinnerBox = new QVBoxLayout(m_loading);
    spinnerBox->addWidget(new CircularProgress(36, 4, m_colors.accent), 0,
                          Qt::AlignCenter);
    stack->addWidget(m_loading);

    m_body = new QWidget;
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(0);
    // Header and footer share this callback. It closes the selection rather than the route, so
    // that the closed signal reaches its listeners, among them the one that saves the outcome.
    const auto close = [this] { m_selection->close(); };
    m_header = new OptionSelectorHeader(product, utils::screenWidth() > utils::screenHeight() ? 5 : 3,
                                        m_colors, close);
    column->addWidget(m_header);
    m_failure = new MyText(QString(), {.fontSize = 14, .color = Theme::colors().error,
                                       .textAlign = Qt::AlignHCenter, .maxLines = 4});
    m_failureBox = withMargins(m_failure, QMargins(16, 8, 16, 0));
    m_failureBox->hide();
    column->addWidget(m_failureBox);

    m_list = new QScrollArea;
    m_list->setWidgetResizable(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    m_groups = new QVBoxLayout(content);
    m_groups->setContentsMargins(0, 8, 0, 40);
    m_groups->setSpacing(0);
    if (!product.subTitle.isEmpty()) {
        auto *subTitle = new MyText(product.subTitle, {.fontSize = 14,
                                                       .color = m_colors.softText,
                                                       .lineHeight = 20});
        m_groups->addWidget(withMargins(subTitle, QMargins(16, 0, 16, 4)));
    }
    m_list->setWidget(content);
    // The list is the one part with a stretch factor: it takes the height left over and scrolls,
    // while header, failure text and footer keep theirs.
    column->addWidget(m_list, 1);
    m_hint = new OptionScrollHint(m_list, m_colors);

    auto *footer = new OptionSelectorFooter(opening.isNested, m_colors, close,
                                            [this] { detached(m_selection->addToCart(), this); });
    footer->setFixedHeight(footerHeight);
    m_footer = footer;
    auto *footerRow = new QHBoxLayout;
    footerRow->setContentsMargins(12, 8, 12, 0);
    footerRow->addWidget(m_footer);
    column->addLayout(footerRow);
    stack->addWidget(m_body);
    m_body->hide();

    // Both signals are connected before load() starts, so a change or a close reported straight
    // away is not missed.
    connect(m_selection, &OptionSelection::changed, this, &ProductOptionSelector::redraw);
    // Its own route, not the top one: a warning or a nested selector may lie above it.
    connect(m_selection, &OptionSelection::closed, this, [this] {
        if (Navigator *navigator = Navigator::root()) {
            navigator->close(this);
        }
    });
    // Draws at once if the selection is not loading; otherwise it returns without effect and a
    // later changed signal brings the first build.
    redraw();
    detached(m_selection->load(), this);
}

bool ProductOptionSelector::isConfirmActive() const
{
    return m_footer->isConfirmActive();
}

// Does nothing while loading, since the groups are not there yet. The sections are created once
// and afterwards only refreshed, which keeps the widgets and the scroll position.
void ProductOptionSelector::redraw()
{
    if (m_selection->isLoading()) {
        return;
    }
    if (!m_built) {
        build();
    }
    for (OptionGroupSection *section : std::as_const(m_sections)) {
        section->refresh();
    }
    m_footer->setTotal(m_selection->totalPrice());
    // The size hint is worked out from the content, so the surrounding layout has to be told that
    // it may have changed.
    updateGeometry();
}

void ProductOptionSelector::build()
{
    m_built = true;
    const double cardWidth = optionLook::cardWidth(QSizeF(utils::screenWidth(), utils::screenHeight()));
    for (const SubProductGroup &group : m_selection->groups()) {
        auto *section = new OptionGroupSection(m_selection, group, cardWidth, m_colors);
        m_groups->addWidget(section);
        m_sections.append(section);
    }
    // Spare height gathers below the last section instead of spreading the sections apart.
    m_groups->addStretch();
    // After a failed load the dialog still opens, with the reason above the list and the confirm
    // button inactive.
    if (const std::optional<QString> &failure = m_selection->loadFailed()) {
        m_failure->setText(*failure);
        m_failureBox->show();
        m_footer->setConfirmActive(false);
    }
    m_loading->hide();
    m_body->show();
    // After the frame that shows the options: only then does the list know whether it scrolls.
    QTimer::singleShot(0, m_hint, &OptionScrollHint::arm);
}

// The largest size the dialog may take. A portrait window of 1080 × 1920 gives 900 × 1824, a
// landscape one of 1920 × 1080 gives 1280 × 1026; a square window counts as landscape.
QSize ProductOptionSelector::dialogRoom() const
{
    const double w = utils::screenWidth();
    const double h = utils::screenHeight();
    const double width = h > w ? w * 5 / 6 : w * 2 / 3;
    return QSize(qRound(width), qRound(h * 0.95));
}

// Until the sections exist, a small box for the spinner is asked for. After that the height is the
// sum of the parts, capped at dialogRoom(), beyond which the list scrolls.
QSize ProductOptionSelector::sizeHint() const
{
    const QSize room = dialogRoom();
    if (!m_built) {
        return QSize(room.width() / 2, 220);
    }
    const int width = room.width();
    // The 8 is the footer row's top margin and the 12 the body's bottom margin, both set in the
    // constructor; changing them there means changing them here.
    int height = m_header->heightForWidth(width) + footerHeight + 8 + 12;
    if (!m_failureBox->isHidden()) {
        height += m_failureBox->sizeHint().height();
    }
    QWidget *content = m_list->widget();
    // Wrapped texts grow taller as the width shrinks, so the height for this width is preferred to
    // the plain hint.
    height += content->hasHeightForWidth() ? content->heightForWidth(width)
                                           : content->sizeHint().height();
    return QSize(width, qMin(height, room.height()));
}

void ProductOptionSelector::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The picture keeps its aspect ratio at whatever width the dialog gets.
    m_header->setFixedHeight(m_header->heightForWidth(width()));
}

void ProductOptionSelector::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), selectorRadius, selectorRadius);
    painter.fillPath(card, m_colors.page);
}

// Builds the selector, shows it on the root navigator and waits for its route to end. Without a
// navigator it logs a warning and returns nothing.
QCoro::Task<std::optional<SubProductNestedResult>> openProductOptionSelector(
    DataProvider &provider, Product product, OptionSelectorOpening opening)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        qWarning().noquote() << "openProductOptionSelector: no navigator for" << product.id;
        co_return std::nullopt;
    }
    // `provider` is read here only, before the first suspension: the selector keeps its own.
    auto *selector = new ProductOptionSelector(provider, std::move(product), opening);
    OptionSelection *selection = selector->selection();
    // The selector is gone once its route closes; what it leaves is kept here.
    struct Outcome {
        std::optional<SubProductNestedResult> result;
        std::optional<QString> editFailure;
    };
    // Shared by this coroutine and the closed handler, so it stays valid when the selector is
    // deleted. If the route ends without the closed signal it stays empty and the caller gets
    // nothing.
    auto outcome = std::make_shared<Outcome>();
    QObject::connect(selection, &OptionSelection::closed, selection, [selection, outcome] {
        outcome->result = selection->result();
        // A load failure is carried out of the dialog only when a set was being edited; it is then
        // shown after the route has gone.
        if (selection->editingSetId() && selection->loadFailed()) {
            outcome->editFailure = selection->loadFailed();
        }
    });
    DialogOptions options;
    options.margins = QMargins(24, 24, 24, 24);
    co_await navigator->pushDialog(selector, options);
    if (outcome->editFailure) {
        co_await showInfoDialog(*outcome->editFailure);
    }
    std::optional<SubProductNestedResult> result = outcome->result;
    co_return result;
}

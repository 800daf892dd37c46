#pragma once
// The option selector dialog: the product on top, one section per option group, the running
// total and the confirm button, drawn from an OptionSelection and redrawn on its changes. The
// same dialog, nested, chooses the options of an option and hands its choices back.
//
//     co_await openProductOptionSelector(provider, product, {.sourceRect = tileImageRect});
//
// The tiles open it for a new set (with the rectangle of the tile's picture, for the flight to
// the cart), the cart line and strip card with `editingSetId`; nested dialogs are opened by the
// selection itself.

#include "models/product.h"
#include "widgets/menu/products/subProduct/optionSelection.h"
#include "widgets/menu/products/subProduct/optionSelectorLook.h"

#include <QCoroTask>
#include <QList>
#include <QRect>
#include <QWidget>

#include <optional>

class DataProvider;
class MyText;
class OptionGroupSection;
class OptionScrollHint;
class OptionSelectorFooter;
class OptionSelectorHeader;
class QScrollArea;
class QVBoxLayout;

struct OptionSelectorOpening {
    std::optional<QString> editingSetId = std::nullopt;
    std::optional<SubProductNestedResult> existingResult = std::nullopt;
    bool isNested = false;
    // The tapped tile's picture in global coordinates: the flight to the cart starts there.
    std::optional<QRect> sourceRect = std::nullopt;
};

// Opens the dialog over `provider`'s menu and cart on the root navigator. Completes with the
// choices of a confirmed nested selector, and with nothing in every other case (a root
// selector's confirmation, a close, a tap outside, a new sale).
QCoro::Task<std::optional<SubProductNestedResult>> openProductOptionSelector(
    DataProvider &provider, Product product, OptionSelectorOpening opening = {});

class ProductOptionSelector : public QWidget {
    Q_OBJECT
public:
    ProductOptionSelector(DataProvider &provider, Product product,
                          const OptionSelectorOpening &opening, QWidget *parent = nullptr);

    OptionSelection *selection() const { return m_selection; }
    const QList<OptionGroupSection *> &sections() const { return m_sections; }
    QScrollArea *optionList() const { return m_list; }
    OptionScrollHint *scrollHint() const { return m_hint; }
    bool isConfirmActive() const;

    // As high as the content needs, up to 95 % of the window: the hint says it all, the
    // layout's own height-for-width would squeeze the scrolling list.
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void redraw();
    void build();
    QSize dialogRoom() const;

    const optionLook::Colors m_colors;  // of the provider's menu, for every part
    OptionSelection *m_selection;
    bool m_built = false;
    QWidget *m_loading;
    QWidget *m_body;
    OptionSelectorHeader *m_header;
    MyText *m_failure;
    QWidget *m_failureBox;
    QScrollArea *m_list;
    QVBoxLayout *m_groups;
    OptionSelectorFooter *m_footer;
    OptionScrollHint *m_hint;
    QList<OptionGroupSection *> m_sections;
};

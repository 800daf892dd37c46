/*
 * Builds the shell of an editor page in the constructor and leaves its texts to finishBuilding,
 * which fills them in and calls redraw. Derived screens add their rows between the two, each
 * landing above a stretch that closes the column. The save button runs the save coroutine: checks,
 * then send under the overlay, then either a close or the m_saved flag, depending on the mode.
 * goBack reads the flags that save left behind to choose its answer.
 */
#include "widgets/loyalty/loyaltyEditor.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/myBackButton.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/screen.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "localize/lang.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int editorMaxWidth = 600;  // the save button's, as the loyalty screens keep it

}  // namespace

LoyaltyEditor::LoyaltyEditor(Mode mode, QString titleKey, QWidget *parent)
    : QWidget(parent), m_mode(mode), m_titleKey(std::move(titleKey))
{
    setAutoFillBackground(true);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    PageAppBarOptions bar;
    bar.backButton = new MyBackButton([this] { goBack(); });
    m_bar = new PageAppBar(bar);
    page->addWidget(m_bar);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"loyaltyEditorScroll"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(16, 8, 16, 24);
    m_column->setSpacing(0);
    // This stretch has to stay the last item: addWidget inserts in front of it, so the rows gather
    // at the top of a tall page.
    m_column->addStretch();
    scroll->setWidget(content);
    page->addWidget(scroll, 1);

    m_save = new NextButton([this] { detached(save(), this); }, QString());
    m_save->setObjectName(u"loyaltySave"_s);
    m_save->setMaximumWidth(editorMaxWidth);
    auto *foot = new QHBoxLayout;
    foot->setContentsMargins(16, 8, 16, 16);
    foot->addWidget(m_save);
    page->addLayout(foot);
}

// To be called at the end of the derived constructor, once its rows exist: redraw is pure virtual
// here, so this class's own constructor cannot reach an implementation of it.
void LoyaltyEditor::finishBuilding()
{
    screen::translated(this, [this] {
        m_bar->setTitle(Lang::get(m_titleKey));
        m_save->setTitle(Lang::get(u"save"_s));
        for (const auto &[tile, title] : std::as_const(m_titles)) {
            // The flag stored beside the title tells a ready text from a translation key; a fixed
            // title stays the same in every language.
            tile->setTitle(title.second ? title.first : Lang::get(title.first));
        }
        redraw();
    });
}

LoyaltyEditor::Row LoyaltyEditor::addRow(const QString &name, const QString &key, std::function<void()> onTap,
                                         bool fixed, int valueLines, std::optional<QChar> icon)
{
    auto *value = new TileTrailingText(QString(), std::nullopt, valueLines);
    // The value label is named after its row: a row named "price" gets a label named
    // "price-value".
    value->setObjectName(name + u"-value"_s);
    // A row without an action shows no arrow: it only shows its value.
    const bool acts = bool(onTap);
    // onTap is moved into the tile here, so `acts` had to be read from it beforehand; a moved-from
    // function no longer tells whether there was an action.
    auto *tile = new DefaultTile({.leadingType = icon ? LeadingType::icon : LeadingType::none,
                                  .icon = icon,
                                  .trailing = value,
                                  .trailingWidth = 200,
                                  .onTap = std::move(onTap),
                                  .showTrailingIcon = acts,
                                  .margin = QMargins(0, 0, 0, 8),
                                  .padding = QMargins(0, 12, 0, 12)});
    tile->setObjectName(name);
    m_titles.append({tile, {key, fixed}});
    addWidget(tile);
    return {tile, value};
}

void LoyaltyEditor::addWidget(QWidget *widget)
{
    // count() includes the stretch: with two rows it is 3, and the new widget goes in at index 2,
    // just before the stretch.
    m_column->insertWidget(m_column->count() - 1, widget);
}

DefaultTile *LoyaltyEditor::row(const QString &name) const
{
    // Goes through the rows in the order they were added, so the first one wins if two share a
    // name.
    for (const auto &[tile, title] : m_titles) {
        if (tile->objectName() == name) {
            return tile;
        }
    }
    return nullptr;
}

void LoyaltyEditor::setRowVisible(const QString &name, bool visible)
{
    if (DefaultTile *tile = row(name)) {
        tile->setVisible(visible);
    }
}

QCoro::Task<void> LoyaltyEditor::save()
{
    const QPointer<LoyaltyEditor> self(this);
    // check runs for a create only, and checkValues only when check found nothing, so one save
    // shows one message at most.
    QString failure = m_mode == Mode::create ? check() : QString();
    if (failure.isEmpty()) {
        failure = checkValues();
    }
    if (!failure.isEmpty()) {
        co_await showInfoDialog(failure);
        co_return;
    }
    const auto request = [this] { return send(); };
    const MyResult result = co_await showLoadingWithRequest(request);
    // The page may be destroyed while the request runs; no member may be touched before this test.
    if (!self) {
        co_return;
    }
    // Once set, this stays set: a later attempt that plainly fails does not clear it, so goBack
    // still asks the list to reload. The mode is not tested, so an update that may have landed
    // counts too.
    m_mayHaveCreated = m_mayHaveCreated || result.mayHaveLanded;
    if (!result.status) {
        co_return;  // the overlay shows why
    }
    if (m_mode == Mode::create) {
        if (!m_createdKey.isEmpty()) {
            const QString created = Lang::get(m_createdKey);
            co_await showInfoDialog(created);
            if (!self) {
                co_return;  // closed while the message showed
            }
        }
        if (Navigator *navigator = Navigator::root()) {
            navigator->close(this, u"refresh"_s);
        }
        co_return;
    }
    // Not reset by a later failed save, since the earlier update still has to reach the list when
    // the page closes.
    m_saved = true;
}

void LoyaltyEditor::goBack()
{
    if (Navigator *navigator = Navigator::root()) {
        // The || binds tighter than the ?:, so either flag alone is enough for the "refresh"
        // answer.
        navigator->close(this, m_saved || m_mayHaveCreated ? u"refresh"_s : QString());
    }
}

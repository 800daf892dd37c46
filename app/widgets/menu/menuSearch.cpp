/*
 * Finds products by name or code as the customer types and orders the one chosen. Each text change
 * refills a row model and a product list side by side, and the completer serves only as the popup
 * that shows those rows. A click on a row and Enter both end in order(), which either asks for the
 * option selector by signal or adds the product to the provider's cart.
 */
#include "widgets/menu/menuSearch.h"

#include "components/textfields/myTextField.h"
#include "components/widgets/decodedImageCache.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QHBoxLayout>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

using namespace Qt::StringLiterals;

namespace {

// Holds the product's id on suggestion rows and stays unset on the "not found" row, which is how
// the delegate tells them apart.
const int searchProductRole = Qt::UserRole + 1;

// The "not found" row stands inset by the group spacing + 2 on both sides; the suggestions
// keep the list's own places.
class SuggestionRows : public QStyledItemDelegate {
public:
    SuggestionRows(int inset, QObject *parent) : QStyledItemDelegate(parent), m_inset(inset) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem shown = option;
        if (!index.data(searchProductRole).isValid()) {
            shown.rect.adjust(m_inset, 0, -m_inset, 0);
        }
        QStyledItemDelegate::paint(painter, shown, index);
    }

private:
    int m_inset;
};

}  // namespace

QList<Product> searchMenuProducts(const QList<Product> &products, const QString &text, int limit)
{
    const QString needle = text.toLower();
    QList<Product> found;
    for (const Product &product : products) {
        // Checked before the match, so a limit of 0 finds nothing. An empty text is contained in
        // every name and would return the first products, which is why both callers turn blanks
        // away first.
        if (found.size() >= limit) {
            break;
        }
        if (product.name.toLower().contains(needle) || product.code.toLower().contains(needle)) {
            found.append(product);
        }
    }
    return found;
}

MenuSearch::MenuSearch(DataProvider &provider, double horizontalInset, QWidget *parent)
    : QWidget(parent), m_provider(provider)
{
    auto *row = new QHBoxLayout(this);
    const int inset = qRound(horizontalInset);
    row->setContentsMargins(inset, 4, inset, 4);
    MyTextFieldOptions options;
    options.contentPadding = QMargins(16, 8, 16, 8);
    options.onChanged = [this](const QString &text) { suggest(text); };
    options.onSubmitted = [this](const QString &) { submit(); };
    m_field = new MyTextField(Lang::get(u"search"_s), options, this);
    m_field->setAccessibleName(Lang::get(u"search"_s));
    row->addWidget(m_field);
    setFixedHeight(64);

    m_rows = new QStandardItemModel(this);
    m_completer = new QCompleter(m_rows, this);
    // The rows are filtered already. The completer's own filtering would compare the text with the
    // shown names and could drop products found by their code.
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setWidget(m_field);
    m_completer->popup()->setIconSize(QSize(40, 40));
    m_completer->popup()->setItemDelegate(new SuggestionRows(inset + 2, m_completer->popup()));
    // Unfiltered rows keep the order of m_suggested, so the row number serves as the index into
    // it.
    connect(m_completer, qOverload<const QModelIndex &>(&QCompleter::activated), this,
            [this](const QModelIndex &index) { chooseSuggestion(index.row()); });
}

QStringList MenuSearch::suggestionTexts() const
{
    QStringList texts;
    for (int row = 0; row < m_rows->rowCount(); ++row) {
        texts.append(m_rows->item(row)->text());
    }
    return texts;
}

void MenuSearch::suggest(const QString &text)
{
    // Rows and products are cleared and filled together: row 2 must be the product at index 2, or
    // a click would order another one.
    m_rows->clear();
    m_suggested.clear();
    // Blanks alone offer nothing, as Enter on them adds nothing.
    if (text.trimmed().isEmpty()) {
        m_completer->popup()->hide();
        return;
    }
    m_suggested = searchMenuProducts(m_provider.menu().products, text, suggestionCount);
    for (const Product &product : std::as_const(m_suggested)) {
        auto *item = new QStandardItem(product.name);
        if (!product.isNoImage()) {
            ImageLook look;
            const QPixmap picture = DecodedImageCache::instance().pixmap(QUrl(*product.imageUrl),
                                                                         QSize(40, 40), look);
            // When the cache has no picture to give, the row goes without an icon; the next change
            // of the text asks for it again.
            if (!picture.isNull()) {
                item->setIcon(QIcon(picture));
            }
        }
        item->setData(product.id, searchProductRole);
        m_rows->appendRow(item);
    }
    if (m_suggested.isEmpty()) {
        auto *none = new QStandardItem(Lang::get(u"menu_product_not_found"_s));
        // Enabled but not selectable, as there is nothing to order behind it.
        none->setFlags(Qt::ItemIsEnabled);
        m_rows->appendRow(none);
    }
    m_completer->complete();
}

void MenuSearch::chooseSuggestion(int row)
{
    // The "not found" row arrives here as row 0 with an empty m_suggested, so the bounds check
    // also makes a click on it do nothing.
    if (row >= 0 && row < m_suggested.size()) {
        order(m_suggested.at(row));
    }
}

void MenuSearch::submit()
{
    const QString text = m_field->text().trimmed();
    if (text.isEmpty()) {
        return;
    }
    // Searches afresh with a limit of 1 instead of reading the popup's rows, so Enter takes the
    // first match in menu order even when the popup is closed.
    const QList<Product> first = searchMenuProducts(m_provider.menu().products, text, 1);
    if (!first.isEmpty()) {
        order(first.first());
    }
}

void MenuSearch::order(const Product &product)
{
    // Hidden first, so the popup does not stay open over the option selector.
    m_completer->popup()->hide();
    if (product.hasSubProducts) {
        Q_EMIT optionsRequested(product);
    } else {
        m_provider.addMemberSaleItem(product);
    }
}

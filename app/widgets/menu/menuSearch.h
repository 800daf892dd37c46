#pragma once
// The kiosk's type-ahead product search: a field whose suggestions are the first five products
// of the whole menu whose name or code contains the typed text (both lower-cased). A chosen
// suggestion, or Enter on the first match, orders the product as a tile tap would: with options
// through the option selector, else straight into the cart.

#include "models/product.h"

#include <QList>
#include <QWidget>

#include <functional>

class DataProvider;
class MyTextField;
class QCompleter;
class QStandardItemModel;

// The first `limit` products whose name or code contains `text`, case aside.
QList<Product> searchMenuProducts(const QList<Product> &products, const QString &text,
                                  int limit = 5);

class MenuSearch : public QWidget {
    Q_OBJECT
public:
    static constexpr int suggestionCount = 5;

    MenuSearch(DataProvider &provider, double horizontalInset, QWidget *parent = nullptr);

    MyTextField *field() const { return m_field; }
    QCompleter *completer() const { return m_completer; }
    // The rows offered for the text typed now ("not found" alone when nothing matches).
    QStringList suggestionTexts() const;
    // Orders the suggestion of that row, as a click on it would.
    void chooseSuggestion(int row);

Q_SIGNALS:
    // A product with options asks for the option selector.
    void optionsRequested(const Product &product);

private:
    void suggest(const QString &text);
    void submit();
    void order(const Product &product);

    DataProvider &m_provider;
    MyTextField *m_field;
    QCompleter *m_completer;
    QStandardItemModel *m_rows;
    QList<Product> m_suggested;
};

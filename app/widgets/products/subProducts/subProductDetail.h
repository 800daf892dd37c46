#pragma once
// The editor of option links: for a new link the owner picks one option product and one or
// more parent products and sets the values every link gets (one link is created per parent,
// and a save again links only the parents not linked yet); for a stored link the products are
// fixed and only the values change. The page edits the link it is given (the list's own
// record), and its more sheet edits the same record.

#include "core/typedNumber.h"

#include <QCoroTask>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>

class DefaultTile;
class MyIconButton;
class MySwitch;
class MyTextField;
class NextButton;
class PageAppBar;
struct Product;
struct SubProduct;

// Pushes the editor; completes with "refresh" when it was left by its back button, after a
// save for several parents and after the link was deleted.
QCoro::Task<QVariant> openSubProductDetail(QString masterId, std::shared_ptr<SubProduct> link);

// The note of the dialog that closes a save for several parents.
QString linkBatchNote(int ok, int failed);

class SubProductDetail : public QWidget {
    Q_OBJECT
public:
    SubProductDetail(QString masterId, std::shared_ptr<SubProduct> link, QWidget *parent = nullptr);

    const std::shared_ptr<SubProduct> &link() const { return m_link; }
    bool isNew() const;
    const std::shared_ptr<Product> &option() const { return m_option; }
    const QList<std::shared_ptr<Product>> &parents() const { return m_parents; }

    PageAppBar *bar() const { return m_bar; }
    MyIconButton *moreButton() const { return m_more; }
    DefaultTile *optionTile() const { return m_optionTile; }
    DefaultTile *parentTile() const { return m_parentTile; }
    MySwitch *defaultSwitch() const { return m_default; }
    MySwitch *lockedSwitch() const { return m_locked; }
    MySwitch *showImageSwitch() const { return m_showImage; }
    MyTextField *defaultQtyField() const { return m_defaultQty; }
    MyTextField *maxQtyField() const { return m_maxQty; }
    MyTextField *minQtyField() const { return m_minQty; }
    MyTextField *priceField() const { return m_price; }
    MyTextField *rankField() const { return m_rank; }
    NextButton *saveButton() const { return m_save; }

Q_SIGNALS:
    // The page is to close with this answer ("refresh").
    void closeWith(const QString &answer);

private:
    // `keepsZero`: a typed 0 stays, where an empty field means none.
    MyTextField *numberField(const QString &labelKey, const QString &hint, const typedNumber::Rule &rule,
                             bool keepsZero, std::function<void(std::optional<double>)> onValue);
    QWidget *switchRow(const QString &titleKey, std::function<void(bool)> onChanged, MySwitch **made);
    void fillFields();
    void showLink();
    void retranslate();
    // The new link of one parent, with the values typed on the page.
    SubProduct linkFor(const Product &parent) const;

    QCoro::Task<void> chooseOption();
    QCoro::Task<void> chooseParents();
    QCoro::Task<void> openMore();
    QCoro::Task<void> save();
    QCoro::Task<void> saveStored();
    QCoro::Task<void> saveSingle();
    QCoro::Task<void> saveBulk();

    QString m_masterId;
    std::shared_ptr<SubProduct> m_link;
    std::shared_ptr<Product> m_option;
    QList<std::shared_ptr<Product>> m_parents;
    // Parents the chosen option was linked to by an earlier save here (their answers came): a
    // save again after a refusal sends only the others.
    QSet<QString> m_linked;
    PageAppBar *m_bar = nullptr;
    MyIconButton *m_more = nullptr;
    DefaultTile *m_optionTile = nullptr;
    DefaultTile *m_parentTile = nullptr;
    MySwitch *m_default = nullptr;
    MySwitch *m_locked = nullptr;
    MySwitch *m_showImage = nullptr;
    QWidget *m_defaultQtyBox = nullptr;
    MyTextField *m_defaultQty = nullptr;
    MyTextField *m_maxQty = nullptr;
    MyTextField *m_minQty = nullptr;
    MyTextField *m_price = nullptr;
    MyTextField *m_rank = nullptr;
    NextButton *m_save = nullptr;
};

#pragma once
// The rows of the option links page: the links grouped by parent product or by option
// product (groups in the order of their first link, each keeping the loaded order of its
// links, nothing sorted), the search over each group's first link, and the keyed rows with
// the card they are painted as, for the group list and for the links of one group.

#include "components/lists/cardDelegate.h"
#include "components/lists/keyedListModel.h"
#include "models/subProduct.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

using LinkHandles = QList<std::shared_ptr<SubProduct>>;

// The links that share one key: the parent's id (by parent) or the option's id.
struct LinkGroup {
    QString key;
    LinkHandles links;
};

// The links of the type `typeId` (every link when none), grouped.
QList<LinkGroup> groupLinks(const LinkHandles &links, bool byParent, const std::optional<QString> &typeId);
// The groups whose first link's name (the parent's by parent, else the option's) holds
// `search`, without regard to case; every group for an empty search.
QList<LinkGroup> searchGroups(QList<LinkGroup> groups, const QString &search, bool byParent);

// One painted row: a group of links, or one link of a group.
struct LinkRow {
    QString id;
    QString title;
    QString subTitle;  // empty: none
    QString imageUrl;
    QString price;     // the link's figures: "1.5к"; empty on a group's row
    QString figures;   // "default", "x2", both, or empty
    bool isDefault = false;
    bool selected = false;

    bool operator==(const LinkRow &) const = default;
};

// A group's row: titled by its first link's parent (by parent) or option, with the other
// side's names of its links as the subtitle.
LinkRow groupRow(const LinkGroup &group, bool byParent);
// A link's row in the sheet of its group: the other side's name and picture, and its figures.
LinkRow linkRow(const SubProduct &link, bool byParent, bool selected);

class LinkRowsModel : public KeyedListModel<LinkRow> {
    Q_OBJECT
public:
    // Qt::DisplayRole is the title.
    enum Role { SubTitleRole = Qt::UserRole + 1, ImageUrlRole, PriceRole, FiguresRole, DefaultRole, SelectedRole };

    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;

protected:
    QString idOf(const LinkRow &row) const override { return row.id; }
    QVariant value(const LinkRow &row, int role) const override;
};

class LinkCard : public CardDelegate {
    Q_OBJECT
public:
    static constexpr int groupHeight = 76;
    static constexpr int linkHeight = 64;

    explicit LinkCard(int height, QObject *parent = nullptr);

    // A check box at the end instead of the link's figures.
    void setSelecting(bool selecting) { m_selecting = selecting; }
    bool selecting() const { return m_selecting; }

protected:
    void paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const override;

private:
    bool m_selecting = false;
};

// A list of link cards as wide as the list.
class LinkCardList : public CardListView {
    Q_OBJECT
public:
    explicit LinkCardList(LinkCard *card, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
};

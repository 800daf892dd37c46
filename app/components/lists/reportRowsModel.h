#pragma once
// The rows of the report lists (a trend's products, a day's payments, a day's products under
// their categories), keyed by id: a new answer redraws only the rows whose texts moved. Rows of
// one group form one card; a header row names its group and stands above the card.

#include "components/lists/keyedListModel.h"

#include <QString>

struct ReportRow {
    QString id{};
    QString title{};
    QString subTitle{};  // a grey second line; empty: none
    QString trailing{};  // the value at the end
    QString hint{};      // a grey third line; empty: none
    bool opens = false;  // a tap opens it: an arrow at the end
    bool taps = false;   // a tap reaches the list's owner, without an arrow
    bool highlighted = false;
    bool failed = false;  // its value did not come: the trailing text warns
    bool isHeader = false;
    int groupSize = 1;  // the rows of its card, and its place there
    int groupIndex = 0;

    bool operator==(const ReportRow &) const = default;
};

class ReportRowsModel : public KeyedListModel<ReportRow> {
    Q_OBJECT
public:
    // Qt::DisplayRole is the title.
    enum Role {
        RowRole = Qt::UserRole + 1,  // the whole row: a move in its card redraws it
        TrailingRole,
    };

    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;

protected:
    QString idOf(const ReportRow &row) const override { return row.id; }
    QVariant value(const ReportRow &row, int role) const override;
};

Q_DECLARE_METATYPE(ReportRow)

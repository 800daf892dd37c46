#pragma once
// The settings page's rows as a keyed list: the page feeds it what it shows now (after a sign-in,
// a mode or language change, a flipped switch) and only the rows that differ are redrawn.

#include "components/lists/keyedListModel.h"
#include "widgets/settings/settingsRows.h"

#include <optional>

// A row as the page shows it at one moment.
struct SettingsRowView {
    SettingsRow row = SettingsRow::footer;
    QString title;
    QString trailing;             // the language code; empty: none
    QString image;                // the member's picture; empty: the row's icon
    std::optional<bool> switchOn;  // rows with a switch

    bool operator==(const SettingsRowView &) const = default;
};

class SettingsRowsModel : public KeyedListModel<SettingsRowView> {
    Q_OBJECT
public:
    // Qt::DisplayRole is the title.
    enum Role {
        RowRole = Qt::UserRole + 1,  // the SettingsRow's index
        TrailingRole,
        ImageRole,
        SwitchRole,  // invalid for a row without a switch
    };

    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;

protected:
    QString idOf(const SettingsRowView &row) const override { return enumName(row.row); }
    QVariant value(const SettingsRowView &row, int role) const override;
};

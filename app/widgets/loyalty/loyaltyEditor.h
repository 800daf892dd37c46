#pragma once
// The editor page every loyalty record shares: a page bar, one scrolling column of rows (a
// title and its value; a tap edits the value) and a save button under them. Nothing is sent
// before save. Its mode is the one difference between creating and editing:
//
// - create: save runs the screen's checks first (the first failure is shown, nothing is sent),
//   then the create request under the loading overlay, and closes answering "refresh";
// - edit: save sends the update without the create's checks and stays open; the back button
//   then answers "refresh", else the empty text.
//
// Either save first refuses values the record cannot hold (`checkValues`).
//
// A failed save leaves everything as it was, the overlay showing why. A create whose answer
// never came is looked for by the request path before it goes again (core/creatingRoutes.h),
// and leaving then answers "refresh", so the list shows what the back office kept.

#include "core/myResult.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class DefaultTile;
class NextButton;
class PageAppBar;
class QVBoxLayout;
class TileTrailingText;

class LoyaltyEditor : public QWidget {
    Q_OBJECT
public:
    enum class Mode { create, edit };

    Mode mode() const { return m_mode; }
    bool isCreate() const { return m_mode == Mode::create; }
    // An update went through on this page.
    bool isSaved() const { return m_saved; }
    PageAppBar *appBar() const { return m_bar; }
    NextButton *saveButton() const { return m_save; }
    // The row named `name` (its object name); null when there is none.
    DefaultTile *row(const QString &name) const;

    // Runs save as the button does.
    QCoro::Task<void> save();

protected:
    LoyaltyEditor(Mode mode, QString titleKey, QWidget *parent = nullptr);

    struct Row {
        DefaultTile *tile = nullptr;
        TileTrailingText *value = nullptr;
    };
    // A row titled with the text of `key` (or `key` itself when `fixed`), named `name`, added
    // at the end of the column. `valueLines`: how many lines the value may wrap over; `icon`: a
    // leading icon in the accent colour.
    Row addRow(const QString &name, const QString &key, std::function<void()> onTap, bool fixed = false,
               int valueLines = 1, std::optional<QChar> icon = std::nullopt);
    // Anything else the column holds, in order (a tab row, a switch row).
    void addWidget(QWidget *widget);
    // Hides or shows rows that belong to one kind of record only.
    void setRowVisible(const QString &name, bool visible);

    // The checks of a create: the message of the first that fails, else the empty text.
    virtual QString check() const { return {}; }
    // The checks of every save, an update's too: values the record cannot hold as they stand
    // (an end date before the start). Run after `check`.
    virtual QString checkValues() const { return {}; }
    // The create or the update of the record as it stands.
    virtual QCoro::Task<MyResult> send() = 0;
    // Shows the record in the rows (after every change and a language change).
    virtual void redraw() = 0;

    // Calls redraw() once the derived screen is built, and again on a language change.
    void finishBuilding();
    // A create that went through first says so with the text of `key`, then closes.
    void setCreatedMessage(QString key) { m_createdKey = std::move(key); }

private:
    void goBack();

    Mode m_mode;
    QString m_titleKey;
    QString m_createdKey;
    bool m_saved = false;
    bool m_mayHaveCreated = false;
    PageAppBar *m_bar = nullptr;
    QVBoxLayout *m_column = nullptr;
    NextButton *m_save = nullptr;
    QList<std::pair<DefaultTile *, std::pair<QString, bool>>> m_titles;
};

#pragma once
// The detail sheet of a catalogue record (a group, category or adding type): the grab handle,
// a header row with the delete button (stored records only) and the record's name, the
// record's tiles, and the "save" button. The sheet shows and reports taps; the flow in
// catalogueDetail.h edits the record and sends it. After an edit only the tiles that show
// something else are made anew. Its requests run in its request slot, so an
// answer never reaches a closed sheet and a second save outruns the first.

#include "components/modals/listSheet.h"
#include "components/screen.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>
#include <optional>

class MyIconButton;
class NextButton;
class TileRowsModel;

// A tile of a detail sheet, made by `make`; it is made anew when what it `shows` changes.
struct DetailTile {
    QString key;    // its place in the sheet (its title)
    QString shows;  // what it shows, as text
    std::function<QWidget *()> make;
};

class CatalogueDetailSheet : public ListSheet {
    Q_OBJECT
public:
    // What the sheet shows of its record, read again at every redraw.
    struct Content {
        std::function<QString()> title;
        std::function<QList<DetailTile>()> tiles;
        std::function<bool()> canSave;
    };

    // `stored`: the record has an id, so it can be deleted.
    explicit CatalogueDetailSheet(bool stored, QWidget *parent = nullptr);

    void setContent(Content content);
    // The header's title, the tiles and the save button's state, again from the record.
    void redraw();

    screen::RequestSlot &requests() { return m_requests; }
    MyIconButton *deleteButton() const { return m_delete; }  // null for a new record
    NextButton *saveButton() const { return m_save; }

Q_SIGNALS:
    void saveTapped();
    void deleteTapped();

private:
    static QWidget *makeHeader(bool stored, CatalogueDetailSheet *sheet);

    Content m_content;
    QWidget *m_tiles;
    QList<DetailTile> m_shownTiles;
    TileRowsModel *m_tileRows;
    NextButton *m_save;
    MyIconButton *m_delete;
    screen::RequestSlot m_requests{this};
};

// A tile of a detail sheet: an icon, a title and the current value at its end.
DetailTile detailTile(QChar icon, const QString &title, const QString &value, std::function<void()> onTap);

// The tiles' edits: each opens a text sheet over the detail sheet and writes what comes back
// into the record's field, then redraws the sheet. A dismissed text sheet changes nothing, and
// nothing is written once the detail sheet is gone.
class DetailEdits {
public:
    // What an edit writes into the record, once it is known that the sheet is still open.
    using Write = std::function<void()>;

    explicit DetailEdits(CatalogueDetailSheet *sheet) : m_sheet(sheet) {}

    // Any text (a name), hinted "naming", titled with the translation of `titleKey`.
    std::function<void()> text(QString &field, const QString &titleKey) const;
    // A decimal whole number; any other text leaves the field.
    std::function<void()> whole(int &field, const QString &titleKey) const;
    // A whole number or, typed empty, none (no limit).
    std::function<void()> limit(std::optional<int> &field, const QString &titleKey) const;
    // Runs `edit` and applies its write, if any, then redraws.
    std::function<void()> run(std::function<QCoro::Task<Write>()> edit) const;

private:
    QPointer<CatalogueDetailSheet> m_sheet;
};

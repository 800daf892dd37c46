#pragma once
// The sheet in which a staff list's record is added or changed: a header, text tiles that
// share the sheet's one current key (one tile edits at a time), and a save button that the
// form's rule enables. The sheet edits its own copy of the record, so the list shows nothing
// unsaved; a save goes out under the loading overlay and, once the back office took it, asks
// the live list to reload and closes with "refresh". A refusal (shown by the overlay) keeps the
// sheet open with what was entered; one that may have been saved also has the list reload at
// once, and the request path looks for the record before the next save sends it again. A tile
// that takes a number (its input formatter is a number validator) is asked at the save: nothing
// goes while one of them shows a refusal.

#include "components/modals/listSheet.h"
#include "core/myResult.h"
#include "core/typedNumber.h"
#include "widgets/manager/common/textTile.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class ModalAppBar;
class MyTextField;
class NextButton;
class NumberFieldValidator;
class StaffList;

class StaffSheet : public ListSheet {
    Q_OBJECT
public:
    using Request = std::function<QCoro::Task<MyResult>()>;

    ModalAppBar *appBar() const { return m_appBar; }
    NextButton *saveButton() const { return m_save; }
    EditKey &editKey() { return m_key; }
    // The form's rule for the save button: worked out again when a tile's text changes, when
    // its editing starts or ends, and at checkRule().
    void checkRule();

    // Shows the sheet; completes with "refresh" after a save, nothing when dismissed.
    static QCoro::Task<QVariant> open(StaffSheet *sheet);

protected:
    // `titleKey` is the header's translation key; `list` the list that reloads after a save.
    StaffSheet(const QString &titleKey, QPointer<StaffList> list, QWidget *parent = nullptr);

    // A tile of the form, titled by the translation of `titleKey`, added below the others.
    TextTile *addTile(const QString &titleKey, const QString &value, std::function<void(const QString &)> onChanged,
                      const TextTileOptions &options = {});
    // The same tile for the form to place itself.
    TextTile *makeTile(const QString &titleKey, const QString &value, std::function<void(const QString &)> onChanged,
                      const TextTileOptions &options = {});
    // Adds the save button under the rows added so far.
    void addSaveButton();
    // A number reader for a tile's input formatter, owned by the sheet: a key it refuses says why
    // along the bottom of the sheet.
    const NumberFieldValidator *numberInput(typedNumber::Rule rule, bool keepsZero = false);

    // Whether the form may be saved as it stands; true unless a form says otherwise.
    virtual bool isActive() const;
    // The request that saves the copy; none when there is nothing to send (the sheet stays open).
    virtual Request saveRequest() = 0;

    QPointer<StaffList> m_list;

private:
    QCoro::Task<void> save();

    EditKey m_key;
    QList<MyTextField *> m_numbers;  // the fields of the tiles that take a number
    ModalAppBar *m_appBar = nullptr;
    NextButton *m_save = nullptr;
};

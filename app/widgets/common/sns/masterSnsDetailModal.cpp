/*
 * Shows one account as two tappable value rows and a save button, and turns what the user does
 * into a single answer. A tap on a row starts a coroutine that opens a picker or a text field; its
 * result goes into the working copies of kind and link, and showValues then brings the rows and
 * the button in line with them. Save and a confirmed delete both end in answer(), and the function
 * that opened the sheet unpacks that answer from a QVariant.
 */
#include "widgets/common/sns/masterSnsDetailModal.h"

#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/deleteColour.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/icons/icons.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/modals/textFieldModal.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "core/detached.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "widgets/common/sns/snsTypeModal.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int snsDetailHeaderHeight = 64;

class SnsDetailSheet : public ListSheet {
public:
    // The base class is built first, so title() and deleteButton() read the parameter before it is
    // moved into m_account. Both are static because the sheet does not exist yet at that point.
    explicit SnsDetailSheet(MasterSns account)
        : ListSheet(new ModalAppBar(title(account), {.leading = deleteButton(account, this)}), snsDetailHeaderHeight),
          m_account(std::move(account)), m_type(m_account.type), m_url(m_account.url)
    {
        setSurface(&ColorScheme::onBackground);
        setHeaderInColumn(true);
        m_typeText = new TileTrailingText(QString());
        m_typeText->setObjectName(u"snsTypeValue"_s);
        m_urlText = new TileTrailingText(QString());
        m_urlText->setObjectName(u"snsUrlValue"_s);
        rows()->addWidget(valueRow(u"sns_type"_s, m_typeText, [this] { detached(chooseType(), this); }));
        rows()->addWidget(valueRow(u"sns_url"_s, m_urlText, [this] { detached(editUrl(), this); }));
        rows()->addSpacing(16);
        m_save = new NextButton([this] { save(); }, Lang::get(u"save"_s).toUpper());
        m_save->setObjectName(u"snsSave"_s);
        rows()->addWidget(m_save);
        // Comes last because it writes to both value texts and the save button, which must exist
        // by then.
        showValues();
    }

private:
    // An account with a link is one that exists: its stored kind names the sheet.
    static QString title(const MasterSns &account)
    {
        return account.url.isEmpty() ? Lang::get(u"new_sns"_s).toUpper() : snsTypeLabel(account.type).toUpper();
    }

    static MyIconButton *deleteButton(const MasterSns &account, SnsDetailSheet *sheet)
    {
        // `sheet` is still under construction here, so it may only be stored in the tap handler,
        // not used. Without a link there is nothing to delete, and the button is inactive.
        auto *button = new MyIconButton({.icon = Icons::trash,
                                         .name = Lang::get(u"delete"_s),
                                         // Inactive, it takes the kit's faded look.
                                         .iconColor = account.url.isEmpty() ? std::nullopt
                                                                            : std::optional(kitColors::accent),
                                         .onTap = [sheet] { detached(sheet->askDelete(), sheet); },
                                         .isActive = !account.url.isEmpty()});
        button->setObjectName(u"snsDelete"_s);
        return button;
    }

    DefaultTile *valueRow(const QString &key, TileTrailingText *value, std::function<void()> onTap)
    {
        auto *tile = new DefaultTile({.title = Lang::get(key),
                                      .trailing = value,
                                      .trailingWidth = 200,
                                      .onTap = std::move(onTap),
                                      .showTrailingIcon = true,
                                      .margin = QMargins(0, 0, 0, 8)});
        tile->setObjectName(key);
        return tile;
    }

    // Has to run after each change of m_type or m_url, as nothing else updates the rows. A link of
    // blanks only is shown as it is, not as "not set", but save stays inactive for it because the
    // check trims first.
    void showValues()
    {
        m_typeText->setText(snsTypeLabel(m_type));
        m_urlText->setText(m_url.isEmpty() ? Lang::get(u"not_set"_s) : m_url);
        m_save->setActive(!m_url.trimmed().isEmpty());
    }

    QCoro::Task<void> chooseType()
    {
        // The sheet can be destroyed while the picker is open. The pointer is taken before the
        // wait and checked before any member is touched; a dismissed picker leaves the kind as it
        // was.
        const QPointer<SnsDetailSheet> self(this);
        const std::optional<SnsType> chosen = co_await snsTypeModal(m_type);
        if (!self || !chosen) {
            co_return;
        }
        m_type = *chosen;
        showValues();
    }

    QCoro::Task<void> editUrl()
    {
        const QPointer<SnsDetailSheet> self(this);
        TextFieldModalOptions options;
        options.text = m_url;
        options.keyboardType = KeyboardKind::text;
        const std::optional<QString> typed = co_await textFieldModal(u"https://"_s, Lang::get(u"sns_url"_s), options);
        if (!self || !typed) {
            co_return;
        }
        // Kept as typed; trimming waits until save. Confirming an empty text is accepted too: the
        // row then shows "not set" and save turns inactive.
        m_url = *typed;
        showValues();
    }

    void save()
    {
        // The same condition that showValues uses for the button, so an empty link cannot be
        // answered even if save() is reached another way.
        if (m_url.trimmed().isEmpty()) {
            return;
        }
        // Starts from the whole account so that the fields this sheet does not edit are carried
        // over unchanged.
        MasterSns saved = m_account;
        saved.type = m_type;
        saved.url = m_url.trimmed();
        answer(QVariant::fromValue(SnsDetailAnswer{.kind = SnsDetailAnswer::Kind::saved, .account = saved}));
    }

    QCoro::Task<void> askDelete()
    {
        const QPointer<SnsDetailSheet> self(this);
        YesNoDialogOptions question;
        question.note = Lang::get(u"are_you_remove_sns"_s);
        question.yesBtnTitle = Lang::get(u"delete"_s);
        question.yesBtnTitleColor = branchColours::deleteRed();
        const QString sure = co_await showYesNoDialog(question);
        // Only the exact answer "yes" deletes; any other text leaves the sheet open with its
        // edits.
        if (!self || sure != u"yes"_s) {
            co_return;
        }
        // Hands back the account as it was opened, so edits of kind or link not yet saved are left
        // out.
        answer(QVariant::fromValue(SnsDetailAnswer{.kind = SnsDetailAnswer::Kind::deleted, .account = m_account}));
    }

    // Must stay declared before m_type and m_url: members are initialised in this order, and those
    // two read it.
    MasterSns m_account;
    SnsType m_type;
    QString m_url;
    TileTrailingText *m_typeText = nullptr;
    TileTrailingText *m_urlText = nullptr;
    NextButton *m_save = nullptr;
};

}  // namespace

QCoro::Task<std::optional<SnsDetailAnswer>> masterSnsDetailModal(MasterSns account)
{
    auto *sheet = new SnsDetailSheet(std::move(account));
    const QVariant answer = co_await ListSheet::open(sheet, std::nullopt);
    // A sheet closed without an answer gives a variant that holds no SnsDetailAnswer, which is
    // told apart here before the value is read.
    if (!answer.canConvert<SnsDetailAnswer>()) {
        co_return std::nullopt;
    }
    co_return answer.value<SnsDetailAnswer>();
}

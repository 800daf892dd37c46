/*
 * Shows a sheet with a switch for giving VAT and, while that is on, a choice between company and
 * individual with a registration number for each. There is no save button: the switch saves when
 * it is flipped, and a number is checked at the registry and saved as soon as it reaches its full
 * length. The shared record holds what is saved, while m_kind holds the kind being looked at,
 * which may differ from the record's until a number of that kind is saved. showValues brings the
 * controls in line with both.
 */
#include "widgets/restaurant/modals/vatInfoModal.h"

#include "components/buttons/myIconButton.h"
#include "components/ebarimt/slidingSegments.h"
#include "components/icons/icons.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/textfields/fieldIcon.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/myText.h"
#include "core/detached.h"
#include "core/inputMasks.h"
#include "localize/lang.h"
#include "models/ebarimtRegiserCheck.h"
#include "widgets/restaurant/recordEditor.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int vatHeaderHeight = 64;
// The lengths at which typed() takes a number as complete and starts the registry check.
constexpr int companyNoLength = 7;
constexpr int personNoLength = 10;

class VatSheet : public ListSheet {
public:
    explicit VatSheet(std::shared_ptr<Master> master)
        : ListSheet(new ModalAppBar(Lang::get(u"vat_settings"_s)), vatHeaderHeight), m_master(std::move(master)),
          m_kind(m_master->entityType)
    {
        setSurface(&ColorScheme::onBackground);
        m_switch = new MySwitch(m_master->giveVat, [this](bool on) { detached(saveGiveVat(on), this); });
        m_switch->setObjectName(u"giveVatSwitch"_s);
        m_giveVat = new DefaultTile({.leadingType = LeadingType::icon,
                                     .icon = Icons::receipt,
                                     .title = QString(),
                                     .trailing = m_switch,
                                     .trailingWidth = 56,
                                     .borderRadius = {8, 8, 8, 8},
                                     .margin = QMargins(0, 0, 0, 8)});
        m_giveVat->setObjectName(u"giveVat"_s);
        rows()->addWidget(m_giveVat);

        // The kind, the number fields and the name share one container, so showValues can hide
        // them together when VAT is off.
        m_registration = new QWidget;
        auto *registration = new QVBoxLayout(m_registration);
        registration->setContentsMargins(0, 8, 0, 0);
        registration->setSpacing(8);
        // The values 0 and 1 given here are the ones chooseKind receives.
        m_segments = new SlidingSegments({{0, Lang::get(u"company"_s).toUpper()}, {1, Lang::get(u"individual"_s).toUpper()}},
                                         enumIndex(m_kind), [this](int value) { chooseKind(value); });
        m_segments->setObjectName(u"entityKind"_s);
        registration->addWidget(m_segments);
        m_company = numberField(u"0"_s, KeyboardKind::number, utils::inputMongolianCompanyRegister());
        m_company->setObjectName(u"companyNo"_s);
        m_person = numberField(u"АЯ00000000"_s, KeyboardKind::text, utils::inputMongolianPersonRegister());
        m_person->setObjectName(u"personNo"_s);
        (m_kind == EntityType::individual ? m_person : m_company)->setText(m_master->entityCode);
        registration->addWidget(m_company);
        registration->addWidget(m_person);
        m_entityName = new MyText(QString(), {.fontWeight = QFont::Medium, .fontSize = 14});
        m_entityName->setObjectName(u"entityName"_s);
        registration->addWidget(m_entityName);
        rows()->addWidget(m_registration);
        // textEdited is emitted for edits by the user but not for setText or clear. Filling in the
        // stored number or emptying a field from code therefore starts no registry check.
        connect(m_company, &QLineEdit::textEdited, this, [this](const QString &text) { typed(m_company, text); });
        connect(m_person, &QLineEdit::textEdited, this, [this](const QString &text) { typed(m_person, text); });
        showValues();
    }

    MyTextField *company() const { return m_company; }
    MyTextField *person() const { return m_person; }

private:
    MyTextField *numberField(const QString &hint, KeyboardKind keyboard, const QValidator *mask)
    {
        auto *field = new MyTextField(hint, {.inputFormatter = mask, .keyboardType = keyboard});
        // Clearing empties only the field; the record keeps its saved number until another one is
        // accepted.
        field->setClearButton([this, field]() -> QWidget * {
            return new MyIconButton({.icon = Icons::clear,
                                     .name = Lang::get(u"clear"_s),
                                     .iconColor = FieldIcon::faded(),
                                     .iconSize = 20,
                                     .padding = QMargins(14, 14, 14, 14),
                                     .onTap = [this, field] {
                                         field->clear();
                                         field->setFocus();
                                         showValues();
                                     }});
        });
        return field;
    }

    MyTextField *fieldOf(EntityType kind) const { return kind == EntityType::individual ? m_person : m_company; }

    // Refreshes the controls from the record and the chosen kind, and then refits the sheet,
    // because hiding or showing the registration part changes its height. The texts of the number
    // fields are left alone, so typing in progress is not lost.
    void showValues()
    {
        const Master &master = *m_master;
        m_giveVat->setTitle(Lang::get(master.giveVat ? u"give_vat"_s : u"not_give_vat"_s));
        m_switch->setAccessibleName(Lang::get(u"give_vat"_s));
        m_switch->setValue(master.giveVat);
        m_registration->setVisible(master.giveVat);
        m_segments->setValue(enumIndex(m_kind));
        m_company->setVisible(m_kind == EntityType::organization);
        m_person->setVisible(m_kind == EntityType::individual);
        // The stored name belongs to the stored kind. With a company saved and the individual tab
        // open, the name is left blank instead of appearing under the wrong number.
        m_entityName->setText(master.entityType == m_kind ? master.entityName : QString());
        refit(this);
    }

    QCoro::Task<void> saveGiveVat(bool on)
    {
        const QPointer<VatSheet> self(this);
        RecordEditor<Master> editor(m_master, nullptr);
        const auto change = [on](Master &record) { record.giveVat = on; };
        // Takes only the VAT setting from the answer, so the rest of the shared record is left as
        // it is.
        const auto adopt = [](Master &record, const MyResult &result) {
            if (const Parsed<Master> saved = dataToMaster(result)) {
                record.giveVat = saved->giveVat;
            }
        };
        co_await editor.save(u"giveVat"_s, change, adopt);
        // Saved or not, the switch shows what the business has.
        if (self) {
            showValues();
        }
    }

    // Switches the tab without saving; the record's kind changes only in update(), along with a
    // checked number. The values are shown first, so that the field is visible by the time it is
    // given the focus.
    void chooseKind(int value)
    {
        m_kind = value == 1 ? EntityType::individual : EntityType::organization;
        showValues();
        fieldOf(m_kind)->setFocus();
    }

    // Runs on each edit by the user and starts update() when the length is exactly right: ten
    // characters for a person, seven for a company. Typing "ая00000000" turns the field into
    // "АЯ00000000" and then checks that; six digits in the company field start nothing. Changing a
    // digit of a complete number passes through a shorter length and is checked again once it is
    // whole.
    void typed(MyTextField *field, const QString &text)
    {
        if (field == m_person) {
            const QString upper = text.toUpper();
            // Rewriting the text only when it differs leaves the cursor where it is during edits
            // that are already in upper case.
            if (upper != text) {
                field->setText(upper);
                field->setCursorPosition(int(upper.size()));
            }
            // The upper-case text is passed on because update() compares it with the field after
            // the wait; the original lower-case text would no longer match.
            if (upper.size() == personNoLength) {
                detached(update(EntityType::individual, upper), this);
            }
        } else if (text.size() == companyNoLength) {
            detached(update(EntityType::organization, text), this);
        }
    }

    // The registry check of a complete number, then its save.
    QCoro::Task<void> update(EntityType kind, QString number)
    {
        const QPointer<VatSheet> self(this);
        const MyResult checked = co_await EbarimtRegiserCheck::request(number);
        // The owner typed on (or chose the other kind) while the registry answered.
        if (!self || m_kind != kind || fieldOf(kind)->text() != number || !checked.status) {
            co_return;
        }
        const Parsed<EbarimtRegiserCheck> found = dataToMerchantInfo(checked);
        // A number the registry doesn't know, or an answer that can't be parsed, ends here without
        // a message: the record is unchanged and the typed number stays for correction.
        if (!found || !found->found) {
            co_return;
        }
        const EbarimtRegiserCheck registered = *found;
        // The kind, the number, the name and the two payer flags are set in one change, so the
        // record doesn't pair a new number with the details of the previous one.
        const auto change = [kind, number, registered](Master &record) {
            record.entityType = kind;
            record.entityCode = number;
            record.entityName = registered.name;
            record.isVatPayer = registered.vatpayer;
            record.isCityPayer = registered.citypayer;
        };
        // The answer has the last word on these six fields, the VAT switch included; if it can't
        // be parsed, nothing is copied from it.
        const auto adopt = [](Master &record, const MyResult &result) {
            if (const Parsed<Master> saved = dataToMaster(result)) {
                record.giveVat = saved->giveVat;
                record.entityType = saved->entityType;
                record.entityCode = saved->entityCode;
                record.entityName = saved->entityName;
                record.isVatPayer = saved->isVatPayer;
                record.isCityPayer = saved->isCityPayer;
            }
        };
        RecordEditor<Master> editor(m_master, nullptr);
        const bool saved = co_await editor.save(u"entityInfo"_s, change, adopt);
        if (!self || !saved) {
            co_return;
        }
        // The record has room for a single number, so the field of the other kind is emptied:
        // after a person is saved, an old company number no longer shows on its tab.
        fieldOf(kind == EntityType::individual ? EntityType::organization : EntityType::individual)->clear();
        showValues();
        m_company->clearFocus();
        m_person->clearFocus();
    }

    std::shared_ptr<Master> m_master;
    EntityType m_kind;
    DefaultTile *m_giveVat = nullptr;
    MySwitch *m_switch = nullptr;
    QWidget *m_registration = nullptr;
    SlidingSegments *m_segments = nullptr;
    MyTextField *m_company = nullptr;
    MyTextField *m_person = nullptr;
    MyText *m_entityName = nullptr;
};

}  // namespace

// Returns nothing to the caller, because accepted changes are already in the shared record by the
// time the sheet closes.
QCoro::Task<void> vatInfoModal(std::shared_ptr<Master> master)
{
    co_await ListSheet::open(new VatSheet(std::move(master)), std::nullopt);
}

// What the owner changes from the restaurant page: the name and logo of the business, its
// review request, and the business itself gone for good.

#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/modals/imageActionSheet.h"
#include "components/modals/passwordSheet.h"
#include "components/modals/textFieldModal.h"
#include "components/utilsImages.h"
#include "components/widgets/pullToRefresh.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/myImage.h"
#include "providers/dataProvider.h"
#include "widgets/restaurant/recordEditor.h"
#include "widgets/restaurant/restaurantEntries.h"
#include "widgets/restaurant/restaurantWidget.h"

#include <QPointer>

using namespace Qt::StringLiterals;

// Asks for a new name, saves it through a RecordEditor and redraws only if the save succeeded. A
// dismissed sheet ends the flow before the record is touched.
QCoro::Task<void> RestaurantWidget::onEditName()
{
    // The owner can leave the page while a sheet or request is open, so the guarded pointer is
    // tested after each await before a member is used.
    const QPointer<RestaurantWidget> self(this);
    // showDefaultMaster can replace m_master during the wait; this shared pointer keeps the rename
    // on the business the sheet was opened for.
    const std::shared_ptr<Master> master = m_master;
    TextFieldModalOptions options;
    options.text = master->name;
    options.buttonText = Lang::get(u"save"_s).toUpper();
    options.keyboardType = KeyboardKind::text;
    const QString hint = Lang::get(u"name"_s);
    const QString title = Lang::get(u"restaurant_name"_s);
    const std::optional<QString> typed = co_await textFieldModal(hint, title, options);
    if (!self || !typed) {
        co_return;
    }
    const QString name = *typed;
    RecordEditor<Master> editor(master, nullptr);
    const auto rename = [name](Master &record) { record.name = name; };
    const auto request = [](const Master &record) { return Master::requestUpdateName(record.id, record.name); };
    const RecordEditor<Master>::Adopt keepAnswer;  // built before the await (GCC 12)
    const bool saved = co_await editor.saveWith(u"name"_s, rename, request, keepAnswer);
    if (self && saved) {
        showDefaultMaster();
    }
}

// Shows the picked picture at once, then uploads it. Success stores the new address through the
// provider; failure takes the picture back and shows a message.
QCoro::Task<void> RestaurantWidget::onImageButtonPressed()
{
    const QPointer<RestaurantWidget> self(this);
    const std::shared_ptr<Master> master = m_master;
    const QVariant source = co_await ImageActionSheet::open();
    // The camera and the gallery go on; the drive, "delete" and a dismissed sheet change nothing.
    if (!self || source.metaType() != QMetaType::fromType<ImageSource>()) {
        co_return;
    }
    const std::optional<QString> file = co_await pickImage(source.value<ImageSource>());
    if (!self || !file) {
        co_return;
    }
    // Set before the upload so that the redraw shows the local file while the request runs.
    master->logoFile = *file;
    showDefaultMaster();
    try {
        master->logoBase64 = Utils::setFileToBase64(*file);
    } catch (const std::exception &) {
        // A file that cannot be read leaves the text empty, so the check below skips the request
        // and sent keeps its initial value.
        master->logoBase64.clear();
    }
    MyResult sent;
    if (!master->logoBase64.isEmpty()) {
        sent = co_await Master::requestLogoChange(master->id, master->logoBase64);
    }
    // The reply is parsed only when the request succeeded. Otherwise an empty image stands in, and
    // sent.status alone leads to the failure path.
    const Parsed<MyImage> image = sent.status ? dataToMyImage(sent) : Parsed<MyImage>(MyImage());
    if (sent.status && image) {
        // The record may have left the app state meanwhile; the provider then changes nothing.
        if (self) {
            m_provider.setMasterLogoUrl(master->id, image->url);
        }
        co_return;
    }
    // Dropping the local file before the redraw lets the page fall back to the logo address the
    // record still has.
    master->logoFile.reset();
    if (self) {
        showDefaultMaster();
    }
    // Two failures meet here: a reply that was accepted but could not be parsed gives the parse
    // error, a refused request gives its own message. The dialog opens even if the page has gone.
    const QString failure = sent.status ? image.error().message() : sent.messageWS();
    co_await showInfoDialog(failure);
}

QCoro::Task<void> RestaurantWidget::sendForReview()
{
    const QPointer<RestaurantWidget> self(this);
    // The chip is disabled in other states, but this public method can also be called directly, so
    // the state is checked again before asking.
    if (!canSendForReview(m_master->status)) {
        co_return;
    }
    YesNoDialogOptions question;
    question.title = m_master->name;
    question.note = Lang::get(u"submit_request_review_restaurant_info"_s)
                    + u"\n\n /Хүсэлт илгээснээс хойш ажлын 1 хоногт хариу өгөх болно/"_s;
    const QString answer = co_await showYesNoDialog(question);
    if (self && answer == u"yes") {
        // Pending is both the state to show and the value that makes changeStatus choose the
        // sending request.
        co_await changeStatus(MasterStatus::pending);
    }
}

QCoro::Task<void> RestaurantWidget::cancelReview()
{
    const QPointer<RestaurantWidget> self(this);
    YesNoDialogOptions question;
    question.title = Lang::get(u"warning"_s);
    question.note = Lang::get(u"cancel_request"_s);
    question.yesBtnTitle = Lang::get(u"cancel"_s);
    question.yesBtnTitleColor = kitColors::destructive;
    const QString answer = co_await showYesNoDialog(question);
    if (self && answer == u"yes") {
        // Withdrawing puts the business back to addForReview, the one state in which the chip can
        // send it again.
        co_await changeStatus(MasterStatus::addForReview);
    }
}

// The business takes the state the reply's record has; a reply without a record still means
// the back office took the request, so the asked state is kept.
QCoro::Task<void> RestaurantWidget::changeStatus(MasterStatus asked)
{
    const QPointer<RestaurantWidget> self(this);
    RecordEditor<Master> editor(m_master, nullptr);
    const auto change = [asked](Master &record) { record.status = asked; };
    // Only pending selects requestPending; any other asked state would go out as a cancellation,
    // so a new caller with a third state needs a branch here.
    const auto request = [asked](const Master &record) {
        return asked == MasterStatus::pending ? record.requestPending() : record.requestCancelStatus();
    };
    // For example, when pending was asked and the reply's record says inReview, the record ends as
    // inReview. A reply whose record cannot be parsed changes nothing here.
    const auto adopt = [](Master &record, const MyResult &result) {
        if (result.data.isObject()) {
            if (const Parsed<Master> answered = dataToMaster(result)) {
                record.status = answered->status;
            }
        }
    };
    const bool saved = co_await editor.saveWith(u"status"_s, change, request, adopt);
    if (self && saved) {
        showDefaultMaster();
    }
}

// Asks for the password, deletes the business through the back office, then removes it from the
// app state. The local removal comes last so that a refused request leaves the business in the
// list.
QCoro::Task<void> RestaurantWidget::deleteMaster()
{
    const QPointer<RestaurantWidget> self(this);
    // A copy of the whole record, because the request and the later removal must name this
    // business even if the page moves to another one meanwhile.
    const Master master = *m_master;
    PasswordSheetTexts texts{.title = Lang::get(u"delete_master"_s),
                             .subTitle = Lang::get(u"delete_master_warning"_s),
                             .buttonText = Lang::get(u"delete"_s),
                             .fieldName = u"delete-master-password"_s};
    const std::optional<QString> password = co_await askPassword(texts);
    if (!self || !password) {
        co_return;
    }
    const QString typed = *password;
    const auto request = [master, typed] { return master.requestDelete(typed); };
    const MyResult deleted = co_await showLoadingWithRequest(request);
    if (!self || !deleted.status) {
        co_return;
    }
    // With the last business gone the app goes home, closing this page: what follows keeps to
    // the provider and the dialog.
    DataProvider &provider = m_provider;
    provider.deleteMaster(master.id);
    InfoDialogOptions look;
    look.title = Lang::get(u"success"_s);
    co_await showInfoDialog(Lang::get(u"master_deleted_successfully"_s), look);
    // Tested again because both the removal and the dialog's wait can outlast the page.
    if (self) {
        co_await m_refresh->refreshed();
    }
}

#pragma once
// What every catalogue detail sheet does (groups, categories, adding types), over a `Detail`
// that says which record, texts, tiles and requests: it edits the record it is given, field by
// field (a dismissed sheet keeps those edits), saves it under the loading overlay (created for
// `masterId` when it has no id yet) and closes with the saved record, or deletes it after a
// question and closes with "delete". A create that may have landed is looked for by the
// request path before it goes again (core/creatingRoutes.h); a sheet dismissed after such a
// create answers `unsure`, so that the list loads again.
//
// A Detail has `Record`, and:
//     static inline const QString newTitleKey, deleteNoteKey;
//     QList<DetailTile> tiles(Record &, const DetailEdits &) const;
//     static Parsed<Record> parse(const MyResult &);
//     static QCoro::Task<MyResult> requestCreate(const Record &, const QString &masterId);
//     static QCoro::Task<MyResult> requestUpdate(const Record &);
//     static QCoro::Task<MyResult> requestDelete(const Record &);

#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "core/detached.h"
#include "core/resultRequest.h"
#include "localize/lang.h"
#include "widgets/products/modals/catalogueDetailSheet.h"

#include <QPointer>

#include <memory>
#include <optional>

// How a detail sheet closed: with the saved record, after a deletion, dismissed, or dismissed
// after a create whose answer never came (it may have made the record).
template <typename Record>
struct DetailAnswer {
    enum class Kind { dismissed, saved, deleted, unsure };
    Kind kind = Kind::dismissed;
    Record saved{};
};

namespace catalogueDetail {

template <typename Detail>
using Answer = DetailAnswer<typename Detail::Record>;

// Runs a save or a deletion under the loading overlay, in the sheet's request slot. Its result
// (a failure the overlay tells); nothing when the sheet closed meanwhile or a later request of
// the sheet took over.
template <typename Request>
QCoro::Task<std::optional<MyResult>> send(CatalogueDetailSheet *sheet, Request request, bool dismissible)
{
    const auto loading = [request, dismissible] {
        const LoadingRequestOptions options{.isBarrierDismissible = dismissible};
        return showLoadingWithRequest(request, options);
    };
    co_return co_await sheet->requests().run(loading);
}

// Under an overlay that a tap outside may close; a failure keeps the sheet open as edited.
template <typename Detail>
QCoro::Task<void> save(CatalogueDetailSheet *sheet, typename Detail::Record record, QString masterId,
                       std::shared_ptr<Answer<Detail>> result)
{
    ResultRequest request = [record] { return Detail::requestUpdate(record); };
    if (record.id.isEmpty()) {
        request = [record, masterId] { return Detail::requestCreate(record, masterId); };
    }
    const std::optional<MyResult> reply = co_await send(sheet, request, true);
    if (reply && reply->mayHaveLanded) {
        result->kind = Answer<Detail>::Kind::unsure;
    }
    if (!reply || !reply->status) {
        co_return;
    }
    Parsed<typename Detail::Record> saved = Detail::parse(*reply);
    if (!saved) {
        const QString note = saved.error().message();
        co_await showInfoDialog(note);
        co_return;
    }
    *result = {Answer<Detail>::Kind::saved, std::move(saved).value()};
    sheet->answer(true);
}

template <typename Detail>
QCoro::Task<void> remove(CatalogueDetailSheet *sheet, typename Detail::Record record,
                         std::shared_ptr<Answer<Detail>> result)
{
    QPointer<CatalogueDetailSheet> alive(sheet);
    const YesNoDialogOptions question{.note = Lang::getDynamic(Detail::deleteNoteKey, record.name),
                                      .yesBtnTitle = Lang::get(QStringLiteral("delete")),
                                      .yesBtnTitleColor = kitColors::destructive};
    const QString yes = co_await showYesNoDialog(question);
    if (!alive || yes != QStringLiteral("yes")) {
        co_return;
    }
    const auto request = [record] { return Detail::requestDelete(record); };
    const std::optional<MyResult> reply = co_await send(sheet, request, false);
    if (!reply || !reply->status) {
        co_return;
    }
    *result = {Answer<Detail>::Kind::deleted, {}};
    sheet->answer(true);
}

}  // namespace catalogueDetail

// Opens the detail sheet on `record` (see the top of this file); `masterId` is read only to
// create a new record.
template <typename Detail>
QCoro::Task<DetailAnswer<typename Detail::Record>> openCatalogueDetail(Detail detail, typename Detail::Record &record,
                                                                       QString masterId)
{
    using Record = typename Detail::Record;
    using Answer = DetailAnswer<Record>;
    auto result = std::make_shared<Answer>();
    auto *sheet = new CatalogueDetailSheet(!record.id.isEmpty());
    // The record outlives the sheet: this call awaits the sheet's closing.
    Record *edited = &record;
    const DetailEdits edits(sheet);
    sheet->setContent({.title = [edited] {
                           return edited->id.isEmpty() && edited->name.isEmpty() ? Lang::get(Detail::newTitleKey)
                                                                                 : edited->name;
                       },
                       .tiles = [detail, edited, edits] { return detail.tiles(*edited, edits); },
                       .canSave = [edited] { return !edited->name.isEmpty(); }});
    QObject::connect(sheet, &CatalogueDetailSheet::saveTapped, sheet, [sheet, edited, masterId, result] {
        detached(catalogueDetail::save<Detail>(sheet, *edited, masterId, result), sheet);
    });
    QObject::connect(sheet, &CatalogueDetailSheet::deleteTapped, sheet, [sheet, edited, result] {
        detached(catalogueDetail::remove<Detail>(sheet, *edited, result), sheet);
    });
    const std::optional<SheetSize> contentSized;
    const QVariant answer = co_await ListSheet::open(sheet, contentSized);
    co_return answer.isValid() || result->kind == Answer::Kind::unsure ? *result : Answer{};
}

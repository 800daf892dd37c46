#include "widgets/products/modals/productGroupDetailModal.h"

#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/modals/modalAppBar.h"
#include "components/modals/textFieldModal.h"
#include "components/tiles/defaultTile.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/svgIcons.h"
#include "localize/lang.h"

#include <QPointer>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int detailHeaderHeight = 64;
constexpr int detailButtonRoom = 56;

QWidget *emptyRoom()
{
    auto *room = new QWidget;
    room->setFixedWidth(detailButtonRoom);
    return room;
}

// The kit's red is too dark to read on the dark theme's background.
QColor deleteColor()
{
    const ColorScheme &colors = Theme::colors();
    return colors.isDark ? colors.error.lighter(160) : colors.error;
}

class GroupDetail : public ListSheet {
public:
    // `result` is written before the sheet closes, for the opener to read after.
    GroupDetail(ProductGroup &group, QString masterId, std::shared_ptr<DetailAnswer<ProductGroup>> result)
        : ListSheet(new ModalAppBar(QString(), {.leading = leadingFor(group), .trailing = emptyRoom()}),
                    detailHeaderHeight),
          m_group(group), m_masterId(std::move(masterId)), m_result(std::move(result))
    {
        setCentredColumn(true);
        m_tiles = new QWidget;
        new QVBoxLayout(m_tiles);
        m_tiles->layout()->setContentsMargins(0, 0, 0, 0);
        rows()->addWidget(m_tiles);
        m_save = new NextButton([this] { detached(save(), this); }, Lang::get(u"save"_s).toUpper());
        rows()->addSpacing(16);
        rows()->addWidget(m_save);
        redraw();
    }

private:
    QWidget *leadingFor(const ProductGroup &group)
    {
        if (group.id.isEmpty()) {
            return emptyRoom();
        }
        return new MyIconButton({.icon = Icons::trashFilled,
                                 .name = Lang::get(u"delete"_s),
                                 .iconColor = deleteColor(),
                                 .onTap = [this] { detached(remove(), this); }});
    }

    void redraw()
    {
        static_cast<ModalAppBar *>(header())->setTitle(
            m_group.id.isEmpty() && m_group.name.isEmpty() ? Lang::get(u"add_new_menu"_s) : m_group.name);
        QLayout *layout = m_tiles->layout();
        while (QLayoutItem *item = layout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        layout->addWidget(new DefaultTile({.leadingType = LeadingType::icon,
                                           .icon = Icons::pencil,
                                           .title = Lang::get(u"name"_s),
                                           .trailing = new TileTrailingText(m_group.name),
                                           .trailingWidth = 240,
                                           .onTap = [this] { detached(editName(), this); },
                                           .margin = QMargins(0, 0, 0, 8)}));
        layout->addWidget(new DefaultTile({.leadingType = LeadingType::icon,
                                           .icon = Icons::sort,
                                           .title = Lang::get(u"rank"_s),
                                           .trailing = new TileTrailingText(QString::number(m_group.order)),
                                           .trailingWidth = 120,
                                           .onTap = [this] { detached(editOrder(), this); },
                                           .margin = QMargins(0, 0, 0, 8)}));
        const bool hasIcon = !m_group.svgName.value_or(QString()).isEmpty();
        layout->addWidget(new DefaultTile({.leadingType = hasIcon ? LeadingType::svgNetwork : LeadingType::icon,
                                           .svg = hasIcon ? m_group.svgUrl : QString(),
                                           .icon = Icons::image,
                                           .title = Lang::get(u"icon"_s),
                                           .onTap = [this] { detached(editIcon(), this); }}));
        m_save->setActive(!m_group.name.isEmpty());
    }

    QCoro::Task<void> editName()
    {
        QPointer<GroupDetail> self(this);
        const TextFieldModalOptions options{.text = m_group.name, .keyboardType = KeyboardKind::text};
        const std::optional<QString> name =
            co_await textFieldModal(Lang::get(u"naming"_s), Lang::get(u"menu_name"_s), options);
        if (self && name) {
            m_group.name = *name;
            redraw();
        }
    }

    QCoro::Task<void> editOrder()
    {
        QPointer<GroupDetail> self(this);
        const TextFieldModalOptions options{.text = QString::number(m_group.order),
                                            .keyboardType = KeyboardKind::number};
        const std::optional<QString> text =
            co_await textFieldModal(Lang::get(u"des_number"_s), Lang::get(u"rank"_s), options);
        bool whole = false;
        const int order = text ? text->toInt(&whole, 10) : 0;
        if (self && whole) {
            m_group.order = order;
            redraw();
        }
    }

    QCoro::Task<void> editIcon()
    {
        QPointer<GroupDetail> self(this);
        const std::optional<MyImage> icon = co_await showSvgIcons();
        if (self && icon) {
            m_group.svgName = icon->name;
            m_group.svgUrl = icon->url;
            redraw();
        }
    }

    QCoro::Task<void> save()
    {
        QPointer<GroupDetail> self(this);
        const ProductGroup group = m_group;
        const QString masterId = m_masterId;
        const auto request = [group, masterId] {
            return group.id.isEmpty() ? group.requestCreate(masterId) : group.requestUpdate();
        };
        const LoadingRequestOptions options{.isBarrierDismissible = true};
        const MyResult reply = co_await showLoadingWithRequest(request, options);
        if (!self || !reply.status) {
            co_return;
        }
        Parsed<ProductGroup> saved = dataToProductGroup(reply);
        if (!saved) {
            const QString note = saved.error().message();
            co_await showInfoDialog(note);
            co_return;
        }
        *m_result = {DetailAnswer<ProductGroup>::Kind::saved, std::move(saved).value()};
        answer(true);
    }

    QCoro::Task<void> remove()
    {
        QPointer<GroupDetail> self(this);
        const YesNoDialogOptions question{.note = Lang::getDynamic(u"any_delete_menu"_s, m_group.name),
                                          .yesBtnTitle = Lang::get(u"delete"_s),
                                          .yesBtnTitleColor = kitColors::destructive};
        const QString yes = co_await showYesNoDialog(question);
        if (!self || yes != u"yes"_s) {
            co_return;
        }
        const ProductGroup group = m_group;
        const auto request = [group] { return group.requestDelete(); };
        const LoadingRequestOptions options;
        const MyResult reply = co_await showLoadingWithRequest(request, options);
        if (!self || !reply.status) {
            co_return;
        }
        *m_result = {DetailAnswer<ProductGroup>::Kind::deleted, {}};
        answer(true);
    }

    ProductGroup &m_group;
    QString m_masterId;
    QWidget *m_tiles;
    NextButton *m_save;
    std::shared_ptr<DetailAnswer<ProductGroup>> m_result;
};

}  // namespace

QCoro::Task<DetailAnswer<ProductGroup>> productGroupDetailModal(ProductGroup &group, QString masterId)
{
    auto result = std::make_shared<DetailAnswer<ProductGroup>>();
    auto *sheet = new GroupDetail(group, std::move(masterId), result);
    const QVariant answer = co_await ListSheet::open(sheet, std::nullopt);
    co_return answer.isValid() ? *result : DetailAnswer<ProductGroup>{};
}

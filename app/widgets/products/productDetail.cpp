/*
 * Builds and runs the editor page of one product. The constructor builds the cards, fillFields
 * copies a stored product into them once, and from then on the fields, switches and choosers write
 * straight into m_product, which the page shares with its image box. showProduct goes the other
 * way, from the record to the titles, chosen names and visible parts. The choosers and save are
 * coroutines started detached; each keeps a QPointer to the page and leaves it alone if it was
 * destroyed during the wait. save sends a copy of the record and takes over the product that comes
 * back.
 */
#include "widgets/products/productDetail.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/myBackButton.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "core/resultRequest.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/ebarimt/slidingSegments.h"
#include "components/icons/icons.h"
#include "components/screen.h"
#include "components/textfields/myTextField.h"
#include "components/textfields/numberInput.h"
#include "components/textfields/textFieldWidget.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/defaultTileGrouped.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/centredColumn.h"
#include "components/widgets/stackPage.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/myText.h"
#include "components/widgets/svgIcon.h"
#include "core/detached.h"
#include "core/myTextFormats.h"
#include "core/navigator.h"
#include "core/typedNumber.h"
#include "localize/lang.h"
#include "models/product.h"
#include "providers/dataProvider.h"
#include "widgets/products/modals/productCategoriesModal.h"
#include "widgets/products/modals/productDetailMoreModal.h"
#include "widgets/products/modals/productGroupsModal.h"
#include "widgets/products/modals/productIngredsModal.h"
#include "widgets/products/modals/productPackagesModal.h"
#include "widgets/products/modals/productTypesModal.h"
#include "widgets/products/productImageBox.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The tile has room for this many icons: 5 slots of 36 make its trailing width of 180. showProduct
// cuts the list to the same number.
constexpr int productShownIngreds = 5;
// Bottom room of the scrolled column, so that the last card can be moved clear of the save button.
constexpr int productSaveClearance = 80;
// The room of a tile's chosen name (elided) and of one ingredient icon with its margins.
constexpr qreal productTrailingWidth = 180;
// The largest chip sets the slot: an icon of 24 with a margin of 6 on both sides takes 24 + 2 * 6
// = 36.
constexpr qreal productIngredSlot = 36;
// Above and below each field: its edge shows against the page, not against the next row.
constexpr QMargins productFieldSpacing(0, 4, 0, 4);

// The field with its spacing, as the card lays it out.
QWidget *productFieldBox(MyTextField *field)
{
    // textField and numberField return the inner field of a TextFieldWidget, and the members keep
    // that one for its text. Layouts must take the box around it, or the label and the spacing
    // would be left behind.
    return field->parentWidget();
}

// The name of the loaded product that is the container; empty when there is none.
QString productContainerName(const DataProvider &provider, const std::optional<QString> &packageId)
{
    // No id and an empty id both mean no container; chooseContainer stores the empty one when the
    // choice is cleared.
    if (!packageId || packageId->isEmpty()) {
        return {};
    }
    // An id that is not among the loaded products also ends in an empty name, so this finds a name
    // only for what the provider holds now.
    for (const std::shared_ptr<Product> &product : provider.products()) {
        if (product->id == *packageId) {
            return product->name;
        }
    }
    return {};
}

// Icon size and chip margin by the ingredient's size: "s", "m", anything else.
std::pair<qreal, qreal> productIngredChip(const std::optional<QString> &size)
{
    // A missing size equals neither string and falls through to the largest chip.
    if (size == u"s"_s) {
        return {12, 4};
    }
    if (size == u"m"_s) {
        return {18, 5};
    }
    return {24, 6};
}

}  // namespace

// The product is taken by value, so the coroutine's own copy lasts through the request whatever
// happens to the edited record meanwhile. The id alone decides between create and update.
QCoro::Task<MyResult> saveProductRequest(Product product)
{
    MyResult result;
    if (product.id.isEmpty()) {
        result = co_await product.requestCreate();
    } else {
        result = co_await product.requestUpdate(QString());
    }
    // Only a successful answer that carries data is read, and only as a check: the parsed product
    // is dropped here and save parses the data again. A product that cannot be read turns the
    // success into an error, so save does not put it in place of the edited one. Success without
    // data passes through unchanged.
    if (result.status && !result.data.isNull() && !result.data.isUndefined()) {
        const Parsed<Product> read = dataToProduct(result);
        if (!read) {
            co_return MyResult::error(read.error().message());
        }
    }
    co_return result;
}

QCoro::Task<QVariant> openProductDetail(QString masterId, std::shared_ptr<Product> product, DataProvider &provider)
{
    // Without a root navigator no page is made and the caller gets an invalid QVariant.
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return QVariant();
    }
    auto *page = new ProductDetail(std::move(masterId), std::move(product), provider);
    // The page only signals that it wants to close; the pop happens here. The check that it is
    // still on top keeps a repeated closeWith, such as from a second tap on back, from popping
    // another page instead.
    QObject::connect(page, &ProductDetail::closeWith, navigator,
                     [navigator, page](const QString &answer) {
                         if (navigator->top() == page) {
                             navigator->pop(answer);
                         }
                     });
    // Completes once the page is popped, with the answer handed to pop above.
    co_return co_await navigator->push(page);
}

// The order of steps matters: the product is settled first because the image box and the cards
// read it, and all widgets must exist before fillFields and showProduct, which use them without
// null checks.
ProductDetail::ProductDetail(QString masterId, std::shared_ptr<Product> product, DataProvider &provider,
                             QWidget *parent)
    : QWidget(parent), m_masterId(std::move(masterId)), m_provider(provider), m_product(std::move(product))
{
    setObjectName(u"productDetail"_s);
    setAutoFillBackground(true);
    // A null product or one without an id is replaced by a fresh record, so a caller's object
    // without an id is not the one edited. This has to come before the image box takes its copy of
    // the pointer, or page and box would work on different products.
    if (!m_product || m_product->id.isEmpty()) {
        m_product = std::make_shared<Product>();
    }
    m_more = new MyIconButton({.icon = Icons::moreVertical, .onTap = [this] { detached(openMore(), this); }});
    m_more->setObjectName(u"productMore"_s);
    // Back answers "refresh" whether or not anything was saved, since edits already sit in the
    // shared product.
    auto *back = new MyBackButton([this] { Q_EMIT closeWith(u"refresh"_s); });
    // showProduct hides the more button for a new product; wrapped this way the button still keeps
    // its place in the bar.
    m_bar = new PageAppBar({.actions = {AppBarFrame::keepsPlaceWhenHidden(m_more)}, .backButton = back});

    const CentredColumn column = centredColumn({.bottom = productSaveClearance, .spacing = 16});
    auto *image = new ProductImageBox(m_product, m_provider);
    column.rows->addWidget(image, 0, Qt::AlignHCenter);
    column.rows->addWidget(buildMainCard());
    column.rows->addWidget(buildMoreCard());
    column.rows->addStretch(1);

    m_save = new NextButton([this] { detached(save(), this); }, Lang::get(u"save"_s).toUpper(),
                            {.leadingIcon = std::nullopt, .trailingIcon = std::nullopt});
    m_save->setObjectName(u"productSave"_s);

    stackPage(this, m_bar, scrollingBody(column.body), m_save);

    fillFields();
    screen::translated(this, [this] { retranslate(); });
    showProduct();
}

// Looks at the id alone, so the page goes from creating to updating as soon as save has put in a
// record with an id.
bool ProductDetail::isNew() const
{
    return m_product->id.isEmpty();
}

// Makes a labelled box and returns the field inside it; productFieldBox leads back to the box for
// the layout. The keyboard comes as the int of a KeyboardKind and is cast back here.
MyTextField *ProductDetail::textField(const QString &labelKey, const QString &hint, int keyboard,
                                      std::function<void(const QString &)> onChanged)
{
    // Filled as the rows of the card around them, with the page's colour around them.
    auto *box = new TextFieldWidget(hint,
                                    {.fillRole = &ColorScheme::onBackground,
                                     .keyboardType = KeyboardKind(keyboard),
                                     .labelText = Lang::get(labelKey),
                                     .onChanged = std::move(onChanged)},
                                    productFieldSpacing);
    box->putLabelAbove(labelKey);
    MyTextField *field = box->field();
    // The object name comes from the key and not from the translated label, so "name" gives
    // "field-name" in every language.
    field->setObjectName(u"field-"_s + labelKey);
    field->setAccessibleName(Lang::get(labelKey));
    return field;
}

// The same box as textField makes, but without an onChanged: the value reaches the product through
// followNumber, once the rule is set on the field. Clearing the price, for example, gives no
// number, so onValue gets 0 and the product's price becomes 0.
MyTextField *ProductDetail::numberField(const QString &labelKey, const typedNumber::Rule &rule,
                                        std::function<void(double)> onValue)
{
    auto *box = new TextFieldWidget(u"0"_s,
                                    {.fillRole = &ColorScheme::onBackground,
                                     .keyboardType = KeyboardKind::number,
                                     .labelText = Lang::get(labelKey)},
                                    productFieldSpacing);
    box->putLabelAbove(labelKey);
    MyTextField *field = box->field();
    makeNumberField(field, rule);
    // An empty field is 0.
    followNumber(field, [onValue = std::move(onValue)](std::optional<double> value) { onValue(value.value_or(0)); });
    field->setObjectName(u"field-"_s + labelKey);
    field->setAccessibleName(Lang::get(labelKey));
    return field;
}

// `made` and `tile` are optional outputs for callers that change the switch or its title later;
// null skips them. `value` is only the starting state, which fillFields sets again for a stored
// product.
QWidget *ProductDetail::switchRow(const QString &title, bool value, std::function<void(bool)> onChanged,
                                  MySwitch **made, DefaultTile **tile)
{
    auto *toggle = new MySwitch(value, std::move(onChanged));
    toggle->setAccessibleName(title);
    auto *row = new DefaultTile({.leadingType = LeadingType::none,
                                 .title = title,
                                 .trailing = toggle,
                                 .trailingWidth = qreal(toggle->sizeHint().width())});
    // Taken from the title given at this moment: the pick-up row is built with an empty one, so
    // its object name is just "switch-", even after showProduct has given the row a title.
    row->setObjectName(u"switch-"_s + title);
    if (made) {
        *made = toggle;
    }
    if (tile) {
        *tile = row;
    }
    return row;
}

QWidget *ProductDetail::buildMainCard()
{
    // The values 0, 1 and 2 are cast to and from ProductType, so their order must follow that
    // enum. The labels start empty and are set by retranslate. The handler stores the type before
    // calling showProduct, which reads it back to decide which part is shown.
    m_type = new SlidingSegments({{0, QString()}, {1, QString()}, {2, QString()}}, 0, [this](int value) {
        m_product->productType = ProductType(value);
        showProduct();
    });
    // Typing only stores the name; the title in the bar follows at the next showProduct.
    m_name = textField(u"name"_s, Lang::get(u"product_name"_s), int(KeyboardKind::text),
                       [this](const QString &text) {
                           m_product->name = text;
                       });
    // The trailing text starts empty. No member points to it: showProduct finds it again as the
    // tile's TileTrailingText child.
    m_group = new DefaultTile({.leadingType = LeadingType::none,
                               .title = Lang::get(u"menu_category"_s),
                               .trailing = new TileTrailingText(QString()),
                               .trailingWidth = productTrailingWidth,
                               .onTap = [this] { detached(chooseGroup(), this); },
                               .showTrailingIcon = true});
    m_group->setObjectName(u"productGroup"_s);
    m_price = numberField(u"price"_s, typedNumber::Rule::money(Lang::get(u"price"_s)),
                          [this](double value) { m_product->price = value; });
    return new DefaultTileGrouped(
        {.title = u"Үндсэн мэдээлэл / заавал бөглөнө /"_s, .children = {m_type, productFieldBox(m_name), m_group, productFieldBox(m_price)}});
}

QWidget *ProductDetail::buildMoreCard()
{
    m_category = new DefaultTile({.leadingType = LeadingType::none,
                                  .title = Lang::get(u"product_category"_s),
                                  .trailing = new TileTrailingText(QString()),
                                  .trailingWidth = productTrailingWidth,
                                  .onTap = [this] { detached(chooseCategory(), this); },
                                  .showTrailingIcon = true});
    m_category->setObjectName(u"productCategory"_s);
    m_typeTile = new DefaultTile({.leadingType = LeadingType::none,
                                  .title = Lang::get(u"product_type"_s),
                                  .trailing = new TileTrailingText(QString()),
                                  .trailingWidth = productTrailingWidth,
                                  .onTap = [this] { detached(chooseType(), this); },
                                  .showTrailingIcon = true});
    m_typeTile->setObjectName(u"productAddingType"_s);
    // The row is kept as well as its switch, because showProduct hides the whole row while the
    // product has no adding type.
    m_showOnMenuRow = switchRow(u"Цэсэнд харуулах"_s, m_product->showOnMenu, [this](bool on) {
        m_product->showOnMenu = on;
    }, &m_showOnMenu);
    QWidget *bestSeller = switchRow(u"Онцлох бүтээгдэхүүн"_s, m_product->bestSeller, [this](bool on) {
        m_product->bestSeller = on;
    }, &m_bestSeller);
    m_subTitle = textField(u"short_description"_s, QString(), int(KeyboardKind::text),
                           [this](const QString &text) { m_product->subTitle = text; });
    m_note = textField(u"details"_s, QString(), int(KeyboardKind::multiline),
                       [this](const QString &text) { m_product->note = text; });
    // Both parts are built whatever the product's type is, and showProduct shows one of them or
    // neither. Changing the type and back therefore keeps what was typed in them.
    m_food = buildFoodPart();
    m_other = buildOtherPart();
    m_moreCard = new DefaultTileGrouped({.title = u"Нэмэлт мэдээлэл"_s,
                                         .children = {m_category, m_typeTile, m_showOnMenuRow, bestSeller,
                                                      productFieldBox(m_subTitle), productFieldBox(m_note), m_food, m_other},
                                         .onExpansionChanged = [](bool) {},
                                         .initiallyExpanded = false});
    return m_moreCard;
}

QWidget *ProductDetail::buildFoodPart()
{
    auto *part = new QWidget;
    part->setObjectName(u"productFoodPart"_s);
    auto *rows = new QVBoxLayout(part);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    m_ingredIcons = new QWidget;
    // A layout made with a widget as its parent installs itself there, which is why the next line
    // and showProduct can reach it through layout().
    new QHBoxLayout(m_ingredIcons);
    m_ingredIcons->layout()->setContentsMargins(0, 0, 0, 0);
    m_ingreds = new DefaultTile({.leadingType = LeadingType::none,
                                 .title = Lang::get(u"ingreds"_s),
                                 .trailing = m_ingredIcons,
                                 .trailingWidth = productShownIngreds * productIngredSlot,
                                 .onTap = [this] { detached(chooseIngreds(), this); },
                                 .showTrailingIcon = true});
    m_ingreds->setObjectName(u"productIngreds"_s);
    m_portion = textField(u"portions"_s, Lang::get(u"portions_example"_s), int(KeyboardKind::text),
                          [this](const QString &text) { m_product->portion = text; });
    // The value arrives as a double and is stored as an int, which would cut off a fraction; the
    // same goes for the two container counts below.
    m_calories = numberField(u"calories_with_kcal"_s, typedNumber::Rule::count(Lang::get(u"calories_with_kcal"_s)),
                             [this](double value) { m_product->calories = int(value); });
    // The title is left empty because it depends on the switch. The handler stores the value first
    // and then calls showProduct, which names the row and shows or hides the container part.
    QWidget *noPickup = switchRow(QString(), m_product->noPickup, [this](bool on) {
        m_product->noPickup = on;
        showProduct();
    }, &m_noPickup, &m_noPickupTile);

    // The container rows sit in a widget of their own, so one setVisible call covers all three.
    // Hiding them does not clear packageId or the two counts in the product.
    m_containerPart = new QWidget;
    auto *container = new QVBoxLayout(m_containerPart);
    container->setContentsMargins(0, 0, 0, 0);
    container->setSpacing(8);
    m_container = new DefaultTile({.leadingType = LeadingType::none,
                                   .title = Lang::get(u"container_settings"_s),
                                   .trailing = new TileTrailingText(QString()),
                                   .trailingWidth = productTrailingWidth,
                                   .onTap = [this] { detached(chooseContainer(), this); },
                                   .showTrailingIcon = true});
    m_container->setObjectName(u"productContainer"_s);
    m_packageQty = numberField(u"number_of_containers_pieces"_s,
                               typedNumber::Rule::count(Lang::get(u"number_of_containers_pieces"_s)),
                               [this](double value) { m_product->packageQty = int(value); });
    m_packageInQty = numberField(u"pieces_to_include"_s, typedNumber::Rule::count(Lang::get(u"pieces_to_include"_s)),
                                 [this](double value) { m_product->packageInQty = int(value); });
    container->addWidget(m_container);
    container->addWidget(productFieldBox(m_packageQty));
    container->addWidget(productFieldBox(m_packageInQty));

    rows->addWidget(m_ingreds);
    rows->addWidget(productFieldBox(m_portion));
    rows->addWidget(productFieldBox(m_calories));
    rows->addWidget(noPickup);
    rows->addWidget(m_containerPart);
    return part;
}

// showProduct reads neither of these two flags, so their handlers only store the value and need no
// refresh.
QWidget *ProductDetail::buildOtherPart()
{
    auto *part = new QWidget;
    part->setObjectName(u"productOtherPart"_s);
    auto *rows = new QVBoxLayout(part);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(switchRow(u"Хоолны сав мөн эсэх"_s, m_product->isPackage,
                              [this](bool on) { m_product->isPackage = on; }, &m_isPackage));
    rows->addWidget(switchRow(u"Үйлчилгээ"_s, m_product->isService,
                              [this](bool on) { m_product->isService = on; }, &m_isService));
    return part;
}

// Called once, from the constructor. A new product is left out so that its fields stay empty and
// show their hints; its switches already got their starting values when they were built.
void ProductDetail::fillFields()
{
    if (isNew()) {
        return;
    }
    const Product &product = *m_product;
    m_type->setValue(int(product.productType));
    m_name->setText(product.name);
    m_subTitle->setText(product.subTitle);
    m_note->setText(product.note);
    m_portion->setText(product.portion);
    showStored(m_price, product.price);
    showStored(m_calories, product.calories);
    showStored(m_packageQty, product.packageQty);
    showStored(m_packageInQty, product.packageInQty);
    m_showOnMenu->setValue(product.showOnMenu);
    m_bestSeller->setValue(product.bestSeller);
    m_noPickup->setValue(product.noPickup);
    m_isPackage->setValue(product.isPackage);
    m_isService->setValue(product.isService);
}

// Everything shown from the product that is not typed: titles, chosen names, which parts show.
void ProductDetail::showProduct()
{
    // Every call sets all of this again from the record, so a handler need not know which rows its
    // change touches, only that the record must be changed first.
    const Product &product = *m_product;
    m_bar->setTitle(isNew() ? Lang::get(u"product_registration"_s).toUpper() : product.name.toUpper());
    m_more->setVisible(!isNew());
    // Each of these tiles was given exactly one TileTrailingText, so findChild hits the right one.
    // A second one inside a tile would make the match depend on the order of the children.
    m_group->findChild<TileTrailingText *>()->setText(product.groupName.value_or(QString()));
    m_category->findChild<TileTrailingText *>()->setText(product.categoryName);
    // Without a groupId value the category tile is disabled, as its sheet is given the group to
    // choose within.
    m_category->setEnabled(product.groupId.has_value());
    m_typeTile->findChild<TileTrailingText *>()->setText(product.typeName);
    m_container->findChild<TileTrailingText *>()->setText(productContainerName(m_provider, product.packageId));
    m_showOnMenuRow->setVisible(!product.typeId.isEmpty());
    const int type = int(product.productType);
    m_type->setValue(type);
    // Type 0 shows the food part, type 2 the other part and type 1 neither. The container part
    // lies inside the food part, so it is seen only for type 0 with noPickup off.
    m_food->setVisible(type == 0);
    m_other->setVisible(type == 2);
    m_containerPart->setVisible(!product.noPickup);
    // The text follows the switch, and the switch's accessible name is kept equal to the row's
    // title.
    const QString pickup = product.noPickup ? u"Авч явах боломжгүй"_s : u"Авч явна"_s;
    m_noPickupTile->setTitle(pickup);
    m_noPickup->setAccessibleName(pickup);

    QLayout *icons = m_ingredIcons->layout();
    // takeAt hands over the item without deleting anything, so both the widget and its layout item
    // are deleted here. Without this the icons of the last call would stay beside the new ones.
    while (QLayoutItem *item = icons->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // mid copes with a short or empty list: 8 ingredients give the first 5, 3 give all 3.
    for (const ProductIngred &ingred : product.ingreds.mid(0, productShownIngreds)) {
        const auto [size, margin] = productIngredChip(ingred.size);
        auto *icon = new SvgIcon(ingred.url, true, size, margin);
        icon->setObjectName(u"productIngredIcon"_s);
        icons->addWidget(icon);
    }
}

// Sets the texts that showProduct does not, then calls it for the rest. The segment order here
// fixes what 0, 1 and 2 mean to the user: food, drink, other.
void ProductDetail::retranslate()
{
    m_type->segment(0)->setText(Lang::get(u"food"_s).toUpper());
    m_type->segment(1)->setText(Lang::get(u"drink"_s).toUpper());
    m_type->segment(2)->setText(Lang::get(u"other"_s).toUpper());
    m_save->setTitle(Lang::get(u"save"_s).toUpper());
    m_more->setAccessibleName(Lang::get(u"more"_s));
    showProduct();
}

QCoro::Task<void> ProductDetail::chooseGroup()
{
    // Goes null when the page is destroyed. It is tested after the wait and before any member is
    // touched, as the page may have gone while the sheet was open; the other choosers do the same.
    QPointer<ProductDetail> self(this);
    const QString current = m_product->groupId.value_or(QString());
    const CatalogueChoice<ProductGroup> choice = co_await productGroupsModal(m_masterId, current);
    if (!self) {
        co_return;
    }
    Product &product = *m_product;
    // Kinds other than clear and chosen change nothing in the record.
    if (choice.kind == CatalogueChoice<ProductGroup>::Kind::clear) {
        product.groupId = QString();
        product.groupName = QString();
        product.categoryId.clear();
        product.categoryName.clear();
    } else if (choice.kind == CatalogueChoice<ProductGroup>::Kind::chosen && choice.record.id != product.groupId) {
        // Reached only when the group differs: choosing the current one again keeps the category,
        // while another group drops it, since it was chosen within the old one. A product without
        // a groupId value differs from any chosen id.
        product.groupId = choice.record.id;
        product.groupName = choice.record.name;
        product.categoryId.clear();
        product.categoryName.clear();
    }
    showProduct();
}

// The sheet gets the product's group and present category. Nothing else hangs on the category, so
// choosing the same one again needs no special case and just writes the same values.
QCoro::Task<void> ProductDetail::chooseCategory()
{
    QPointer<ProductDetail> self(this);
    const CatalogueChoice<ProductCategory> choice =
        co_await productCategoriesModal(m_masterId, m_product->groupId, m_product->categoryId);
    if (!self) {
        co_return;
    }
    if (choice.kind == CatalogueChoice<ProductCategory>::Kind::clear) {
        m_product->categoryId.clear();
        m_product->categoryName.clear();
    } else if (choice.kind == CatalogueChoice<ProductCategory>::Kind::chosen) {
        m_product->categoryId = choice.record.id;
        m_product->categoryName = choice.record.name;
    }
    showProduct();
}

// For a stored product the two answers travel differently: clearing the type is sent at once as a
// single field, while a chosen type stays in the record until save.
QCoro::Task<void> ProductDetail::chooseType()
{
    QPointer<ProductDetail> self(this);
    const CatalogueChoice<AddingType> choice = co_await productTypesModal(m_masterId, m_product->typeId);
    if (!self) {
        co_return;
    }
    if (choice.kind == CatalogueChoice<AddingType>::Kind::clear) {
        m_product->typeId.clear();
        m_product->typeName.clear();
        // Comes before the request, so the page shows the cleared type, and hides the menu switch
        // that needs one, while the request still runs.
        showProduct();
        // A new product has no stored record to update; its create request will carry the empty
        // type.
        if (!isNew()) {
            // Sent at once, whatever else is unsaved; the result is not looked at.
            const auto request = [product = *m_product] { return product.requestUpdate(u"typeId"_s); };
            co_await showLoadingWithRequest(request);
        }
        co_return;
    }
    if (choice.kind == CatalogueChoice<AddingType>::Kind::chosen && choice.record.id != m_product->typeId) {
        m_product->typeId = choice.record.id;
        m_product->typeName = choice.record.name;
    }
    showProduct();
}

QCoro::Task<void> ProductDetail::chooseContainer()
{
    QPointer<ProductDetail> self(this);
    // The sheet is given the record itself, so this pointer keeps the record alive for the whole
    // wait even if the page and its m_product go.
    const std::shared_ptr<Product> product = m_product;
    const std::optional<QString> answer = co_await productPackagesModal(*product);
    if (!self) {
        co_return;
    }
    // No answer keeps the container as it is. The word "clear" becomes an empty id, and anything
    // else is taken as the id of the container product.
    if (answer) {
        product->packageId = *answer == u"clear"_s ? QString() : *answer;
    }
    showProduct();
}

QCoro::Task<void> ProductDetail::chooseIngreds()
{
    QPointer<ProductDetail> self(this);
    const std::optional<QList<ProductIngred>> chosen = co_await productIngredsModal(m_product->ingreds);
    if (!self) {
        co_return;
    }
    // An empty list is an answer too and removes all ingredients; only a missing one leaves them
    // alone.
    if (chosen) {
        m_product->ingreds = *chosen;
    }
    showProduct();
}

// Acts on one answer only: "pop" from the sheet becomes closeWith("refresh"), the same signal as
// the back button gives.
QCoro::Task<void> ProductDetail::openMore()
{
    QPointer<ProductDetail> self(this);
    const std::optional<QString> answer = co_await productDetailMoreModal(m_product, m_masterId);
    if (self && answer == u"pop"_s) {
        Q_EMIT closeWith(u"refresh"_s);
    }
}

QCoro::Task<void> ProductDetail::save()
{
    QPointer<ProductDetail> self(this);
    // Ends the edit in the field being typed in before the numbers are checked.
    if (QWidget *focused = focusWidget()) {
        focused->clearFocus();
    }
    // What a number field shows is what is saved: nothing goes while one shows a refusal.
    if (!numbersTaken({m_price, m_calories, m_packageQty, m_packageInQty})) {
        co_return;
    }
    // Remembered now, because the record may have an id by the time the note is chosen.
    const bool wasNew = isNew();
    // Written to the record before the copy below is taken, or the create request would go without
    // them.
    if (wasNew) {
        m_product->masterId = m_masterId;
        m_product->model = MenuModel::r2W1H1;
    }
    // The request works on a copy, so it sends the record as it was when save was pressed.
    const auto request = [product = *m_product] { return saveProductRequest(product); };
    // Copied because the page and its members may be gone when the request ends, while the reload
    // still needs the id.
    const QString masterId = m_masterId;
    const MyResult result = co_await showLoadingWithRequest(request);
    // Tested before the page and the status: a closed page or a failed result still calls for a
    // reload if the request may have reached the back office. The provider is fetched afresh,
    // since m_provider goes with the page.
    if (result.mayHaveLanded) {
        // The list behind shows what the back office kept.
        DataProvider &provider = DataProvider::required();
        detached(provider.reqProducts(masterId), &provider);
    }
    if (!self || !result.status) {
        co_return;
    }
    // An answer without data keeps the product as sent: emptying it would make the next save a
    // second create.
    if (!result.data.isNull() && !result.data.isUndefined()) {
        // The stored record is moved into the existing object, not put behind a new pointer, so
        // every holder of the shared product sees it. After a create it brings the id, and the
        // next save becomes an update.
        if (Parsed<Product> saved = dataToProduct(result)) {
            *m_product = std::move(saved).value();
        }
    }
    showProduct();
    const QString note = wasNew ? u"Шинэ бүтээгдэхүүн амжилттай нэмэгдлээ"_s : u"Бүтээгдэхүүн амжилттай хадгалагдлаа"_s;
    const InfoDialogOptions options{.title = Lang::get(u"success"_s)};
    co_await showInfoDialog(note, options);
}

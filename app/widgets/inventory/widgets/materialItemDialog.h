#pragma once
// The dialog of one variant of a material: name, colour and size. It creates the variant on
// the service, edits it there, or only hands it back (a material not created yet sends its
// variants with it); it answers the variant as the service returned it.

#include "core/typedNumber.h"
#include "inventory/models/iMaterial.h"

#include <QCoroTask>
#include <QMetaType>
#include <QWidget>

#include <optional>

class Button;
class MyText;
class TextFormField;

Q_DECLARE_METATYPE(Imaterialitem)

class MaterialItemDialog : public QWidget {
    Q_OBJECT
public:
    enum class Mode { addToMaster, addToMaterial, edit, justReturn };

    MaterialItemDialog(std::optional<Imaterialitem> item, IMaterial material, QWidget *parent = nullptr);

    static Mode modeOf(const std::optional<Imaterialitem> &item, const IMaterial &material);
    Mode mode() const { return m_mode; }
    MyText *title() const { return m_title; }
    Button *button() const { return m_button; }
    TextFormField *nameField() const { return m_nameField; }
    TextFormField *colorField() const { return m_colorField; }
    TextFormField *sizeField() const { return m_sizeField; }

    // Shows the dialog; the variant it answers, or none.
    static QCoro::Task<std::optional<Imaterialitem>> open(std::optional<Imaterialitem> item, IMaterial material);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> save();
    void finish(const Imaterialitem &item);

    std::optional<Imaterialitem> m_item;
    IMaterial m_material;
    Mode m_mode;
    QString m_name;
    QString m_color;
    typedNumber::Reading m_size;
    MyText *m_title;
    TextFormField *m_nameField;
    TextFormField *m_colorField;
    TextFormField *m_sizeField;
    Button *m_button;
};

#pragma once
// A labelled dropdown over a list of values, each shown by the part of its name after the last
// "." (an enumeration value shows its bare name), with an underline; disabled, it shows no
// arrow and cannot change.

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <functional>

class MyText;
class QComboBox;

class CustomDropdownField : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QColor text;
        QColor line;
    };

    // `values` as their names; `onChanged` gets the index of the value picked.
    CustomDropdownField(bool enabled, const QString &label, int current, const QStringList &values,
                        std::function<void(int)> onChanged, Look look, QWidget *parent = nullptr);

    QComboBox *box() const { return m_box; }
    // The name as shown: "PermissionType.admin" -> "admin".
    static QString shownName(const QString &value);

private:
    QComboBox *m_box;
};

#pragma once
// The settings of a kitchen section (a chef role): its label printer, its tables and the
// products it prepares.

#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"
#include "models/sectionProduct.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

struct Section {
    QString id;
    QString branchId;
    QString branchMemberId;
    int floorNo = 0;
    QString name;
    QString hint;  // sent back with updates; not shown
    bool isPrint = false;  // labels are printed as orders arrive
    QString printerName;   // the label printer's network address
    // Ascending table numbers joined by ", "; empty means every table.
    QString tableNo;
    QList<SectionProduct> products;

    static Parsed<Section> fromJson(const QJsonObject &json);
    // None or null gives an empty list; otherwise a list of objects.
    static Parsed<QList<SectionProduct>> productsMapToJson(const QJsonValue &value);
    // The products are not sent.
    OrderedJson toMap() const;

    QCoro::Task<MyResult> requestUpdate(const QString &field) const;

    bool operator==(const Section &) const = default;
};

Parsed<Section> dataToSection(const MyResult &result);

#pragma once
// The actions on one stored option link: its "default" and "locked" flags, each sent at once
// with the whole link (what the page holds unsaved goes along), and deleting the link.

#include <QCoroTask>
#include <QMargins>
#include <QString>

#include <memory>
#include <optional>

class MySwitch;
class QWidget;
struct SubProduct;

// A link's flag as the link screens show it: its title and the switch (taken over), both named
// by the translation of `titleKey`.
QWidget *linkFlagRow(const QString &titleKey, MySwitch *toggle, QMargins margin = {});

// Completes with "pop" when the link was deleted, else with nothing.
QCoro::Task<std::optional<QString>> subProductDetailMoreModal(std::shared_ptr<SubProduct> link);

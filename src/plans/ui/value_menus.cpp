/*
 * Holds the fixed item tables of the three value pop-up menus (annex, modulation, attenuator) and
 * builds a QMenu from any of them. Each item's caption is what the menu shows, and its value is
 * the text handed to the caller's callback when the item is picked.
 */
#include "plans/ui/value_menus.h"

#include <array>

#include <QAction>
#include <QMenu>

namespace korvex {
namespace {

// Captions and values can differ: "ITU J83-B" writes "J83-B". The DVB-T value is the same System
// text that IsFieldApplicable tests for.
constexpr std::array<ValueMenuItem, 4> kAnnex{{
    {"DVB1", "DVB-C", "DVB-C"},
    {"B1", "ITU J83-B", "J83-B"},
    {"C2", "ITU J83-C", "J83-C"},
    {"DVBT1", "DVB-T", "DVB-T"},
}};

constexpr std::array<ValueMenuItem, 5> kModulation{{
    {"Q1", "QAM16", "QAM16"},
    {"QAM321", "QAM32", "QAM32"},
    {"QAM641", "QAM64", "QAM64"},
    {"QAM1281", "QAM128", "QAM128"},
    {"QAM2561", "QAM256", "QAM256"},
}};

constexpr std::array<ValueMenuItem, 8> kAttenuator{{
    {"AUTO1", "AUTO", "AUTO"},
    {"N10dB1", "0 dB", "0 dB"},
    {"N10dB2", "10 dB", "10 dB"},
    {"N20dB1", "20 dB", "20 dB"},
    {"N30dB1", "30 dB", "30 dB"},
    {"N40dB1", "40 dB", "40 dB"},
    {"N50dB1", "50 dB", "50 dB"},
    {"N60dB1", "60 dB", "60 dB"},
}};

}  // namespace

// The spans view the static arrays, so they stay valid for the whole program.
const std::span<const ValueMenuItem> kAnnexItems = kAnnex;
const std::span<const ValueMenuItem> kModulationItems = kModulation;
const std::span<const ValueMenuItem> kAttenuatorItems = kAttenuator;

QMenu* BuildValueMenu(QWidget* parent, const char* name, std::span<const ValueMenuItem> items,
                      std::function<void(const std::string&)> choose) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QString::fromLatin1(name));
    for (const ValueMenuItem& item : items) {
        QAction* action = menu->addAction(QString::fromLatin1(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        // The value is copied into the lambda, so the item table is not consulted again once the
        // menu is built.
        const std::string value = item.value;
        // With the menu as context, the connection ends when the menu is destroyed; each action
        // holds its own copy of `choose`.
        QObject::connect(action, &QAction::triggered, menu, [choose, value] { choose(value); });
    }
    return menu;
}

}  // namespace korvex

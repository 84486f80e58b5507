#pragma once

#include <functional>
#include <span>
#include <string>

class QMenu;
class QWidget;

namespace korvex {

// One item of a value menu: its object name, its caption and the text it writes into a cell.
struct ValueMenuItem {
    const char* name;
    const char* caption;
    const char* value;
};

extern const std::span<const ValueMenuItem> kAnnexItems;
extern const std::span<const ValueMenuItem> kModulationItems;
extern const std::span<const ValueMenuItem> kAttenuatorItems;

// A pop-up menu owned by `parent` whose items hand their value to `choose`.
QMenu* BuildValueMenu(QWidget* parent, const char* name, std::span<const ValueMenuItem> items,
                      std::function<void(const std::string&)> choose);

}  // namespace korvex

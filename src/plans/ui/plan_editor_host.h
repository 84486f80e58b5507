#pragma once

#include <functional>

namespace korvex {

// What the plan editor does to the window that opened it (the group editor's library side).
// Any hook left empty does nothing.
struct PlanEditorHost {
    std::function<void()> refreshLibrary;     // re-read the library list
    std::function<void()> enableLibraryEdit;  // enable the library's "Edit" button
    // The editor has hidden: an empty library disables "<<" and "Edit", otherwise its first
    // entry is selected.
    std::function<void()> editorHidden;
};

}  // namespace korvex

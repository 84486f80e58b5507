#pragma once

namespace korvex {

// What a dialog's buttons end it with (QDialog::exec's result). Closing a dialog with its
// close box gives 0, which no caller takes for a yes.
enum ModalResult { kModalOk = 1, kModalCancel = 2 };

}  // namespace korvex

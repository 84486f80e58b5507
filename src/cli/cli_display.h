#pragma once

#include "base/show_error.h"

namespace korvex {

// Prints each shown text on standard error and remembers that a failure was reported, so the
// command can end with exit code 1.
class CliErrorDisplay : public ErrorDisplay {
  public:
    void ShowMessage(const std::string& caption, const std::string& text,
                     MessageIcon icon) override;
    bool FailureShown() const { return failureShown_; }

  private:
    bool failureShown_ = false;
};

}  // namespace korvex

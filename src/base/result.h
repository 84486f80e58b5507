#pragma once

#include <cassert>

namespace korvex {

// What an operation of the core ends with: success, or the code of the error table that says
// why it failed. One success value, so no caller has to remember whether an operation counts
// 0 or 1 as success; nodiscard, so a failure is handled or passed on, never dropped unseen.
class [[nodiscard]] Result {
  public:
    // Success.
    constexpr Result() = default;
    // A failure: a negative code of the error table (0 is success as well).
    constexpr Result(int code) : code_(code) { assert(code <= 0); }

    constexpr bool Ok() const { return code_ == 0; }
    constexpr explicit operator bool() const { return Ok(); }
    // 0 on success, else the failure's code: what ShowError and the exit status take.
    constexpr int Code() const { return code_; }

    friend constexpr bool operator==(Result, Result) = default;
    // Never against a bare number: "== 1" would read a legacy success as a failure code.
    friend bool operator==(Result, int) = delete;

  private:
    int code_ = 0;
};

}  // namespace korvex

#pragma once

namespace korvex {

// The one font size every logger print uses, 6 at start; not kept between runs.
int PrintFontSize();
void SetPrintFontSize(int size);

}  // namespace korvex

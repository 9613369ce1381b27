// The values of FormMode, every one by its name. FormMode tells the form shown
// next which mode or caller it serves; each form reads only its own values,
// so the same number means different things to different forms.
#pragma once

#include <cstdint>

namespace zel::formmode {

// No form is served: the start value, and what a form leaves behind on exit.
inline constexpr std::int16_t kNone = 0;

// The investment growth form: the year-by-year growth of one plan, or a table
// of plans side by side. The charts form reads the comparison mode too.
inline constexpr std::int16_t kGrowth = 1;
inline constexpr std::int16_t kComparison = 2;

// The retirement income form: the withdrawal choice, a percentage of the
// current value or a fixed monthly amount.
inline constexpr std::int16_t kIncomePercentage = 0;
inline constexpr std::int16_t kIncomeFixed = 2;

// The database menu's file choice: a file to open or to save; a cancelled
// (or failed) dialog leaves kDialogCancelled.
inline constexpr std::int16_t kOpenFile = 1;
inline constexpr std::int16_t kSaveFile = 2;
inline constexpr std::int16_t kDialogCancelled = 6;

// The entry form while a record is being corrected.
inline constexpr std::int16_t kCorrectingRecord = 1;

}  // namespace zel::formmode

// The values of FormMode, every one by its name. FormMode tells the form shown
// next which mode or caller it serves; each form reads only its own values,
// so the same number means different things to different forms. A calculator
// with modes names its own values in its folder.
#pragma once

#include <cstdint>

namespace zel::formmode {

// No form is served: the start value, and what a form leaves behind on exit.
inline constexpr std::int16_t kNone = 0;

// The database menu's file choice: a file to open or to save; a cancelled
// (or failed) dialog leaves kDialogCancelled.
inline constexpr std::int16_t kOpenFile = 1;
inline constexpr std::int16_t kSaveFile = 2;
inline constexpr std::int16_t kDialogCancelled = 6;

// The entry form while a record is being corrected.
inline constexpr std::int16_t kCorrectingRecord = 1;

}  // namespace zel::formmode

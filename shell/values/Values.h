// The value kinds every form works with, in one include: the run-time error,
// currency, 16-bit integers, dates, variant cells, dimensioned arrays, the
// leading number of a text and the number pictures, and the helpers of the
// input boxes. The value kinds know no window system: the beep, the locale's
// short date format and today's date come from the installed value services.
#pragma once

#include "shell/values/Arrays.h"
#include "shell/values/Cells.h"
#include "shell/values/Currency.h"
#include "shell/values/Dates.h"
#include "shell/values/Errors.h"
#include "shell/values/Helpers.h"
#include "shell/values/Int16.h"
#include "shell/values/NumberText.h"
#include "shell/values/ValueServices.h"

// The value kinds every form works with, in one include: the run-time error,
// currency, 16-bit integers, dates, variant cells, dimensioned arrays, the
// leading number of a text and the number pictures, and the helpers of the
// input boxes. The value kinds know no window system: the beep, the locale's
// short date format and today's date come from the installed value services.
#pragma once

#include "shell/Arrays.h"
#include "shell/Cells.h"
#include "shell/Currency.h"
#include "shell/Dates.h"
#include "shell/Errors.h"
#include "shell/Helpers.h"
#include "shell/Int16.h"
#include "shell/NumberText.h"
#include "shell/ValueServices.h"

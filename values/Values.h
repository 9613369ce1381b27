// The value kinds every form works with, in one include: the run-time error,
// currency, 16-bit integers, dates, variant cells, dimensioned arrays, the
// leading number of a text and the number pictures, and the helpers of the
// input boxes. The value kinds know no window system: the beep, the locale's
// short date format and today's date come from the installed value services.
#pragma once

#include "values/Arrays.h"
#include "values/Cells.h"
#include "values/Currency.h"
#include "values/Dates.h"
#include "values/RuntimeError.h"
#include "values/Helpers.h"
#include "values/Int16.h"
#include "values/NumberText.h"
#include "values/ValueServices.h"

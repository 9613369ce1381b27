// The run-time error, as the shell and the forms name it: the one error type
// of the platform, which every layer raises.
#pragma once

#include "shell/values/RuntimeError.h"

namespace zel {

using ErrorKind = platform::ErrorKind;
using RuntimeError = platform::RuntimeError;
using platform::errorDescription;
using platform::raise;

}  // namespace zel

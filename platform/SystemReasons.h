// The reasons the system gives for a failed file operation, in English as the
// program's own messages are, whatever language the C library speaks (it
// follows LC_MESSAGES, so strerror would put German into an English message).
// No Qt type shows here.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The English text of a system error number (errno): "No such file or
// directory" for ENOENT. A number without a text gives "System error N".
std::string systemReason(int error);

// The error number whose text in the C library's present language (as
// strerror gives it, in the locale's encoding) is `text`, blanks around it
// aside; 0 when no error reads so. Qt's file errors are such texts.
int systemErrorOf(std::string_view text);

}  // namespace platform

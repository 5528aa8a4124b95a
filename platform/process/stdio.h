// The standard streams as a short-lived console program needs them: every
// text in one piece, its bytes as given, and on Windows the characters
// themselves where a stream is a console, whatever its code page:
//
//   Write(stdout, "| Z\xC3\xBCRICH |\n")   a pipe or file gets these bytes;
//                                          a console shows "| ZÜRICH |"
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace platform::process {

// Call first thing in main. On Windows, standard output and standard error
// then write their bytes as given (no line feed becomes a carriage return
// and line feed), and each is found to be a console or not, once.
void SetUpStdio();

// Writes text to stream with a single write; false when stream did not take
// all of it. Where SetUpStdio found a console behind standard output or
// standard error, that stream gets the text as UTF-16, each byte sequence
// that is not valid UTF-8 showing as U+FFFD, converted and written in
// pieces; a piece that fails to convert, or a write that takes nothing,
// fails the whole. Any other stream gets the bytes.
bool Write(std::FILE* stream, std::string_view text);

// Why the last write to a standard stream failed, in the system's words, or
// a generic reason (EIO's) when the failing call gave none; or nullopt when
// the reader has gone (a closed pipe), which leaves no one to tell. Ask
// right after the failed write.
std::optional<std::string> WriteFailure();

}  // namespace platform::process

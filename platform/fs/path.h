// Lexical operations on "/"-separated paths. Nothing here touches the file
// system, and a backslash is an ordinary character, so Windows-style text
// passes through unchanged; only Base, on Windows, ends the final element at
// a backslash too, as the system does:
//
//   Clean("a//b/./c/..")                          -> "a/b"
//   Clean("/../a")                                -> "/a"
//   Join({"C:\\Users\\u", ".config", "hox.json"}) -> "C:\\Users\\u/.config/hox.json"
//   Dir("/usr/share/zoneinfo/UTC")                -> "/usr/share/zoneinfo"
//   Base("/usr/share/zoneinfo/UTC")               -> "UTC"
//   Base("C:\\zoneinfo\\UTC")                     -> "UTC" on Windows, all of it elsewhere
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform::fs {

// The shortest equivalent path: a run of "/" becomes one, "." elements go,
// ".." removes the element before it. A ".." with nothing before it stays in
// a relative path and goes right after a leading "/". Empty gives ".".
std::string Clean(std::string_view path);

// The non-empty elements joined with "/", then cleaned; "" when all are empty.
std::string Join(std::initializer_list<std::string_view> elems);

// Everything before the final element, cleaned: "." when there is nothing
// before it, "/" for an entry directly under the root.
std::string Dir(std::string_view path);

// The final element, trailing "/" ignored: "/" for the root, "." for "".
// On Windows "\\" separates as well, so that a resolved Windows path gives
// its file name. The result points into path or at a literal.
std::string_view Base(std::string_view path);

// Whether an element of path, with "/" and "\\" both separating, is a name
// that Windows opens as a device wherever it stands: CON, PRN, AUX, NUL,
// CONIN$, CONOUT$, COM1 to COM9 and LPT1 to LPT9 (also with a superscript
// 1, 2 or 3), in any case, with or without an extension or trailing blanks:
//
//   NamesWindowsDevice("nul") -> true     NamesWindowsDevice("a/Con.txt/b") -> true
//   NamesWindowsDevice("COM10") -> false  NamesWindowsDevice("Europe/Berlin") -> false
bool NamesWindowsDevice(std::string_view path);

}  // namespace platform::fs

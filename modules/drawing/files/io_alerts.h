// The alerts for failed file operations. The code, shown in hexadecimal, says where it failed.
#pragma once

namespace drawing {

enum class IOProblem { Access, Format, Memory, ReadOnly };
// A code of 0 is not shown.
void IOErrorAlert(IOProblem problem, int code);
// A failed write, with the system's text for the error number.
void FileIOErrorAlert(int errorNumber, int code);

}  // namespace drawing

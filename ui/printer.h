// The printer: characters go to the system's print spooler (lp, else lpr), sent as one
// job when the printer is closed.
#pragma once

#include <string>

namespace ui {

// Opens a print job. Returns false (with nothing open) when no spooler command exists
// or it cannot be started.
bool OpenPrinter();
// Sends one character; "\n" is sent as CR LF. Does nothing when no job is open.
void PrinterPutChar(int ch);
// Ends the job. Returns false when the spooler reported a failure or did not take every
// character (a spooler that stops reading does not end the program).
bool ClosePrinter();
// The command a job is piped to; empty means: find lp, else lpr, on the PATH.
// Tests set their own (for example "cat > file").
void SetPrinterCommand(const std::string& command);

}  // namespace ui

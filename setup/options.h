// The option list and the data-file list editor of the setup program.
#pragma once

namespace Setup {

extern const char* const CaptureText[3];

void GetOptions();
void FileNameText();
void GetFileName();

}  // namespace Setup

// The question screens of the setup program, one per setting, and the first-run sequence.
#pragma once

namespace Setup {

void FirstTimeText();
void GetFirstTime();
void GetAsci();
void GetBugle();
void GetCmd();
void GetCross();
void GetSave();
void GetCapture();
void GetScrollLength();
void GetCommLength();
void GetPort();
void GetIrq();
void GetEnterBaud();

}  // namespace Setup

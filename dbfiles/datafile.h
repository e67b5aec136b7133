// The per-BBS data file.
#pragma once

void GetBbsData(int FileNumIn, const char* ArgList);
int LoadData();
int SaveData();
int SaveData1();
void ZeroData();

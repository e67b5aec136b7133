// A configuration file for runs of the helper in a scratch folder: the example's settings with
// the data-file list and the capture setting given by the test.
#pragma once
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "dbfiles/cfgformat.h"

inline std::string TestConfiguration(const std::vector<std::string>& data_files,
                                     int capture_on = 0) {
  CfgImage c{};
  c.AnsiOn = 1;
  c.AutoSaveOn = 1;
  c.Port = 1;
  c.CFGTime = 1700000000;
  c.CaptureOn = static_cast<int16_t>(capture_on);
  c.ScrollLength = 20000;
  c.CommLength = 32000;
  c.SaveCfgOtherOn = 3;
  c.SlashChar = '/';
  for (auto& name : c.FileNames) memset(name, ' ', CfgNameWidth);
  for (size_t k = 0; k < data_files.size() && k < MaxDataFiles; k++)
    memcpy(c.FileNames[k], data_files[k].data(), std::min<size_t>(data_files[k].size(), 12));
  for (auto& line : c.Notes) memset(line, ' ', 80);
  return CfgSerialise(c);
}

inline void WriteTestConfiguration(const std::string& path,
                                   const std::vector<std::string>& data_files, int capture_on = 0) {
  std::ofstream(path, std::ios::binary) << TestConfiguration(data_files, capture_on);
}

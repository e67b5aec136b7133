// A script's log: scripts/NAME.log, appended to line by line.
#pragma once
#include <cstddef>
#include <string>

constexpr size_t kMaxLog = 16u << 20;

// Appends text and a line end to NAME's log. False with the reason in *error when NAME is not
// a valid name, the file cannot be written or it would grow past kMaxLog.
bool ScriptLogAppend(const std::string& name, const char* text, size_t len, std::string* error);

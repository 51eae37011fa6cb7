#pragma once

#include <string>
#include <vector>

// Whether the command line asks for streaming mode: the whole line, trimmed and
// lower-cased, is exactly "-streaming".
bool IsStreamingCommandLine(const std::vector<std::string>& arguments);

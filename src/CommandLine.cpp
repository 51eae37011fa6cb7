/*
 * Joins the arguments with spaces, trims and lower-cases the result, and compares it whole, so
 * "-Streaming" matches but "-streaming" with a second argument does not.
 */
#include "src/CommandLine.h"

#include <algorithm>
#include <cctype>

bool IsStreamingCommandLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (const auto& argument : arguments) {
    if (!line.empty()) line += ' ';
    line += argument;
  }
  // The cast matters because isspace is undefined for negative char values.
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  const auto first = std::find_if_not(line.begin(), line.end(), isSpace);
  const auto last = std::find_if_not(line.rbegin(), line.rend(), isSpace).base();
  // In a blank line first lies at the end and last at the beginning.
  std::string trimmed = first < last ? std::string(first, last) : std::string();
  std::transform(trimmed.begin(), trimmed.end(), trimmed.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return trimmed == "-streaming";
}

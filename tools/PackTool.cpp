// orn-pack: builds a resource pack from files and folders.
//
//   orn-pack [options] OUTPUT SOURCE...
//
// Every file is stored under the key of its resource name: its path relative to the
// root folder (the game's folder, which holds "assets/"). Entries are encrypted with the
// program's built-in pack password unless another one is read from a file or none is
// asked for. The password is never printed.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Packs/PackBuilder.h"
#include "Packs/PackNames.h"
#include "Packs/PackPassword.h"
#include "System/TextEncoding.h"

namespace fs = std::filesystem;

namespace {

// Goes to stdout for --help and to stderr after a mistake in the arguments.
const char kUsage[] =
    "usage: orn-pack [options] OUTPUT [SOURCE...]\n"
    "Builds the resource pack OUTPUT from the SOURCE files and folders (folders are taken\n"
    "whole). Each file is named by its path relative to the root folder.\n"
    "\n"
    "  --root DIR            names are relative to DIR (default: the current folder)\n"
    "  --list FILE           also take the sources listed in FILE, one a line\n"
    "  --password-file FILE  the pack password is the first line of FILE\n"
    "  --no-password         store the entries unencrypted\n"
    "  --store               store the entries uncompressed\n"
    "  --verbose             print each resource name with its entry name\n"
    "  --help                print this text\n"
    "\n"
    "Without --password-file or --no-password the program's built-in password is used.\n";

// An empty password means unencrypted entries. passwordGiven tells that choice from no choice at
// all, which brings in the built-in password.
struct SOptions {
  fs::path output;
  fs::path root = ".";
  std::vector<fs::path> sources;
  std::string password;
  bool passwordGiven = false;
  bool compress = true;
  bool verbose = false;
};

// Removes every trailing CR and LF, so files with Windows line ends work. Spaces and tabs stay, as
// they may belong to a path or password.
std::string StripLineEnd(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return line;
}

// Appends to the sources already there, skipping blank lines. Reaching the end of the file also
// stops getline, so only bad() counts as a read error.
bool ReadList(const fs::path& file, std::vector<fs::path>* sources) {
  std::ifstream in(file);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    line = StripLineEnd(line);
    if (!line.empty()) sources->emplace_back(line);
  }
  return !in.bad();
}

// An empty file still returns true with an empty password; the caller has to reject it.
bool ReadPassword(const fs::path& file, std::string* password) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::string line;
  std::getline(in, line);
  *password = StripLineEnd(line);
  return !in.bad();
}

// 0 to go on, otherwise the exit code.
int ParseArguments(int argc, char** argv, SOptions* options) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    // Takes the next word as the option's value and moves the loop index past it: with --root at
    // index 1 it returns argv[2] and the loop goes on at 3. The word is taken even if it starts
    // with a dash. At the end of the line it prints the complaint and returns null.
    const auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        std::cerr << "orn-pack: " << argument << " needs " << what << "\n";
        return nullptr;
      }
      return argv[++i];
    };
    if (argument == "--help" || argument == "-h") {
      std::cout << kUsage;
      // Negative because 0 would tell main to go on; main turns it into exit code 0.
      return -1;
    } else if (argument == "--root") {
      const char* dir = value("a folder");
      if (!dir) return 2;
      options->root = dir;
    } else if (argument == "--list") {
      const char* file = value("a file");
      if (!file) return 2;
      if (!ReadList(file, &options->sources)) {
        std::cerr << "orn-pack: cannot read the list " << file << "\n";
        return 1;
      }
    } else if (argument == "--password-file") {
      const char* file = value("a file");
      if (!file) return 2;
      if (options->passwordGiven) {
        std::cerr << "orn-pack: give one password only\n";
        return 2;
      }
      if (!ReadPassword(file, &options->password)) {
        std::cerr << "orn-pack: cannot read the password file " << file << "\n";
        return 1;
      }
      // Passing an empty password on would write the pack unencrypted although a password was
      // asked for.
      if (options->password.empty()) {
        std::cerr << "orn-pack: the password file " << file << " holds no password\n";
        return 1;
      }
      options->passwordGiven = true;
    } else if (argument == "--no-password") {
      if (options->passwordGiven) {
        std::cerr << "orn-pack: give one password only\n";
        return 2;
      }
      options->password.clear();
      // Keeps the default password from being filled in below, and makes a later --password-file
      // an error.
      options->passwordGiven = true;
    } else if (argument == "--store") {
      options->compress = false;
    } else if (argument == "--verbose") {
      options->verbose = true;
    } else if (argument.size() > 1 && argument[0] == '-' && argument != "--") {
      std::cerr << "orn-pack: unknown option " << argument << "\n" << kUsage;
      return 2;
    } else {
      // Everything after "--" is positional, so names that start with a dash can be given. A
      // single "-" is positional as well.
      if (argument == "--") {
        for (++i; i < argc; ++i) positional.emplace_back(argv[i]);
        break;
      }
      positional.push_back(argument);
    }
  }
  if (positional.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  options->output = positional.front();
  // The first positional word is the output; the others join the sources read by --list, which
  // come first.
  options->sources.insert(options->sources.end(), positional.begin() + 1, positional.end());
  if (options->sources.empty()) {
    std::cerr << "orn-pack: nothing to pack\n";
    return 2;
  }
  // Filled in only after all options are read, since a password option may stand anywhere among
  // them.
  if (!options->passwordGiven) options->password = ORN::Pack::DefaultPassword();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  SOptions options;
  const int parsed = ParseArguments(argc, argv, &options);
  if (parsed != 0) return parsed < 0 ? 0 : parsed;

  std::vector<ORN::Pack::SPackFile> files;
  std::string error;
  // The pack is built only if collecting succeeded; whichever step fails leaves its message in
  // error.
  if (!ORN::Pack::CollectPackFiles(options.root, options.sources, options.output, &files, &error) ||
      !ORN::Pack::BuildPack(options.output, files, options.password, options.compress, &error)) {
    std::cerr << "orn-pack: " << error << "\n";
    return 1;
  }
  if (options.verbose) {
    for (const auto& file : files) {
      // Resource names are held in Windows-1252 and converted only for printing; the key is made
      // from the unconverted name.
      std::cout << ORN::System::Cp1252ToUtf8(file.name) << " -> " << ORN::Pack::KeyOf(file.name) << "\n";
    }
  }
  std::cout << "orn-pack: " << files.size() << " files in " << options.output.string()
            << (options.password.empty() ? " (unencrypted)" : " (encrypted)") << "\n";
  return 0;
}

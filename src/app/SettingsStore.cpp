#include "app/SettingsStore.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "app/vomel.h"
#include "platform/SettingsFile.h"

FXString settingsFilePath() {
  return FXSystem::getHomeDirectory() + "/.foxrc/" VOMEL_NAME;
}

bool settingsText(FXSettings& reg, std::string& text, FXString& tooLong) {
  text.clear();
  for (FXint s = reg.first(); s < reg.size(); s = reg.next(s)) {
    FXStringDict* group = reg.data(s);
    bool started = false;
    for (FXint e = group->first(); e < group->size(); e = group->next(e)) {
      if (!group->mark(e)) continue;  // read from the system-wide files
      const std::string key = group->key(e);
      const std::string value = group->data(e);
      if (!settingsValueFits(key, value)) {
        tooLong = FXStringFormat("[%s] %s", reg.key(s), key.c_str());
        return false;
      }
      if (!started) {
        text += "[";
        text += reg.key(s);
        text += "]\n";
        started = true;
      }
      text += key + "=" + settingsValueText(value) + "\n";
    }
    if (started) text += "\n";
  }
  return true;
}

bool loadWithoutLongLines(FXSettings& reg, const FXString& path,
                          std::vector<std::string>& dropped) {
  dropped.clear();
  std::ifstream in(path.text(), std::ios::binary);
  if (!in) return false;
  std::string line;
  bool cut = false;
  while (!cut && std::getline(in, line)) cut = line.size() > SETTINGS_LINE_MAX;
  if (!cut) return false;

  in.clear();
  in.seekg(0);
  const char* tmpdir = std::getenv("TMPDIR");
  std::string temp = std::string(tmpdir && *tmpdir ? tmpdir : "/tmp") + "/vomel-settings-XXXXXX";
  int fd = ::mkstemp(&temp[0]);
  if (fd < 0) return true;  // nothing is read rather than cut values
  std::string section;
  std::string kept;
  for (long number = 1; std::getline(in, line); number++) {
    std::string::size_type start = line.find_first_not_of(" \t");
    if (line.size() > SETTINGS_LINE_MAX) {
      std::string key = start == std::string::npos ? "" : line.substr(start);
      key = key.substr(0, key.find('='));
      dropped.push_back(FXStringFormat("%s:%ld: [%s] %s", path.text(), number, section.c_str(),
                                       key.substr(0, 80).c_str())
                            .text());
      continue;
    }
    if (start != std::string::npos && line[start] == '[')
      section = line.substr(start + 1, line.find(']', start) - start - 1);
    kept += line;
    kept += "\n";
    if (kept.size() > 65536) {
      if (::write(fd, kept.data(), kept.size()) != (ssize_t)kept.size()) break;
      kept.clear();
    }
  }
  bool ok = ::write(fd, kept.data(), kept.size()) == (ssize_t)kept.size();
  ::close(fd);
  if (ok) reg.parseFile(temp.c_str(), true);
  ::unlink(temp.c_str());
  return true;
}

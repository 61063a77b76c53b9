#include "platform/CodePage.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>

namespace {

// Upper case, without '-', '_' and blanks: "iso-8859-2" gives "ISO88592".
std::string normalized(const std::string& s) {
  std::string out;
  for (char c : s) {
    // Other punctuation stays: "ANSI_X3.4-1968" becomes "ANSIX3.41968", the spelling the codesets
    // table uses.
    if (c == '-' || c == '_' || c == ' ') continue;
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    out += c;
  }
  return out;
}

// The digits after prefix when the whole rest is a number, else -1.
int numberAfter(const std::string& s, const char* prefix) {
  size_t n = std::strlen(prefix);
  // At least one digit and at most six are accepted, which keeps the value far from int overflow.
  if (s.size() <= n || s.compare(0, n, prefix) != 0 || s.size() - n > 6) return -1;
  int value = 0;
  for (size_t i = n; i < s.size(); i++) {
    if (s[i] < '0' || s[i] > '9') return -1;
    value = value * 10 + (s[i] - '0');
  }
  return value;
}

struct NameCode {
  const char* name;
  int code;
};

// ISO and other codesets with the ANSI code page of the same script.
const NameCode codesets[] = {
    {"ISO88591", 1252}, {"ISO885915", 1252}, {"ISO88592", 1250}, {"ISO885916", 1250},
    {"ISO88595", 1251}, {"ISO88597", 1253},  {"ISO88599", 1254}, {"ISO88598", 1255},
    {"ISO88596", 1256}, {"ISO885913", 1257}, {"ISO88594", 1257}, {"ISO885911", 874},
    {"TIS620", 874},    {"KOI8R", 20866},    {"KOI8U", 21866},   {"ANSIX3.41968", 20127},
    {"ASCII", 20127},   {"USASCII", 20127},  {"EUCJP", 932},     {"SHIFTJIS", 932},
    {"SJIS", 932},      {"GB2312", 936},     {"GBK", 936},       {"GB18030", 936},
    {"BIG5", 950},      {"BIG5HKSCS", 950},  {"EUCKR", 949},     {"EUCTW", 950},
    {"VISCII", 1258},   {"TCVN57121", 1258}, {"ARMSCII8", 1252}, {"GEORGIANPS", 1252},
};

// ANSI code page of a language's Windows installations (for UTF-8 locales).
const NameCode languages[] = {
    {"cs", 1250}, {"pl", 1250}, {"hu", 1250}, {"sk", 1250}, {"sl", 1250}, {"hr", 1250},
    {"ro", 1250}, {"sq", 1250}, {"bs", 1250}, {"ru", 1251}, {"uk", 1251}, {"be", 1251},
    {"bg", 1251}, {"mk", 1251}, {"sr", 1251}, {"kk", 1251}, {"ky", 1251}, {"tt", 1251},
    {"mn", 1251}, {"el", 1253}, {"tr", 1254}, {"az", 1254}, {"he", 1255}, {"iw", 1255},
    {"yi", 1255}, {"ar", 1256}, {"fa", 1256}, {"ur", 1256}, {"et", 1257}, {"lv", 1257},
    {"lt", 1257}, {"vi", 1258}, {"th", 874},  {"ja", 932},  {"zh", 936},  {"ko", 949},
};

}  // namespace

int codePageFromCodeset(const std::string& codeset, const std::string& language) {
  std::string cs = normalized(codeset);
  // UTF-8 says nothing about the script, so the language decides: "ru" gives 1251, while the
  // unlisted "en" gives 1252.
  if (cs == "UTF8") {
    for (const NameCode& l : languages)
      if (language == l.name) return l.code;
    return 1252;
  }
  // A number in the name is used directly, without a table: "windows-1251" gives 1251 and "IBM866"
  // gives 866. Zero is not accepted, so "CP0" ends at 1252.
  int n = numberAfter(cs, "CP");
  if (n < 0) n = numberAfter(cs, "WINDOWS");
  if (n < 0) n = numberAfter(cs, "IBM");
  if (n > 0) return n;
  for (const NameCode& c : codesets)
    if (cs == c.name) return c.code;
  return 1252;
}

std::string codecNameFromCodePage(int codePage) {
  bool numbered = false;
  switch (codePage) {
    case 437:
    case 850:
    case 852:
    case 855:
    case 856:
    case 857:
    case 860:
    case 861:
    case 862:
    case 863:
    case 864:
    case 865:
    case 866:
    case 869:
    case 874:
      numbered = true;
      break;
    case 20866:
      return "KOI8R";
    default:
      numbered = codePage >= 1250 && codePage <= 1258;
      break;
  }
  if (!numbered) return "CP1252";
  char buf[16];
  std::snprintf(buf, sizeof(buf), "CP%d", codePage);
  return buf;
}

std::string localeLanguage(const std::string& localeName) {
  std::string lang;
  for (char c : localeName) {
    // Keeps only the part before territory, codeset and modifier: "pt_BR.UTF-8" gives "pt".
    // "C.UTF-8" leaves "C", which names no language and becomes empty.
    if (c == '_' || c == '.' || c == '@') break;
    lang += c;
  }
  if (lang == "C" || lang == "POSIX") return "";
  return lang;
}

int systemCodePage() {
  const char* codeset = nl_langinfo(CODESET);
  // A NULL locale only queries. Until the program has called setlocale to adopt the user's
  // settings, the answer is "C".
  const char* name = std::setlocale(LC_CTYPE, NULL);
  return codePageFromCodeset(codeset ? codeset : "", localeLanguage(name ? name : ""));
}

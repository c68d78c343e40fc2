#include "valuation/kxg_worte.h"

#include <cmath>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/utc_string.h"

namespace {

constexpr std::uint16_t kWorte = 4901;

std::string Wort(std::uint16_t item) { return utc_String(kWorte, item).Std(); }

// The word of a digit: final form ("eins") or the form inside a number.
std::string Ziffer(char digit, bool final) {
  if (digit == '1') return Wort(final ? 8 : 7);
  if (digit >= '2' && digit <= '9') return Wort(static_cast<std::uint16_t>(12 + digit - '2'));
  return std::string();
}

void OhneNullen(std::string& group) {
  const std::size_t first = group.find_first_not_of('0');
  group.erase(0, first == std::string::npos ? group.size() : first);
}

}  // namespace

void Kxg_BetragInWorten(std::string& out, double amount, const char* afterThousand, int caseMode) {
  out.clear();
  if (std::strcmp(cv2_szKdbCountry, "D  ") != 0) return;
  const double whole = std::floor(std::fabs(amount));
  // Words exist up to the billions: larger amounts are not written out.
  if (whole >= 1e12) return;
  const std::string digits = std::to_string(static_cast<long long>(whole));
  if (whole == 0) {
    out = Wort(6);
  } else {
    std::size_t pos = 0;
    std::size_t len = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    while (pos < digits.size()) {
      std::string group = digits.substr(pos, len);
      pos += len;
      len = 3;
      const std::size_t rest = digits.size() - pos;
      const bool leer = group.find_first_not_of('0') == std::string::npos;
      OhneNullen(group);
      if (group.size() == 3) {
        out += Ziffer(group[0], false) + Wort(38);
        group.erase(0, 1);
        OhneNullen(group);
      }
      const bool final = rest == 0 || rest > 5;
      if (group.size() == 1) {
        out += Ziffer(group[0], final);
      } else if (group.size() == 2) {
        if (group[0] == '1') {
          out += Wort(static_cast<std::uint16_t>(20 + group[1] - '0'));
        } else {
          const std::string einer = Ziffer(group[1], false);
          out += einer;
          if (!einer.empty()) out += Wort(5);
          out += Wort(static_cast<std::uint16_t>(30 + group[0] - '2'));
        }
      }
      if (!leer) {
        if (rest == 3) out += Wort(39) + (afterThousand ? afterThousand : "");
        else if (rest == 6) out += Wort(40);
        else if (rest == 9) out += Wort(41);
      }
    }
  }
  String text(out);
  if (caseMode == 1) {
    text.Upper();
  } else if (caseMode == 2 || caseMode == 3) {
    text.Lower();
  }
  out = text.Std();
  if (caseMode == 3 && !out.empty()) {
    String first(out.substr(0, 1));
    out = first.Upper().Std() + out.substr(1);
  }
}

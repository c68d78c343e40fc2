#include "vehicle/kx_nvxvorgabe.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

bool c_KX_Nvx_Vorgabe::s_euro = true;
bool c_KX_Nvx_Vorgabe::s_newECode = false;

namespace {

void Heute(t_NvxDate* d) {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  *d = t_NvxDate{};
  d->range = 0x461;
  d->field[3] = static_cast<std::int16_t>(t.tm_mday);
  d->field[4] = static_cast<std::int16_t>(t.tm_mon + 1);
  d->field[5] = static_cast<std::int16_t>(t.tm_year + 1900);
}

std::vector<std::string> Felder(const std::string& text) {
  std::vector<std::string> fields;
  std::string::size_type from = 0;
  for (;;) {
    const auto at = text.find(';', from);
    fields.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return fields;
}

long Zahl(const std::vector<std::string>& f, std::size_t i) {
  return i < f.size() ? std::strtol(f[i].c_str(), nullptr, 10) : 0;
}

}  // namespace

c_KX_Nvx_Vorgabe::c_KX_Nvx_Vorgabe() { SetzeOptionen(nullptr); }

void c_KX_Nvx_Vorgabe::SetzeOptionen(const c_KX_Nvx_Vorgabe* vorlage) {
  optionen_.size = sizeof(t_NvxVorgabe);
  optionen_.recordVersion = NVX_RECORD_VERSION;
  if (vorlage) {
    const t_NvxVorgabe& v = vorlage->optionen_;
    optionen_.date = v.date;
    optionen_.resultUnit = v.resultUnit;
    optionen_.priceBasis = v.priceBasis;
    optionen_.vatMode = v.vatMode;
    optionen_.curve = v.curve;
    optionen_.saMode = v.saMode;
    optionen_.mileageUnit = v.mileageUnit;
  } else {
    Heute(&optionen_.date);
    optionen_.resultUnit = s_euro ? 2 : 1;
    optionen_.priceBasis = 1;
    optionen_.vatMode = 1;
    optionen_.curve = 'A';
    optionen_.saMode = 2;
    optionen_.mileageUnit = 1;
  }
  optionen_.newECode = s_newECode ? 1 : 0;
}

void c_KX_Nvx_Vorgabe::Normalisiere() {
  t_NvxVorgabe& o = optionen_;
  if (o.resultUnit < 1 || o.resultUnit > 4) o.resultUnit = 1;
  if (o.priceBasis < 1 || o.priceBasis > 2) o.priceBasis = 1;
  if (o.vatMode < 1 || o.vatMode > 2) o.vatMode = 1;
  if (o.curve < 'A' || o.curve > 'C') o.curve = 'A';
  if (o.saMode < 1 || o.saMode > 3) o.saMode = 2;
  if (o.mileageUnit < 1 || o.mileageUnit > 2) o.mileageUnit = 2;
  std::erase_if(laufzeiten_, [](std::int16_t v) { return v <= 0; });
  std::erase_if(laufleistungen_, [](std::int32_t v) { return v <= 0; });
}

void c_KX_Nvx_Vorgabe::UebernehmeErgebnis(const std::vector<t_NvxErgebnis>& rows) {
  laufzeiten_.clear();
  laufleistungen_.clear();
  for (const t_NvxErgebnis& r : rows) {
    if (std::find(laufzeiten_.begin(), laufzeiten_.end(), r.months) == laufzeiten_.end())
      laufzeiten_.push_back(r.months);
    if (std::find(laufleistungen_.begin(), laufleistungen_.end(), r.mileage) == laufleistungen_.end())
      laufleistungen_.push_back(r.mileage);
  }
}

std::string c_KX_Nvx_Vorgabe::ToString() const {
  const t_NvxVorgabe& o = optionen_;
  char head[160];
  std::snprintf(head, sizeof head, "4;%02d.%02d.%04d;%d;%d;%d;%c;%d;%d;%zu;%zu", o.date.field[3], o.date.field[4],
                o.date.field[5], o.resultUnit, o.priceBasis, o.vatMode, o.curve ? o.curve : ' ', o.saMode,
                o.mileageUnit, laufzeiten_.size(), laufleistungen_.size());
  std::string text = head;
  for (std::int16_t v : laufzeiten_) text += ";" + std::to_string(v);
  for (std::int32_t v : laufleistungen_) text += ";" + std::to_string(v);
  return text;
}

void c_KX_Nvx_Vorgabe::FrString(const std::string& text) {
  SetzeOptionen(nullptr);
  laufzeiten_.clear();
  laufleistungen_.clear();
  const std::vector<std::string> f = Felder(text);
  if (f.empty() || f[0] != "4") return;
  int day = 0, month = 0, year = 0;
  if (f.size() > 1 && std::sscanf(f[1].c_str(), "%d.%d.%d", &day, &month, &year) == 3 && day >= 1 && day <= 31 &&
      month >= 1 && month <= 12 && year >= 1 && year <= 9999) {
    optionen_.date.field[3] = static_cast<std::int16_t>(day);
    optionen_.date.field[4] = static_cast<std::int16_t>(month);
    optionen_.date.field[5] = static_cast<std::int16_t>(year);
  }
  optionen_.resultUnit = static_cast<std::int16_t>(Zahl(f, 2));
  optionen_.priceBasis = static_cast<std::int16_t>(Zahl(f, 3));
  optionen_.vatMode = static_cast<std::int16_t>(Zahl(f, 4));
  optionen_.curve = f.size() > 5 && !f[5].empty() ? f[5][0] : ' ';
  optionen_.saMode = static_cast<std::int16_t>(Zahl(f, 6));
  optionen_.mileageUnit = static_cast<std::int16_t>(Zahl(f, 7));
  // Counts beyond what the text holds (or beyond the library's ten) are
  // taken only as far as fields exist.
  const long n = std::clamp(Zahl(f, 8), 0L, 100L);
  const long m = std::clamp(Zahl(f, 9), 0L, 100L);
  for (long i = 0; i < n && 10 + i < static_cast<long>(f.size()); ++i)
    laufzeiten_.push_back(static_cast<std::int16_t>(Zahl(f, 10 + i)));
  for (long i = 0; i < m && 10 + n + i < static_cast<long>(f.size()); ++i)
    laufleistungen_.push_back(static_cast<std::int32_t>(Zahl(f, 10 + n + i)));
}

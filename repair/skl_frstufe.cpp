#include "repair/skl_frstufe.h"

#include <cctype>
#include <cstdio>

RC skl_F_RSTabelle(const std::string& text, std::vector<t_SklRsEintrag>* table) {
  if (!table) return RC_PARAM;
  table->clear();
  if (text.size() % 9 != 0) return RC_FAIL;
  std::vector<t_SklRsEintrag> parsed;
  for (std::size_t at = 0; at < text.size(); at += 9) {
    t_SklRsEintrag e;
    for (std::size_t k = 0; k < 5; ++k) {
      const char d = text[at + k];
      if (!std::isdigit(static_cast<unsigned char>(d))) return RC_FAIL;
      e.dvn = e.dvn * 10 + (d - '0');
    }
    e.rc = text[at + 5];
    for (int s = 0; s < 3; ++s) e.allowed[s] = text[at + 6 + static_cast<std::size_t>(s)];
    parsed.push_back(e);
  }
  *table = std::move(parsed);
  return RC_OK;
}

bool skl_IstInSonderListe(std::int32_t dvn, const t_SklSonderListe& list) {
  if (dvn == list.dvnVon) return true;
  if (dvn < list.dvnVon || dvn > 99999) return false;
  char five[16];
  std::snprintf(five, sizeof five, "%05ld", static_cast<long>(dvn));
  for (std::size_t at = 0; at + 5 <= list.dvnLi.size(); at += 5)
    if (list.dvnLi.compare(at, 5, five) == 0) return true;
  return false;
}

void skl_F_RSErmitteln(const std::vector<t_SklRsEintrag>& table, std::int32_t dvn, char rc, const t_SklRsFakten& f,
                       std::int16_t* stage, std::int16_t* unique, std::int16_t* highest) {
  *stage = 0;
  *unique = 0;
  const t_SklRsEintrag* entry = nullptr;
  for (const t_SklRsEintrag& e : table) {
    if (e.dvn > dvn) break;
    if (e.dvn == dvn && e.rc == rc) {
      entry = &e;
      break;
    }
  }
  if (!entry) return;
  const auto allowed = [&](int s) { return entry->allowed[s - 1] == '1'; };
  int count = 0, top = 0, only = 0;
  for (int s = 1; s <= 3; ++s)
    if (allowed(s)) ++count, top = s, only = s;
  if (f.combination && highest) *highest = static_cast<std::int16_t>(top);
  if (rc == 'I' && allowed(2)) *stage = 2;
  if (rc != 'I' && count == 1) {
    *unique = 1;
    *stage = static_cast<std::int16_t>(only);
    return;
  }
  // A glass part: stage 1, or stage 2 when it needs an adhesive kit.
  if (rc != 'I' && f.glassPart) {
    if (allowed(1)) *stage = 1;
    if (allowed(2) && f.adhesiveKit) *stage = 2;
    return;
  }
  bool weldIn = false;
  if (f.paintSegment) {
    if (rc == 'I') {
      if (f.bench && allowed(3)) *stage = 3;
    } else if (f.bauart == '5' || f.bauart == '7') {
      if (allowed(1)) *stage = 1;
    } else if ((f.bauart == '3' || f.bauart == '1') && allowed(2)) {
      *stage = 2;
      weldIn = true;
      if (f.bench && allowed(3)) *stage = 3;
    }
  }
  if (rc == 'I' || *stage == 3 || *stage == 1) return;
  if (*stage == 0) {
    if (!f.paintSegment && f.combination) return;
    *stage = allowed(1) ? 1 : allowed(2) ? 2 : 0;
    return;
  }
  // A weld-in part whose not-included work is on the straightening bench.
  if (weldIn && allowed(3) && f.benchNeighbour) *stage = 3;
}

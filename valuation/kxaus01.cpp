// The equipment engine's list build and its rule runs (the reads of the
// reference data are in kxaus03.cpp).
#include "valuation/kxaus01.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>

#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "casestore/gz_casetree.h"
#include "tables/kvrrkaav.h"
#include "platform/tools/resstr.h"

namespace {

// Footnote uses by precedence: 'M' before 'W' before 'S' before any other.
int FnRang(char use) {
  switch (use) {
    case 'M': return 0;
    case 'W': return 1;
    case 'S': return 2;
    default: return 3;
  }
}

bool VorInListe(const t_AvElement* a, const t_AvElement* b) {
  if (a->Av != b->Av) return a->Av < b->Av;
  if (a->BzVon != b->BzVon) return a->BzVon > b->BzVon;
  if (a->LnrBz != b->LnrBz) return a->LnrBz < b->LnrBz;
  if (a->KzAvArt != b->KzAvArt) return static_cast<unsigned char>(a->KzAvArt) > static_cast<unsigned char>(b->KzAvArt);
  if (a->KzLogik != b->KzLogik) return a->KzLogik < b->KzLogik;
  if (a->LfdNr != b->LfdNr) return a->LfdNr < b->LfdNr;
  return a->BedAv < b->BedAv;
}

bool ListenOrdnung(const std::unique_ptr<t_AvElement>& a, const std::unique_ptr<t_AvElement>& b) {
  return VorInListe(a.get(), b.get());
}

std::string Klein(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool AnzeigeOrdnung(const t_AvElement* a, const t_AvElement* b) {
  if (a->SortLb != b->SortLb) return a->SortLb < b->SortLb;
  if (a->SortLb != 7) {
    const std::string x = Klein(a->AvBenn), y = Klein(b->AvBenn);
    if (x != y) return x < y;
  }
  if (a->Av != b->Av) return a->Av < b->Av;
  if (a->BzVon != b->BzVon) return a->BzVon > b->BzVon;
  if (a->LnrBz != b->LnrBz) return a->LnrBz < b->LnrBz;
  if (a->KzLogik != b->KzLogik) return a->KzLogik < b->KzLogik;
  if (a->LfdNr != b->LfdNr) return a->LfdNr < b->LfdNr;
  if (a->BedAv != b->BedAv) return a->BedAv < b->BedAv;
  return a->LnrOhAv < b->LnrOhAv;
}

std::int16_t SortLbAusArt(const t_AvElement& e) {
  switch (e.KzAvArt) {
    case 'S': return 0;
    case 'F': return e.FnVerw == 'M' ? 3 : e.FnVerw == 'W' ? 4 : 0;
    case 'N': return 1;
    case 'P': return 2;
    case 'X': return 5;
    case 'G': return 6;
    case 'Z': return 7;
    default: return 8;
  }
}

bool Gesetzt(char c) { return c != '\0' && c != ' '; }

}  // namespace

void Kx_InitAvStrukt(t_AvElement* element) { *element = t_AvElement{}; }

bool Kx_IsFreigegeben(const t_AvElement& e) {
  // Bit n sits in byte n / 8 at position 7 - n % 8.
  return e.Av == 0 || (e.KzFrei[0] & 0x40) != 0 || (e.KzFrei[0] & 0x08) != 0;
}
bool Kx_IsNullpreis(const t_AvElement& e) { return e.KzAvArt == 'X' && e.KzPrSt == '0'; }
bool Kx_IsSonder(const t_AvElement& e) {
  return e.KzAvArt == 'X' || e.KzAvArt == 'G' || e.FnVerw == 'M' || e.FnVerw == 'W';
}
bool Kx_IsSerFeh(const t_AvElement& e) { return e.SerFeh == 'J' || e.SerFeh == 'L'; }

c_DLG_KXAUS01::c_DLG_KXAUS01(std::int32_t refDb, std::int32_t customerDb) : m_refDb(refDb), m_customerDb(customerDb) {}

// ---------------------------------------------------------------------------
// Lists and searches

void c_DLG_KXAUS01::SortListe() { std::stable_sort(m_AvListe.begin(), m_AvListe.end(), ListenOrdnung); }

void c_DLG_KXAUS01::SortMaske() {
  for (t_AvElement* e : m_AvListeMaske)
    if (e->SortLb != 7) e->SortLb = SortLbAusArt(*e);
  std::stable_sort(m_AvListeMaske.begin(), m_AvListeMaske.end(), AnzeigeOrdnung);
}

int c_DLG_KXAUS01::Kx_GotoFirstAvInAvListe(std::int32_t av) const {
  const auto it = std::lower_bound(m_AvListe.begin(), m_AvListe.end(), av,
                                   [](const std::unique_ptr<t_AvElement>& e, std::int32_t n) { return e->Av < n; });
  if (it == m_AvListe.end() || (*it)->Av != av) return -1;
  return static_cast<int>(it - m_AvListe.begin());
}

bool c_DLG_KXAUS01::Kx_IsAvSoSelektiert(std::int32_t av, bool onMask) const {
  if (onMask)
    return std::any_of(m_AvListeMaske.begin(), m_AvListeMaske.end(),
                       [&](const t_AvElement* e) { return e->Av == av && e->KzSoSel == 'J'; });
  for (int i = Kx_GotoFirstAvInAvListe(av); i >= 0 && i < static_cast<int>(m_AvListe.size()) && m_AvListe[i]->Av == av;
       ++i)
    if (m_AvListe[i]->KzSoSel == 'J') return true;
  return false;
}

void c_DLG_KXAUS01::Kx_SetKzSoSelFuerAv(std::int32_t av, char mark) {
  for (int i = Kx_GotoFirstAvInAvListe(av); i >= 0 && i < static_cast<int>(m_AvListe.size()) && m_AvListe[i]->Av == av;
       ++i)
    m_AvListe[i]->KzSoSel = mark;
}

void c_DLG_KXAUS01::Kx_SetSerFehFuerAv(std::int32_t av, char mark) {
  for (int i = Kx_GotoFirstAvInAvListe(av); i >= 0 && i < static_cast<int>(m_AvListe.size()) && m_AvListe[i]->Av == av;
       ++i)
    m_AvListe[i]->SerFeh = mark;
}

std::string c_DLG_KXAUS01::Kx_BildeTextFuerListBox(const t_AvElement& e, int* list) const {
  *list = 0;
  std::string prefix, suffix;
  if (m_AvNrAnzeigen && e.KzAvArt != 'Z' && e.Av > 0) prefix = std::to_string(e.Av) + " " + e.AvCode + " ";
  switch (e.KzAvArt) {
    case 'C':
    case 'Z':
      *list = 3;
      break;
    case 'F':
      if (e.FnVerw == 'M') {
        prefix = "F- " + res_String(4420, 159) + " " + prefix;
        *list = 2;
      } else if (e.FnVerw == 'W') {
        prefix = "F+ " + prefix;
        *list = 2;
      } else if (e.FnVerw == 'A' || e.FnVerw == 'S') {
        prefix = "F " + prefix;
        *list = 1;
      }
      if ((e.FnVerw == 'M' || e.FnVerw == 'W') && e.FnKzPr == '%' && e.BwPrD_ind == 0) {
        char text[32];
        std::snprintf(text, sizeof text, " %+d %%", e.BwPrD);
        suffix = text;
      }
      break;
    case 'G':
      prefix = "W " + prefix;
      *list = 2;
      break;
    case 'S':
      *list = 1;
      break;
    case 'X':
      *list = 2;
      break;
    default:
      break;
  }
  std::string name = e.AvBenn;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (*list == 1 && e.KzEino[0] == 603 && e.KzEino[1] == 604) name = res_String(21555, 1);
  if (!Kx_IsFreigegeben(e) || Kx_IsNullpreis(e)) *list = 0;
  return prefix + name + suffix;
}

bool c_DLG_KXAUS01::InVariante(const t_AvElement& a, const t_AvElement& b) const {
  return a.Av == b.Av && a.BzVon == b.BzVon && a.LnrBz == b.LnrBz;
}

void c_DLG_KXAUS01::Aussteuern(std::size_t i) {
  t_AvElement* e = m_AvListe[i].get();
  m_AvListeMaske.erase(std::remove(m_AvListeMaske.begin(), m_AvListeMaske.end(), e), m_AvListeMaske.end());
  m_LbZusatz.erase(std::remove(m_LbZusatz.begin(), m_LbZusatz.end(), e), m_LbZusatz.end());
  m_AvListeAusgesteuert.push_back(std::move(m_AvListe[i]));
  m_AvListe.erase(m_AvListe.begin() + static_cast<std::ptrdiff_t>(i));
}

std::int16_t c_DLG_KXAUS01::Kx_InsFreieAvInAvListe(const std::string& name, const std::string& kind,
                                                   const std::string& use) {
  auto e = std::make_unique<t_AvElement>();
  e->SortLb = 7;
  e->LnrOhAv = ++m_counter;
  e->KzAvArt = kind.empty() ? ' ' : kind[0];
  e->AvBenn = name.substr(0, 4000);
  if (e->KzAvArt == 'Z') e->KzAbwert = '2';
  if (!use.empty()) e->FnVerw = use[0];
  t_AvElement* p = e.get();
  m_LbZusatz.push_back(p);
  std::stable_sort(m_LbZusatz.begin(), m_LbZusatz.end(), AnzeigeOrdnung);
  m_AvListeMaske.push_back(p);
  m_AvListe.push_back(std::move(e));
  SortListe();
  return p->LnrOhAv;
}

// ---------------------------------------------------------------------------
// Presence

bool c_DLG_KXAUS01::Wirksam(const t_AvElement& e) const {
  bool present;
  if (Kx_IsSonder(e))
    present = e.KzSoSel == 'J' || Kx_IsAvSoSelektiert(e.Av, false);
  else
    present = !(e.KzAvArt == 'S' && Kx_IsSerFeh(e));
  return e.FnVerw == 'M' ? !present : present;
}

bool c_DLG_KXAUS01::Kx_IsAvInFzAv(const t_AvElement& element, int depth, std::int32_t* via) const {
  if (Wirksam(element)) return true;
  if (depth <= 0) return false;
  for (const auto& r : m_AvListe) {
    if (r->KzLogik != 3 || r->BedAv != element.Av) continue;
    const int first = Kx_GotoFirstAvInAvListe(r->Av);
    if (first < 0 || !InVariante(*m_AvListe[first], *r)) continue;
    std::int32_t inner = 0;
    if (Kx_IsAvInFzAv(*m_AvListe[first], depth - 1, &inner)) {
      if (via != nullptr) *via = r->Av;
      return true;
    }
  }
  return false;
}

std::vector<std::int32_t> c_DLG_KXAUS01::Umfasst(std::int32_t av, int levels) const {
  std::vector<std::int32_t> found;
  std::vector<std::int32_t> level{av};
  for (int n = 0; n < levels && !level.empty(); ++n) {
    std::vector<std::int32_t> next;
    for (const std::int32_t number : level) {
      if (std::find(found.begin(), found.end(), number) != found.end()) continue;
      found.push_back(number);
      for (int i = Kx_GotoFirstAvInAvListe(number); i >= 0 && i < static_cast<int>(m_AvListe.size()) &&
                                                    m_AvListe[i]->Av == number;
           ++i)
        if (m_AvListe[i]->KzLogik == 3) next.push_back(m_AvListe[i]->BedAv);
    }
    level = std::move(next);
  }
  return found;
}

void c_DLG_KXAUS01::Kx_ClearKzEndEntf() {
  for (t_AvElement* e : m_AvListeMaske) {
    e->LogikMarke = -1;
    e->LogikAv = -1;
    e->LogikUeberAv = -1;
    e->LogikArt = 0;
  }
}

// ---------------------------------------------------------------------------
// Exclusion and requirement rows

RC c_DLG_KXAUS01::Kx_NiNuweGegAv(int type, int mode) {
  std::vector<t_AvElement*> hits;
  const auto hitVariant = [&](const t_AvElement& c) {
    const bool inHits =
        std::any_of(hits.begin(), hits.end(), [&](const t_AvElement* h) { return InVariante(*h, c); });
    if (!inHits) return false;
    for (int i = Kx_GotoFirstAvInAvListe(c.Av); i < static_cast<int>(m_AvListe.size()) && m_AvListe[i]->Av == c.Av;
         ++i)
      if (!InVariante(*m_AvListe[i], c)) return false;
    return true;
  };

  std::size_t i = 0;
  while (i < m_AvListe.size()) {
    const t_AvElement& cand = *m_AvListe[i];
    bool candidate = Kx_IsFreigegeben(cand) && !Kx_IsNullpreis(cand);
    if (mode == 1) candidate = candidate && (Kx_IsSonder(cand) ? cand.KzSoSel == 'J' : !Kx_IsSerFeh(cand));
    if (type == 1 && mode == 0) candidate = candidate && (cand.AvGrp == 2 || cand.AvGrp == 3);
    if (!candidate || cand.KzLogik != type) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < m_AvListe.size() && InVariante(*m_AvListe[end], cand) && m_AvListe[end]->KzLogik == type &&
           m_AvListe[end]->LfdNr == cand.LfdNr)
      ++end;

    bool hit = type == 1;
    std::int32_t noted = 0, via = 0;
    for (std::size_t k = i; k < end; ++k) {
      const std::int32_t number = m_AvListe[k]->BedAv;
      const int at = Kx_GotoFirstAvInAvListe(number);
      const t_AvElement* c = at >= 0 ? m_AvListe[at].get() : nullptr;
      const bool unusable =
          c != nullptr && (!Gesetzt(c->KzAvArt) || (mode == 1 && Kx_IsNullpreis(*c)) || !Kx_IsFreigegeben(*c));
      const bool zeroAddition = c != nullptr && Kx_IsNullpreis(*c) && Gesetzt(c->KzZusatz);
      std::int32_t through = 0;
      bool ok;
      if (type == 1 && mode == 0)
        ok = c != nullptr && !unusable && c->AvGrp == 1 && (Wirksam(*c) || zeroAddition);
      else if (type == 1)
        ok = c != nullptr && !unusable && Kx_IsAvInFzAv(*c, 3, &through) && !hitVariant(*c);
      else if (mode == 0)
        ok = c != nullptr && (unusable || (Kx_IsSonder(cand) && (!Kx_IsNullpreis(*c) || zeroAddition)) ||
                              (!Kx_IsSonder(cand) && !Kx_IsSonder(*c)));
      else
        ok = c == nullptr || unusable || (Kx_IsAvInFzAv(*c, 3, &through) && !hitVariant(*c));
      if (type == 1 && noted == 0 && ok) {
        noted = number;
        via = through;
      }
      if (type == 1 && !ok) {
        hit = false;
        break;
      }
      if (type == 2 && !ok) {
        hit = true;
        noted = number;
        via = through;
        break;
      }
    }

    t_AvElement* last = m_AvListe[end - 1].get();
    if (hit) {
      if (std::find(hits.begin(), hits.end(), last) == hits.end()) hits.push_back(last);
      last->LogikAv = noted;
      last->LogikUeberAv = via;
      last->LogikArt = static_cast<std::int8_t>(type);
      if (type == 1) {
        while (end < m_AvListe.size() && InVariante(*m_AvListe[end], cand)) ++end;
      }
      i = end;
    } else if (type == 2) {
      hits.erase(std::remove_if(hits.begin(), hits.end(), [&](const t_AvElement* h) { return InVariante(*h, cand); }),
                 hits.end());
      while (end < m_AvListe.size() && m_AvListe[end]->Av == cand.Av) ++end;
      i = end;
    } else {
      i = end;
    }
  }

  std::set<std::int32_t> done;
  for (t_AvElement* h : hits) {
    if (!done.insert(h->Av).second) continue;
    h->LogikMarke = 1;
    const t_AvElement variant = *h;
    for (std::size_t k = 0; k < m_AvListe.size();) {
      t_AvElement& e = *m_AvListe[k];
      if (!InVariante(e, variant)) {
        ++k;
        continue;
      }
      if (mode == 0) {
        Aussteuern(k);
        continue;
      }
      if (Kx_IsSonder(e))
        e.KzSoSel = 'N';
      else
        e.SerFeh = 'L';
      ++k;
    }
  }
  return RC_OK;
}

// ---------------------------------------------------------------------------
// Inclusion rows

RC c_DLG_KXAUS01::Kx_EntfUmfasstAv(int mode) {
  std::size_t i = 0;
  while (i < m_AvListe.size()) {
    const t_AvElement& start = *m_AvListe[i];
    const bool qualifies = (!Kx_IsSonder(start) || start.KzSoSel == 'J') && start.KzAvArt != 'N' &&
                           Kx_IsFreigegeben(start) && !Kx_IsNullpreis(start);
    if (!qualifies) {
      ++i;
      continue;
    }
    // The variant's elements, by identity: removals below shift the indices.
    t_AvZeiger variant;
    for (std::size_t k = i; k < m_AvListe.size() && InVariante(*m_AvListe[k], start); ++k)
      variant.push_back(m_AvListe[k].get());
    const t_AvElement key = start;
    for (t_AvElement* r : variant) {
      if (r->KzLogik != 3 || (mode == 1 && !Kx_IsSonder(*r) && Kx_IsSerFeh(*r))) continue;
      const std::int32_t rAv = r->Av;
      const std::int16_t rGrp = r->AvGrp;
      for (const std::int32_t number : Umfasst(r->BedAv, mode == 0 ? 1 : 3)) {
        const int at = Kx_GotoFirstAvInAvListe(number);
        if (at < 0) continue;
        const t_AvElement& d = *m_AvListe[at];
        const bool counts = mode == 1 ? Kx_IsSonder(d) && d.KzSoSel == 'J' && Kx_IsFreigegeben(d) &&
                                            !Kx_IsNullpreis(d)
                                      : Wirksam(d);
        if (!counts) continue;
        for (std::size_t k = static_cast<std::size_t>(at); k < m_AvListe.size() && m_AvListe[k]->Av == number;) {
          t_AvElement& e = *m_AvListe[k];
          if (mode == 1) {
            e.LogikMarke = 1;
            e.LogikAv = rAv;
            e.LogikArt = 3;
            e.KzSoSel = 'N';
            ++k;
          } else if (Kx_IsSonder(e) || rGrp != 1) {
            Aussteuern(k);
          } else {
            ++k;
          }
        }
      }
    }
    // Go on behind the variant (found again by its key: it may have moved).
    std::size_t next = 0;
    while (next < m_AvListe.size() && VorInListe(m_AvListe[next].get(), &key)) ++next;
    while (next < m_AvListe.size() && InVariante(*m_AvListe[next], key)) ++next;
    i = std::max(next, i + 1);
  }
  return RC_OK;
}

RC c_DLG_KXAUS01::Kx_MarkiereUmfassteNichtSelSonderAv() {
  std::size_t i = 0;
  while (i < m_AvListe.size()) {
    const t_AvElement& start = *m_AvListe[i];
    if (!Wirksam(start) || start.KzAvArt == 'N' || !Kx_IsFreigegeben(start) || Kx_IsNullpreis(start)) {
      ++i;
      continue;
    }
    std::size_t end = i;
    for (; end < m_AvListe.size() && m_AvListe[end]->Av == start.Av && m_AvListe[end]->LnrBz == start.LnrBz; ++end) {
      if (m_AvListe[end]->KzLogik != 3) continue;
      for (const std::int32_t number : Umfasst(m_AvListe[end]->BedAv, 3)) {
        const int at = Kx_GotoFirstAvInAvListe(number);
        if (at < 0 || !Kx_IsSonder(*m_AvListe[at]) || Kx_IsAvSoSelektiert(number, true)) continue;
        for (std::size_t k = static_cast<std::size_t>(at); k < m_AvListe.size() && m_AvListe[k]->Av == number; ++k)
          m_AvListe[k]->KzInPaket = 1;
      }
    }
    i = end;
  }
  return RC_OK;
}

RC c_DLG_KXAUS01::Kx_EndLogikPruefungen() {
  for (const auto& e : m_AvListe)
    if (e->SerFeh == 'L') {
      e->KzLogikTmp = 1;
      e->SerFeh = ' ';
    }
  (void)Kx_NiNuweGegAv(2, 1);
  for (int round = 0; round < 5; ++round) {
    (void)Kx_NiNuweGegAv(1, 1);
    (void)Kx_NiNuweGegAv(2, 1);
  }
  (void)Kx_EntfUmfasstAv(1);
  (void)Kx_MarkiereUmfassteNichtSelSonderAv();
  for (const auto& e : m_AvListe)
    if (e->KzLogikTmp != 0) {
      e->LogikMarke = 0;
      e->KzLogikTmp = 0;
    }
  return RC_OK;
}

RC c_DLG_KXAUS01::Kx_NiweSoMoeGegSoVor(const t_AvElement* element) {
  if (element == nullptr) {
    ut_ParameterError(__FILE__, __func__, __LINE__);
    return RC_PARAM;
  }
  const auto chosen = [&](std::int32_t av) { return Kx_GotoFirstAvInAvListe(av) >= 0 && Kx_IsAvSoSelektiert(av, false); };
  int start = -1;
  for (std::size_t k = 0; k < m_AvListe.size(); ++k)
    if (m_AvListe[k].get() == element) start = static_cast<int>(k);
  if (start < 0) start = Kx_GotoFirstAvInAvListe(element->Av);
  bool anyRows = false, anyFree = false;
  std::int32_t lastChosen = 0;
  for (std::size_t k = start < 0 ? m_AvListe.size() : static_cast<std::size_t>(start);
       k < m_AvListe.size() && m_AvListe[k]->Av == element->Av;) {
    const t_AvElement variant = *m_AvListe[k];
    bool variantFree = true, variantRows = false;
    // Groups by running number; a group is free when one condition is not chosen.
    std::vector<std::pair<std::int8_t, bool>> groups;
    for (; k < m_AvListe.size() && InVariante(*m_AvListe[k], variant); ++k) {
      const t_AvElement& e = *m_AvListe[k];
      if (e.KzLogik != 1) continue;
      variantRows = true;
      auto g = std::find_if(groups.begin(), groups.end(), [&](const auto& p) { return p.first == e.LfdNr; });
      if (g == groups.end()) g = groups.insert(groups.end(), {e.LfdNr, false});
      if (chosen(e.BedAv))
        lastChosen = e.BedAv;
      else
        g->second = true;
    }
    for (const auto& g : groups) variantFree = variantFree && g.second;
    anyRows = anyRows || variantRows;
    anyFree = anyFree || variantFree;
  }
  if (!anyRows || anyFree) return RC_OK;
  std::string condition;
  if (lastChosen != 0) condition = m_AvListe[Kx_GotoFirstAvInAvListe(lastChosen)]->AvBenn;
  const std::string pattern = res_String(4420, 26);
  char text[512];
  std::snprintf(text, sizeof text, pattern.empty() ? "%s: nicht zusammen mit %s" : pattern.c_str(),
                element->AvBenn.c_str(), condition.c_str());
  LetzteMeldung = text;
  return RC_CANCEL;
}

// ---------------------------------------------------------------------------
// Build steps

void c_DLG_KXAUS01::Kx_SetzePrioritaeten() {
  for (std::size_t i = 0; i < m_AvListe.size();) {
    std::size_t end = i;
    bool niwe = false, nuwe = false;
    for (; end < m_AvListe.size() && InVariante(*m_AvListe[end], *m_AvListe[i]); ++end) {
      niwe = niwe || m_AvListe[end]->KzLogik == 1;
      nuwe = nuwe || m_AvListe[end]->KzLogik == 2;
    }
    for (std::size_t k = i; k < end; ++k) {
      t_AvElement& e = *m_AvListe[k];
      if (e.KzAvArt == 'S' && (niwe || nuwe))
        e.Prio = niwe && nuwe ? 'A' : 'B';
      else if (e.KzAvArt == 'X' && (niwe || nuwe))
        e.Prio = niwe && nuwe ? 'C' : 'D';
      else
        e.Prio = 'E';
    }
    i = end;
  }
}

void c_DLG_KXAUS01::Kx_PriorisiereAv() {
  const auto has = [](const std::string& set, const char* letters) {
    return set.find_first_of(letters) != std::string::npos;
  };
  for (std::size_t i = 0; i < m_AvListe.size();) {
    const std::int32_t av = m_AvListe[i]->Av;
    std::string firstLetters, previous;
    bool firstGroup = true;
    std::size_t removeFrom = std::string::npos;
    std::size_t g = i;
    while (g < m_AvListe.size() && m_AvListe[g]->Av == av && removeFrom == std::string::npos) {
      std::size_t end = g;
      std::string letters;
      for (; end < m_AvListe.size() && m_AvListe[end]->Av == av && m_AvListe[end]->BzVon == m_AvListe[g]->BzVon; ++end)
        if (letters.find(m_AvListe[end]->Prio) == std::string::npos) letters += m_AvListe[end]->Prio;
      if (firstGroup) firstLetters = letters;
      const int lnr = m_AvListe[g]->LnrBz;
      if (lnr > 0) {
        if (has(letters, "AB") && has(previous, "CD"))
          removeFrom = g;
        else if (has(letters, "E"))
          removeFrom = end;
      } else if (!firstGroup) {
        if (has(letters, "CD"))
          removeFrom = has(firstLetters, "AB") ? end : g;
        else
          removeFrom = g;
      }
      previous = letters;
      firstGroup = false;
      g = end;
    }
    std::size_t numberEnd = i;
    while (numberEnd < m_AvListe.size() && m_AvListe[numberEnd]->Av == av) ++numberEnd;
    if (removeFrom != std::string::npos)
      for (std::size_t k = removeFrom; k < numberEnd; --numberEnd) Aussteuern(k);
    i = numberEnd;
  }
}

void c_DLG_KXAUS01::Kx_SortiereNachPrio() {
  for (std::size_t i = 0; i < m_AvListe.size();) {
    std::size_t end = i;
    while (end < m_AvListe.size() && m_AvListe[end]->Av == m_AvListe[i]->Av) ++end;
    std::stable_sort(m_AvListe.begin() + static_cast<std::ptrdiff_t>(i),
                     m_AvListe.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const auto& a, const auto& b) { return a->Prio < b->Prio; });
    i = end;
  }
}

void c_DLG_KXAUS01::Kx_SetKaMoFnAv() {
  for (const auto& s : m_AvListeSerieFn) {
    if (s->Av == 0) {
      if (s->KzAvArt != 'F' || (s->FnVerw != 'A' && s->FnVerw != 'S')) continue;
      std::string text;
      for (const char c : s->FnTe)
        if (c != '\n' && c != '\r') text += c;
      if (!text.empty()) (void)Kx_InsFreieAvInAvListe(text, "F", std::string(1, s->FnVerw));
      continue;
    }
    for (int k = Kx_GotoFirstAvInAvListe(s->Av); k >= 0 && k < static_cast<int>(m_AvListe.size()) &&
                                                 m_AvListe[k]->Av == s->Av;
         ++k) {
      t_AvElement& p = *m_AvListe[k];
      if (s->KzAvArt == 'S') {
        if (p.KzAvArt != 'N') p.KzAvArt = 'S';
        p.AvGrp = s->AvGrp;
        continue;
      }
      if (s->KzAvArt != 'F') continue;
      const bool serieVerwendung = s->FnVerw == 'A' || s->FnVerw == 'S' || s->FnVerw == 'M';
      if (!serieVerwendung && p.KzAvArt == 'S') continue;
      if (p.KzAvArt == 'F' && FnRang(s->FnVerw) >= FnRang(p.FnVerw)) continue;
      p.KzAvArt = 'F';
      p.FnVerw = s->FnVerw;
      p.FnKzPr = s->FnKzPr;
      p.KzAbwertDat = s->KzAbwertDat;
      if (s->AvNp_ind == 0) {
        p.AvNp = s->AvNp;
        p.AvNp_ind = 0;
      }
      p.AvGrp = s->AvGrp;
      p.BwPrD = s->BwPrD;
      p.BwPrD_ind = s->BwPrD_ind;
      if (m_AvNrAnzeigen) {
        p.AvBennLang = s->AvBennLang;
        p.AvBennLang_ind = s->AvBennLang_ind;
      }
    }
  }
}

void c_DLG_KXAUS01::Kx_SetzeUmfasstTexte() {
  for (const auto& e : m_AvListe) e->UmfasstTe.clear();
  for (const auto& e : m_AvListe) {
    if (e->KzLogik != 3) continue;
    const int at = Kx_GotoFirstAvInAvListe(e->BedAv);
    if (at < 0 || !Kx_IsFreigegeben(*m_AvListe[at])) continue;
    const t_AvElement& d = *m_AvListe[at];
    const bool replaced = d.KzEino[0] == 603 && d.KzEino[1] == 604;
    e->UmfasstTe = replaced ? res_String(21555, 1) : d.AvBenn;
  }
}

void c_DLG_KXAUS01::Kx_DelDoppelteAv() {
  for (std::size_t i = 0; i < m_AvListe.size();) {
    const std::int32_t av = m_AvListe[i]->Av;
    const char kind = m_AvListe[i]->KzAvArt;
    std::size_t k = i + 1;
    while (k < m_AvListe.size() && m_AvListe[k]->Av == av) {
      if (av != 0 && m_AvListe[k]->KzAvArt != kind) {
        t_AvElement* e = m_AvListe[k].get();
        m_AvListeMaske.erase(std::remove(m_AvListeMaske.begin(), m_AvListeMaske.end(), e), m_AvListeMaske.end());
        m_LbZusatz.erase(std::remove(m_LbZusatz.begin(), m_LbZusatz.end(), e), m_LbZusatz.end());
        m_AvListe.erase(m_AvListe.begin() + static_cast<std::ptrdiff_t>(k));
      } else {
        ++k;
      }
    }
    i = k;
  }
}

void c_DLG_KXAUS01::Kx_InitCdAv(const t_AvPreisVorgabe& prices) {
  if (prices.NettoPreis) return;
  for (const auto& e : m_AvListe)
    if (e->AvNp_ind == 0) e->AvNp = std::round(e->AvNp * (100.0 + prices.MwstSaNp)) / 100.0;
}

RC c_DLG_KXAUS01::Kx_SelAllAusst(const t_AvTypSchluessel& key, const t_AvPreisVorgabe& prices) {
  if (ut_Trace(1)) {
    char line[64];
    std::snprintf(line, sizeof line, "BZ fuer AV-Auswahl: %4d\n", key.Bz);
    Kx_AvTrace(line);
  }
  if (sql_KxSelKaAv(key, &m_AvListeSerieFn) != RC_OK) return RC_RULESREAD;
  if (Kx_SelMotorAv(key, &m_AvListeSerieFn) != RC_OK) return RC_RULESREAD;
  if (sql_KxSelFnAv(key, &m_AvListeSerieFn) != RC_OK) return RC_RULESREAD;
  const RC variants = sql_KxSelMaKwAv(key, &m_AvListe, &m_AvListeAusgesteuert);
  const RC classes = variants == RC_OK ? sql_KxSelAvAbweKl(key) : RC_OK;
  Kx_InitCdAv(prices);
  SortListe();
  Kx_SetzePrioritaeten();
  if (ut_Trace(1)) Kx_AvTrace("\nMa/Kw-AVs von CD:\n-----------------" + Kx_AvListeTraceText(m_AvListe));
  Kx_PriorisiereAv();
  Kx_SortiereNachPrio();
  if (variants != RC_OK || classes != RC_OK) return RC_RULESREAD;
  Kx_SetKaMoFnAv();
  Kx_SetzeUmfasstTexte();
  m_AvListeMaske.clear();
  for (const auto& e : m_AvListe) m_AvListeMaske.push_back(e.get());
  (void)Kx_NiNuweGegAv(1, 0);
  (void)Kx_NiNuweGegAv(2, 0);
  (void)Kx_EntfUmfasstAv(0);
  Kx_DelDoppelteAv();
  SortMaske();
  if (ut_Trace(1))
    Kx_AvTrace("\nAV-Liste nach Aussteuerung/Priorisierung zu Maskenbeginn\n"
               "--------------------------------------------------------" +
               Kx_AvListeTraceText(m_AvListe));
  return RC_OK;
}

// ---------------------------------------------------------------------------
// The case's equipment rows

namespace {

std::string OhneBlanks(const char* text) {
  std::string out = text;
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The row itself names special equipment.
bool ZeileSonder(const t_KVRRKAAV& row) {
  const char kind = row.KAAV_KZ_AV_ART[0], use = row.KAAV_FN_VERWEND[0];
  return kind == 'X' || kind == 'G' || use == 'W' || (use == 'M' && kind != 'S');
}

}  // namespace

RC c_DLG_KXAUS01::Kx_CopyKAAVIntoAvElement(t_AvElement* e, t_KVRRKAAV* row, bool neu) {
  if (e == nullptr || row == nullptr) {
    ut_ParameterError(__FILE__, __func__, __LINE__);
    return RC_PARAM;
  }
  e->KzPreis = row->KAAV_KZ_PREIS;
  const char kind = row->KAAV_KZ_AV_ART[0];
  if (neu || kind == 'Z' || kind == 'C') {
    e->KzAvArt = kind;
    e->FnVerw = row->KAAV_FN_VERWEND[0];
    e->AvBenn = OhneBlanks(row->KAAV_AV_BENN);
    e->AvBennLang = row->KAAV_AV_BENN_LA;
    e->AvBennLang_ind = row->KAAV_AV_BENN_LA_ind;
    if (row->KAAV_UMFASST_TE_ind == 0) e->UmfasstTe = row->KAAV_UMFASST_TE;
    if (e->KzPreis[0] == 'P') {
      e->AvNpP = row->KAAV_AV_NP;
      e->AvNpP_ind = row->KAAV_AV_NP_ind;
    } else {
      e->AvNp = row->KAAV_AV_NP;
      e->AvNp_ind = row->KAAV_AV_NP_ind;
    }
    e->KzPrSt = row->KAAV_KZ_PR_STEU[0];
    std::memcpy(e->KzFrei, row->KAAV_KZ_FREI.bits, sizeof e->KzFrei);
    e->BwPrD = row->KAAV_AV_BW_PR_D;
    e->BwPrD_ind = row->KAAV_AV_BW_PR_D_ind;
    const std::int16_t eino[5] = {row->KAAV_KZ_EINO_1, row->KAAV_KZ_EINO_2, row->KAAV_KZ_EINO_3, row->KAAV_KZ_EINO_4,
                                  row->KAAV_KZ_EINO_5};
    std::copy(std::begin(eino), std::end(eino), e->KzEino);
    row->KAAV_KZ_ABWE_D[0] = e->KzAbwertDat;
    if (ZeileSonder(*row)) e->KzSoSel = 'J';
  }
  if (e->KzPrSt == '2') {
    e->AvNp = row->KAAV_AV_NP;
    e->AvNp_ind = row->KAAV_AV_NP_ind;
  }
  e->LnrOhAv = row->KAAV_LNR_O_AV;
  e->Av = row->KAAV_AV;
  e->KzAv = row->KAAV_KZ_AV[0];
  e->KzZusatz = row->KAAV_ZUSATZ_YQ[0];
  e->AvCode_ind = row->KAAV_AV_CODE_ind;
  e->AvCode = row->KAAV_AV_CODE_ind == 0 ? OhneBlanks(row->KAAV_AV_CODE) : std::string();
  // The case's devaluation choice is kept only where it differs from the
  // data's class ('T' with a class digit is the same; otherwise it is 2).
  e->KzAbwert = row->KAAV_KZ_ABWERT[0];
  const char data = e->KzAbwertDat;
  if (e->KzAbwert == data || (e->KzAbwert == 'T' && data >= '0' && data <= '9'))
    e->KzAbwert = ' ';
  else if (e->KzAbwert == 'T')
    e->KzAbwert = '2';
  if (kind == 'Z' && row->KAAV_ZUSATZ_YQ[0] == 'Z' && !Gesetzt(e->KzAbwert)) e->KzAbwert = '2';
  e->KzPrM = row->KAAV_KZ_AV_BW_P[0];
  e->DatumEin = row->KAAV_DATUM_EIN;
  e->DatumEin_ind = row->KAAV_DATUM_EIN_ind;
  e->BwPr = row->KAAV_AV_BW_PR;
  e->BwPr_ind = row->KAAV_AV_BW_PR_ind;
  e->KzAvRw = row->KAAV_KZ_AV_RW[0];
  e->AvRwD = row->KAAV_AV_RW_D;
  e->AvRwD_ind = row->KAAV_AV_RW_D_ind;
  e->AvRwB = row->KAAV_AV_RW_B;
  e->AvRwB_ind = row->KAAV_AV_RW_B_ind;
  e->AvGrpKx = row->KAAV_AV_GRP_KX;
  e->AgKuerzel = row->KAAV_AG_KUERZEL_ind == 0 ? std::string(row->KAAV_AG_KUERZEL) : std::string("    ");
  e->SerFeh = row->KAAV_KZ_SER_FEH[0];
  e->KzAltSer = row->KAAV_KZ_ALT_SER[0];
  e->Menge = row->KAAV_MENGE;
  e->MengeIst = row->KAAV_MENGE_IST;
  e->MengeIst_ind = row->KAAV_MENGE_IST_ind;
  e->AvNpMeng = row->KAAV_AV_NP_MENG;
  e->AvNpMeng_ind = row->KAAV_AV_NP_MENG_ind;
  e->KzFiManu = row->KAAV_KZ_FI_MANU[0];
  return RC_OK;
}

RC c_DLG_KXAUS01::Kx_ReadAzAv(const t_NdKVRRKAKT* tree) {
  for (const t_NdKVRRTab* node = tree->pHeads[GZ_KVRRKAAV]; node != nullptr; node = node->pNext) {
    t_KVRRKAAV* row = gz_Row<t_KVRRKAAV>(node);
    const char kind = row->KAAV_KZ_AV_ART[0];
    auto e = std::make_unique<t_AvElement>();
    if (kind == 'Z' || kind == 'C') m_counter = std::max(m_counter, row->KAAV_LNR_O_AV);
    (void)Kx_CopyKAAVIntoAvElement(e.get(), row, kind != 'Z' && kind != 'C');
    m_AvListe.push_back(std::move(e));
  }
  return RC_OK;
}

RC c_DLG_KXAUS01::Kx_AbgleichCdAzAv(const t_NdKVRRKAKT* tree) {
  for (const t_NdKVRRTab* node = tree->pHeads[GZ_KVRRKAAV]; node != nullptr; node = node->pNext) {
    t_KVRRKAAV* row = gz_Row<t_KVRRKAAV>(node);
    const char kind = row->KAAV_KZ_AV_ART[0];
    if (kind == 'Z' || kind == 'C') {
      auto e = std::make_unique<t_AvElement>();
      m_counter = std::max(m_counter, row->KAAV_LNR_O_AV);
      (void)Kx_CopyKAAVIntoAvElement(e.get(), row, false);
      m_AvListe.push_back(std::move(e));
      SortListe();
      continue;
    }
    const int first = Kx_GotoFirstAvInAvListe(row->KAAV_AV);
    if (first >= 0) {
      for (std::size_t k = static_cast<std::size_t>(first); k < m_AvListe.size() && m_AvListe[k]->Av == row->KAAV_AV;
           ++k) {
        t_AvElement& e = *m_AvListe[k];
        (void)Kx_CopyKAAVIntoAvElement(&e, row, false);
        if (Kx_IsSonder(e) && kind != 'P' && (ZeileSonder(*row) || (Gesetzt(e.KzZusatz) && e.FnVerw != 'M')))
          e.KzSoSel = 'J';
      }
      continue;
    }
    if (std::string("SGNPXFZC").find(kind) != std::string::npos) continue;
    auto e = std::make_unique<t_AvElement>();
    (void)Kx_CopyKAAVIntoAvElement(e.get(), row, true);
    m_AvListe.push_back(std::move(e));
    SortListe();
  }
  return RC_OK;
}

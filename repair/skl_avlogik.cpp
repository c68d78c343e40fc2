#include "repair/skl_avlogik.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "repair/skl_hinweis.h"
#include "repair/skl_select.h"
#include "repair/skl_trace.h"
#include "tables/kvrrhtbu.h"
#include "tables/kvrrhtlk.h"

namespace {

constexpr std::size_t kLinkBatch = 50;

// A condition of a NIWE or NUWE link: the link, and whether its condition
// AV is in the equipment list (with that AV's row).
struct t_SklAvBed {
  std::int32_t av = 0;
  std::int16_t tk = 0;
  t_SklHtlk link;
  t_SklHtbu bed;
};

void Trace(std::string* trace, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Trace(std::string* trace, const char* format, ...) {
  if (!trace) return;
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  *trace += buffer;
}

t_SklHtbu FromRow(const t_KVRRHTBU& r) {
  t_SklHtbu h;
  h.fza = r.HTBU_FZA;
  h.hst = r.HTBU_HST;
  h.ht = r.HTBU_HT;
  h.ut = r.HTBU_UT;
  h.bzVon = r.HTBU_BZ_VON;
  h.av = r.HTBU_AV;
  h.lnrBz = r.HTBU_LNR_BZ;
  h.sonder = r.HTBU_KZ_SONDER[0];
  h.avl = r.HTBU_KZ_AVL[0];
  h.preis = r.HTBU_PREIS;
  h.preisInd = r.HTBU_PREIS_ind;
  h.preisMeng = r.HTBU_PREIS_MENG;
  h.preisMengInd = r.HTBU_PREIS_MENG_ind;
  h.prSteu = r.HTBU_KZ_PR_STEU[0];
  h.preisE = r.HTBU_PREIS_E;
  h.preisEInd = r.HTBU_PREIS_E_ind;
  h.preisMeE = r.HTBU_PREIS_ME_E;
  h.preisMeEInd = r.HTBU_PREIS_ME_E_ind;
  return h;
}

// Reads the links of a batch of AVs with logic (AV and build period each).
RC ReadLinks(const std::vector<const t_SklHtbu*>& batch, std::int32_t db, std::vector<t_SklHtlk>* htlk) {
  const t_SklHtbu& first = *batch.front();
  const std::int16_t fza = first.fza;
  std::string clause = "WHERE HTLK_LNR_BZ = 0 AND HTLK_FZA = %s AND HTLK_HST = %s AND HTLK_HT = %s AND HTLK_UT = %s AND (";
  std::vector<t_HostVar> in = {skl_BindShort(&fza), skl_BindShort(&first.hst), skl_BindShort(&first.ht),
                               skl_BindShort(&first.ut)};
  for (std::size_t i = 0; i < batch.size(); ++i) {
    clause += i ? " OR (HTLK_AV = %s AND HTLK_BZ_VON = %s)" : "(HTLK_AV = %s AND HTLK_BZ_VON = %s)";
    in.push_back(skl_BindInt(&batch[i]->av));
    in.push_back(skl_BindShort(&batch[i]->bzVon));
  }
  clause += ") ORDER BY HTLK_AV ASC, HTLK_KZ_LOGIK ASC, HTLK_LNR ASC";
  t_KVRRHTLK row;
  return skl_Select(db, tab_KVRRHTLK, clause, in, &row, [&]() -> RC {
    if (row.HTLK_AV == row.HTLK_BED_AV) return RC_OK;
    t_SklHtlk l;
    l.fza = row.HTLK_FZA;
    l.hst = row.HTLK_HST;
    l.ht = row.HTLK_HT;
    l.ut = row.HTLK_UT;
    l.bzVon = row.HTLK_BZ_VON;
    l.av = row.HTLK_AV;
    l.lnrBz = row.HTLK_LNR_BZ;
    l.logik = row.HTLK_KZ_LOGIK;
    l.lnr = row.HTLK_LNR;
    l.bedAv = row.HTLK_BED_AV;
    htlk->push_back(l);
    return RC_OK;
  });
}

bool Chosen(const std::vector<std::int32_t>* chosen, std::int32_t av) {
  return chosen && std::find(chosen->begin(), chosen->end(), av) != chosen->end();
}

// Adds an AV to a link list unless it is there already.
void AddSlot(std::vector<std::int32_t>& slots, std::int32_t av) {
  if (std::find(slots.begin(), slots.end(), av) == slots.end()) slots.push_back(av);
}

const t_SklHtbu* FindHtbu(const std::vector<t_SklHtbu>& htbu, std::int32_t av) {
  for (const t_SklHtbu& h : htbu) {
    if (h.av == av) return &h;
    if (h.av > av) break;
  }
  return nullptr;
}

t_SklFzgAv* FindEntry(t_SklFzgAvList& list, std::int32_t av) {
  for (t_SklFzgAv& e : list) {
    if (e.av == av) return &e;
    if (e.av > av) break;
  }
  return nullptr;
}

// Inserts an entry before the first entry with a greater AV.
t_SklFzgAv& InsertEntry(t_SklFzgAvList& list, t_SklFzgAv entry) {
  auto at = std::find_if(list.begin(), list.end(), [&](const t_SklFzgAv& e) { return e.av > entry.av; });
  return *list.insert(at, entry);
}

// A condition entry into its list: appended in the first pass (entries then
// arrive in AV order), in later passes by AV in front of an equal run.
void PutCondition(std::vector<t_SklAvBed>& list, const t_SklAvBed& b, bool firstPass) {
  if (list.empty() || firstPass) {
    list.push_back(b);
    return;
  }
  if (list.front().av > b.av) {
    list.insert(list.begin(), b);
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].av <= b.av && (i + 1 == list.size() || list[i + 1].av >= b.av)) {
      list.insert(list.begin() + static_cast<std::ptrdiff_t>(i) + 1, b);
      return;
    }
  list.push_back(b);
}

bool ValidIn(t_SklFzgAvList& list, std::int32_t av) {
  const t_SklFzgAv* e = FindEntry(list, av);
  return e && e->valid == 1;
}

// Drops the AVs that the dropped entry of `av` alone included through UMF.
void UmfDrop(std::int32_t av, t_SklFzgAvList& list, int width, std::string* trace) {
  t_SklFzgAv* q = FindEntry(list, av);
  if (!q || q->valid != 0 || !q->hasUmfChildren) return;
  for (std::int32_t& child : q->umfChildren) {
    if (child < 0) continue;
    for (t_SklFzgAv& r : list) {
      if (r.av != child || r.valid != 1 || r.source != 'U') continue;
      bool other = false;
      for (std::int32_t& p : r.umfParents) {
        if (p == q->av) p = -1;
        else if (p > 0) other = true;
      }
      if (!other) {
        r.valid = 0;
        Trace(trace, "\nUMF-AV %0*ld f\xE4llt aus wegen Vater-AV %0*ld", width, static_cast<long>(r.av), width,
              static_cast<long>(q->av));
      }
      break;
    }
    child = -1;
  }
}

struct t_Check {
  t_SklAvLogikParam& p;
  t_SklFzgAvList& list;
};

// NIWE: an entry with NIWE links is dropped while one of its condition AVs
// (of the condition kind; 'A' any) is valid. 1 when an entry was dropped.
int NiweCheck(t_Check& k, char avKind, char bedKind, const std::vector<t_SklAvBed>& niwe) {
  int dropped = 0;
  const int w = k.p.avWidth;
  for (t_SklFzgAv& r : k.list) {
    if (r.valid != 1 || !r.hasNiwe || (avKind != 'A' && r.htbu.sonder != avKind)) continue;
    std::int32_t found = 0;
    int group = -1;
    for (const t_SklAvBed& b : niwe) {
      if (b.av > r.av) break;
      if (b.av != r.av) continue;
      if (b.link.lnr != group) {
        if (found) break;
        group = b.link.lnr;
      }
      if ((bedKind == 'A' || b.bed.sonder == bedKind) && ValidIn(k.list, b.link.bedAv)) found = b.link.bedAv;
    }
    if (!found) continue;
    r.valid = 0;
    Trace(k.p.trace, "\nNIWE: AV %0*ld f\xE4llt aus wegen Bed-AV %0*ld", w, static_cast<long>(r.av), w,
          static_cast<long>(found));
    if (k.p.hints == 1 && Chosen(k.p.chosen, r.av)) {
      (void)skl_InsertHinweisParam(8, 1, 0, 0, "%0*ld", w, static_cast<long>(r.av));
      (void)skl_InsertHinweisParam(8, 2, 0, 0, "%0*ld ", w, static_cast<long>(found));
    }
    if (r.hasUmfChildren) UmfDrop(r.av, k.list, w, k.p.trace);
    dropped = 1;
  }
  return dropped;
}

// NUWE: an entry with NUWE links stays only while one of its condition AVs
// is valid. 1 when an entry was dropped.
int NuweCheck(t_Check& k, const std::vector<t_SklAvBed>& nuwe) {
  int dropped = 0;
  const int w = k.p.avWidth;
  for (t_SklFzgAv& r : k.list) {
    if (r.valid != 1 || !r.hasNuwe) continue;
    bool satisfied = false;
    std::int32_t last = 0;
    int group = -1;
    for (const t_SklAvBed& b : nuwe) {
      if (b.av > r.av) break;
      if (b.av != r.av) continue;
      if (b.link.lnr != group) {
        if (satisfied) break;
        group = b.link.lnr;
      }
      last = b.link.bedAv;
      if (b.tk && ValidIn(k.list, b.link.bedAv)) satisfied = true;
    }
    if (satisfied) continue;
    r.valid = 0;
    Trace(k.p.trace, "\nNUWE: AV %0*ld f\xE4llt aus wegen Bed-AV %0*ld", w, static_cast<long>(r.av), w,
          static_cast<long>(last));
    if (k.p.hints == 1 && Chosen(k.p.chosen, r.av)) {
      (void)skl_InsertHinweisParam(9, 1, 0, 0, "%0*ld", w, static_cast<long>(r.av));
      (void)skl_InsertHinweisParam(9, 2, 0, 0, "%0*ld ", w, static_cast<long>(last));
    }
    if (r.hasUmfChildren) UmfDrop(r.av, k.list, w, k.p.trace);
    dropped = 1;
  }
  return dropped;
}

// An UMF or NUMF link of entry c to the equipment row m: includes m's AV
// (as a new entry when the vehicle does not have it yet) and records the
// parents. True when a new entry was made.
bool Include(t_SklFzgAvList& list, t_SklFzgAv& c, const t_SklHtbu& m, bool umf, std::string* trace) {
  t_SklFzgAv* b = FindEntry(list, m.av);
  bool added = false;
  if (b) {
    (umf ? b->umfMark : b->numfMark) = 1;
    Trace(trace, " Bed-AV ist TK-AV (schon in Fahrzeug-AV-Liste)");
  } else {
    Trace(trace, umf ? " UMF-AV kommt in Fahrzeug-AV-Liste" : " NUMF-AV kommt in Fahrzeug-AV-Liste.");
    t_SklFzgAv e;
    e.av = m.av;
    e.source = umf ? 'U' : 'N';
    (umf ? e.umfMark : e.numfMark) = 1;
    e.htbu = m;
    b = &InsertEntry(list, e);
    added = true;
  }
  auto& parents = umf ? b->umfParents : b->numfParents;
  if (c.source == 'E') {
    AddSlot(parents, c.av);
  } else if (c.source == (umf ? 'U' : 'N')) {
    for (std::int32_t parent : umf ? c.umfParents : c.numfParents)
      if (parent > 0) AddSlot(parents, parent);
  }
  (umf ? c.hasUmfChildren : c.hasNumfChildren) = 1;
  AddSlot(umf ? c.umfChildren : c.numfChildren, b->av);
  return added;
}

}  // namespace

RC skl_HtbuUndHtlkLesen(std::vector<t_SklHtbu>* htbu, std::vector<t_SklHtlk>* htlk, std::int8_t fza, std::int16_t hst,
                        std::int16_t ht, std::int16_t ut, std::int16_t buildPeriod, std::int32_t db) {
  skl_TraceEnter(__FILE__, __LINE__, "skl_HtbuUndHtlkLesen");
  if (!htbu || !htlk) return skl_LogErr(RC_PARAM, "skl_HtbuUndHtlkLesen", __LINE__);
  htbu->clear();
  htlk->clear();
  const std::int16_t kind = fza;
  t_KVRRHTBU row;
  // Rows of an AV come latest build period first: the first is the one that
  // applies, the others are passed over.
  RC rc = skl_Select(db, tab_KVRRHTBU,
                     "WHERE HTBU_LNR_BZ = 0 AND HTBU_FZA = %s AND HTBU_HST = %s AND HTBU_HT = %s AND HTBU_UT = %s"
                     " AND HTBU_KZ_SONDER IN ('S', 'X', 'V') AND HTBU_BZ_VON <= %s"
                     " ORDER BY HTBU_AV ASC, HTBU_BZ_VON DESC",
                     {skl_BindShort(&kind), skl_BindShort(&hst), skl_BindShort(&ht), skl_BindShort(&ut),
                      skl_BindShort(&buildPeriod)},
                     &row, [&]() -> RC {
                       if (!htbu->empty() && htbu->back().av == row.HTBU_AV) return RC_OK;
                       htbu->push_back(FromRow(row));
                       return RC_OK;
                     });
  std::vector<const t_SklHtbu*> batch;
  for (std::size_t i = 0; rc == RC_OK && i < htbu->size(); ++i) {
    if ((*htbu)[i].avl == '1') batch.push_back(&(*htbu)[i]);
    if (batch.size() == kLinkBatch || (i + 1 == htbu->size() && !batch.empty())) {
      rc = ReadLinks(batch, db, htlk);
      batch.clear();
    }
  }
  if (rc != RC_OK) {
    htbu->clear();
    htlk->clear();
  }
  skl_TraceExit(__FILE__, __LINE__, "skl_HtbuUndHtlkLesen", rc);
  return rc == RC_OK ? RC_OK : skl_LogErr(rc, "skl_HtbuUndHtlkLesen", __LINE__);
}

const t_SklFzgAv* skl_FindFzgAv(const t_SklFzgAvList& list, std::int32_t av) {
  return FindEntry(const_cast<t_SklFzgAvList&>(list), av);
}

RC skl_AVLogik(t_SklAvLogikParam p) {
  skl_TraceEnter(__FILE__, __LINE__, "skl_AVLogik");
  if (!p.result) return skl_LogErr(RC_PARAM, "skl_AVLogik", __LINE__);
  t_SklFzgAvList& list = *p.result;
  list.clear();
  if (p.htbu.empty()) return RC_OK;
  const int w = p.avWidth;
  Trace(p.trace, "\n\nDie Eingabe-AVs: Serien und Sonder (vom Kunden ausgew\xE4hlt)\n");

  // Standard AVs and the chosen special AVs; a chosen forbidden AV is a hint.
  bool logic = false;
  int number = 0;
  for (const t_SklHtbu& h : p.htbu) {
    Trace(p.trace, "\n%3d. AV %0*ld BZ %4d KZ %c AVL %c ", ++number, w, static_cast<long>(h.av), h.bzVon, h.sonder,
          h.avl);
    if (h.sonder == 'X' && !Chosen(p.chosen, h.av)) {
      Trace(p.trace, "Sonder-AV nicht vom Kunden gew\xE4hlt");
      continue;
    }
    if (h.sonder == 'V') {
      if (Chosen(p.chosen, h.av) && p.hints == 1) (void)skl_InsertHinweisParam(7, 1, 0, 1, "%0*ld ", w, static_cast<long>(h.av));
      Trace(p.trace, "Verbotene Sonder-AV, vom Kunden ausgew\xE4hlt");
      continue;
    }
    Trace(p.trace, "AV kommt in Fahrzeug-AV-Liste");
    t_SklFzgAv e;
    e.av = h.av;
    e.source = 'E';
    e.htbu = h;
    list.push_back(e);
    logic = logic || h.avl == '1';
  }

  // The links, pass by pass while a pass adds an AV; the valid flag marks
  // the entries already done.
  std::vector<t_SklAvBed> niwe, nuwe;
  if (logic) {
    Trace(p.trace, "\n\nDie UMF-AVs und ggf. die logische AV-Verkn\xFCpfungen: NIWE, NUWE werden ermittelt\n");
    bool added = true;
    for (int pass = 1; added; ++pass) {
      added = false;
      for (t_SklFzgAv& c : list) {
        if (c.valid) continue;
        c.valid = 1;
        if (c.htbu.avl != '1') continue;
        for (const t_SklHtlk& d : p.htlk) {
          if (d.av > c.av) break;
          if (d.av != c.av) continue;
          const t_SklHtbu* m = FindHtbu(p.htbu, d.bedAv);
          Trace(p.trace, "\nAV %0*ld Logik %d BED-AV %0*ld:", w, static_cast<long>(c.av), d.logik, w,
                static_cast<long>(d.bedAv));
          if (!m && d.logik != SKL_AV_NUWE) {
            Trace(p.trace, " Bed-AV ist keine TK-AV, diese Logik-Verbindung wird nicht ber\xFC" "cksichtigt!");
            continue;
          }
          if (m && m->sonder == 'V') {
            Trace(p.trace, " Die Bed-AV ist TK-AV und verboten. Logik wird nicht ber\xFC" "cksichtigt.");
            continue;
          }
          if (d.logik == SKL_AV_UMF || d.logik == SKL_AV_NUMF) {
            added = Include(list, c, *m, d.logik == SKL_AV_UMF, p.trace) || added;
          } else if (d.logik == SKL_AV_NIWE || d.logik == SKL_AV_NUWE) {
            Trace(p.trace, m ? " Bed-AV ist TK-AV" : " Bed-AV ist keine TK-AV");
            t_SklAvBed b;
            b.av = c.av;
            b.tk = m ? 1 : 0;
            b.link = d;
            if (m) b.bed = *m;
            (d.logik == SKL_AV_NIWE ? c.hasNiwe : c.hasNuwe) = 1;
            PutCondition(d.logik == SKL_AV_NIWE ? niwe : nuwe, b, pass == 1);
          }
        }
      }
    }
  }
  for (t_SklFzgAv& e : list) e.valid = 1;
  p.htbu.clear();
  p.htlk.clear();

  // The checks, repeated while a pass drops an AV.
  t_Check k{p, list};
  int dropped = 1;
  for (int pass = 1; dropped; ++pass) {
    dropped = 0;
    if (!niwe.empty()) dropped |= NiweCheck(k, 'X', 'X', niwe);
    dropped |= NiweCheck(k, 'S', 'X', niwe);
    if (!nuwe.empty()) dropped |= NuweCheck(k, nuwe);
    dropped |= NiweCheck(k, 'A', 'A', niwe);
  }

  Trace(p.trace, "\n\nAVs nach Eingabepruefung:\nNr.   AV   TYP  Vater-AV\n------------------------\n");
  number = 0;
  for (const t_SklFzgAv& e : list) {
    if (e.valid != 1) continue;
    Trace(p.trace, "%3d. %0*ld  %c  %c", ++number, w, static_cast<long>(e.av), e.htbu.sonder, e.source);
    for (std::int32_t parent : e.umfParents)
      if (parent > 0) Trace(p.trace, "   %0*ld", w, static_cast<long>(parent));
    Trace(p.trace, "\n");
  }
  skl_TraceExit(__FILE__, __LINE__, "skl_AVLogik", RC_OK);
  return RC_OK;
}

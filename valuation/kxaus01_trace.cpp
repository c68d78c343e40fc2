// The equipment traces for support work, written only while the program
// trace is on: the equipment trace file KX_AV.TXT beside the program's trace
// file (vehicle type, build period, the list before and after the rules),
// and the case's equipment rows as tab-separated lines of the program trace.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/ut_trace.h"
#include "casestore/gz_casetree.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkafh.h"
#include "valuation/kxaus01.h"

namespace {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  char buffer[8192];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

const char* Text(const char* column, std::int16_t ind) { return ind == 0 ? column : ""; }

}  // namespace

std::string Kx_AvTraceDatei() {
  const char* trace = ut_GetTraceFile();
  if (trace == nullptr || *trace == '\0') return {};
  std::string path = trace;
  const std::size_t slash = path.find_last_of('/');
  return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "KX_AV.TXT";
}

void Kx_AvTrace(const std::string& text) {
  if (!ut_Trace(1)) return;
  const std::string path = Kx_AvTraceDatei();
  if (path.empty()) return;
  // A file that cannot be opened is skipped; a link is never followed.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  (void)!::write(fd, text.data(), text.size());
  ::close(fd);
}

std::string Kx_AvTypTraceText(const t_NdKVRRKAKT* tree) {
  const auto* h = tree != nullptr ? gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]) : nullptr;
  if (h == nullptr) return {};
  return std::string(34, '-') + "\n" +
         Format("FZA:\t\t%8d %s\nHST:\t\t%8d %s\nHT (AV-Logik):\t%8d %s\nUT (AV-Logik):\t%8d %s\nBZ:\t\t%8d\n",
                h->KAFH_FZA, Text(h->KAFH_FZA_BENN, h->KAFH_FZA_BENN_ind), h->KAFH_HST,
                Text(h->KAFH_HST_BENN, h->KAFH_HST_BENN_ind), h->KAFH_HT_LOGIK,
                Text(h->KAFH_HT_BENN, h->KAFH_HT_BENN_ind), h->KAFH_UT_LOGIK,
                Text(h->KAFH_UT_BENN, h->KAFH_UT_BENN_ind), h->KAFH_BEW_BZ_ind == 0 ? h->KAFH_BEW_BZ : 0);
}

std::string Kx_AvListeTraceText(const t_AvListe& list) {
  static const char* const kLabels[] = {"?", "NIWE", "NUWE", "UMF", "NI UMF"};
  std::string out;
  const t_AvElement* previous = nullptr;
  for (const auto& p : list) {
    const t_AvElement& e = *p;
    const bool newNumber = previous == nullptr || previous->Av != e.Av;
    if (newNumber)
      out += Format("\n%5ld%s %s", static_cast<long>(e.Av), Kx_IsFreigegeben(e) ? "" : "(gesperrt)", e.AvBenn.c_str());
    if (newNumber || previous->BzVon != e.BzVon || previous->LnrBz != e.LnrBz) {
      out += Format("\n  %c Bauzeit %4d %d, Prio %c, NP %5ld %c", e.KzAvArt, e.BzVon, e.LnrBz, e.Prio,
                    static_cast<long>(std::trunc(e.AvNp)), e.KzPrSt);
      if (Kx_IsNullpreis(e)) out += " (Nullpreis)";
      if (e.KzAvArt == 'F') {
        out += Format(", Fu\xDFnote %c", e.FnVerw);
        if (e.FnKzPr == '%') out += Format(" %d%%", e.BwPrD);
      }
    }
    if (e.KzLogik != -1) {
      std::string label;
      if (e.LfdNr == 0) label = std::string(e.KzLogik >= 1 && e.KzLogik <= 4 ? kLabels[e.KzLogik] : kLabels[0]) + " ";
      out += Format(", %s%5ld", label.c_str(), static_cast<long>(e.BedAv));
    }
    previous = &e;
  }
  return out + "\n";
}

std::string Kx_AzAvTraceKopf() {
  return "\tAvListe\tAz\tLnrOhAv\tAv\tZuYq\tKzAvArt\tFnVer\tKzAbw\tPrzM\tPrz\tAvNp\t\tKzPrSt\tRwM\tRwDat\tRwBen\tGrpKx"
         "\tAgKuerzel\tSerFeh\tAvBenn";
}

std::string Kx_AzAvTraceLine(const t_KVRRKAAV& r, char letter) {
  return Format("\t%c\t%-12.12s\t%3d\t%5ld\t%s\t%s\t%s\t%s\t%s\t%d\t%11.2f\t\t%s\t%s\t%11.2f\t%11.2f\t%s\t%s\t%s\t%-24.24s",
                letter, r.KAAV_AZ, r.KAAV_LNR_O_AV, static_cast<long>(r.KAAV_AV), r.KAAV_ZUSATZ_YQ, r.KAAV_KZ_AV_ART,
                r.KAAV_FN_VERWEND, r.KAAV_KZ_ABWERT, r.KAAV_KZ_AV_BW_P, r.KAAV_AV_BW_PR_ind == 0 ? r.KAAV_AV_BW_PR : -999,
                r.KAAV_AV_NP_ind == 0 ? r.KAAV_AV_NP : -1.0, r.KAAV_KZ_PR_STEU, r.KAAV_KZ_AV_RW,
                r.KAAV_AV_RW_D_ind == 0 ? r.KAAV_AV_RW_D : -1.0, r.KAAV_AV_RW_B_ind == 0 ? r.KAAV_AV_RW_B : -1.0,
                r.KAAV_AV_GRP_KX, r.KAAV_AG_KUERZEL_ind == 0 ? r.KAAV_AG_KUERZEL : "", r.KAAV_KZ_SER_FEH,
                r.KAAV_AV_BENN);
}

void Kx_AzAvTrace(const t_NdKVRRKAKT* tree, const char* caller) {
  if (!ut_Trace(1) || tree == nullptr) return;
  ut_TracePrintf(__FILE__, __LINE__, "%s:%s", caller, Kx_AzAvTraceKopf().c_str());
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKAAV]; n != nullptr; n = n->pNext)
    ut_TracePrintf(__FILE__, __LINE__, "%s", Kx_AzAvTraceLine(*gz_Row<t_KVRRKAAV>(n), 'K').c_str());
}

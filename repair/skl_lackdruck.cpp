#include "repair/skl_lackdruck.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/ut_tools.h"
#include "repair/skl_awformat.h"
#include "repair/skl_context.h"
#include "repair/skl_feld.h"
#include "repair/skl_kadk.h"
#include "repair/skl_string.h"
#include "repair/skl_textformat.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkoas.h"

namespace {

constexpr unsigned kZeroFlags = SKL_ZERO_FELD5 | SKL_ZERO_FELD7 | SKL_ZERO_FELD9;

std::string Formatted(const char* format, double value, bool decimalSign) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  if (decimalSign) skl_TauschChar(buffer, sizeof buffer, '.', g_pSklContext->set.decimalSign, true);
  return buffer;
}

// A fresh print row of the run in `block`.
t_KVRRKADK NewRow(std::int8_t block) {
  t_KVRRKADK row;
  (void)sql_KVRRKADK_Init(&row);
  std::memcpy(row.KADK_AZ, g_pSklContext->az, sizeof row.KADK_AZ - 1);
  row.KADK_KZ_TYP = skl_LackKadkTyp();
  row.KADK_BLOCK = block;
  return row;
}

// The whole number at the start of a text (leading blanks, an optional
// sign); 0 when no digit follows.
long LeadingInt(const char* text) {
  while (*text == ' ') ++text;
  const char* p = text;
  if (*p == '+' || *p == '-') ++p;
  if (!std::isdigit(static_cast<unsigned char>(*p))) return 0;
  return std::strtol(text, nullptr, 10);
}

t_SklKadkList& RunList() {
  t_SklContext& c = *g_pSklContext;
  return c.kinds[skl_LackKadkTyp() - 1];
}

// Unit price and amount of `count` units into columns 7 and 9.
void PriceColumns(t_KVRRKADK* row, std::int16_t count, double unitPrice) {
  skl_PutText(row->KADK_FELD_7, row->KADK_FELD_7_ind, Formatted(g_pSklContext->set.amountFormat.c_str(), unitPrice, false));
  skl_PutText(row->KADK_FELD_9, row->KADK_FELD_9_ind, skl_LackBetragText(count * unitPrice, false));
}

}  // namespace

std::string skl_LackBetragText(double amount, bool decimalSign) {
  const t_SklContext& c = *g_pSklContext;
  return Formatted(c.set.amountFormat.c_str(), ut_Round(amount, static_cast<std::int16_t>(c.set.minDecimals)),
                   decimalSign);
}

std::string skl_LackAwText(double time, bool decimalSign) {
  char format[16];
  std::snprintf(format, sizeof format, "%%0.%df", skl_AwDezimalen(SKL_AW_LACK));
  return Formatted(format, time, decimalSign);
}

std::string skl_LackMsg(int number, std::initializer_list<std::string> args) {
  return skl_LackFormat(skl_GetMsgText(number), args);
}

std::string skl_LackFormat(const std::string& text, std::initializer_list<std::string> args) {
  std::string out;
  auto arg = args.begin();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%' || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    if (text[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.' || text[j] == '-'))
      ++j;
    if (j < text.size() && text[j] == 'l') ++j;
    if (j < text.size() && std::strchr("sdiu", text[j]) && text[j] != '\0') {
      if (arg != args.end()) out += *arg++;
      i = j;
      continue;
    }
    out += text[i];
  }
  return out;
}

std::int16_t skl_LackZeile35() {
  std::int16_t next = 1;
  for (const t_KVRRKADK& r : RunList().rows)
    if (r.KADK_BLOCK == 35) ++next;
  return next;
}

RC skl_DVNLackmaterialdaten(const t_KVRRKADK* row, const t_SklLackMatEh& paintKind, const t_SklLackKalk* element,
                            double amount) {
  const t_SklLack* lack = skl_Lack();
  if (!row || !lack) return skl_LogErr(RC_PARAM, "skl_DVNLackmaterialdaten", __LINE__);
  if (lack->sPauschalLackMat == 1 || lack->szLackIndexKz == "***" || lack->szLackIndexKz == "%") return RC_OK;
  t_KVRRKADK out = NewRow(38);
  const std::string code = element ? element->szMatKz : paintKind.szMatKz;
  const std::string text = element ? element->szMatText.substr(0, 40) : paintKind.szBenennung;
  const double unitPrice = element ? element->dMatEhPreis : paintKind.dLmPrEh;
  if (row->KADK_FELD_1_ind == 0) skl_PutText(out.KADK_FELD_1, out.KADK_FELD_1_ind, row->KADK_FELD_1);
  if (row->KADK_FELD_2_ind == 0) skl_PutText(out.KADK_FELD_2, out.KADK_FELD_2_ind, row->KADK_FELD_2);
  if (!code.empty()) skl_PutText(out.KADK_FELD_3, out.KADK_FELD_3_ind, code);
  long count = 0;
  if (row->KADK_FELD_5_ind == 0) {
    skl_PutText(out.KADK_FELD_5, out.KADK_FELD_5_ind, row->KADK_FELD_5);
    count = LeadingInt(row->KADK_FELD_5);
  }
  if (count <= 0) return RC_OK;
  if (unitPrice > 0.000001)
    PriceColumns(&out, static_cast<std::int16_t>(count), unitPrice);
  else if (g_pSklContext->kalkArt == 'P' && amount > 0)
    skl_PutText(out.KADK_FELD_9, out.KADK_FELD_9_ind, skl_LackBetragText(amount, false));
  out.KADK_ZEILE = skl_LackZeile35();
  return skl_TextFormatUndInsKalk(text, nullptr, "SP", 30, kZeroFlags, &out, 0);
}

RC skl_LMPreisInKadk39(const t_SklLackKalk* element, std::int16_t count, std::int16_t mark) {
  const t_SklLack* lack = skl_Lack();
  if (!element || !lack) return skl_LogErr(RC_PARAM, "skl_LMPreisInKadk39", __LINE__);
  if (lack->sSpZeileN == 0 || count == 0) return RC_OK;
  t_KVRRKADK out = NewRow(39);
  skl_PutText(out.KADK_FELD_1, out.KADK_FELD_1_ind, std::to_string(lack->sSpZeileN));
  skl_PutText(out.KADK_FELD_2, out.KADK_FELD_2_ind, std::string(1, element->cLs));
  if (!element->szMatKz.empty()) skl_PutText(out.KADK_FELD_3, out.KADK_FELD_3_ind, element->szMatKz);
  skl_PutText(out.KADK_FELD_5, out.KADK_FELD_5_ind, std::to_string(count));
  if (mark == 1) skl_PutText(out.KADK_FELD_6, out.KADK_FELD_6_ind, "*");
  if (element->dMatEhPreis > 0) PriceColumns(&out, count, element->dMatEhPreis);
  return skl_TextFormatUndInsKalk(element->szMatText, nullptr, "SP", 30, kZeroFlags, &out, 0);
}

RC skl_DsInKadk38Aktualisieren(double amount, std::int16_t count) {
  const t_SklLack* lack = skl_Lack();
  if (!lack) return RC_OK;
  t_SklKadkList& list = RunList();
  t_KVRRKADK* material = nullptr;
  for (t_KVRRKADK& r : list.rows)
    if (r.KADK_BLOCK == 38 && r.KADK_ZEILE == lack->sSpZeileN) {
      material = &r;
      break;
    }
  if (!material) return RC_OK;
  skl_PutText(material->KADK_FELD_9, material->KADK_FELD_9_ind, skl_LackBetragText(amount, true));
  if (material->KADK_FELD_5_ind == 0 && std::atol(material->KADK_FELD_5) == count) return RC_OK;
  const std::string units = std::to_string(count);
  skl_PutText(material->KADK_FELD_5, material->KADK_FELD_5_ind, units);
  for (t_KVRRKADK& r : list.rows)
    if (r.KADK_BLOCK == 35 && r.KADK_ZEILE == lack->sSpZeileN) {
      skl_PutText(r.KADK_FELD_5, r.KADK_FELD_5_ind, units);
      break;
    }
  return RC_OK;
}

RC skl_LlKoasKadkSpalten(const t_KVRRKOAS* koas, t_KVRRKADK* row) {
  if (!koas || !row) return skl_LogErr(RC_PARAM, "skl_LlKoasKadkSpalten", __LINE__);
  if (koas->KOAS_KZ_LL_MAT[0] == 'N') {
    skl_BlankText(row->KADK_FELD_5, row->KADK_FELD_5_ind);
    skl_BlankText(row->KADK_FELD_6, row->KADK_FELD_6_ind);
  }
  if (koas->KOAS_KZ_LL_AW[0] == 'N') {
    skl_BlankText(row->KADK_FELD_7, row->KADK_FELD_7_ind);
    skl_BlankText(row->KADK_FELD_8, row->KADK_FELD_8_ind);
  }
  if (koas->KOAS_KZ_LL_DM[0] == 'N') {
    skl_BlankText(row->KADK_FELD_9, row->KADK_FELD_9_ind);
    skl_BlankText(row->KADK_FELD_10, row->KADK_FELD_10_ind);
  }
  return RC_OK;
}

RC skl_Apos2IdBenennung(std::int16_t kind, std::int32_t id, char* buffer, std::int16_t size) {
  if (!buffer || size <= 0) return skl_LogErr(RC_PARAM, "skl_Apos2IdBenennung", __LINE__);
  const t_SklLack* lack = skl_Lack();
  if (kind != 2 || !lack || lack->Apos2Namen.empty()) return RC_OK;
  std::memset(buffer, 0, static_cast<std::size_t>(size));
  for (const t_SklApos2Name& n : lack->Apos2Namen) {
    if (n.lId > id) break;
    if (n.lId == id) {
      std::strncpy(buffer, n.szName.c_str(), static_cast<std::size_t>(size - 1));
      break;
    }
  }
  return RC_OK;
}

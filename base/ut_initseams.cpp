#include "base/ut_initseams.h"

#include <cstdio>

#include "base/ut_error.h"
#include "base/ut_trace.h"

namespace {

ut_PdfCalls g_pdf{};

RC NotWired(const char* call, bool* reported) {
  const std::string text = std::string(call) + " ist nicht angebunden.";
  ut_SetLastErrorText(text);
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s", text.c_str());
  if (!*reported) {
    std::fprintf(stderr, "kx: %s\n", text.c_str());
    *reported = true;
  }
  return RC_NOTWIRED;
}

bool g_reportedInit = false;
bool g_reportedDeInit = false;

}  // namespace

void ut_WirePdf(const ut_PdfCalls& calls) { g_pdf = calls; }

RC ut_CallInitPdf(int quiet, int com, bool* ready) {
  if (g_pdf.initPdf == nullptr) return NotWired("sb_InitPdf", &g_reportedInit);
  *ready = g_pdf.initPdf(quiet, com);
  return RC_OK;
}

RC ut_CallDeInitPdf() {
  if (g_pdf.deInitPdf == nullptr) return NotWired("sb_DeInitPdf", &g_reportedDeInit);
  g_pdf.deInitPdf();
  return RC_OK;
}

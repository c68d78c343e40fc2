#include "base/ut_initseams.h"

#include "base/ut_error.h"
#include "base/ut_trace.h"

namespace {

ut_PdfCalls g_pdf{};

bool g_reportedInit = false;
bool g_reportedDeInit = false;

}  // namespace

void ut_WirePdf(const ut_PdfCalls& calls) { g_pdf = calls; }

RC ut_CallInitPdf(int quiet, int com, bool* ready) {
  if (g_pdf.initPdf == nullptr) return ut_NotWired("sb_InitPdf", &g_reportedInit);
  *ready = g_pdf.initPdf(quiet, com);
  return RC_OK;
}

RC ut_CallDeInitPdf() {
  if (g_pdf.deInitPdf == nullptr) return ut_NotWired("sb_DeInitPdf", &g_reportedDeInit);
  g_pdf.deInitPdf();
  return RC_OK;
}

// The page loop of c_ListLabel: hands the engine the variables and fields of
// record after record and row after row, and answers its page-full and
// table-change results.
#include <cstdio>
#include <string>

#include "base/ut_trace.h"
#include "platform/report/rpt_job.h"
#include "platform/report/rpt_print.h"
#include "platform/ui/ui_box.h"
#include "print/c_listlabel.h"
#include "toolkit/sb_msg.h"

namespace {

constexpr std::uint16_t kTextList = 4977;
constexpr std::uint16_t kNoData = 9;
constexpr std::uint16_t kPageName = 94, kPageNameRepair = 188;
constexpr std::uint16_t kFirstTableName = 215, kFirstTableNameRepair = 216;

void TraceState(const char* prefix, const String& table, const t_PrintTableState& s) {
  if (!ut_Trace(1)) return;
  ut_TracePrintf(__FILE__, __LINE__, "%s   Tabellenname     = %s", prefix, table.GetStr());
  ut_TracePrintf(__FILE__, __LINE__, "%s   Rekursionstiefe  = %d", prefix, s.Rekursionstiefe);
  ut_TracePrintf(__FILE__, __LINE__, "%s   nErrorValue      = %d", prefix, s.nErrorValue);
  ut_TracePrintf(__FILE__, __LINE__, "%s   nReturnSet       = %d", prefix, s.nReturnSet);
  ut_TracePrintf(__FILE__, __LINE__, "%s   nRecNo           = %d", prefix, s.nRecNo);
  ut_TracePrintf(__FILE__, __LINE__, "%s   bNextTableRecord = %s", prefix, s.bNextTableRecord ? "true" : "false");
}

}  // namespace

void c_ListLabel::SetPrintOptionDialog(const std::int32_t* copies) {
  (void)rpt_PrintSetOption(m_job, RPT_PRNOPT_COPIES, copies != nullptr ? *copies : 1);
  (void)rpt_PrintSetOption(m_job, 14, 1);
  (void)rpt_PrintSetOption(m_job, RPT_PRNOPT_FIRSTPAGE, m_nFirstPage);
  (void)rpt_PrintSetOption(m_job, RPT_PRNOPT_LASTPAGE, m_nLastPage);
}

// The outcome of a loop: engine errors are reported (a cancel silently), no
// data gives (4977, 9).
static bool Outcome(std::int32_t engine, std::int32_t data) {
  if (engine != 0 && engine != RPT_ERR_USER_ABORTED) {
    c_ListLabel::ShowEngineError(&engine);
    return false;
  }
  if (engine != 0) return false;
  if (data == -1) {
    (void)utc_ErrorBox(nullptr, BOX_OK, kTextList, kNoData).Execute();
    return false;
  }
  return true;
}

bool c_ListLabel::PagePrintControl(std::uint32_t& recordTotal) {
  m_nRecordTotal = recordTotal;
  std::int32_t lastPage = 0, count = 1;
  (void)rpt_PrintGetOption(m_job, RPT_PRNOPT_LASTPAGE, &lastPage);
  (void)rpt_PrintGetOption(m_job, RPT_PRNOPT_COUNT, &count);
  m_nRecordNumber = 1;
  const bool list = m_nProjectType == 2;
  const std::uint16_t pageItem = m_bRepairNaming ? kPageNameRepair : kPageName;
  std::int32_t engine = 0, data = 0, calls = 0;
  bool nextRow = true;
  while ((m_nPageCounter <= lastPage && data == 0 && engine == 0) || engine == RPT_WRN_PAGEFULL) {
    ++m_nPageCounter;
    (void)DefineVarField(kTextList, pageItem, static_cast<long>(m_nPageCounter));
    data = GetVarSet();
    if (data != -1) {
      while (true) {
        engine = rpt_Print(m_job);
        ++calls;
        if (engine == RPT_WRN_PAGEFULL) {
          if (list) {
            engine = 0;
          } else {
            ++m_nPageCounter;
            (void)DefineVarField(kTextList, pageItem, static_cast<long>(m_nPageCounter));
          }
        }
        if (list || (engine != RPT_WRN_PAGEFULL && calls >= count) || m_nPageCounter > lastPage) break;
      }
    }
    (void)m_variableFiles.Clear();
    while (list && engine == 0 && data == 0) {
      data = nextRow ? GetFieldSet(String()) : 0;
      if (data == 0) {
        engine = rpt_PrintFields(m_job);
        if (engine == 0) {
          ++m_nRecordNumber;
          nextRow = true;
        } else if (engine == RPT_WRN_PAGEFULL) {
          nextRow = false;
        }
      }
      if (nextRow) (void)m_fieldFiles.Clear();
    }
  }
  if (list && data == 1 && engine == 0) {
    while ((engine = rpt_PrintFieldsEnd(m_job)) == RPT_WRN_PAGEFULL) {
    }
  }
  return Outcome(engine, data);
}

bool c_ListLabel::PagePrintControlX(std::uint32_t& recordTotal) {
  m_nRecordTotal = recordTotal;
  std::int32_t lastPage = 0, count = 1;
  (void)rpt_PrintGetOption(m_job, RPT_PRNOPT_LASTPAGE, &lastPage);
  (void)rpt_PrintGetOption(m_job, RPT_PRNOPT_COUNT, &count);
  m_nRecordNumber = 1;
  const bool list = m_nProjectType == 2;
  const std::uint16_t pageItem = m_bRepairNaming ? kPageNameRepair : kPageName;
  const std::uint16_t firstItem = m_bRepairNaming ? kFirstTableNameRepair : kFirstTableName;
  t_PrintTableState state;
  std::int32_t calls = 0;
  const auto newPage = [&] {
    m_bRowPrinted = 0;
    (void)DefineVarField(kTextList, firstItem, "True", 0);
    (void)DefineVarField(kTextList, pageItem, static_cast<long>(m_nPageCounter));
  };
  while ((m_nPageCounter <= lastPage && state.nReturnSet == 0 && state.nErrorValue == 0) ||
         state.nErrorValue == RPT_WRN_PAGEFULL) {
    ++m_nPageCounter;
    newPage();
    state.nReturnSet = GetVarSet();
    if (state.nReturnSet != -1) {
      while (true) {
        state.nErrorValue = rpt_Print(m_job);
        ++calls;
        if (state.nErrorValue == RPT_WRN_PAGEFULL) {
          if (list) {
            state.nErrorValue = 0;
          } else {
            ++m_nPageCounter;
            newPage();
          }
        }
        if (list || (state.nErrorValue != RPT_WRN_PAGEFULL && calls >= count) || m_nPageCounter > lastPage) break;
      }
    }
    (void)m_variableFiles.Clear();
    if (!list || state.nErrorValue != 0 || state.nReturnSet != 0) continue;
    std::uint16_t started = 0;
    do {
      std::string name;
      (void)rpt_PrintGetCurrentTable(m_job, &name);
      (void)DefineVarField(kTextList, firstItem, started == 0 ? "True" : "False", 0);
      if (started == 0) ++started;
      if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "*** printTable (root) ***");
      printTable(String(name), state);
      if (m_bRowPrinted == 0 && started > 0) --started;
      state.nRecNo = 1;
      if (state.nErrorValue != RPT_WRN_TABLECHANGE) state.nReturnSet = 1;
    } while (state.nErrorValue == RPT_WRN_TABLECHANGE);
  }
  return Outcome(state.nErrorValue, state.nReturnSet);
}

void c_ListLabel::printTable(String table, t_PrintTableState& state) {
  TraceState(">>", table, state);
  m_nRecordNumber = state.nRecNo;
  const std::uint16_t firstItem = m_bRepairNaming ? kFirstTableNameRepair : kFirstTableName;
  while ((state.nErrorValue == 0 || state.nErrorValue == RPT_WRN_TABLECHANGE) && state.nReturnSet == 0) {
    if (!state.bNextTableRecord) {
      state.nReturnSet = 0;
      state.bNextTableRecord = true;
    } else {
      state.nReturnSet = GetFieldSet(table);
    }
    if (state.nReturnSet == 0) {
      m_bRowPrinted = 1;
      state.nErrorValue = rpt_PrintFields(m_job);
      if (state.nErrorValue == RPT_WRN_PAGEFULL && state.Rekursionstiefe > 0) {
        state.nReturnSet = GetVarSet();
        (void)rpt_Print(m_job);
        state.nErrorValue = rpt_PrintFields(m_job);
      }
      if (state.nErrorValue == 0) {
        m_nRecordNumber = ++state.nRecNo;
        state.bNextTableRecord = true;
      } else if (state.nErrorValue == RPT_WRN_PAGEFULL) {
        state.bNextTableRecord = false;
      } else if (state.nErrorValue == RPT_WRN_TABLECHANGE) {
        const std::int32_t savedError = state.nErrorValue, savedRec = state.nRecNo, savedData = state.nReturnSet;
        std::string inner;
        (void)rpt_PrintGetCurrentTable(m_job, &inner);
        ++state.Rekursionstiefe;
        if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "*** printTable (rekursiv) ***");
        printTable(String(inner), state);
        --state.Rekursionstiefe;
        state.nErrorValue = savedError;
        state.nRecNo = savedRec;
        state.nReturnSet = savedData;
      }
    }
    if (state.bNextTableRecord) (void)m_fieldFiles.Clear();
    TraceState("--", table, state);
  }
  if (state.nReturnSet == 1 && (state.nErrorValue == 0 || state.nErrorValue == RPT_WRN_TABLECHANGE)) {
    if (state.nErrorValue == RPT_WRN_TABLECHANGE) state.nReturnSet = 0;
    while ((state.nErrorValue = rpt_PrintFieldsEnd(m_job)) == RPT_WRN_PAGEFULL) {
      (void)DefineVarField(kTextList, firstItem, "True", 0);
    }
  }
  if (state.nErrorValue == RPT_WRN_TABLECHANGE) state.nReturnSet = 0;
  TraceState("<<", table, state);
}

#include "base/ut_winexception.h"

#include "base/in_errorbox.h"
#include "platform/ui/ui_box.h"

namespace {

// Exception codes with their names and their text in string list 4978.
struct CodeRow {
  std::uint32_t code;
  const char* name;
  std::uint16_t item;
};

constexpr CodeRow kCodes[] = {
    {0x80000002u, "EXCEPTION_DATATYPE_MISALIGNMENT", 3},
    {0x80000003u, "EXCEPTION_BREAKPOINT", 2},
    {0x80000004u, "EXCEPTION_SINGLE_STEP", 4},
    {0xC0000005u, "EXCEPTION_ACCESS_VIOLATION", 1},
    {0xC0000025u, "EXCEPTION_NONCONTINUABLE_EXCEPTION", 16},
    {0xC000008Cu, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED", 5},
    {0xC000008Du, "EXCEPTION_FLT_DENORMAL_OPERAND", 6},
    {0xC000008Eu, "EXCEPTION_FLT_DIVIDE_BY_ZERO", 7},
    {0xC000008Fu, "EXCEPTION_FLT_INEXACT_RESULT", 8},
    {0xC0000090u, "EXCEPTION_FLT_INVALID_OPERATION", 9},
    {0xC0000091u, "EXCEPTION_FLT_OVERFLOW", 10},
    {0xC0000092u, "EXCEPTION_FLT_STACK_CHECK", 11},
    {0xC0000093u, "EXCEPTION_FLT_UNDERFLOW", 12},
    {0xC0000094u, "EXCEPTION_INT_DIVIDE_BY_ZERO", 13},
    {0xC0000095u, "EXCEPTION_INT_OVERFLOW", 14},
    {0xC0000096u, "EXCEPTION_PRIV_INSTRUCTION", 15},
};

constexpr std::uint16_t kTextList = 4978;
constexpr std::uint16_t kTextOther = 17;

const CodeRow* FindCode(std::uint32_t code) {
  for (const CodeRow& row : kCodes) {
    if (row.code == code) return &row;
  }
  return nullptr;
}

thread_local OsFaultTranslator t_previous = nullptr;

[[noreturn]] void WinTranslator(std::uint32_t code) { throw cWinException(code); }

}  // namespace

cWinException::~cWinException() = default;

const char* cWinException::GetName() {
  if (!m_pszName) m_pszName = ut_WinExceptionName(m_nCode);
  return m_pszName;
}

const char* ut_WinExceptionName(std::uint32_t code) {
  const CodeRow* row = FindCode(code);
  return row ? row->name : "Unknown Exception";
}

void ut_SetWinExceptionTranslator() { t_previous = os_SetFaultTranslator(&WinTranslator); }

void ut_ResetWinExceptionTranslator() { os_SetFaultTranslator(t_previous); }

c_SE_Exception::~c_SE_Exception() = default;

void c_SE_Exception::ShowMessage() const {
  const CodeRow* row = FindCode(m_nCode);
  IN_ErrorBox(BOX_OK, kTextList, row ? row->item : kTextOther);
}

void SeTranslator(std::uint32_t code) { throw c_SE_Exception(code); }

// Processor faults as exception objects of the program.
//
// A fault (invalid access, division by zero, illegal instruction) inside a
// risky call reaches the thread's translator, which throws an exception
// object that names the fault by its Windows exception code:
//     ut_SetWinExceptionTranslator();
//     try {
//       ut_CallTranslated([&] { risky(); });
//     } catch (cWinException& e) {
//       ... e.GetName() ...
//     }
//     ut_ResetWinExceptionTranslator();
// Unlike the Windows translator, a fault becomes an exception only inside
// ut_CallTranslated: code outside it crashes as before. What a fault
// abandons is not unwound (see platform/os/os_fault.h for the limits).
#pragma once

#include <cstdint>

#include "platform/os/os_fault.h"

// A fault by its Windows exception code.
class cWinException {
 public:
  explicit cWinException(std::uint32_t code) : m_nCode(code) {}
  cWinException(const cWinException& other) = default;
  virtual ~cWinException();

  std::uint32_t GetCode() const { return m_nCode; }
  // The name of the code ("EXCEPTION_ACCESS_VIOLATION", ... or "Unknown
  // Exception"), kept in the object once asked for.
  const char* GetName();

 private:
  std::uint32_t m_nCode;
  const char* m_pszName = nullptr;
};

// The name of a Windows exception code, as cWinException::GetName gives it.
const char* ut_WinExceptionName(std::uint32_t code);

// Makes the thread's translator throw cWinException and keeps the previous
// translator; ut_ResetWinExceptionTranslator puts that one back.
void ut_SetWinExceptionTranslator();
void ut_ResetWinExceptionTranslator();

// Runs the risky call so that a fault inside it goes to the thread's
// translator (which throws). Without a translator a fault ends the process.
template <class F>
void ut_CallTranslated(F&& f) {
  os_FaultTranslatedCall(f);
}

// The print layer's exception object for a fault: the code only.
class c_SE_Exception {
 public:
  explicit c_SE_Exception(std::uint32_t code) : m_nCode(code) {}
  c_SE_Exception(const c_SE_Exception& other) = default;
  virtual ~c_SE_Exception();

  std::uint32_t GetCode() const { return m_nCode; }
  // Shows the fault's text (string list 4978) in an error box.
  void ShowMessage() const;

 private:
  std::uint32_t m_nCode;
};

// The translator that throws c_SE_Exception; installed with
// os_SetFaultTranslator(&SeTranslator).
[[noreturn]] void SeTranslator(std::uint32_t code);

// Processor faults of a guarded call turned into a result, in place of the
// Windows structured exceptions and the runtime's translator hook.
//
// os_FaultGuard runs a callback; when the calling thread faults inside it
// (SIGSEGV, SIGBUS, SIGFPE or SIGILL raised by the processor, not sent by
// kill), the handler jumps back to the guard (sigsetjmp/siglongjmp) and the
// guard returns the Windows exception code of the fault. The handlers are
// installed while at least one guard runs and the previous ones are put back
// afterwards; a fault outside every guard, or in another thread, goes to the
// previous handler (or the default action) as if no guard existed.
//
// Limits, which no signal-based scheme on Linux can lift:
// - The abandoned frames are not unwound: destructors of their objects do
//   not run and what they held (heap blocks, locks, open files) stays held.
//   Guard calls into C-like code, not code that relies on destructors.
// - A fault inside the C library (malloc with its lock held, stdio) can leave
//   that library locked or inconsistent; the program must then stop using
//   the faulty component and should end soon.
// - A stack overflow is reported as an access violation. The handler runs on
//   the thread's alternate signal stack; a guard sets one up for its run when
//   the thread has none.
// - Under AddressSanitizer a bad access that ASan itself detects (heap
//   overflow, use after free) is reported by ASan and never reaches the
//   guard; only real processor faults do.
#pragma once

#include <cstdint>
#include <type_traits>

// Windows exception codes that the guard reports.
constexpr std::uint32_t OS_FAULT_NONE = 0;
constexpr std::uint32_t OS_FAULT_DATATYPE_MISALIGNMENT = 0x80000002u;
constexpr std::uint32_t OS_FAULT_ACCESS_VIOLATION = 0xC0000005u;
constexpr std::uint32_t OS_FAULT_IN_PAGE_ERROR = 0xC0000006u;
constexpr std::uint32_t OS_FAULT_ILLEGAL_INSTRUCTION = 0xC000001Du;
constexpr std::uint32_t OS_FAULT_ARRAY_BOUNDS_EXCEEDED = 0xC000008Cu;
constexpr std::uint32_t OS_FAULT_FLT_DENORMAL_OPERAND = 0xC000008Du;
constexpr std::uint32_t OS_FAULT_FLT_DIVIDE_BY_ZERO = 0xC000008Eu;
constexpr std::uint32_t OS_FAULT_FLT_INEXACT_RESULT = 0xC000008Fu;
constexpr std::uint32_t OS_FAULT_FLT_INVALID_OPERATION = 0xC0000090u;
constexpr std::uint32_t OS_FAULT_FLT_OVERFLOW = 0xC0000091u;
constexpr std::uint32_t OS_FAULT_FLT_UNDERFLOW = 0xC0000093u;
constexpr std::uint32_t OS_FAULT_INT_DIVIDE_BY_ZERO = 0xC0000094u;
constexpr std::uint32_t OS_FAULT_INT_OVERFLOW = 0xC0000095u;
constexpr std::uint32_t OS_FAULT_PRIV_INSTRUCTION = 0xC0000096u;

// The Windows exception code of a fault signal and its si_code.
std::uint32_t os_FaultCode(int signal, int siCode);

// What a guard reports about the fault it caught.
struct OsFaultInfo {
  std::uint32_t code;  // Windows exception code, OS_FAULT_NONE when none
  int signal;          // the signal number
  const void* address; // the faulting address the kernel reported
};

// Runs fn(context) under the guard: OS_FAULT_NONE when it returned, else the
// fault's code (and *info when given). Guards nest; a C++ exception thrown by
// fn passes through the guard unchanged.
std::uint32_t os_FaultGuard(void (*fn)(void*), void* context, OsFaultInfo* info = nullptr);

// The same for any callable.
template <class F>
std::uint32_t os_FaultGuardCall(F&& f, OsFaultInfo* info = nullptr) {
  using Fn = std::remove_reference_t<F>;
  return os_FaultGuard([](void* p) { (*static_cast<Fn*>(p))(); }, const_cast<void*>(static_cast<const void*>(&f)),
                       info);
}

// The thread's fault translator: called with the code of a fault caught by
// os_FaultTranslated; it is expected to throw. Returns the previous one
// (null: none), as the runtime's translator hook does.
using OsFaultTranslator = void (*)(std::uint32_t code);
OsFaultTranslator os_SetFaultTranslator(OsFaultTranslator translator);

// Runs fn(context) under the guard and hands a fault to the thread's
// translator. Without a translator, or when it returns, the fault is raised
// again with its default action (the process ends as it would unguarded).
void os_FaultTranslated(void (*fn)(void*), void* context);

template <class F>
void os_FaultTranslatedCall(F&& f) {
  using Fn = std::remove_reference_t<F>;
  os_FaultTranslated([](void* p) { (*static_cast<Fn*>(p))(); }, const_cast<void*>(static_cast<const void*>(&f)));
}

// Faults are made so that the sanitizers let them through to the processor:
// the faulting helpers are built without UBSan's checks (which would stop a
// null store or an integer division by zero before it happens), and the
// addresses are ones ASan's shadow check accepts (null, a read-only page), so
// the store really faults and the guard's handler, which replaces ASan's
// SIGSEGV handler while a guard runs, receives it.
#include "platform/os/os_fault.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace {

int* volatile g_null = nullptr;
volatile int g_zero = 0;

__attribute__((no_sanitize("undefined"), noinline)) void WriteNull() { *g_null = 42; }

__attribute__((no_sanitize("undefined"), noinline)) void DivideByZero() {
  volatile int x = 7 / g_zero;
  (void)x;
}

volatile int g_depth = 0;

// Recurses until the stack runs out. The frame is read after the call, so
// no optimisation can turn the recursion into a loop; the volatile depth
// keeps the compiler from calling it endless.
__attribute__((noinline)) int Recurse(int n) {
  volatile char frame[1024];
  frame[n & 1023] = static_cast<char>(n);
  if (g_depth < 0) return 0;
  g_depth = g_depth + 1;
  int r = Recurse(n + 1);
  return r + frame[n & 1023];
}

struct ReadOnlyPage {
  ReadOnlyPage() {
    size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    page = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  }
  ~ReadOnlyPage() { munmap(page, size); }
  void* page;
  std::size_t size;
};

bool SameAction(const struct sigaction& a, const struct sigaction& b) {
  return a.sa_flags == b.sa_flags && ((a.sa_flags & SA_SIGINFO) ? a.sa_sigaction == b.sa_sigaction
                                                                 : a.sa_handler == b.sa_handler);
}

TEST(FaultGuard, ReportsFaultsInsteadOfCrashing) {
  OsFaultInfo info{};
  EXPECT_EQ(OS_FAULT_ACCESS_VIOLATION, os_FaultGuard([](void*) { WriteNull(); }, nullptr, &info));
  EXPECT_EQ(SIGSEGV, info.signal);
  EXPECT_EQ(nullptr, info.address);

  ReadOnlyPage ro;
  ASSERT_NE(MAP_FAILED, ro.page);
  volatile char* p = static_cast<char*>(ro.page);
  EXPECT_EQ(OS_FAULT_ACCESS_VIOLATION, os_FaultGuardCall([&] { p[1] = 1; }, &info));
  EXPECT_EQ(static_cast<char*>(ro.page) + 1, info.address);

#if defined(__x86_64__) || defined(__i386__)
  EXPECT_EQ(OS_FAULT_INT_DIVIDE_BY_ZERO, os_FaultGuardCall([] { DivideByZero(); }, &info));
  EXPECT_EQ(SIGFPE, info.signal);
#endif
}

TEST(FaultGuard, StackOverflowIsReported) {
  g_depth = 0;
  EXPECT_EQ(OS_FAULT_ACCESS_VIOLATION, os_FaultGuardCall([] { Recurse(0); }));
  EXPECT_GT(g_depth, 1000);
  // The thread goes on normally afterwards.
  EXPECT_EQ(OS_FAULT_NONE, os_FaultGuardCall([] {}));
}

TEST(FaultGuard, CleanCallsRunOnceAndHandlersAreRestored) {
  struct sigaction before, after;
  sigaction(SIGSEGV, nullptr, &before);
  int runs = 0;
  EXPECT_EQ(OS_FAULT_NONE, os_FaultGuardCall([&] { ++runs; }));
  EXPECT_EQ(1, runs);
  EXPECT_EQ(OS_FAULT_ACCESS_VIOLATION, os_FaultGuardCall([] { WriteNull(); }));
  EXPECT_THROW(os_FaultGuardCall([] { throw std::runtime_error("passes"); }), std::runtime_error);
  sigaction(SIGSEGV, nullptr, &after);
  EXPECT_TRUE(SameAction(before, after));
}

TEST(FaultGuard, InnerGuardTakesTheFaultAndOuterGoesOn) {
  std::uint32_t inner = 0;
  int afterInner = 0;
  std::uint32_t outer = os_FaultGuardCall([&] {
    inner = os_FaultGuardCall([] { WriteNull(); });
    afterInner = 1;
  });
  EXPECT_EQ(OS_FAULT_ACCESS_VIOLATION, inner);
  EXPECT_EQ(1, afterInner);
  EXPECT_EQ(OS_FAULT_NONE, outer);
  // And the outer guard still works once the inner one has been left.
  EXPECT_EQ(OS_FAULT_ACCESS_VIOLATION, os_FaultGuardCall([] {
              os_FaultGuardCall([] {});
              WriteNull();
            }));
}

TEST(FaultGuard, CodesOfSignals) {
  struct Case {
    int signal, code;
    std::uint32_t want;
  } cases[] = {
      {SIGSEGV, SEGV_MAPERR, OS_FAULT_ACCESS_VIOLATION},
      {SIGSEGV, SEGV_ACCERR, OS_FAULT_ACCESS_VIOLATION},
      {SIGBUS, BUS_ADRALN, OS_FAULT_DATATYPE_MISALIGNMENT},
      {SIGBUS, BUS_ADRERR, OS_FAULT_IN_PAGE_ERROR},
      {SIGFPE, FPE_INTDIV, OS_FAULT_INT_DIVIDE_BY_ZERO},
      {SIGFPE, FPE_INTOVF, OS_FAULT_INT_OVERFLOW},
      {SIGFPE, FPE_FLTDIV, OS_FAULT_FLT_DIVIDE_BY_ZERO},
      {SIGFPE, FPE_FLTOVF, OS_FAULT_FLT_OVERFLOW},
      {SIGFPE, FPE_FLTUND, OS_FAULT_FLT_UNDERFLOW},
      {SIGFPE, FPE_FLTRES, OS_FAULT_FLT_INEXACT_RESULT},
      {SIGFPE, FPE_FLTINV, OS_FAULT_FLT_INVALID_OPERATION},
      {SIGFPE, FPE_FLTSUB, OS_FAULT_ARRAY_BOUNDS_EXCEEDED},
      {SIGILL, ILL_PRVOPC, OS_FAULT_PRIV_INSTRUCTION},
      {SIGILL, ILL_ILLOPC, OS_FAULT_ILLEGAL_INSTRUCTION},
      {SIGTERM, 0, OS_FAULT_NONE},
  };
  for (const Case& c : cases) EXPECT_EQ(c.want, os_FaultCode(c.signal, c.code)) << c.signal << "/" << c.code;
}

struct Translated {
  std::uint32_t code;
};
[[noreturn]] void ThrowTranslated(std::uint32_t code) { throw Translated{code}; }

TEST(FaultTranslator, ThrowsTheTranslatorsObject) {
  OsFaultTranslator previous = os_SetFaultTranslator(&ThrowTranslated);
  try {
    os_FaultTranslatedCall([] { WriteNull(); });
    ADD_FAILURE() << "no exception";
  } catch (const Translated& t) {
    EXPECT_EQ(OS_FAULT_ACCESS_VIOLATION, t.code);
  }
  int runs = 0;
  os_FaultTranslatedCall([&] { ++runs; });
  EXPECT_EQ(1, runs);
  EXPECT_EQ(&ThrowTranslated, os_SetFaultTranslator(previous));
}

TEST(FaultTranslatorDeathTest, WithoutTranslatorTheFaultEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        os_SetFaultTranslator(nullptr);
        os_FaultTranslatedCall([] { WriteNull(); });
      },
      ::testing::KilledBySignal(SIGSEGV), "");
}

}  // namespace

#include "platform/os/os_fault.h"

#include <setjmp.h>
#include <signal.h>

#include <cstdlib>
#include <memory>
#include <mutex>

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

// One running guard of the thread; guards nest through outer.
struct Frame {
  sigjmp_buf env;
  Frame* outer;
};

thread_local Frame* t_frame = nullptr;
thread_local OsFaultInfo t_fault{};  // written by the handler before it jumps
thread_local OsFaultTranslator t_translator = nullptr;

std::mutex g_mutex;
int g_installs = 0;
struct sigaction g_previous[kSignalCount];

int SignalIndex(int sig) {
  for (int i = 0; i < kSignalCount; ++i) {
    if (kSignals[i] == sig) return i;
  }
  return -1;
}

// Hands a signal that no guard takes to the handler that was there before.
void Chain(int sig, siginfo_t* si, void* uc) {
  int i = SignalIndex(sig);
  const struct sigaction& prev = g_previous[i < 0 ? 0 : i];
  if ((prev.sa_flags & SA_SIGINFO) && prev.sa_sigaction) {
    prev.sa_sigaction(sig, si, uc);
    return;
  }
  if (!(prev.sa_flags & SA_SIGINFO) && prev.sa_handler != SIG_DFL && prev.sa_handler != SIG_IGN) {
    prev.sa_handler(sig);
    return;
  }
  bool sent = !si || si->si_code <= 0;
  if (prev.sa_handler == SIG_IGN && sent) return;
  // Default action: a processor fault repeats when the handler returns and
  // then takes it; a sent signal is raised again (it stays pending until the
  // handler has returned).
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  if (sent) raise(sig);
}

void OnFault(int sig, siginfo_t* si, void* uc) {
  Frame* f = t_frame;
  if (f && si && si->si_code > 0) {
    t_fault.code = os_FaultCode(sig, si->si_code);
    t_fault.signal = sig;
    t_fault.address = si->si_addr;
    siglongjmp(f->env, 1);
  }
  Chain(sig, si, uc);
}

void Install() {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_installs++ > 0) return;
  struct sigaction sa {};
  sa.sa_sigaction = &OnFault;
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&sa.sa_mask);
  for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &sa, &g_previous[i]);
}

void Uninstall() {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (--g_installs > 0) return;
  for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
}

// A stack for the handler, so that a stack overflow can be reported: set
// for the outermost guard of a thread that has no alternate stack of its own.
constexpr std::size_t kAltStackSize = 64 * 1024;
thread_local std::unique_ptr<char[]> t_altStack;

bool UseOwnAltStack() {
  stack_t current;
  if (sigaltstack(nullptr, &current) != 0 || !(current.ss_flags & SS_DISABLE)) return false;
  if (!t_altStack) t_altStack.reset(new char[kAltStackSize]);
  stack_t ours{};
  ours.ss_sp = t_altStack.get();
  ours.ss_size = kAltStackSize;
  return sigaltstack(&ours, nullptr) == 0;
}

void DropOwnAltStack() {
  stack_t off{};
  off.ss_flags = SS_DISABLE;
  sigaltstack(&off, nullptr);
}

// Leaves the guard on every way out: return, fault jump or exception.
class FrameScope {
 public:
  explicit FrameScope(Frame* frame) : m_frame(frame) {
    Install();
    m_ownAltStack = UseOwnAltStack();
    t_frame = frame;
  }
  ~FrameScope() {
    t_frame = m_frame->outer;
    if (m_ownAltStack) DropOwnAltStack();
    Uninstall();
  }
  FrameScope(const FrameScope&) = delete;
  FrameScope& operator=(const FrameScope&) = delete;

 private:
  Frame* m_frame;
  bool m_ownAltStack = false;
};

}  // namespace

std::uint32_t os_FaultCode(int signal, int siCode) {
  switch (signal) {
    case SIGSEGV:
      return OS_FAULT_ACCESS_VIOLATION;
    case SIGBUS:
      return siCode == BUS_ADRALN ? OS_FAULT_DATATYPE_MISALIGNMENT : OS_FAULT_IN_PAGE_ERROR;
    case SIGFPE:
      switch (siCode) {
        case FPE_INTDIV: return OS_FAULT_INT_DIVIDE_BY_ZERO;
        case FPE_INTOVF: return OS_FAULT_INT_OVERFLOW;
        case FPE_FLTDIV: return OS_FAULT_FLT_DIVIDE_BY_ZERO;
        case FPE_FLTOVF: return OS_FAULT_FLT_OVERFLOW;
        case FPE_FLTUND: return OS_FAULT_FLT_UNDERFLOW;
        case FPE_FLTRES: return OS_FAULT_FLT_INEXACT_RESULT;
        case FPE_FLTSUB: return OS_FAULT_ARRAY_BOUNDS_EXCEEDED;
        default: return OS_FAULT_FLT_INVALID_OPERATION;
      }
    case SIGILL:
      return (siCode == ILL_PRVOPC || siCode == ILL_PRVREG) ? OS_FAULT_PRIV_INSTRUCTION
                                                            : OS_FAULT_ILLEGAL_INSTRUCTION;
    default:
      return OS_FAULT_NONE;
  }
}

std::uint32_t os_FaultGuard(void (*fn)(void*), void* context, OsFaultInfo* info) {
  Frame frame;
  frame.outer = t_frame;
  FrameScope scope(&frame);
  if (sigsetjmp(frame.env, 1) == 0) {
    fn(context);
    return OS_FAULT_NONE;
  }
  // Back from the handler: the signal mask is restored, the guard is still
  // this thread's innermost one until scope ends.
  if (info) *info = t_fault;
  return t_fault.code;
}

OsFaultTranslator os_SetFaultTranslator(OsFaultTranslator translator) {
  OsFaultTranslator previous = t_translator;
  t_translator = translator;
  return previous;
}

void os_FaultTranslated(void (*fn)(void*), void* context) {
  OsFaultInfo info{};
  if (os_FaultGuard(fn, context, &info) == OS_FAULT_NONE) return;
  if (t_translator) t_translator(info.code);
  // Nobody took the fault: end as the fault would have ended the process.
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(info.signal, &dfl, nullptr);
  raise(info.signal);
  std::abort();
}

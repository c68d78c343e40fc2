#include "valuation/kx_callnvxdll.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>

#include "base/cv2_globals.h"
#include "base/ut_trace.h"
#include "platform/sql/sql_client.h"
#include "platform/sql/sql_quote.h"
#include "platform/sql/sql_types.h"
#include "platform/ui/ui_box.h"

// The library's C contract names its results; they are the program's codes.
static_assert(NVX_RC_CANCEL == RC_CANCEL && NVX_RC_FAIL == RC_FAIL && NVX_RC_PARAM == RC_PARAM &&
              NVX_RC_MISSING == RC_NVXNOARRAY && NVX_RC_VERSION == RC_NVXVERSION && NVX_RC_OPTION == RC_NVXOPTION &&
              NVX_RC_RANGE == RC_NVXRANGE && NVX_RC_STARTED == RC_NVXSTARTED);

namespace {

constexpr const char* kLibrary = "libnvx.so";

using ShowBox = std::int16_t (*)(BoxKind, std::uint16_t, const std::string&, const std::string&);
using Quote = std::string (*)(std::string_view);

// The platform services libnvx.so takes from the program that loads it
// (the database client on the program's session, message boxes). Naming
// them here keeps them linked into every program that links the binding;
// the program exports them (ENABLE_EXPORTS).
[[gnu::used]] void* const kHostServices[] = {
    reinterpret_cast<void*>(&sqlc_Abort),          reinterpret_cast<void*>(&sqlc_Begin),
    reinterpret_cast<void*>(&sqlc_Fetch),          reinterpret_cast<void*>(&sqlc_UseDb),
    reinterpret_cast<void*>(&sqlc_UseTa),          reinterpret_cast<void*>(&sqlc_Execute),
    reinterpret_cast<void*>(&sqlc_ExecFixed),      reinterpret_cast<void*>(&sqlc_GetStatus),
    reinterpret_cast<void*>(&sqlc_SelectOne),      reinterpret_cast<void*>(&sqlc_OpenCursor),
    reinterpret_cast<void*>(&sqlc_CloseCursor),    reinterpret_cast<void*>(&sqlc_ExecImmediate),
    reinterpret_cast<void*>(&sqlc_SetConsistency), reinterpret_cast<void*>(&sqlt_DtNow),
    reinterpret_cast<void*>(&sqlt_DtSet),          reinterpret_cast<void*>(&sqlt_DtInit),
    reinterpret_cast<void*>(&sqlt_DtFormat),       reinterpret_cast<void*>(&sqlt_DtToText),
    reinterpret_cast<void*>(&sqlt_DoubleToNumeric), reinterpret_cast<void*>(&sqlt_NumericToDouble),
    reinterpret_cast<void*>(static_cast<Quote>(&sql_Quote)),
    reinterpret_cast<void*>(&sql_AppendQuoted),
    reinterpret_cast<void*>(static_cast<ShowBox>(&ui_ShowBox)),
};

// The folder of the program file as started (the installation's program
// folder, also when the file is a link), else of the running file.
std::string ProgramFolder() {
  const std::string started = cv2_sExecName.GetStr();
  if (!started.empty() && started[0] == '/') return std::filesystem::path(started).parent_path().string();
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.parent_path().string();
}

std::string ComputerName() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0 || !name[0]) return "Unknown";
  return name;
}

}  // namespace

std::string c_KX_CallNvxDll::Pfad(const std::string& folder) {
  const std::string base = folder.empty() ? ProgramFolder() : folder;
  if (base.empty() || base[0] != '/') return {};
  return (std::filesystem::path(base) / kLibrary).string();
}

c_KX_CallNvxDll::c_KX_CallNvxDll(const std::string& folder) : pfad_(Pfad(folder)) {
  if (ut_TraceWord) ut_TracePrintf(__FILE__, __LINE__, "c_KX_CallNvxDll: %s", pfad_.c_str());
  // Only an absolute path: a bare name would let the loader's search path
  // choose which library runs inside the program.
  if (pfad_.empty()) return;
  handle_ = dlopen(pfad_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    if (ut_TraceWord) ut_TracePrintf(__FILE__, __LINE__, "dlopen: %s", dlerror());
    return;
  }
  std::string missing;
  auto bind = [&](const char* name, auto* target) {
    void* symbol = dlsym(handle_, name);
    if (!symbol) missing += std::string(name) + " ";
    *target = reinterpret_cast<std::remove_pointer_t<decltype(target)>>(symbol);
  };
  bind("DllNvxInit", &init);
  bind("DllNvxExit", &exit);
  bind("DllNvxGetVersion", &getVersion);
  bind("DllNvxSetTraceFile", &setTraceFile);
  bind("DllNvxFreeMem", &freeMem);
  bind("DllNvxDo", &doIt);
  if (!missing.empty()) {
    dlclose(handle_);
    handle_ = nullptr;
    (void)ui_ShowBox(BoxKind::Error, BOX_OK, "", std::string(kLibrary) + ": " + missing +
                                                     " konnte(n) nicht geladen werden.");
    return;
  }
  const std::string computer = ComputerName();
  t_NvxInit record{};
  record.size = sizeof record;
  record.recordVersion = NVX_RECORD_VERSION;
  record.major = NVX_MAJOR;
  record.minor = NVX_MINOR;
  record.connection = cv2_lDbIdCd1;
  record.user = cv2_nCurrentUser;
  record.spare = "";
  record.computer = computer.c_str();
  record.userShort = "";
  const char* trace = ut_GetTraceFile();
  record.traceFile = ut_TraceWord && trace && *trace ? trace : nullptr;
  init_ = init(&record);
  if (ut_TraceWord) ut_TracePrintf(__FILE__, __LINE__, "nach Init: %d", init_);
}

c_KX_CallNvxDll::~c_KX_CallNvxDll() {
  if (!handle_) return;
  exit();
  dlclose(handle_);
  handle_ = nullptr;
}

std::string c_KX_CallNvxDll::GetVersion() const {
  if (!handle_) return "V. --.--.--";
  char buffer[81] = {};
  getVersion(buffer, 80);
  return buffer;
}

RC c_KX_CallNvxDll::Do(const std::string& caseText, c_KX_Nvx_Vorgabe& options, std::vector<t_NvxErgebnis>* rows,
                       std::int32_t batch, std::string* error) {
  if (ut_TraceWord) ut_TracePrintf(__FILE__, __LINE__, "c_KX_CallNvxDll::Do lBatch %d", batch);
  options.Normalisiere();
  if (!handle_) {
    if (error) *error = std::string(kLibrary) + " not loaded.";
    return RC_FAIL;
  }
  const auto& lz = options.Laufzeiten();
  const auto& ll = options.Laufleistungen();
  t_NvxErgebnis* block = nullptr;
  std::int32_t count = 0;
  const std::int16_t result =
      doIt(nullptr, caseText.c_str(), static_cast<std::int32_t>(caseText.size()), &options.Optionen(),
           lz.empty() ? nullptr : lz.data(), static_cast<std::int32_t>(lz.size()), ll.empty() ? nullptr : ll.data(),
           static_cast<std::int32_t>(ll.size()), &block, &count, batch);
  if (result == 0 && rows) rows->assign(block, block + (block ? count : 0));
  freeMem(block);
  if (ut_TraceWord) ut_TracePrintf(__FILE__, __LINE__, "nach DllNvxDo: %d", result);
  return rc_From(static_cast<std::uint16_t>(result));
}
